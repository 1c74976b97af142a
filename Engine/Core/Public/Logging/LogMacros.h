/*
 * Declares log categories and turns UE_LOG calls into calls on FLog. Each category is an object of
 * its own struct type, whose template arguments carry the default verbosity and the compile-time
 * ceiling. UE_LOG picks its branch while compiling: Fatal goes straight to LogFatalf with the
 * source position, a line within the ceiling asks FLog::ShouldLog and then calls Logf, and a line
 * above it produces no call. Format arguments are evaluated only when the line is really logged,
 * so they must not carry side effects the program needs.
 */
#pragma once

#include "Logging/Log.h"
#include "Logging/LogCategory.h"

#include <type_traits>

// Declares a category in a header; DEFINE_LOG_CATEGORY(Name) in one source file makes it.
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                    \
    extern struct FLogCategory##CategoryName                                                                 \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>          \
    {                                                                                                        \
        constexpr FLogCategory##CategoryName() : FLogCategory(#CategoryName) {}                              \
    } CategoryName;

// Makes the object that the extern declaration promised, so the declaration must be visible first:
// it is what defines the FLogCategory##CategoryName type. The macro brings its own semicolon. A
// second definition in another source file would fail at link time.
#define DEFINE_LOG_CATEGORY(CategoryName) FLogCategory##CategoryName CategoryName;

// A category private to one source file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                     \
    [[maybe_unused]] static struct FLogCategory##CategoryName                                                \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>          \
    {                                                                                                        \
        constexpr FLogCategory##CategoryName() : FLogCategory(#CategoryName) {}                              \
    } CategoryName;

// A category as a static member of a class: DECLARE_LOG_CATEGORY_CLASS inside, DEFINE_LOG_CATEGORY_CLASS
// outside.
#define DECLARE_LOG_CATEGORY_CLASS(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                     \
    static struct FLogCategory##CategoryName                                                                 \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>          \
    {                                                                                                        \
        constexpr FLogCategory##CategoryName() : FLogCategory(#CategoryName) {}                              \
    } CategoryName;
// Both the type and the object are qualified with Class, because DECLARE_LOG_CATEGORY_CLASS nests
// the category's struct inside the class along with the static member.
#define DEFINE_LOG_CATEGORY_CLASS(Class, CategoryName) Class::FLogCategory##CategoryName Class::CategoryName;

// UE_LOG(LogCategory, Warning, "Format %d", Value): printf-style, checked by the compiler. A Fatal line is
// always written and then stops the program.
#define UE_LOG(CategoryName, Verbosity, Format, ...)                                                         \
    do                                                                                                       \
    {                                                                                                        \
        if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal)                                      \
        {                                                                                                    \
            FLog::LogFatalf(CategoryName, __FILE__, __LINE__, Format __VA_OPT__(, ) __VA_ARGS__);            \
        }                                                                                                    \
        else if constexpr (ELogVerbosity::Verbosity <=                                                       \
                           std::remove_reference_t<decltype(CategoryName)>::CompileTimeVerbosity)            \
        {                                                                                                    \
            if (FLog::ShouldLog(CategoryName, ELogVerbosity::Verbosity))                                     \
            {                                                                                                \
                FLog::Logf(CategoryName, ELogVerbosity::Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);       \
            }                                                                                                \
        }                                                                                                    \
    } while (0)

// Conditional form: logs only when Condition holds.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                             \
    do                                                                                                       \
    {                                                                                                        \
        if (Condition)                                                                                       \
        {                                                                                                    \
            UE_LOG(CategoryName, Verbosity, Format __VA_OPT__(, ) __VA_ARGS__);                              \
        }                                                                                                    \
    } while (0)

// Lets a caller skip costly preparation for a line that would be filtered out. It asks the
// run-time filters only, namely the global minimum and the category's current verbosity; the
// compile-time ceiling is applied inside UE_LOG.
#define UE_LOG_ACTIVE(CategoryName, Verbosity) FLog::ShouldLog(CategoryName, ELogVerbosity::Verbosity)

// Both shared categories start at Log with a ceiling of All. A Verbose line (6) is therefore
// compiled in but suppressed, since 6 is greater than Log (5), until SetVerbosity raises the
// category. No semicolon follows because the macro ends with one.
DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All)
DECLARE_LOG_CATEGORY_EXTERN(LogCore, Log, All)

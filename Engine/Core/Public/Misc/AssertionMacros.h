/*
 * Turns failed conditions into calls to two reporting functions, passing the expression's text,
 * file and line. check and checkf expand to statements and end in a function that does not return.
 * The ensure family expands to an expression that is true when the condition holds, so it can sit
 * inside an if that handles the failure. Both evaluate the condition once, and message arguments
 * only after it has failed.
 */
#pragma once

// check() stops the program on a broken invariant; ensure() reports it once per call site and carries on.

namespace UE::Assert
{
// Format stays null when the macro has no message. The attribute counts parameters from 1 (Format
// is 4, its arguments start at 5) and lets the compiler match arguments to the format. Callers are
// compiled on the assumption that this does not return, so the body must keep that promise.
[[noreturn]] void OnCheckFailed(const char* Expr, const char* File, int Line, const char* Format = nullptr,
                                ...) __attribute__((format(printf, 4, 5)));
// Logs the first failure of a call site (bReported guards it) and returns false.
bool OnEnsureFailed(bool& bReported, const char* Expr, const char* File, int Line,
                    const char* Format = nullptr, ...) __attribute__((format(printf, 5, 6)));
} // namespace UE::Assert

// The do/while (0) makes the expansion a single statement, so it works under an if that has an
// else. A comma outside parentheses splits the macro argument, so a condition such as Is<A, B>()
// needs an extra pair around it.
#define check(expr)                                                                                          \
    do                                                                                                       \
    {                                                                                                        \
        if (__builtin_expect(!(expr), 0))                                                                    \
        {                                                                                                    \
            ::UE::Assert::OnCheckFailed(#expr, __FILE__, __LINE__);                                          \
        }                                                                                                    \
    } while (0)

// __VA_OPT__ adds the comma only when arguments follow, so a plain message without arguments also
// compiles.
#define checkf(expr, format, ...)                                                                            \
    do                                                                                                       \
    {                                                                                                        \
        if (__builtin_expect(!(expr), 0))                                                                    \
        {                                                                                                    \
            ::UE::Assert::OnCheckFailed(#expr, __FILE__, __LINE__, format __VA_OPT__(, ) __VA_ARGS__);       \
        }                                                                                                    \
    } while (0)

// Same as check, so expr runs exactly once and may have side effects. Macros inside expr are
// expanded before check turns it into text, so the report shows their expansion.
#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format __VA_OPT__(, ) __VA_ARGS__)
// Expands to a call that does not return, so a non-void function may end with it and have no
// return statement there.
#define checkNoEntry()                                                                                       \
    ::UE::Assert::OnCheckFailed("Enclosing block should never be called", __FILE__, __LINE__)
#define unimplemented() ::UE::Assert::OnCheckFailed("Unimplemented function called", __FILE__, __LINE__)
// Slow checks are compiled out, as in the engine's shipping-like builds; the expression is not evaluated.
#define checkSlow(expr) ((void)sizeof(!(expr)))
// Only expr has to compile; the preprocessor drops format and its arguments, so mistakes in them
// go unnoticed.
#define checkfSlow(expr, format, ...) ((void)sizeof(!(expr)))

// The lambda puts a static flag inside an expression: each expansion has its own lambda type and
// so its own bReported. The || skips it while expr holds, and !! lets pointers and types with an
// explicit bool conversion be tested.
#define ensure(expr)                                                                                         \
    (__builtin_expect(!!(expr), 1) || ::UE::Assert::OnEnsureFailed(                                          \
                                          []() -> bool&                                                      \
                                          {                                                                  \
                                              static bool bReported = false;                                 \
                                              return bReported;                                              \
                                          }(),                                                               \
                                          #expr, __FILE__, __LINE__))

#define ensureMsgf(expr, format, ...)                                                                        \
    (__builtin_expect(!!(expr), 1) || ::UE::Assert::OnEnsureFailed(                                          \
                                          []() -> bool&                                                      \
                                          {                                                                  \
                                              static bool bReported = false;                                 \
                                              return bReported;                                              \
                                          }(),                                                               \
                                          #expr, __FILE__, __LINE__, format __VA_OPT__(, ) __VA_ARGS__))

// Clears the flag on each failure before passing it on, so OnEnsureFailed sees every failure as
// the first one at this call site.
#define ensureAlways(expr)                                                                                   \
    (__builtin_expect(!!(expr), 1) || ::UE::Assert::OnEnsureFailed(                                          \
                                          []() -> bool&                                                      \
                                          {                                                                  \
                                              static bool bReported = false;                                 \
                                              return bReported = false;                                      \
                                          }(),                                                               \
                                          #expr, __FILE__, __LINE__))

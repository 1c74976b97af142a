#pragma once

#include "Logging/LogCategory.h"
#include "Logging/LogLine.h"
#include "Logging/LogSinks.h"

// Formats lines, filters them by verbosity and hands them to the sinks.
struct FLog
{
    static bool ShouldLog(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity)
    {
        return Verbosity <= MinimumVerbosity() && !Category.IsSuppressed(Verbosity);
    }
    static void Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format,
                     ...) __attribute__((format(printf, 3, 4)));
    // Writes the line with its source location, flushes every sink and aborts.
    [[noreturn]] static void LogFatalf(const FLogCategoryBase& Category, const char* File, int Line,
                                       const TCHAR* Format, ...) __attribute__((format(printf, 4, 5)));
    // Unfiltered: the caller has decided the line is wanted. A Fatal line aborts after it is written.
    static void Log(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
    static void Log(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message);

    // Lines less severe than this are dropped in every category (default: everything a category allows).
    static void SetMinimumVerbosity(ELogVerbosity::Type Verbosity) { MinimumVerbosity() = Verbosity; }
    static ELogVerbosity::Type GetMinimumVerbosity() { return MinimumVerbosity(); }

    // Appends every later line to Path (parent folders are created). False when the file cannot be
    // opened, with the system's reason in OutReason (when given). A write that fails later is
    // reported once on stderr, with its reason, and the file is left alone from then on.
    static bool OpenFile(const FString& Path, FString* OutReason = nullptr);
    static void CloseFile();
    // Turns the stdout/stderr sink off (tests that capture lines) or back on.
    static void SetConsoleEnabled(bool bEnabled) { FLogSinks::SetConsoleEnabled(bEnabled); }
    static void Flush();

private:
    static ELogVerbosity::Type& MinimumVerbosity()
    {
        static ELogVerbosity::Type Verbosity = ELogVerbosity::All;
        return Verbosity;
    }
};

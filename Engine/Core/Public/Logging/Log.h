#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "Logging/LogCategory.h"
#include "Templates/Function.h"

#include <type_traits>

// One logged line, as sinks receive it.
struct FLogLine
{
    FString Category;
    ELogVerbosity::Type Verbosity = ELogVerbosity::Log;
    FString Message;

    // "LogCategory: Warning: text"; Log-level lines omit the verbosity ("LogCategory: text").
    FString ToString() const;
};

// Where log lines go. The console sink is installed from the start; the launcher adds a file sink.
struct FLogSinks
{
    using FSink = TFunction<void(const FLogLine&)>;

    // Returns a handle for Remove.
    static int32 Add(FSink Sink);
    static void Remove(int32 Handle);
    static void Broadcast(const FLogLine& Line);
};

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
    static void Log(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message);
    static void Log(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message);

    // Lines less severe than this are dropped in every category (default: everything a category allows).
    static void SetMinimumVerbosity(ELogVerbosity::Type Verbosity) { MinimumVerbosity() = Verbosity; }
    static ELogVerbosity::Type GetMinimumVerbosity() { return MinimumVerbosity(); }

    // Appends every later line to Path (parent folders are created). False when the file cannot be opened.
    static bool OpenFile(const FString& Path);
    static void CloseFile();
    // Turns the stdout/stderr sink off (tests that capture lines) or back on.
    static void SetConsoleEnabled(bool bEnabled);
    static void Flush();

private:
    static ELogVerbosity::Type& MinimumVerbosity()
    {
        static ELogVerbosity::Type Verbosity = ELogVerbosity::All;
        return Verbosity;
    }
};

// Collects the lines logged while it lives (for tests).
class FLogCapture
{
public:
    FLogCapture();
    ~FLogCapture();
    FLogCapture(const FLogCapture&) = delete;
    FLogCapture& operator=(const FLogCapture&) = delete;

    const TArray<FLogLine>& GetLines() const { return Lines; }
    // Lines whose message contains Text (case-sensitive).
    int32 CountContaining(const TCHAR* Text) const;
    bool Contains(const TCHAR* Text) const { return CountContaining(Text) > 0; }
    int32 CountAtVerbosity(ELogVerbosity::Type Verbosity) const;
    void Clear() { Lines.Reset(); }

private:
    TArray<FLogLine> Lines;
    int32 SinkHandle = INDEX_NONE;
};

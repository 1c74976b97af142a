#include "Logging/Log.h"

#include "Logging/LogMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogCore)

const TCHAR* ToString(ELogVerbosity::Type Verbosity)
{
    switch (Verbosity)
    {
    case ELogVerbosity::NoLogging:
        return "NoLogging";
    case ELogVerbosity::Fatal:
        return "Fatal";
    case ELogVerbosity::Error:
        return "Error";
    case ELogVerbosity::Warning:
        return "Warning";
    case ELogVerbosity::Display:
        return "Display";
    case ELogVerbosity::Log:
        return "Log";
    case ELogVerbosity::Verbose:
        return "Verbose";
    case ELogVerbosity::VeryVerbose:
        return "VeryVerbose";
    default:
        return "Unknown";
    }
}

FString FLogLine::ToString() const
{
    if (Verbosity == ELogVerbosity::Log)
        return Category + ": " + Message;
    return Category + ": " + ::ToString(Verbosity) + ": " + Message;
}

namespace
{
struct FSinkEntry
{
    int32 Handle;
    FLogSinks::FSink Sink;
};

// Sinks may be added from static initialisers and from threads, so the registry is built on first use and
// guarded.
struct FLogState
{
    std::recursive_mutex Mutex;
    TArray<FSinkEntry> Sinks;
    int32 NextHandle = 1;
    bool bConsoleEnabled = true;
    std::ofstream File;
    int32 FileSinkHandle = INDEX_NONE;

    static FLogState& Get()
    {
        static FLogState State;
        return State;
    }
};

void WriteToConsole(const FLogLine& Line)
{
    // Errors and warnings go to stderr so they stand out when stdout is redirected.
    FILE* Stream = Line.Verbosity <= ELogVerbosity::Warning ? stderr : stdout;
    const FString Text = Line.ToString();
    std::fputs(*Text, Stream);
    std::fputc('\n', Stream);
    std::fflush(Stream);
}
} // namespace

int32 FLogSinks::Add(FSink Sink)
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    const int32 Handle = State.NextHandle++;
    State.Sinks.Add(FSinkEntry{Handle, MoveTemp(Sink)});
    return Handle;
}

void FLogSinks::Remove(int32 Handle)
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    State.Sinks.RemoveAll([Handle](const FSinkEntry& Entry) { return Entry.Handle == Handle; });
}

void FLogSinks::Broadcast(const FLogLine& Line)
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    if (State.bConsoleEnabled)
        WriteToConsole(Line);
    // Copy: a sink may add or remove sinks.
    const TArray<FSinkEntry> Sinks = State.Sinks;
    for (const FSinkEntry& Entry : Sinks)
        Entry.Sink(Line);
}

namespace
{
FString FormatV(const TCHAR* Format, va_list Args)
{
    va_list ArgsCopy;
    va_copy(ArgsCopy, Args);
    const int Needed = std::vsnprintf(nullptr, 0, Format, ArgsCopy);
    va_end(ArgsCopy);
    std::string Text(Needed > 0 ? Needed : 0, '\0');
    if (Needed > 0)
        std::vsnprintf(Text.data(), Needed + 1, Format, Args);
    return FString(std::move(Text));
}
} // namespace

void FLog::Logf(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatV(Format, Args);
    va_end(Args);
    Log(Category, Verbosity, Message);
}

void FLog::LogFatalf(const FLogCategoryBase& Category, const char* File, int Line, const TCHAR* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    FString Message = FormatV(Format, Args);
    va_end(Args);
    Message += FString::Printf(" [File:%s] [Line: %d]", File, Line);
    // Log aborts on Fatal; the abort here keeps the promise made by [[noreturn]].
    Log(Category, ELogVerbosity::Fatal, Message);
    std::abort();
}

void FLog::Log(const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
    Log(Category.GetCategoryName(), Verbosity, Message);
}

void FLog::Log(const TCHAR* Category, ELogVerbosity::Type Verbosity, const FString& Message)
{
    FLogSinks::Broadcast(FLogLine{FString(Category), Verbosity, Message});
    if (Verbosity == ELogVerbosity::Fatal)
    {
        Flush();
        std::abort();
    }
}

bool FLog::OpenFile(const FString& Path)
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    CloseFile();
    std::error_code Error;
    const std::filesystem::path FilePath(Path.ToStdString());
    if (FilePath.has_parent_path())
        std::filesystem::create_directories(FilePath.parent_path(), Error);
    State.File.open(FilePath, std::ios::out | std::ios::app);
    if (!State.File.is_open())
        return false;
    State.FileSinkHandle = FLogSinks::Add(
        [](const FLogLine& Line)
        {
            FLogState& Inner = FLogState::Get();
            Inner.File << *Line.ToString() << '\n';
            // Flushed per line: the log must survive a crash or an abort.
            Inner.File.flush();
        });
    return true;
}

void FLog::CloseFile()
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    if (State.FileSinkHandle != INDEX_NONE)
    {
        FLogSinks::Remove(State.FileSinkHandle);
        State.FileSinkHandle = INDEX_NONE;
    }
    if (State.File.is_open())
        State.File.close();
}

void FLog::SetConsoleEnabled(bool bEnabled)
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    State.bConsoleEnabled = bEnabled;
}

void FLog::Flush()
{
    FLogState& State = FLogState::Get();
    std::lock_guard Lock(State.Mutex);
    std::fflush(stdout);
    std::fflush(stderr);
    if (State.File.is_open())
        State.File.flush();
}

FLogCapture::FLogCapture()
{
    SinkHandle = FLogSinks::Add([this](const FLogLine& Line) { Lines.Add(Line); });
}

FLogCapture::~FLogCapture()
{
    FLogSinks::Remove(SinkHandle);
}

int32 FLogCapture::CountContaining(const TCHAR* Text) const
{
    int32 Count = 0;
    for (const FLogLine& Line : Lines)
    {
        if (Line.Message.Contains(Text, ESearchCase::CaseSensitive))
            ++Count;
    }
    return Count;
}

int32 FLogCapture::CountAtVerbosity(ELogVerbosity::Type Verbosity) const
{
    int32 Count = 0;
    for (const FLogLine& Line : Lines)
    {
        if (Line.Verbosity == Verbosity)
            ++Count;
    }
    return Count;
}

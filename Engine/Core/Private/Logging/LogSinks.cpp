#include "Logging/LogSinks.h"

#include "Containers/Array.h"

#include <cstdio>
#include <mutex>

namespace
{
struct FSinkEntry
{
    int32 Handle;
    FLogSinks::FSink Sink;
};

// Sinks may be added from static initialisers and from other threads, so the registry is built on first use
// and guarded. The lock is recursive: a sink may log.
struct FSinkRegistry
{
    std::recursive_mutex Mutex;
    TArray<FSinkEntry> Sinks;
    int32 NextHandle = 1;
    bool bConsoleEnabled = true;

    static FSinkRegistry& Get()
    {
        static FSinkRegistry Registry;
        return Registry;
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
    FSinkRegistry& Registry = FSinkRegistry::Get();
    std::lock_guard Lock(Registry.Mutex);
    const int32 Handle = Registry.NextHandle++;
    Registry.Sinks.Add(FSinkEntry{Handle, MoveTemp(Sink)});
    return Handle;
}

void FLogSinks::Remove(int32 Handle)
{
    FSinkRegistry& Registry = FSinkRegistry::Get();
    std::lock_guard Lock(Registry.Mutex);
    Registry.Sinks.RemoveAll([Handle](const FSinkEntry& Entry) { return Entry.Handle == Handle; });
}

void FLogSinks::Broadcast(const FLogLine& Line)
{
    FSinkRegistry& Registry = FSinkRegistry::Get();
    std::lock_guard Lock(Registry.Mutex);
    if (Registry.bConsoleEnabled)
        WriteToConsole(Line);
    // Copy: a sink may add or remove sinks.
    const TArray<FSinkEntry> Sinks = Registry.Sinks;
    for (const FSinkEntry& Entry : Sinks)
        Entry.Sink(Line);
}

void FLogSinks::SetConsoleEnabled(bool bEnabled)
{
    FSinkRegistry& Registry = FSinkRegistry::Get();
    std::lock_guard Lock(Registry.Mutex);
    Registry.bConsoleEnabled = bEnabled;
}

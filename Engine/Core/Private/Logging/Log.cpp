/*
 * Formats log messages and passes them to the registered sinks, with the log file being one such
 * sink. Logf and LogFatalf both end in Log, which broadcasts the line and, for Fatal, flushes and
 * aborts. The file state is one shared object under its own mutex. Opening and closing release
 * that mutex before they call the sink registry.
 */
#include "Logging/Log.h"

#include "Logging/LogMacros.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>

DEFINE_LOG_CATEGORY(LogTemp)
DEFINE_LOG_CATEGORY(LogCore)

namespace
{
// The log file opened by FLog::OpenFile and the sink that writes to it.
struct FLogFile
{
    std::mutex Mutex;
    std::ofstream Stream;
    std::string PathText;
    // Set by the first failed write, so the error is reported once and later lines are skipped
    // until a file is opened again.
    bool bFailed = false;
    // INDEX_NONE while no file sink is registered.
    int32 SinkHandle = INDEX_NONE;

    static FLogFile& Get()
    {
        static FLogFile File;
        return File;
    }
};

// Measures with a copy, because vsnprintf uses up the list it is given and Args is needed for the
// writing pass. The caller still has to end Args.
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
    // Added to the message itself, so the location reaches every sink.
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
        // std::abort runs no destructors and need not flush streams, so this must come first.
        Flush();
        std::abort();
    }
}

bool FLog::OpenFile(const FString& Path, FString* OutReason)
{
    // Leaves at most one file sink and frees the stream, since opening a stream that is already
    // open fails. If the new file cannot be opened, none is left open.
    CloseFile();
    FLogFile& File = FLogFile::Get();
    {
        std::lock_guard Lock(File.Mutex);
        const std::filesystem::path FilePath(Path.ToStdString());
        std::error_code Error;
        // A failure here is not tested, because opening the file then fails and supplies the
        // reason.
        if (FilePath.has_parent_path())
            std::filesystem::create_directories(FilePath.parent_path(), Error);
        // Cleared so that an older error is not reported; EIO is used when the open sets none.
        errno = 0;
        File.Stream.open(FilePath, std::ios::out | std::ios::app);
        if (!File.Stream.is_open())
        {
            if (OutReason)
                *OutReason = FString(std::strerror(errno != 0 ? errno : EIO));
            return false;
        }
        File.PathText = FilePath.string();
        File.bFailed = false;
    }
    // Registered outside the file lock: broadcasting takes the registry's lock, then the file's.
    const int32 Handle = FLogSinks::Add(
        [](const FLogLine& Line)
        {
            FLogFile& Target = FLogFile::Get();
            std::lock_guard SinkLock(Target.Mutex);
            if (Target.bFailed)
                return;
            errno = 0;
            Target.Stream << *Line.ToString() << '\n';
            // Flushed per line: the log must survive a crash or an abort.
            Target.Stream.flush();
            if (!Target.Stream)
            {
                Target.bFailed = true;
                // Goes straight to stderr: logging here would call this sink again and block on
                // the mutex it already holds.
                std::fprintf(stderr, "Cannot write the log '%s': %s\n", Target.PathText.c_str(),
                             std::strerror(errno != 0 ? errno : EIO));
            }
        });
    std::lock_guard Lock(File.Mutex);
    File.SinkHandle = Handle;
    return true;
}

void FLog::CloseFile()
{
    FLogFile& File = FLogFile::Get();
    int32 Handle = INDEX_NONE;
    {
        // Taking and clearing the handle under one lock means that only one of two simultaneous
        // calls removes the sink.
        std::lock_guard Lock(File.Mutex);
        Handle = File.SinkHandle;
        File.SinkHandle = INDEX_NONE;
    }
    // Removed outside the file lock, for the same lock order as OpenFile.
    if (Handle != INDEX_NONE)
        FLogSinks::Remove(Handle);
    // Remove waits for a broadcast running on another thread, so the sink is finished with the
    // stream before it closes.
    std::lock_guard Lock(File.Mutex);
    if (File.Stream.is_open())
        File.Stream.close();
}

void FLog::Flush()
{
    std::fflush(stdout);
    std::fflush(stderr);
    FLogFile& File = FLogFile::Get();
    std::lock_guard Lock(File.Mutex);
    if (File.Stream.is_open())
        File.Stream.flush();
}

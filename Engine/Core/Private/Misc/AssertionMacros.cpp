/*
 * Builds the message for a failed check or ensure and logs it as an error. A failed check ends the
 * process, while a failed ensure returns to the caller and is reported once per bReported flag.
 */
#include "Misc/AssertionMacros.h"

#include "Logging/LogMacros.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
FString FormatFailure(const char* Kind, const char* Expr, const char* File, int Line, const char* Format,
                      va_list Args)
{
    FString Message = FString::Printf("%s failed: %s [File:%s] [Line: %d]", Kind, Expr, File, Line);
    if (Format)
    {
        char Buffer[1024];
        // vsnprintf cuts longer text at 1023 characters and still terminates it.
        std::vsnprintf(Buffer, sizeof(Buffer), Format, Args);
        Message += " ";
        Message += Buffer;
    }
    return Message;
}
} // namespace

namespace UE::Assert
{
void OnCheckFailed(const char* Expr, const char* File, int Line, const char* Format, ...)
{
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatFailure("Assertion", Expr, File, Line, Format, Args);
    va_end(Args);
    FLog::Log(LogCore, ELogVerbosity::Error, Message);
    // abort() runs no destructors or exit handlers, so pending log output has to be written out
    // first.
    FLog::Flush();
    std::abort();
}

bool OnEnsureFailed(bool& bReported, const char* Expr, const char* File, int Line, const char* Format, ...)
{
    // The flag belongs to the caller and silences repeats. The result is false either way, so it
    // can stand for the failed condition.
    if (bReported)
        return false;
    bReported = true;
    va_list Args;
    va_start(Args, Format);
    const FString Message = FormatFailure("Ensure condition", Expr, File, Line, Format, Args);
    va_end(Args);
    FLog::Log(LogCore, ELogVerbosity::Error, Message);
    return false;
}
} // namespace UE::Assert

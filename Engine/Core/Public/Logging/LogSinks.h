#pragma once

#include "Logging/LogLine.h"
#include "Templates/Function.h"

// Where log lines go. The console sink (stdout; warnings and errors to stderr) is built in and can be
// turned off; others are added, such as the launcher's file sink (FLog::OpenFile) or FLogCapture.
struct FLogSinks
{
    using FSink = TFunction<void(const FLogLine&)>;

    // Returns a handle for Remove.
    static int32 Add(FSink Sink);
    static void Remove(int32 Handle);
    static void Broadcast(const FLogLine& Line);
    static void SetConsoleEnabled(bool bEnabled);
};

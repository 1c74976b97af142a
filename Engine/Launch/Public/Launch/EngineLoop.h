#pragma once

#include "Launch/LaunchOptions.h"

// The process's exit codes.
namespace EExitCode
{
enum Type : int32
{
    Success = 0,
    CannotStart = 1,      // no map to play: an unknown map, a missing or empty map table
    BadCommandLine = 2,   // a bad option or input script; nothing ran
    OutputNotWritten = 3, // the run ended but a screenshot or the dump it asked for was not written
    Interrupted = 130,    // Ctrl+C or SIGTERM: the frame finished, the dump and profile written
};
}

// Start-up, the frame loop and shut-down of the game process.
class FEngineLoop
{
public:
    // Returns the process exit code (a commandlet's own result for -run=).
    int32 Run(const FLaunchOptions& Options);
};

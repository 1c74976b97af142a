#pragma once

#include "Launch/LaunchOptions.h"

// Start-up, the frame loop and shut-down of the game process.
class FEngineLoop
{
public:
    // Returns the process exit code.
    int32 Run(const FLaunchOptions& Options);
};

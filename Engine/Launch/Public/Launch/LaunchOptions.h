#pragma once

#include "CoreMinimal.h"

// What the command line asked of a run.
struct FLaunchOptions
{
    FString MapURL;      // "Map?Option=Value", empty for the default map
    FString CommandLine; // everything, for FCommandLine and the game's switches
    bool bHeadless = false;
    int32 MaxFrames = -1;          // -1: no limit
    double MaxSeconds = -1;        // -1: no limit
    double FixedDeltaSeconds = -1; // -1: 1/60 headless, real time in a window
    bool bHasSeed = false;
    uint32 Seed = 0;
    FString InputFile;
    FString DumpFile;
    TArray<FString> ExecCmds;
    // --shot FRAME:NAME, screenshots taken at given frames (for demos and checks).
    TArray<TPair<int32, FString>> Shots;
    FString Commandlet; // -run=Name
    int32 Width = 1280;
    int32 Height = 720;

    // Parses argv; warnings (unknown options) go to OutWarnings; a hard error returns false.
    bool Parse(int Argc, const char* const* Argv, TArray<FString>& OutWarnings, FString& OutError);
};

#pragma once

#include "CoreMinimal.h"

// What the command line asked of a run. The engine's own options start with "--" (and -Seed,
// -ExecCmds, -run); every other "-Switch", "-Name=Value" or "Name=Value" is the game's, passed on
// whole in CommandLine for FParse::Param and FParse::Value.
struct FLaunchOptions
{
    // Numbers are read strictly; these are the ranges a run accepts.
    static constexpr double MinFixedStep = 0.0001; // seconds
    static constexpr double MaxFixedStep = 1.0;

    FString MapURL;      // "Map?Option=Value", or only "?Option=Value" for the default map
    FString CommandLine; // everything, for FCommandLine and the game's switches
    bool bHeadless = false;
    int32 MaxFrames = -1;          // -1: no limit
    double MaxSeconds = -1;        // -1: no limit; real (undilated) seconds of frame time
    double FixedDeltaSeconds = -1; // -1: 1/60 headless, real time in a window
    bool bHasSeed = false;
    uint32 Seed = 0;
    FString InputFile;
    FString DumpFile;
    TArray<FString> ExecCmds;
    // --shot FRAME:NAME, the picture after frame FRAME's tick (frames count from 0).
    TArray<TPair<int32, FString>> Shots;
    FString Commandlet; // -run=Name
    int32 Width = 1280;
    int32 Height = 720;

    // Parses argv; warnings (unknown "--" options, extra words) go to OutWarnings; a bad value
    // returns false with a one-line error naming it.
    bool Parse(int Argc, const char* const* Argv, TArray<FString>& OutWarnings, FString& OutError);

private:
    bool ParseEngineOption(const FString& Arg, const FString* Value, TArray<FString>& OutWarnings,
                           FString& OutError);
    bool ParseDashArgument(const FString& Arg, FString& OutError);
    bool CheckShotsFitTheRun(FString& OutError) const;
};

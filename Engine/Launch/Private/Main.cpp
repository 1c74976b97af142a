/*
 * Parses the command line, logs any warnings and returns the engine loop's exit code, or 2 when an
 * option is bad.
 */
#include "Launch/EngineLoop.h"

DEFINE_LOG_CATEGORY_STATIC(LogMain, Log, All);

int main(int Argc, char** Argv)
{
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    if (!Options.Parse(Argc, Argv, Warnings, Error))
    {
        UE_LOG(LogMain, Error, TEXT("%s"), *Error);
        // Same number as EExitCode::BadCommandLine.
        return 2;
    }
    for (const FString& Warning : Warnings)
    {
        UE_LOG(LogMain, Warning, TEXT("%s"), *Warning);
    }
    FEngineLoop Loop;
    return Loop.Run(Options);
}

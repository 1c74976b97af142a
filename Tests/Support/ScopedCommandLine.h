#pragma once

#include "CoreMinimal.h"
#include "Misc/CommandLine.h"

// Sets the process command line for as long as it lives, as the launcher would have set it.
class FScopedCommandLine
{
public:
    explicit FScopedCommandLine(const TCHAR* CommandLine) : Saved(FCommandLine::Get())
    {
        FCommandLine::Set(CommandLine);
    }
    ~FScopedCommandLine() { FCommandLine::Set(*Saved); }
    FScopedCommandLine(const FScopedCommandLine&) = delete;
    FScopedCommandLine& operator=(const FScopedCommandLine&) = delete;

private:
    FString Saved;
};

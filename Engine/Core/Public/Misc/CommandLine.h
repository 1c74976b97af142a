#pragma once

#include "CoreTypes.h"

// The process command line as one string ("-Seed=3 --headless ..."), set once by the launcher.
struct FCommandLine
{
    static void Set(const TCHAR* NewCommandLine);
    // Appends text as given (include a leading space to add a separate switch).
    static void Append(const TCHAR* AppendString);
    static const TCHAR* Get();
    static bool IsInitialized();
    // Joins argv[1..] with spaces, quoting arguments that contain spaces.
    static void SetFromArgs(int ArgC, const char* const* ArgV);
};

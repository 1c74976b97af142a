#pragma once

#include "Containers/UnrealString.h"

#include <string>

// Whole-file reads and writes. On failure OutReason (when given) says why, as the system does:
// "No such file or directory", "Is a directory", "No space left on device".
class FFileHelper
{
public:
    // The file's bytes exactly, NUL bytes included. False when the file cannot be opened or read
    // (a folder cannot); Result is left empty then.
    static bool LoadFileToString(FString& Result, const TCHAR* Filename, FString* OutReason = nullptr);
    // Creates missing parent folders, writes Data and makes sure it reached the file.
    static bool SaveStringToFile(const std::string& Data, const TCHAR* Filename,
                                 FString* OutReason = nullptr);
};

#pragma once

#include "Containers/UnrealString.h"

// Whole-file reads and writes.
class FFileHelper
{
public:
    // False when the file cannot be opened or read; Result is left empty then.
    static bool LoadFileToString(FString& Result, const TCHAR* Filename);
};

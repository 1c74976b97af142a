#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

// Numbers in text a person typed (command lines, console commands, input scripts): the whole text
// must be the number, with no blanks or trailing junk, so "2.5", "1e10" or "64junk" are not
// whole numbers and "nan" or "inf" are not numbers at all.
struct FStrictNumber
{
    // An optional sign and decimal digits, within the range of int64.
    static bool ToInt64(const FString& Text, int64& OutValue);
    // A finite decimal number ("0.5", "-3", "1e-3").
    static bool ToDouble(const FString& Text, double& OutValue);
};

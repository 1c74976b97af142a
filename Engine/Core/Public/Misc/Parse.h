#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"

class FName;

// Reads switches and key=value pairs from a command line or options string. Matching ignores case and
// skips quoted text.
struct FParse
{
    // True when Param appears as a whole switch: "-Param" or "--Param", at the start or after white space,
    // and followed by white space or the end. Param may be given with or without its dashes.
    static bool Param(const TCHAR* Stream, const TCHAR* Param);

    // Finds Match (such as "Seed=") starting at a token boundary, so "Seed=" does not match "RandSeed=5", and
    // reads the value after it: quoted text up to the closing quote, otherwise up to white space (and, when
    // bShouldStopOnSeparator, a ',' or ')'). False when Match is absent.
    static bool Value(const TCHAR* Stream, const TCHAR* Match, FString& Value,
                      bool bShouldStopOnSeparator = true);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, int32& Value);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, uint32& Value);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, int64& Value);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, float& Value);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, double& Value);
    static bool Value(const TCHAR* Stream, const TCHAR* Match, bool& Value)
    {
        return Bool(Stream, Match, Value);
    }
    static bool Value(const TCHAR* Stream, const TCHAR* Match, FName& Value);
    // "true"/"yes"/"on"/non-zero numbers are true; "false"/"no"/"off"/0 false.
    static bool Bool(const TCHAR* Stream, const TCHAR* Match, bool& OnOff);

    // If Stream (after leading blanks) starts with the word Match, skips it and the blanks after it.
    static bool Command(const TCHAR** Stream, const TCHAR* Match);
    // Reads the next white-space separated token (quoted tokens may hold spaces; quotes are dropped).
    static bool Token(const TCHAR*& Stream, FString& Arg, bool bUseEscape = false);
    // Reads up to the end of the line and moves Stream past it.
    static bool Line(const TCHAR** Stream, FString& Result);
};

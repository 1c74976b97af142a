#pragma once

#include "CoreTypes.h"

#include <cctype>

// Character classification with the engine's names. Characters are bytes of UTF-8 text; only ASCII is
// classified or case-folded, which is all the game's identifiers and switches use.
struct FChar
{
    static bool IsDigit(TCHAR C) { return C >= '0' && C <= '9'; }
    static bool IsAlpha(TCHAR C) { return (C >= 'a' && C <= 'z') || (C >= 'A' && C <= 'Z'); }
    static bool IsAlnum(TCHAR C) { return IsAlpha(C) || IsDigit(C); }
    static bool IsWhitespace(TCHAR C)
    {
        return C == ' ' || C == '\t' || C == '\n' || C == '\r' || C == '\v' || C == '\f';
    }
    static bool IsUpper(TCHAR C) { return C >= 'A' && C <= 'Z'; }
    static bool IsLower(TCHAR C) { return C >= 'a' && C <= 'z'; }
    static bool IsPunct(TCHAR C) { return std::ispunct(static_cast<unsigned char>(C)) != 0; }
    static bool IsHexDigit(TCHAR C) { return IsDigit(C) || (C >= 'a' && C <= 'f') || (C >= 'A' && C <= 'F'); }
    static TCHAR ToUpper(TCHAR C) { return IsLower(C) ? static_cast<TCHAR>(C - 'a' + 'A') : C; }
    static TCHAR ToLower(TCHAR C) { return IsUpper(C) ? static_cast<TCHAR>(C - 'A' + 'a') : C; }
    static int32 ConvertCharDigitToInt(TCHAR C) { return C - '0'; }
};

using FCharAnsi = FChar;

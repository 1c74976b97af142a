/*
 * Wraps C library string functions as static methods over null-terminated byte strings, and adds
 * two tests of its own, ToBool and IsNumeric. Nothing is copied: searches return pointers into the
 * text they were given, or null when nothing matches. String arguments are read without a null
 * check, so callers must pass real strings.
 */
#pragma once

#include "CoreTypes.h"
#include "Misc/Char.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <strings.h>

// C-string helpers with the engine's names.
struct FCString
{
    static int32 Strlen(const TCHAR* Str) { return static_cast<int32>(std::strlen(Str)); }
    // Only the sign of the result has meaning; 0 means equal.
    static int32 Strcmp(const TCHAR* A, const TCHAR* B) { return std::strcmp(A, B); }
    static int32 Strncmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return std::strncmp(A, B, Count); }
    static int32 Stricmp(const TCHAR* A, const TCHAR* B) { return ::strcasecmp(A, B); }
    static int32 Strnicmp(const TCHAR* A, const TCHAR* B, SIZE_T Count) { return ::strncasecmp(A, B, Count); }
    static const TCHAR* Strstr(const TCHAR* Str, const TCHAR* Find) { return std::strstr(Str, Find); }
    static const TCHAR* Strchr(const TCHAR* Str, TCHAR C) { return std::strchr(Str, C); }
    static const TCHAR* Strrchr(const TCHAR* Str, TCHAR C) { return std::strrchr(Str, C); }
    static const TCHAR* Stristr(const TCHAR* Str, const TCHAR* Find) { return ::strcasestr(Str, Find); }

    // Skips leading white space and stops at the first character that does not fit: "12abc" gives
    // 12. Text without digits gives 0, just as "0" does.
    static int32 Atoi(const TCHAR* Str) { return static_cast<int32>(std::strtol(Str, nullptr, 10)); }
    static int64 Atoi64(const TCHAR* Str) { return std::strtoll(Str, nullptr, 10); }
    static float Atof(const TCHAR* Str) { return std::strtof(Str, nullptr); }
    static double Atod(const TCHAR* Str) { return std::strtod(Str, nullptr); }
    // End, when given, receives the first unread character; if it equals Str, no number was read.
    static int32 Strtoi(const TCHAR* Str, TCHAR** End, int32 Base)
    {
        return static_cast<int32>(std::strtol(Str, End, Base));
    }
    static uint64 Strtoui64(const TCHAR* Str, TCHAR** End, int32 Base)
    {
        return std::strtoull(Str, End, Base);
    }

    // "true", "yes" and "on" are true; "false", "no" and "off" false; anything else reads as a number.
    static bool ToBool(const TCHAR* Str)
    {
        if (Stricmp(Str, "true") == 0 || Stricmp(Str, "yes") == 0 || Stricmp(Str, "on") == 0)
            return true;
        if (Stricmp(Str, "false") == 0 || Stricmp(Str, "no") == 0 || Stricmp(Str, "off") == 0)
            return false;
        // Empty text and unknown words read as 0 and so are false; "0.5" is false too, because
        // Atoi stops at the point.
        return Atoi(Str) != 0;
    }

    // An optional sign, digits and at most one decimal point.
    static bool IsNumeric(const TCHAR* Str)
    {
        if (*Str == '-' || *Str == '+')
            ++Str;
        bool bHasDot = false;
        bool bHasDigit = false;
        for (; *Str; ++Str)
        {
            if (*Str == '.')
            {
                if (bHasDot)
                    return false;
                bHasDot = true;
            }
            else if (FChar::IsDigit(*Str))
            {
                bHasDigit = true;
            }
            else
            {
                return false;
            }
        }
        // At least one digit is needed, so "", "-" and "." fail, while "5." and "-.5" pass.
        return bHasDigit;
    }
};

using FCStringAnsi = FCString;

/*
 * Parses a whole string as a number or refuses it, with no partial results. Both functions first
 * restrict the characters, then let the C library convert, and write OutValue just on success.
 */
#include "Misc/StrictNumber.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

bool FStrictNumber::ToInt64(const FString& Text, int64& OutValue)
{
    const std::string& Source = Text.ToStdString();
    const size_t DigitsStart = !Source.empty() && (Source[0] == '-' || Source[0] == '+') ? 1 : 0;
    if (Source.size() == DigitsStart ||
        Source.find_first_not_of("0123456789", DigitsStart) != std::string::npos)
    {
        return false;
    }
    // strtoll does not clear errno on success, so a stale ERANGE would otherwise reject a good
    // number.
    errno = 0;
    const long long Value = std::strtoll(Source.c_str(), nullptr, 10);
    if (errno == ERANGE)
    {
        return false;
    }
    OutValue = Value;
    return true;
}

bool FStrictNumber::ToDouble(const FString& Text, double& OutValue)
{
    const std::string& Source = Text.ToStdString();
    // Digits, a sign, a point and an exponent only: strtod would also take "nan", "inf", hex
    // floats and leading blanks.
    if (Source.empty() || Source.find_first_not_of("0123456789+-.eE") != std::string::npos ||
        Source.find_first_of("0123456789") == std::string::npos)
    {
        return false;
    }
    char* End = nullptr;
    const double Value = std::strtod(Source.c_str(), &End);
    // The End test catches text such as "1-2", where strtod stops after "1"; isfinite catches
    // overflow such as "1e999".
    if (End != Source.c_str() + Source.size() || !std::isfinite(Value))
    {
        return false;
    }
    OutValue = Value;
    return true;
}

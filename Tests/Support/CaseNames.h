// Readable, stable names for parameterised cases.
//
// A case of a table carries its Name in plain words ("stick at the dead zone's edge"). FCaseName turns
// that into the test's name (StickAtTheDeadZonesEdge), so a case is listed, filtered and reported by
// what it shows, and the same on every run. Give the case type a PrintTo that prints the words too:
// without one GoogleTest prints the case as raw bytes, which hold pointers and change between runs.
#pragma once

#include <cctype>
#include <gtest/gtest.h>
#include <string>

// Letters and digits are kept, each word starts with a capital, and everything else only separates
// words; an apostrophe joins its word ("zone's" -> "Zones").
inline std::string CaseIdentifier(const char* Words)
{
    std::string Name;
    bool bWordStart = true;
    for (const char* At = Words; *At; ++At)
    {
        const unsigned char Char = static_cast<unsigned char>(*At);
        if (std::isalnum(Char))
        {
            // Two numbers in a row stay apart: "checkpoint 2: 300 before" -> "Checkpoint2_300Before".
            if (bWordStart && std::isdigit(Char) && !Name.empty() &&
                std::isdigit(static_cast<unsigned char>(Name.back())))
            {
                Name += '_';
            }
            Name += static_cast<char>(bWordStart ? std::toupper(Char) : Char);
            bWordStart = false;
        }
        else if (Char != '\'')
        {
            bWordStart = true;
        }
    }
    return Name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P, for any case type with a Name.
struct FCaseName
{
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& Info) const
    {
        return CaseIdentifier(Info.param.Name);
    }
};

/*
 * Holds the process-wide command line as one string, set directly, extended, or joined from main's
 * arguments. All access goes through a single FCommandLineState, and either Set or Append marks it
 * initialized, even with null text.
 */
#include "Misc/CommandLine.h"

#include <string>

namespace
{
struct FCommandLineState
{
    std::string Text;
    bool bInitialized = false;

    static FCommandLineState& Get()
    {
        // Built on first use, so other static initializers can already call it.
        static FCommandLineState State;
        return State;
    }
};
} // namespace

void FCommandLine::Set(const TCHAR* NewCommandLine)
{
    FCommandLineState& State = FCommandLineState::Get();
    State.Text = NewCommandLine ? NewCommandLine : "";
    State.bInitialized = true;
}

void FCommandLine::Append(const TCHAR* AppendString)
{
    FCommandLineState& State = FCommandLineState::Get();
    State.Text += AppendString ? AppendString : "";
    State.bInitialized = true;
}

const TCHAR* FCommandLine::Get()
{
    // The pointer refers to the stored string and may dangle after a later Set or Append.
    return FCommandLineState::Get().Text.c_str();
}

bool FCommandLine::IsInitialized()
{
    return FCommandLineState::Get().bInitialized;
}

void FCommandLine::SetFromArgs(int ArgC, const char* const* ArgV)
{
    std::string Joined;
    // Index 0 is the program name and is skipped.
    for (int Index = 1; Index < ArgC; ++Index)
    {
        if (!Joined.empty())
            Joined += ' ';
        const std::string Arg = ArgV[Index];
        // The shell has already stripped its quotes, so arguments with spaces need them again. One
        // that contains a quote is taken as it is.
        const bool bNeedsQuotes = Arg.find(' ') != std::string::npos && Arg.find('"') == std::string::npos;
        if (!bNeedsQuotes)
        {
            Joined += Arg;
            continue;
        }
        // Quote only the value of a Key=Value argument, so FParse::Value reads it whole.
        const size_t Equals = Arg.find('=');
        // -Name=My File becomes -Name="My File".
        if (Equals != std::string::npos)
            Joined += Arg.substr(0, Equals + 1) + '"' + Arg.substr(Equals + 1) + '"';
        else
            Joined += '"' + Arg + '"';
    }
    Set(Joined.c_str());
}

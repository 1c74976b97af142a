#include "Launch/LaunchOptions.h"

#include <cstdlib>

namespace
{
// The game's own switches, read by the game through the command line.
const TCHAR* const GameSwitches[] = {TEXT("TripDemo"), TEXT("CrossDemo"),       TEXT("CastleDemo"),
                                     TEXT("Dev"),      TEXT("AbraxasShowcase"), TEXT("WatchDemo")};

bool IsGameSwitch(const FString& Name)
{
    for (const TCHAR* Switch : GameSwitches)
    {
        if (Name.Equals(Switch, ESearchCase::IgnoreCase))
        {
            return true;
        }
    }
    return false;
}

FString Quoted(const FString& Arg)
{
    return Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\"")) ? FString(TEXT("\"")) + Arg + TEXT("\"")
                                                                : Arg;
}

bool ReadNumber(const char* Text, double& Out)
{
    char* End = nullptr;
    Out = std::strtod(Text, &End);
    return End && *End == '\0' && End != Text;
}
} // namespace

bool FLaunchOptions::Parse(int Argc, const char* const* Argv, TArray<FString>& OutWarnings, FString& OutError)
{
    TArray<FString> Parts;
    for (int Index = 1; Index < Argc; ++Index)
    {
        const FString Arg(Argv[Index]);
        Parts.Add(Quoted(Arg));
        auto NextValue = [&](const TCHAR* Option, FString& Out) -> bool
        {
            if (Index + 1 >= Argc)
            {
                OutError = FString::Printf(TEXT("%s needs a value"), Option);
                return false;
            }
            Out = FString(Argv[++Index]);
            Parts.Add(Quoted(Out));
            return true;
        };

        if (Arg.StartsWith(TEXT("--")))
        {
            FString Value;
            double Number = 0;
            if (Arg == TEXT("--headless"))
            {
                bHeadless = true;
            }
            else if (Arg == TEXT("--frames") || Arg == TEXT("--seconds") || Arg == TEXT("--fixed-dt"))
            {
                if (!NextValue(*Arg, Value))
                {
                    return false;
                }
                if (!ReadNumber(*Value, Number) || Number < 0)
                {
                    OutError =
                        FString::Printf(TEXT("%s expects a non-negative number, got '%s'"), *Arg, *Value);
                    return false;
                }
                if (Arg == TEXT("--frames"))
                {
                    MaxFrames = static_cast<int32>(Number);
                }
                else if (Arg == TEXT("--seconds"))
                {
                    MaxSeconds = Number;
                }
                else
                {
                    FixedDeltaSeconds = Number;
                }
            }
            else if (Arg == TEXT("--input"))
            {
                if (!NextValue(*Arg, InputFile))
                {
                    return false;
                }
            }
            else if (Arg == TEXT("--dump"))
            {
                if (!NextValue(*Arg, DumpFile))
                {
                    return false;
                }
            }
            else if (Arg == TEXT("--shot"))
            {
                FString Frame, Name;
                if (!NextValue(*Arg, Value) || !Value.Split(TEXT(":"), &Frame, &Name) ||
                    !ReadNumber(*Frame, Number) || Number < 0 || Name.IsEmpty())
                {
                    OutError = TEXT("--shot expects FRAME:NAME");
                    return false;
                }
                Shots.Add(TPair<int32, FString>{static_cast<int32>(Number), Name});
            }
            else if (Arg == TEXT("--size"))
            {
                if (!NextValue(*Arg, Value) || std::sscanf(*Value, "%dx%d", &Width, &Height) != 2 ||
                    Width <= 0 || Height <= 0)
                {
                    OutError = TEXT("--size expects WIDTHxHEIGHT");
                    return false;
                }
            }
            else
            {
                OutWarnings.Add(FString::Printf(TEXT("Unknown option %s (ignored)"), *Arg));
            }
            continue;
        }
        if (Arg.StartsWith(TEXT("-")))
        {
            FString Name = Arg.Mid(1), Value;
            const bool bHasValue = Name.Split(TEXT("="), &Name, &Value);
            if (Name.Equals(TEXT("Seed"), ESearchCase::IgnoreCase) && bHasValue)
            {
                double Number = 0;
                if (!ReadNumber(*Value, Number) || Number < 0 || Number > 4294967295.0)
                {
                    OutError = FString::Printf(TEXT("-Seed expects a whole number, got '%s'"), *Value);
                    return false;
                }
                bHasSeed = true;
                Seed = static_cast<uint32>(Number);
            }
            else if (Name.Equals(TEXT("ExecCmds"), ESearchCase::IgnoreCase) && bHasValue)
            {
                if (Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")) && Value.Len() >= 2)
                {
                    Value = Value.Mid(1, Value.Len() - 2);
                }
                TArray<FString> Commands;
                Value.ParseIntoArray(Commands, TEXT(","), true);
                for (const FString& Command : Commands)
                {
                    ExecCmds.Add(Command.TrimStartAndEnd());
                }
            }
            else if (Name.Equals(TEXT("run"), ESearchCase::IgnoreCase) && bHasValue)
            {
                Commandlet = Value;
            }
            else if (!bHasValue && IsGameSwitch(Name))
            {
            }
            else
            {
                OutWarnings.Add(FString::Printf(TEXT("Unknown switch %s (ignored)"), *Arg));
            }
            continue;
        }
        // A map comes first and is not a Name=Value pair (its options follow a '?').
        FString Before, After;
        const bool bIsValue = Arg.Split(TEXT("="), &Before, &After) && !Before.Contains(TEXT("?"));
        if (!bIsValue && MapURL.IsEmpty())
        {
            MapURL = Arg;
        }
        else if (!bIsValue)
        {
            OutWarnings.Add(FString::Printf(TEXT("Extra argument '%s' (ignored)"), *Arg));
        }
    }
    CommandLine = FString();
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        if (Index > 0)
        {
            CommandLine += TEXT(" ");
        }
        CommandLine += Parts[Index];
    }
    return true;
}

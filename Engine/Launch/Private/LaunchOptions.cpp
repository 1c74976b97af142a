/*
 * Turns argv into FLaunchOptions in a single pass. Parse sends "--" options to ParseEngineOption
 * and single-dash ones to ParseDashArgument, and takes the first bare word that is not a
 * Name=Value pair as the map. Along the way it collects the arguments, quoted where needed, and
 * joins them into CommandLine for the game to search. The first bad value stops the parse with a
 * message in OutError, while unknown options and extra words only add warnings.
 */
#include "Launch/LaunchOptions.h"

#include "Misc/PrintableText.h"
#include "Misc/StrictNumber.h"

namespace
{
// The largest uint32, so the cast to Seed loses nothing.
constexpr int64 MaxSeed = 4294967295LL;

// The engine's "--" options that take a value.
bool TakesValue(const FString& Option)
{
    // Must name each option whose branch in ParseEngineOption reads Value. One left out here would
    // arrive there with a null Value and be dereferenced.
    for (const TCHAR* Name : {TEXT("--frames"), TEXT("--seconds"), TEXT("--fixed-dt"), TEXT("--input"),
                              TEXT("--dump"), TEXT("--shot"), TEXT("--size")})
    {
        if (Option == Name)
        {
            return true;
        }
    }
    return false;
}

FString Quoted(const FString& Arg)
{
    // The shell has already removed its quotes, so an argument with a space gets new ones to stay
    // in one piece in the joined line. One that already contains a quote is left as it is.
    return Arg.Contains(TEXT(" ")) && !Arg.Contains(TEXT("\"")) ? FString(TEXT("\"")) + Arg + TEXT("\"")
                                                                : Arg;
}

// Both bounds are allowed values. Out may already hold an out-of-range number when this returns
// false, so use it only on true.
bool ReadWholeNumber(const TCHAR* Option, const FString& Text, int64 Min, int64 Max, int64& Out,
                     FString& OutError)
{
    if (!FStrictNumber::ToInt64(Text, Out) || Out < Min || Out > Max)
    {
        OutError = FString::Printf(TEXT("%s expects a whole number from %lld to %lld, got '%s'"), Option,
                                   static_cast<long long>(Min), static_cast<long long>(Max),
                                   *FPrintableText::Escape(Text));
        return false;
    }
    return true;
}

// "1280x720": two whole numbers of pixels, nothing else.
bool ReadSize(const FString& Text, int32& OutWidth, int32& OutHeight, FString& OutError)
{
    FString WidthText, HeightText;
    int64 Width = 0, Height = 0;
    // Signs are refused before the numbers are read, so "+1280x720" fails too.
    const bool bDigitsOnly = !Text.Contains(TEXT("-")) && !Text.Contains(TEXT("+"));
    // A second "x" stays in one of the halves, so "1280x720x2" fails as a number. The upper bound
    // keeps the casts below from overflowing.
    if (!bDigitsOnly || !Text.Split(TEXT("x"), &WidthText, &HeightText) ||
        !FStrictNumber::ToInt64(WidthText, Width) || !FStrictNumber::ToInt64(HeightText, Height) ||
        Width < 1 || Height < 1 || Width > MAX_int32 || Height > MAX_int32)
    {
        OutError = FString::Printf(TEXT("--size expects WIDTHxHEIGHT in pixels, got '%s'"),
                                   *FPrintableText::Escape(Text));
        return false;
    }
    OutWidth = static_cast<int32>(Width);
    OutHeight = static_cast<int32>(Height);
    return true;
}
} // namespace

// On false the fields set by earlier arguments keep their new values, so the caller should drop
// the whole object.
bool FLaunchOptions::Parse(int Argc, const char* const* Argv, TArray<FString>& OutWarnings, FString& OutError)
{
    TArray<FString> Parts;
    // Starts at 1 to leave out the program name, which does not go into CommandLine either.
    for (int Index = 1; Index < Argc; ++Index)
    {
        const FString Arg(Argv[Index]);
        Parts.Add(Quoted(Arg));
        if (Arg.StartsWith(TEXT("--")))
        {
            FString Value;
            if (TakesValue(Arg))
            {
                if (Index + 1 >= Argc)
                {
                    OutError = FString::Printf(TEXT("%s needs a value"), *Arg);
                    return false;
                }
                // The next argument is taken whatever it looks like: "--dump --headless" writes
                // the dump to a file named "--headless" and does not turn headless on.
                Value = FString(Argv[++Index]);
                Parts.Add(Quoted(Value));
            }
            if (!ParseEngineOption(Arg, TakesValue(Arg) ? &Value : nullptr, OutWarnings, OutError))
            {
                return false;
            }
            continue;
        }
        if (Arg.StartsWith(TEXT("-")))
        {
            if (!ParseDashArgument(Arg, OutError))
            {
                return false;
            }
            continue;
        }
        // A map comes first and is not a Name=Value pair (its options follow a '?').
        FString Before, After;
        // In "Castle?Mode=2" the text before "=" holds a "?", so it is a map with options.
        // "Mode=2" has none and is left to the game, which finds it in CommandLine.
        const bool bIsValue = Arg.Split(TEXT("="), &Before, &After) && !Before.Contains(TEXT("?"));
        if (!bIsValue && MapURL.IsEmpty())
        {
            MapURL = Arg;
        }
        else if (!bIsValue)
        {
            OutWarnings.Add(
                FString::Printf(TEXT("Extra argument '%s' (ignored)"), *FPrintableText::Escape(Arg)));
        }
    }
    CommandLine = FString();
    for (int32 Index = 0; Index < Parts.Num(); ++Index)
    {
        CommandLine += Index > 0 ? TEXT(" ") : TEXT("");
        CommandLine += Parts[Index];
    }
    // Has to wait until all arguments are read, because --frames may come after --shot.
    return CheckShotsFitTheRun(OutError);
}

// Value is null for options that TakesValue does not list, so only the branches of listed options
// may read it.
bool FLaunchOptions::ParseEngineOption(const FString& Arg, const FString* Value, TArray<FString>& OutWarnings,
                                       FString& OutError)
{
    int64 Whole = 0;
    double Number = 0;
    if (Arg == TEXT("--headless"))
    {
        bHeadless = true;
    }
    else if (Arg == TEXT("--frames"))
    {
        // Zero is accepted and gives a run that starts up and finishes without a tick.
        if (!ReadWholeNumber(TEXT("--frames"), *Value, 0, MAX_int32, Whole, OutError))
        {
            return false;
        }
        MaxFrames = static_cast<int32>(Whole);
    }
    else if (Arg == TEXT("--seconds"))
    {
        if (!FStrictNumber::ToDouble(*Value, Number) || Number <= 0)
        {
            OutError = FString::Printf(TEXT("--seconds expects a positive number of seconds, got '%s'"),
                                       *FPrintableText::Escape(*Value));
            return false;
        }
        MaxSeconds = Number;
    }
    else if (Arg == TEXT("--fixed-dt"))
    {
        if (!FStrictNumber::ToDouble(*Value, Number) || Number < MinFixedStep || Number > MaxFixedStep)
        {
            OutError = FString::Printf(TEXT("--fixed-dt expects seconds from %g to %g, got '%s'"),
                                       MinFixedStep, MaxFixedStep, *FPrintableText::Escape(*Value));
            return false;
        }
        FixedDeltaSeconds = Number;
    }
    else if (Arg == TEXT("--input"))
    {
        InputFile = *Value;
    }
    else if (Arg == TEXT("--dump"))
    {
        DumpFile = *Value;
    }
    else if (Arg == TEXT("--shot"))
    {
        FString Frame, Name;
        // "120:castle" asks for frame 120 under the name "castle". A name of only spaces is
        // refused, but an accepted name is stored untrimmed.
        if (!Value->Split(TEXT(":"), &Frame, &Name) || Name.TrimStartAndEnd().IsEmpty())
        {
            OutError =
                FString::Printf(TEXT("--shot expects FRAME:NAME, got '%s'"), *FPrintableText::Escape(*Value));
            return false;
        }
        if (!ReadWholeNumber(TEXT("--shot FRAME"), Frame, 0, MAX_int32, Whole, OutError))
        {
            return false;
        }
        Shots.Add(TPair<int32, FString>{static_cast<int32>(Whole), Name});
    }
    else if (Arg == TEXT("--size"))
    {
        return ReadSize(*Value, Width, Height, OutError);
    }
    else
    {
        // The word after an unknown option is not consumed. "--foo 5" warns about "--foo", then
        // reads "5" as the map if none has been given yet.
        OutWarnings.Add(FString::Printf(TEXT("Unknown option %s (ignored)"), *FPrintableText::Escape(Arg)));
    }
    return true;
}

// Names are compared without regard to case. A known name without "=", such as a bare "-Seed",
// matches no branch and is left to the game like any other switch.
bool FLaunchOptions::ParseDashArgument(const FString& Arg, FString& OutError)
{
    FString Name = Arg.Mid(1), Value;
    const bool bHasValue = Name.Split(TEXT("="), &Name, &Value);
    if (Name.Equals(TEXT("Seed"), ESearchCase::IgnoreCase) && bHasValue)
    {
        int64 Whole = 0;
        if (!ReadWholeNumber(TEXT("-Seed"), Value, 0, MaxSeed, Whole, OutError))
        {
            return false;
        }
        bHasSeed = true;
        Seed = static_cast<uint32>(Whole);
    }
    else if (Name.Equals(TEXT("ExecCmds"), ESearchCase::IgnoreCase) && bHasValue)
    {
        // Strips one pair of quotes that survived the shell. The length test keeps a lone quote
        // from counting as both ends.
        if (Value.StartsWith(TEXT("\"")) && Value.EndsWith(TEXT("\"")) && Value.Len() >= 2)
        {
            Value = Value.Mid(1, Value.Len() - 2);
        }
        TArray<FString> Commands;
        // "stat fps, quit" gives "stat fps" and "quit"; empty pieces between commas are dropped.
        // Repeating the switch adds to the list.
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
    // Any other switch or value is the game's, read through the command line.
    return true;
}

bool FLaunchOptions::CheckShotsFitTheRun(FString& OutError) const
{
    for (const TPair<int32, FString>& Shot : Shots)
    {
        // With --frames 10 the last frame is 9, so a shot at 9 passes and one at 10 is refused.
        // Only the frame limit is compared; --seconds plays no part.
        if (MaxFrames >= 0 && Shot.Key >= MaxFrames)
        {
            const FString Frames = MaxFrames == 0
                                       ? FString(TEXT("runs no frame"))
                                       : FString::Printf(TEXT("runs frames 0 to %d"), MaxFrames - 1);
            OutError = FString::Printf(TEXT("--shot %d:%s is past the end of the run: --frames %d %s"),
                                       Shot.Key, *FPrintableText::Escape(Shot.Value), MaxFrames, *Frames);
            return false;
        }
    }
    return true;
}

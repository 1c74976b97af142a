#include "Launch/LaunchOptions.h"

#include <gtest/gtest.h>

namespace
{
bool ParseArgs(std::initializer_list<const char*> Args, FLaunchOptions& Options, TArray<FString>& Warnings,
               FString& Error)
{
    std::vector<const char*> Argv = {"ulvo"};
    Argv.insert(Argv.end(), Args.begin(), Args.end());
    return Options.Parse(static_cast<int>(Argv.size()), Argv.data(), Warnings, Error);
}
} // namespace

TEST(LaunchOptions, ReadTheMapSwitchesValuesAndRunControls)
{
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    ASSERT_TRUE(
        ParseArgs({"WheelArena?Checkpoint=2", "-CrossDemo", "CastleStart=5000", "--headless", "--frames",
                   "30", "-Seed=7", "-ExecCmds=\"HighResShot 640x360 filename=A, quit\"", "--shot", "5:B"},
                  Options, Warnings, Error))
        << *Error;
    EXPECT_TRUE(Warnings.IsEmpty());
    EXPECT_EQ(Options.MapURL, TEXT("WheelArena?Checkpoint=2"));
    EXPECT_TRUE(Options.bHeadless);
    EXPECT_EQ(Options.MaxFrames, 30);
    ASSERT_TRUE(Options.bHasSeed);
    EXPECT_EQ(Options.Seed, 7u);
    ASSERT_EQ(Options.ExecCmds.Num(), 2);
    EXPECT_EQ(Options.ExecCmds[0], TEXT("HighResShot 640x360 filename=A"));
    EXPECT_EQ(Options.ExecCmds[1], TEXT("quit"));
    ASSERT_EQ(Options.Shots.Num(), 1);
    EXPECT_EQ(Options.Shots[0].Key, 5);
    EXPECT_TRUE(Options.CommandLine.Contains(TEXT("-CrossDemo")));
    EXPECT_TRUE(Options.CommandLine.Contains(TEXT("CastleStart=5000")));
}

TEST(LaunchOptions, WarnAboutUnknownSwitchesAndRefuseBadValues)
{
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    ASSERT_TRUE(ParseArgs({"-NoSuchSwitch", "--no-such-option"}, Options, Warnings, Error));
    ASSERT_EQ(Warnings.Num(), 2);
    EXPECT_TRUE(Warnings[0].Contains(TEXT("-NoSuchSwitch")));

    struct FCase
    {
        std::initializer_list<const char*> Args;
        const TCHAR* Expected;
    };
    const FCase Cases[] = {{{"--frames"}, TEXT("needs a value")},
                           {{"--frames", "many"}, TEXT("non-negative number")},
                           {{"-Seed=x"}, TEXT("-Seed")},
                           {{"--shot", "12"}, TEXT("FRAME:NAME")}};
    for (const FCase& Case : Cases)
    {
        FLaunchOptions Bad;
        TArray<FString> BadWarnings;
        FString BadError;
        EXPECT_FALSE(ParseArgs(Case.Args, Bad, BadWarnings, BadError));
        EXPECT_TRUE(BadError.Contains(Case.Expected)) << *BadError;
    }
}

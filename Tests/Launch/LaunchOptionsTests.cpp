/*
 * Feeds argument lists to the launch parser and checks what comes out: the parsed fields, the list
 * of warnings and the error text. The tests share one helper, which adds the program name in front
 * and hands everything to Parse. A malformed value makes the parse fail with an error quoting that
 * value, while an unknown "--" option only adds a warning and the parse still succeeds. Between
 * them the tests cover a mixed command line, game switches passed through, rejected values,
 * accepted limits and a check between two options.
 */
#include "Launch/LaunchOptions.h"
#include "Misc/Parse.h"

#include <gtest/gtest.h>

namespace
{
bool ParseArgs(std::initializer_list<const char*> Args, FLaunchOptions& Options, TArray<FString>& Warnings,
               FString& Error)
{
    // Slot 0 holds the program name by convention, so the arguments under test start at index 1 as
    // they would in main.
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
    // The quotes arrive as part of the argument. They are dropped, the list is split at the comma,
    // and the space before "quit" goes too.
    ASSERT_EQ(Options.ExecCmds.Num(), 2);
    EXPECT_EQ(Options.ExecCmds[0], TEXT("HighResShot 640x360 filename=A"));
    EXPECT_EQ(Options.ExecCmds[1], TEXT("quit"));
    ASSERT_EQ(Options.Shots.Num(), 1);
    // Frame 5 is valid here because --frames 30 runs frames 0 to 29.
    EXPECT_EQ(Options.Shots[0].Key, 5);
    EXPECT_TRUE(Options.CommandLine.Contains(TEXT("-CrossDemo")));
    EXPECT_TRUE(Options.CommandLine.Contains(TEXT("CastleStart=5000")));
}

TEST(LaunchOptions, PassEveryGameSwitchAndValueToTheCommandLine)
{
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    ASSERT_TRUE(ParseArgs({"-TripDemo", "-CrossDemo", "-CastleDemo", "-Dev", "-AbraxasShowcase", "-WatchDemo",
                           "CastleStart=5000", "-NoSuchSwitch", "-Level=3", "--no-such-option"},
                          Options, Warnings, Error))
        << *Error;
    // Only the engine's own "--" options are checked; the rest is the game's business.
    ASSERT_EQ(Warnings.Num(), 1);
    EXPECT_TRUE(Warnings[0].Contains(TEXT("--no-such-option")));
    for (const TCHAR* Switch : {TEXT("TripDemo"), TEXT("CrossDemo"), TEXT("CastleDemo"), TEXT("Dev"),
                                TEXT("AbraxasShowcase"), TEXT("WatchDemo"), TEXT("NoSuchSwitch")})
    {
        EXPECT_TRUE(FParse::Param(*Options.CommandLine, Switch)) << Switch;
    }
    FString CastleStart, Level;
    // One value was passed without a dash and the other with one; both must be found by the same
    // kind of lookup.
    ASSERT_TRUE(FParse::Value(*Options.CommandLine, TEXT("CastleStart="), CastleStart));
    EXPECT_EQ(CastleStart, TEXT("5000"));
    ASSERT_TRUE(FParse::Value(*Options.CommandLine, TEXT("Level="), Level));
    EXPECT_EQ(Level, TEXT("3"));
    // "CastleStart=5000" has no dash, yet it must not be taken for the map, unlike
    // "WheelArena?Checkpoint=2" in the test above.
    EXPECT_TRUE(Options.MapURL.IsEmpty());
}

TEST(LaunchOptions, ReadNumbersStrictlyAndNameTheBadValue)
{
    struct FCase
    {
        // This only views an array made for the braces in Cases, which lives as long as Cases
        // does. Copying an FCase somewhere longer-lived would leave the view dangling.
        std::initializer_list<const char*> Args;
        const TCHAR* Expected;
    };
    // The first malformed value for an option spells out the whole message; later rows give just
    // the quoted value. Some rows sit just outside a limit: 4294967296 is one more than the
    // largest seed. "-1" after --frames must be read as its value, not as another switch, and
    // unprintable bytes must come back as \x escapes.
    const FCase Cases[] = {
        {{"--frames"}, TEXT("--frames needs a value")},
        {{"--frames", "many"}, TEXT("--frames expects a whole number from 0 to 2147483647, got 'many'")},
        {{"--frames", "2.5"}, TEXT("got '2.5'")},
        {{"--frames", "1e10"}, TEXT("got '1e10'")},
        {{"--frames", "nan"}, TEXT("got 'nan'")},
        {{"--frames", "inf"}, TEXT("got 'inf'")},
        {{"--frames", "3000000000"}, TEXT("got '3000000000'")},
        {{"--frames", "-1"}, TEXT("got '-1'")},
        {{"--seconds", "nan"}, TEXT("--seconds expects a positive number of seconds, got 'nan'")},
        {{"--seconds", "0"}, TEXT("got '0'")},
        {{"--fixed-dt", "0"}, TEXT("--fixed-dt expects seconds from 0.0001 to 1, got '0'")},
        {{"--fixed-dt", "1e-30"}, TEXT("got '1e-30'")},
        {{"--fixed-dt", "inf"}, TEXT("got 'inf'")},
        {{"--fixed-dt", "2"}, TEXT("got '2'")},
        {{"-Seed=x"}, TEXT("-Seed expects a whole number from 0 to 4294967295, got 'x'")},
        {{"-Seed=1.5"}, TEXT("got '1.5'")},
        {{"-Seed=nan"}, TEXT("got 'nan'")},
        {{"-Seed=4294967296"}, TEXT("got '4294967296'")},
        {{"--size", "64x48junk"}, TEXT("--size expects WIDTHxHEIGHT in pixels, got '64x48junk'")},
        {{"--size", "0x48"}, TEXT("got '0x48'")},
        {{"--size", "-64x48"}, TEXT("got '-64x48'")},
        {{"--size", "99999999999x1"}, TEXT("got '99999999999x1'")},
        {{"--shot", "12"}, TEXT("--shot expects FRAME:NAME, got '12'")},
        {{"--shot", "x:Name"}, TEXT("--shot FRAME expects a whole number from 0 to 2147483647, got 'x'")},
        {{"--frames", "\x01\xff"}, TEXT("got '\\x01\\xFF'")},
    };
    for (const FCase& Case : Cases)
    {
        // Fresh objects for each row, so an error left by one case cannot satisfy the next.
        FLaunchOptions Bad;
        TArray<FString> Warnings;
        FString Error;
        EXPECT_FALSE(ParseArgs(Case.Args, Bad, Warnings, Error)) << *Case.Expected;
        EXPECT_TRUE(Error.Contains(Case.Expected)) << *Error;
    }
}

TEST(LaunchOptions, AcceptTheEdgesOfEachRange)
{
    FLaunchOptions Options;
    TArray<FString> Warnings;
    FString Error;
    // Both ends of the shot range are tried: --frames 2147483647 runs frames 0 to 2147483646, so
    // the second shot falls on the very last frame.
    ASSERT_TRUE(
        ParseArgs({"--frames", "2147483647", "--seconds", "0.5", "--fixed-dt", "0.0001", "-Seed=4294967295",
                   "--size", "1x1", "--shot", "0:First Frame", "--shot", "2147483646:Last"},
                  Options, Warnings, Error))
        << *Error;
    EXPECT_EQ(Options.MaxFrames, 2147483647);
    EXPECT_DOUBLE_EQ(Options.MaxSeconds, 0.5);
    // 0.0001 has no exact binary form, so a value rounded through a float would miss this
    // comparison's tolerance of a few last-place units.
    EXPECT_DOUBLE_EQ(Options.FixedDeltaSeconds, 0.0001);
    EXPECT_EQ(Options.Seed, 4294967295u);
    EXPECT_EQ(Options.Width, 1);
    EXPECT_EQ(Options.Height, 1);
    ASSERT_EQ(Options.Shots.Num(), 2);
    // A shot's name is kept whole, spaces and all.
    EXPECT_EQ(Options.Shots[0].Value, TEXT("First Frame"));
}

TEST(LaunchOptions, RefuseAShotPastTheLastFrame)
{
    FLaunchOptions Last;
    TArray<FString> Warnings;
    FString Error;
    // --frames 3 runs frames 0, 1 and 2: frame 2 is the last one a shot can show.
    EXPECT_TRUE(ParseArgs({"--frames", "3", "--shot", "2:Last"}, Last, Warnings, Error)) << *Error;

    FLaunchOptions Past;
    // The shot comes before --frames here, so the limit can only be checked once all arguments
    // have been read.
    EXPECT_FALSE(ParseArgs({"--shot", "3:Past", "--frames", "3"}, Past, Warnings, Error));
    EXPECT_TRUE(
        Error.Contains(TEXT("--shot 3:Past is past the end of the run: --frames 3 runs frames 0 to 2")))
        << *Error;
}

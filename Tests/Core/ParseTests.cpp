/*
 * Checks the command-line parser, strict number reading, escaping of unprintable bytes, the stored
 * command line and the path helpers. Many of the tests walk a table of inputs with expected
 * results and print the row that fails. Param, Value and Bool search a whole line by key, while
 * Command, Token and Line move the caller's pointer past what they read, so those checks depend on
 * their order. The command line and the content folder are static state, so the tests set them
 * before reading them back.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"
#include "Misc/PrintableText.h"
#include "Misc/StrictNumber.h"

#include <cstring>
#include <memory>

#include <gtest/gtest.h>

TEST(Parse, ParamMatchesWholeSwitchesOnly)
{
    struct FCase
    {
        const char* Stream;
        const char* Param;
        bool bExpected;
    };
    // A switch must begin with a dash at the start of a token and end where the name ends, so
    // "foo-headless" and "-headlessX" fail. A key with a value, such as "-Seed=3", is not a
    // switch, and text inside quotes is not searched. Dashes in front of the wanted name are
    // ignored.
    const FCase Cases[] = {
        {"-headless", "headless", true},
        {"--headless", "headless", true},
        {"--frames 10 --headless", "headless", true},
        {"-Seed=4 -HEADLESS -foo", "headless", true},
        {"-headless", "-headless", true},
        {"-headless", "--headless", true},
        {"headless", "headless", false},
        {"-headlessX", "headless", false},
        {"-noheadless", "headless", false},
        {"foo-headless", "headless", false},
        {"-Seed=3", "Seed", false},
        {"-ExecCmds=\"-headless\"", "headless", false},
        {"", "headless", false},
    };
    for (const FCase& Case : Cases)
        EXPECT_EQ(FParse::Param(Case.Stream, Case.Param), Case.bExpected)
            << Case.Stream << " / " << Case.Param;
}

TEST(Parse, ValueReadsAfterTheKeyAtATokenBoundary)
{
    struct FCase
    {
        const char* Stream;
        const char* Key;
        bool bFound;
        const char* Expected;
    };
    // The key must start at a token boundary. In "-RandSeed=5 -Seed=7" the first "Seed=" follows a
    // letter, so the search goes on and returns 7; an underscore in front blocks a match as well.
    // A quoted value keeps its blanks and commas, while a plain one ends at either. An empty value
    // still counts as found.
    const FCase Cases[] = {
        {"-Seed=42", "Seed=", true, "42"},
        {"-seed=42 --headless", "SEED=", true, "42"},
        {"-RandSeed=5 -Seed=7", "Seed=", true, "7"},
        {"-RandSeed=5", "Seed=", false, ""},
        {"-My_Seed=5", "Seed=", false, ""},
        {"-ExecCmds=\"HighResShot 1280x720 filename=Trip, stat fps\"", "ExecCmds=", true,
         "HighResShot 1280x720 filename=Trip, stat fps"},
        {"-ExecCmds=\"Seed=3\" -Other=1", "Seed=", false, ""},
        {"-List=a,b", "List=", true, "a"},
        {"-Map=/Game/NewMap/WheelArena?Checkpoint=2 -x", "Map=", true,
         "/Game/NewMap/WheelArena?Checkpoint=2"},
        {"-Empty= -Next=1", "Empty=", true, ""},
        {"-Seed=42", "-Seed=", true, "42"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Stream << " / " << Case.Key);
        // A failed lookup has to leave this text alone, which lets callers put a default in the
        // variable beforehand.
        FString Value = "untouched";
        EXPECT_EQ(FParse::Value(Case.Stream, Case.Key, Value), Case.bFound);
        if (Case.bFound)
            EXPECT_TRUE(Value.Equals(Case.Expected)) << *Value;
        else
            EXPECT_EQ(Value, "untouched");
    }
    FString All;
    // The last argument, false, lets a plain value run on past the comma; by default the same line
    // gives just "a".
    EXPECT_TRUE(FParse::Value("-List=a,b", "List=", All, false));
    EXPECT_EQ(All, "a,b");
}

TEST(Parse, TypedValues)
{
    const char* Line = "-Seed=-12 -fixed-dt=0.025 -Scale=2.5 -Shadows=off -Vsync=1 -Name=\"Wheel Arena\"";
    int32 Seed = 0;
    EXPECT_TRUE(FParse::Value(Line, "Seed=", Seed));
    EXPECT_EQ(Seed, -12);
    double Dt = 0.0;
    EXPECT_TRUE(FParse::Value(Line, "fixed-dt=", Dt));
    EXPECT_DOUBLE_EQ(Dt, 0.025);
    float Scale = 0.f;
    EXPECT_TRUE(FParse::Value(Line, "scale=", Scale));
    EXPECT_FLOAT_EQ(Scale, 2.5f);
    // Both flags start as the opposite of what the line says, so a call that returns true without
    // writing its result is caught.
    bool bShadows = true;
    EXPECT_TRUE(FParse::Bool(Line, "Shadows=", bShadows));
    EXPECT_FALSE(bShadows);
    bool bVsync = false;
    EXPECT_TRUE(FParse::Value(Line, "Vsync=", bVsync));
    EXPECT_TRUE(bVsync);
    FName Name;
    EXPECT_TRUE(FParse::Value(Line, "Name=", Name));
    EXPECT_EQ(Name, FName("wheel arena"));
    // The default of 5 must survive a missing key.
    int32 Missing = 5;
    EXPECT_FALSE(FParse::Value(Line, "Frames=", Missing));
    EXPECT_EQ(Missing, 5);
}

TEST(Parse, CommandsAndTokens)
{
    const char* Cmd = "  HighResShot 1280x720 filename=\"Trip Demo\"";
    // "High" is only the beginning of the word, so it must not match, and the failed call must
    // leave Cmd where the next one can still find the command. A match skips the leading blanks,
    // the word and the blanks after it.
    EXPECT_FALSE(FParse::Command(&Cmd, "High"));
    EXPECT_TRUE(FParse::Command(&Cmd, "highresshot"));
    EXPECT_STREQ(Cmd, "1280x720 filename=\"Trip Demo\"");

    FString Token;
    EXPECT_TRUE(FParse::Token(Cmd, Token));
    EXPECT_EQ(Token, "1280x720");
    // This token does not start with a quote, so its inner quotes stay in the text and only keep
    // the blank from ending it. A token that starts with a quote, as in Quoted below, loses them.
    EXPECT_TRUE(FParse::Token(Cmd, Token));
    EXPECT_EQ(Token, "filename=\"Trip Demo\"");
    EXPECT_FALSE(FParse::Token(Cmd, Token));

    const char* Quoted = " \"two words\" next";
    EXPECT_TRUE(FParse::Token(Quoted, Token));
    EXPECT_EQ(Token, "two words");

    // "\r\n" must count as one line end, or the second read would return an empty line instead of
    // "second".
    const char* Lines = "first\r\nsecond";
    FString LineText;
    EXPECT_TRUE(FParse::Line(&Lines, LineText));
    EXPECT_EQ(LineText, "first");
    EXPECT_TRUE(FParse::Line(&Lines, LineText));
    EXPECT_EQ(LineText, "second");
    EXPECT_FALSE(FParse::Line(&Lines, LineText));
}

TEST(Parse, AnEscapeAtTheEndOfAQuotedTokenStopsAtTheEnd)
{
    // Exactly the string's bytes on the heap, so a read past its end is caught.
    const std::string Text = "\"ab\\";
    const std::unique_ptr<char[]> Buffer(new char[Text.size() + 1]);
    std::memcpy(Buffer.get(), Text.c_str(), Text.size() + 1);
    const char* Stream = Buffer.get();
    FString Token;
    // After the backslash comes only the terminator. Taking it as the escaped character would
    // carry the pointer past the buffer, so the read has to stop on it, at offset 4.
    EXPECT_TRUE(FParse::Token(Stream, Token, true));
    EXPECT_EQ(Token, "ab");
    EXPECT_EQ(Stream, Buffer.get() + Text.size());

    // With escapes on, \" puts a quote in the token instead of closing it. Reading stops right
    // behind the closing quote, so the blank before "rest" is left in the stream.
    const char* Escaped = "\"say \\\"hi\\\"\" rest";
    EXPECT_TRUE(FParse::Token(Escaped, Token, true));
    EXPECT_EQ(Token, "say \"hi\"");
    EXPECT_STREQ(Escaped, " rest");
}

TEST(StrictNumber, TakesOnlyTextThatIsWhollyTheNumber)
{
    struct FCase
    {
        const char* Text;
        bool bWhole;
        int64 Whole;
        bool bNumber;
        double Number;
    };
    // A whole number must be written as digits with an optional sign, so "1e10" is refused by
    // ToInt64 although its value is whole. "1e999" overflows a double and fails in both. One above
    // INT64_MAX fails as an integer but is a fine double; the last two rows even share one double,
    // since 9223372036854775807.0 rounds up to 2^63.
    const FCase Cases[] = {
        {"42", true, 42, true, 42.0},
        {"-7", true, -7, true, -7.0},
        {"+3", true, 3, true, 3.0},
        {"2.5", false, 0, true, 2.5},
        {"1e10", false, 0, true, 1e10},
        {"1e-3", false, 0, true, 0.001},
        {"nan", false, 0, false, 0},
        {"inf", false, 0, false, 0},
        {"1e999", false, 0, false, 0},
        {"0x10", false, 0, false, 0},
        {" 5", false, 0, false, 0},
        {"5 ", false, 0, false, 0},
        {"64junk", false, 0, false, 0},
        {"", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {".", false, 0, false, 0},
        {"9223372036854775807", true, INT64_MAX, true, 9223372036854775807.0},
        {"9223372036854775808", false, 0, true, 9223372036854775808.0},
    };
    for (const FCase& Case : Cases)
    {
        int64 Whole = 0;
        double Number = 0;
        EXPECT_EQ(FStrictNumber::ToInt64(Case.Text, Whole), Case.bWhole) << Case.Text;
        EXPECT_EQ(FStrictNumber::ToDouble(Case.Text, Number), Case.bNumber) << Case.Text;
        // Outputs are compared only after a success; what a failed call leaves in them is not
        // fixed here.
        if (Case.bWhole)
        {
            EXPECT_EQ(Whole, Case.Whole) << Case.Text;
        }
        if (Case.bNumber)
        {
            EXPECT_DOUBLE_EQ(Number, Case.Number) << Case.Text;
        }
    }
}

TEST(PrintableText, EscapesWhatIsNotText)
{
    EXPECT_EQ(FPrintableText::Escape(std::string("plain text")), "plain text");
    // Well-formed UTF-8 of two and three bytes passes through unchanged.
    EXPECT_EQ(FPrintableText::Escape(std::string("caf\xC3\xA9 \xE2\x86\x92")), "caf\xC3\xA9 \xE2\x86\x92");
    // The length 3 is needed because a string built from the literal alone would end at the zero
    // byte.
    EXPECT_EQ(FPrintableText::Escape(std::string("a\0b", 3)), "a\\x00b");
    // The newline is escaped too, so escaped text stays on one line.
    EXPECT_EQ(FPrintableText::Escape(std::string("\x01\x7F\xFF\n")), "\\x01\\x7F\\xFF\\x0A");
    // A lead byte without its continuation, and an overlong encoding of '/'.
    EXPECT_EQ(FPrintableText::Escape(std::string("\xC3x \xC0\xAF")), "\\xC3x \\xC0\\xAF");
}

TEST(CommandLine, SetAppendAndArgs)
{
    FCommandLine::Set("-Seed=3");
    // Append adds the text exactly as given, so the blank between the switches has to come from
    // the caller.
    FCommandLine::Append(" --headless");
    EXPECT_STREQ(FCommandLine::Get(), "-Seed=3 --headless");
    EXPECT_TRUE(FParse::Param(FCommandLine::Get(), "headless"));

    // The first entry is the program name. The last one holds blanks and a comma inside a single
    // argument, and joining the arguments must keep its bounds so that the lookup gives it back
    // whole.
    const char* Args[] = {"ulvo", "--frames", "600", "-ExecCmds=HighResShot 1280x720, quit"};
    FCommandLine::SetFromArgs(4, Args);
    FString Commands;
    EXPECT_TRUE(FParse::Value(FCommandLine::Get(), "ExecCmds=", Commands, false));
    EXPECT_EQ(Commands, "HighResShot 1280x720, quit");
}

TEST(Paths, FilenameParts)
{
    EXPECT_EQ(FPaths::Combine("Saved", "Logs", "ulvo.log"), "Saved/Logs/ulvo.log");
    EXPECT_EQ(FPaths::Combine(FString("Saved/"), "/Logs"), "Saved/Logs");
    EXPECT_EQ(FPaths::GetCleanFilename("Content/Sounds/Attack_SFX.wav"), "Attack_SFX.wav");
    EXPECT_EQ(FPaths::GetBaseFilename("Content/Sounds/Attack_SFX.wav"), "Attack_SFX");
    EXPECT_EQ(FPaths::GetBaseFilename("Content/Sounds/Attack_SFX.wav", false), "Content/Sounds/Attack_SFX");
    // The dot belongs to the folder. An extension is looked for only after the last slash, so this
    // file has none, as GetExtension confirms below.
    EXPECT_EQ(FPaths::GetBaseFilename("dir.v2/noext"), "noext");
    EXPECT_EQ(FPaths::GetExtension("shot.png"), "png");
    EXPECT_EQ(FPaths::GetExtension("shot.png", true), ".png");
    EXPECT_EQ(FPaths::GetExtension("dir.v2/noext"), "");
    EXPECT_EQ(FPaths::GetPath("a/b/c.txt"), "a/b");
    EXPECT_EQ(FPaths::SetExtension("a/b/c.txt", "json"), "a/b/c.json");
    // The "." drops out and ".." takes "b" with it, leaving "a/c". The string is changed in place.
    FString Messy = "a/./b/../c";
    EXPECT_TRUE(FPaths::CollapseRelativeDirectories(Messy));
    EXPECT_EQ(Messy, "a/c");
}

TEST(Paths, GameFoldersHangOffTheExecutableAndTheWorkingDirectory)
{
    EXPECT_TRUE(FPaths::DirectoryExists(FPaths::ExecutableDir()));
    // The file name is appended directly, so ExecutableDir must end in a slash, and the test
    // binary must be called CoreTests.
    EXPECT_TRUE(FPaths::FileExists(FPaths::ExecutableDir() + "CoreTests"));
    EXPECT_EQ(FPaths::ProjectLogDir(), FPaths::LaunchDir() + "Saved/Logs/");
    EXPECT_EQ(FPaths::ScreenShotDir(), FPaths::LaunchDir() + "Saved/Screenshots/");
    // The folder is given without a closing slash and read back with one, so callers can append
    // file names directly.
    FPaths::SetProjectContentDir("/opt/ulvo/Content");
    EXPECT_EQ(FPaths::ProjectContentDir(), "/opt/ulvo/Content/");
    FPaths::SetProjectContentDir("");
    EXPECT_TRUE(FPaths::ProjectContentDir().EndsWith("Content/"));
}

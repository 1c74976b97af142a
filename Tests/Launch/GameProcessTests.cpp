// The game as a process: bad input gives one clear line and a sensible exit code; the same seed and
// input replay the same world.
#include "GameProcess.h"

#include <cstdint>

TEST_F(FGameProcess, AnUnknownMapStopsTheRunWithExitCodeOne)
{
    const FRun Result = Run("/Game/NoSuchMap --frames 1");
    EXPECT_EQ(Result.ExitCode, 1);
    EXPECT_NE(Result.Output.find("Unknown map '/Game/NoSuchMap'"), std::string::npos) << Result.Output;
}

TEST_F(FGameProcess, AMissingOrMalformedInputScriptStopsTheRunBeforeItStarts)
{
    FRun Missing = Run("--input nowhere.txt --frames 1");
    EXPECT_EQ(Missing.ExitCode, 2);
    EXPECT_NE(Missing.Output.find("cannot open input script 'nowhere.txt'"), std::string::npos)
        << Missing.Output;

    WriteFile("bad.txt", "0 D down\n1 D sideways\n");
    FRun Malformed = Run("--input bad.txt --frames 1");
    EXPECT_EQ(Malformed.ExitCode, 2);
    EXPECT_NE(Malformed.Output.find("line 2"), std::string::npos) << Malformed.Output;
    EXPECT_EQ(Malformed.Output.find("Loading map"), std::string::npos);
}

TEST_F(FGameProcess, AnyGameSwitchIsTakenAndMalformedOptionsAreReportedAndPlayGoesOn)
{
    const FRun Result = Run("WheelArena?Checkpoint= -NoSuchSwitch --frames 3 --dump dump.json");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    // Switches are the game's to read; the launcher keeps no list of them.
    EXPECT_EQ(Result.Output.find("-NoSuchSwitch"), std::string::npos) << Result.Output;
    EXPECT_NE(Result.Output.find("Malformed travel option 'Checkpoint='"), std::string::npos)
        << Result.Output;
    EXPECT_TRUE(std::filesystem::exists(Dir / "Saved" / "dump.json"));
}

TEST_F(FGameProcess, TheCommandletRunsAndItsResultIsTheExitCode)
{
    const FRun Result = Run("-run=BuildHamsterArena");
    EXPECT_EQ(Result.ExitCode, 1) << Result.Output;
    EXPECT_EQ(Result.Output.find("Loading map"), std::string::npos);
}

TEST_F(FGameProcess, AScreenshotNameIsAPlainFileInsideSavedScreenshots)
{
    const FRun Result = Run("--frames 3 \"-ExecCmds=HighResShot 320x180 filename=../../escape\"");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_TRUE(std::filesystem::exists(Dir / "Saved" / "Screenshots" / "escape.png")) << Result.Output;
    EXPECT_FALSE(std::filesystem::exists(Dir / ".." / "escape.png"));
}

TEST_F(FGameProcess, TheSameSeedAndInputReplayTheSameWorld)
{
    WriteFile("run.txt", "0 D down\n40 SpaceBar down\n52 SpaceBar up\n90 D up\n95 A down\n140 J down\n");
    const FRun First =
        Run(WheelStage + " -Seed=5 --size 320x180 --input run.txt --frames 150 --dump first.json");
    const FRun Second =
        Run(WheelStage + " -Seed=5 --size 320x180 --input run.txt --frames 150 --dump second.json");
    ASSERT_EQ(First.ExitCode, 0) << First.Output;
    ASSERT_EQ(Second.ExitCode, 0) << Second.Output;
    const std::string A = ReadFile(Dir / "Saved" / "first.json");
    const std::string B = ReadFile(Dir / "Saved" / "second.json");
    ASSERT_FALSE(A.empty());
    EXPECT_EQ(std::hash<std::string>{}(A), std::hash<std::string>{}(B));
    // The hero really moved.
    EXPECT_EQ(A.find("\"class\": \"HamsterPawn\", \"name\": \"HamsterPawn_0\", \"location\": [0, 0,"),
              std::string::npos);
}

namespace
{
// FNV-1a over the bytes: the same value on every machine and build, unlike std::hash.
uint64_t Fnv1a64(const std::string& Bytes)
{
    uint64_t Hash = 14695981039346656037ull;
    for (const char Byte : Bytes)
    {
        Hash ^= static_cast<unsigned char>(Byte);
        Hash *= 1099511628211ull;
    }
    return Hash;
}

// The text from the first Key on up to the first Close after it, Close included; empty when missing.
std::string Field(const std::string& Dump, const std::string& Key, char Close)
{
    const size_t Start = Dump.find(Key);
    if (Start == std::string::npos)
    {
        return {};
    }
    const size_t End = Dump.find(Close, Start + Key.size());
    return End == std::string::npos ? std::string() : Dump.substr(Start, End + 1 - Start);
}

// The world after a fixed seed and input script: the hero runs, jumps, dashes, whips and parries in the
// first wheel, turns back, and runs the other way, 240 frames at the headless step of 1/60 s.
const char* const GoldenScript = "0 D down\n"
                                 "30 SpaceBar down\n"
                                 "45 SpaceBar up\n"
                                 "60 LeftShift down\n"
                                 "61 LeftShift up\n"
                                 "80 J down\n"
                                 "81 J up\n"
                                 "100 K down\n"
                                 "101 K up\n"
                                 "120 D up\n"
                                 "121 A down\n"
                                 "150 SpaceBar down\n"
                                 "200 SpaceBar up\n"
                                 "220 L down\n"
                                 "221 L up\n";

// Recorded from a run of this script. When the game's behaviour (or the dump's format) changes on
// purpose, this test fails and prints the new values: check that the change is the intended one (play the
// script with --shot to look at it), then copy the printed values here in the same commit as the change.
//   build/release/bin/LaunchTests --gtest_filter='FGameProcess.AFixedSeedAndInputReplayTheRecordedWorld'
constexpr uint64_t GoldenDumpHash = 0xd2a641c1a80d3b77ull;
const char* const GoldenHero = R"("name": "HamsterPawn_0", "location": [-645.476, 0, 1197.54])";
const char* const GoldenFirstRimSegment =
    R"("name": "Shape", "visible": true, "worldLocation": [632.631, 0, 970.468])";
// The whip's pitch is the draw after every earlier one of the run: each frame the two wheels' camera jitter
// (2 each), and the hero's cross, its glow's rattle (2), its idle sparks (9 each) and each live spark's
// flutter (1), until the swing in frame 80.
const char* const GoldenWhipSound =
    R"("asset": "/Game/Sounds/Attack_SFX.Attack_SFX", "volume": 0.8, "pitch": 1.01046 })";
} // namespace

TEST_F(FGameProcess, AFixedSeedAndInputReplayTheRecordedWorld)
{
    WriteFile("golden.txt", GoldenScript);
    const FRun Result =
        Run(WheelStage + " -Seed=11 --size 160x90 --input golden.txt --frames 240 --dump golden.json");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
    const std::string Dump = ReadFile(Dir / "Saved" / "golden.json");
    ASSERT_FALSE(Dump.empty());

    // A few fields first, so that a change shows where it is.
    EXPECT_EQ(Field(Dump, "\"frame\"", ','), "\"frame\": 240,");
    EXPECT_EQ(Field(Dump, "\"gameTime\"", ','), "\"gameTime\": 4,");
    const std::string Hero = Field(Dump, "\"name\": \"HamsterPawn_0\", \"location\"", ']');
    // The first shape of the first wheel is a rim segment.
    const std::string FirstWheel = Dump.substr(std::min(Dump.find("\"class\": \"WheelArena\""), Dump.size()));
    const std::string Rim =
        Field(FirstWheel, "\"name\": \"Shape\", \"visible\": true, \"worldLocation\"", ']');
    const std::string WhipSound = Field(Dump, "\"asset\": \"/Game/Sounds/Attack_SFX", '}');
    EXPECT_EQ(Hero, GoldenHero);
    EXPECT_EQ(Rim, GoldenFirstRimSegment);
    EXPECT_EQ(WhipSound, GoldenWhipSound);
    const uint64_t Hash = Fnv1a64(Dump);
    EXPECT_EQ(Hash, GoldenDumpHash) << "the dump's hash is now 0x" << std::hex << Hash;
}

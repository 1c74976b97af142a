// The game as a process: bad input gives one clear line and a sensible exit code; the same seed and
// input replay the same world.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace
{
struct FRun
{
    int ExitCode = -1;
    std::string Output;
};

class FGameProcess : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Dir = std::filesystem::temp_directory_path() /
              ("ulvo-launch-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    FRun Run(const std::string& Arguments) const
    {
        const std::string Command =
            "cd '" + Dir.string() + "' && '" + ULVO_GAME_EXECUTABLE + "' --headless " + Arguments + " 2>&1";
        FRun Result;
        FILE* Pipe = popen(Command.c_str(), "r");
        if (!Pipe)
        {
            return Result;
        }
        std::array<char, 4096> Buffer{};
        size_t Read = 0;
        while ((Read = fread(Buffer.data(), 1, Buffer.size(), Pipe)) > 0)
        {
            Result.Output.append(Buffer.data(), Read);
        }
        const int Status = pclose(Pipe);
        Result.ExitCode = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
        return Result;
    }

    void WriteFile(const std::string& Name, const std::string& Text) const
    {
        std::ofstream(Dir / Name) << Text;
    }

    std::string ReadFile(const std::filesystem::path& Path) const
    {
        std::ifstream File(Path);
        std::stringstream Text;
        Text << File.rdbuf();
        return Text.str();
    }

    std::filesystem::path Dir;
};
} // namespace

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

TEST_F(FGameProcess, UnknownSwitchesAndMalformedOptionsAreReportedAndPlayGoesOn)
{
    const FRun Result = Run("WheelArena?Checkpoint= -NoSuchSwitch --frames 3 --dump dump.json");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_NE(Result.Output.find("Unknown switch -NoSuchSwitch"), std::string::npos) << Result.Output;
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
    const FRun First = Run("-Seed=5 --size 320x180 --input run.txt --frames 150 --dump first.json");
    const FRun Second = Run("-Seed=5 --size 320x180 --input run.txt --frames 150 --dump second.json");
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

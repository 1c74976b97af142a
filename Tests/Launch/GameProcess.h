#pragma once

// Runs the real game executable in a scratch working directory, as a player or a script would.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// The wheel stage, named where a run is about it: the game without a map starts the castle.
inline const std::string WheelStage = "/Game/NewMap/WheelArena";

// How often Part occurs in Text, not overlapping.
inline size_t CountOf(const std::string& Text, const std::string& Part)
{
    size_t Count = 0;
    for (size_t At = Text.find(Part); At != std::string::npos; At = Text.find(Part, At + Part.size()))
    {
        ++Count;
    }
    return Count;
}

struct FRun
{
    int ExitCode = -1;
    std::string Output;
};

class FGameProcess : public ::testing::Test
{
protected:
    // No run may hang a test: past this the run is killed (and its exit code shows it).
    static constexpr int RunTimeoutSeconds = 60;

    void SetUp() override
    {
        std::string Name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& Char : Name)
        {
            Char = Char == '/' ? '_' : Char;
        }
        // The process id keeps apart suites run at the same time on one machine (two builds' ctest).
        Dir =
            std::filesystem::temp_directory_path() / ("ulvo-launch-" + Name + "-" + std::to_string(getpid()));
        std::filesystem::remove_all(Dir);
        std::filesystem::create_directories(Dir);
    }
    void TearDown() override { std::filesystem::remove_all(Dir); }

    // The game, headless, with Arguments (shell words), from Dir.
    FRun Run(const std::string& Arguments) const { return RunGame("--headless " + Arguments); }

    // The game as given: Environment ("VAR=value ...", or "-u VAR" to unset) and Arguments; killed after
    // TimeoutSeconds.
    FRun RunGame(const std::string& Arguments, const std::string& Environment = std::string(),
                 const std::string& Executable = ULVO_GAME_EXECUTABLE,
                 int TimeoutSeconds = RunTimeoutSeconds) const
    {
        return RunShell("timeout -s KILL " + std::to_string(TimeoutSeconds) + " env " + Environment + " '" +
                        Executable + "' " + Arguments);
    }

    // A shell script run in Dir, with $ULVO naming the game executable.
    FRun RunShell(const std::string& Script) const
    {
        // Suites run side by side: a game started here draws with as many threads as the test contexts
        // take (the platform's cap), not with every core, unless the test or its environment says so.
        constexpr int TestRasteriserThreads = 8;
        const std::string Command = "cd '" + Dir.string() +
                                    "' && export LP_NUM_THREADS=\"${LP_NUM_THREADS:-" +
                                    std::to_string(TestRasteriserThreads) + "}\" && ULVO='" +
                                    std::string(ULVO_GAME_EXECUTABLE) + "' && { " + Script + " ; } 2>&1";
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
        std::filesystem::create_directories((Dir / Name).parent_path());
        std::ofstream(Dir / Name, std::ios::binary) << Text;
    }

    std::string ReadFile(const std::filesystem::path& Path) const
    {
        std::ifstream File(Path);
        std::stringstream Text;
        Text << File.rdbuf();
        return Text.str();
    }

    // What the run left in Dir besides Saved/ and the files the test made itself.
    std::vector<std::string> WrittenOutsideSaved(std::initializer_list<std::string> Made = {}) const
    {
        std::vector<std::string> Found;
        for (const auto& Entry : std::filesystem::directory_iterator(Dir))
        {
            const std::string Name = Entry.path().filename().string();
            if (Name != "Saved" && std::find(Made.begin(), Made.end(), Name) == Made.end())
            {
                Found.push_back(Name);
            }
        }
        return Found;
    }

    std::filesystem::path Dir;
};

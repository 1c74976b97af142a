/*
 * Sends lines through UE_LOG and checks what reaches the two sinks used here: an FLogCapture in
 * memory and a log file. Along the way it covers the filters by category, global minimum and
 * compile-time limit, and the reports made by ensure, check and Fatal. Log settings are global, so
 * the fixture puts them back after each test.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

// The second argument is the category's starting verbosity, the third its compile-time limit.
// LogQuiet therefore drops Log lines at run time, while LogCompiledOut would show them but has
// them compiled out.
DEFINE_LOG_CATEGORY_STATIC(LogQuiet, Warning, All)
DEFINE_LOG_CATEGORY_STATIC(LogCompiledOut, Log, Warning)

namespace
{
class LogTest : public testing::Test
{
protected:
    void SetUp() override { FLog::SetConsoleEnabled(false); }
    void TearDown() override
    {
        // Runs even after a failed ASSERT, so a test that lowered a verbosity cannot silence the
        // ones after it.
        FLog::SetConsoleEnabled(true);
        FLog::SetMinimumVerbosity(ELogVerbosity::All);
        LogTemp.ResetVerbosity();
    }
};
} // namespace

TEST_F(LogTest, CaptureReceivesFormattedLines)
{
    FLogCapture Capture;
    UE_LOG(LogTemp, Warning, "Boss %s lost %d hp", "Cat", 25);
    UE_LOG(LogTemp, Log, "Plain line");
    UE_LOG(LogTemp, Display, "Shown");
    // An ASSERT, because the lines are indexed below.
    ASSERT_EQ(Capture.GetLines().Num(), 3);
    EXPECT_EQ(Capture.GetLines()[0].ToString(), "LogTemp: Warning: Boss Cat lost 25 hp");
    // Lines of plain Log verbosity carry no verbosity word, unlike Warning and Display.
    EXPECT_EQ(Capture.GetLines()[1].ToString(), "LogTemp: Plain line");
    EXPECT_EQ(Capture.GetLines()[2].ToString(), "LogTemp: Display: Shown");
    EXPECT_EQ(Capture.CountAtVerbosity(ELogVerbosity::Warning), 1);
    EXPECT_TRUE(Capture.Contains("lost 25"));
}

TEST_F(LogTest, VerbosityFiltersLines)
{
    FLogCapture Capture;
    UE_LOG(LogQuiet, Log, "dropped: the category shows warnings and worse");
    UE_LOG(LogQuiet, Error, "kept");
    UE_LOG(LogCompiledOut, Log, "dropped at compile time");
    UE_LOG(LogTemp, Verbose, "%s", "verbose passes only when asked");
    LogTemp.SetVerbosity(ELogVerbosity::Warning);
    UE_LOG(LogTemp, Log, "dropped after lowering the category");
    // The category must be reset first; otherwise it would drop the Display line itself and the
    // global minimum would go untested.
    LogTemp.ResetVerbosity();
    FLog::SetMinimumVerbosity(ELogVerbosity::Warning);
    UE_LOG(LogTemp, Display, "dropped by the global minimum");
    UE_LOG(LogTemp, Warning, "kept too");
    ASSERT_EQ(Capture.GetLines().Num(), 2);
    EXPECT_EQ(Capture.GetLines()[0].Message, "kept");
    EXPECT_EQ(Capture.GetLines()[1].Message, "kept too");
    EXPECT_EQ(Capture.CountContaining("dropped"), 0);
}

TEST_F(LogTest, DefaultLogVerbosityHidesVerboseLines)
{
    FLogCapture Capture;
    UE_LOG(LogTemp, Verbose, "hidden");
    UE_LOG(LogTemp, VeryVerbose, "hidden");
    EXPECT_EQ(Capture.GetLines().Num(), 0);
}

TEST_F(LogTest, FileSinkAppendsAndCreatesFolders)
{
    // The process id keeps test processes running at the same time out of each other's folder.
    const std::filesystem::path Dir =
        std::filesystem::temp_directory_path() / ("ulvo-log-test-" + std::to_string(::getpid()));
    std::filesystem::remove_all(Dir);
    const FString Path((Dir / "Saved" / "Logs" / "ulvo.log").string());
    ASSERT_TRUE(FLog::OpenFile(Path));
    UE_LOG(LogTemp, Warning, "first");
    FLog::CloseFile();
    // Opening the same path again must keep the first line, so the file ends up with both.
    ASSERT_TRUE(FLog::OpenFile(Path));
    UE_LOG(LogTemp, Log, "second");
    FLog::CloseFile();
    UE_LOG(LogTemp, Log, "not in the file");

    std::ifstream File(Path.ToStdString());
    std::string Line1;
    std::string Line2;
    std::string Line3;
    std::getline(File, Line1);
    std::getline(File, Line2);
    EXPECT_EQ(Line1, "LogTemp: Warning: first");
    EXPECT_EQ(Line2, "LogTemp: second");
    // A failed third read proves that the line logged after CloseFile did not reach the file.
    EXPECT_FALSE(std::getline(File, Line3));
    std::filesystem::remove_all(Dir);
}

TEST_F(LogTest, EnsureReportsOncePerSiteAndReturnsTheCondition)
{
    FLogCapture Capture;
    int32 Failures = 0;
    for (int32 Pass = 0; Pass < 3; ++Pass)
    {
        // Passes 0, 1 and 2 all fail the condition, so Failures reaches 3, yet this one site
        // reports a single error.
        if (!ensure(Pass > 5))
            ++Failures;
    }
    EXPECT_TRUE(ensure(Failures == 3));
    EXPECT_EQ(Failures, 3);
    EXPECT_EQ(Capture.CountContaining("Pass > 5"), 1);
    EXPECT_EQ(Capture.CountAtVerbosity(ELogVerbosity::Error), 1);
}

TEST(CheckDeathTest, FailedCheckStopsTheProgram)
{
    // The statement runs in a child process, and the message is a regular expression, hence the
    // escaped plus sign.
    EXPECT_DEATH(check(1 + 1 == 3), "1 \\+ 1 == 3");
    TArray<int32> Empty;
    EXPECT_DEATH((void)Empty[0], "out of bounds");
}

TEST(CheckDeathTest, FatalLogStopsTheProgramWithItsLine)
{
    EXPECT_DEATH(UE_LOG(LogTemp, Fatal, "Boss %d has no wheel", 2), "LogTemp: Fatal: Boss 2 has no wheel");
}

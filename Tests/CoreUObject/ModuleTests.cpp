/*
 * Checks module registration and lifetime, then how commandlets are found, run and given their
 * arguments. Two modules register themselves during static initialisation: a primary game module
 * that carries the project name, and a counting module whose hooks bump global counters. The tests
 * drive the module manager and compare those counters to see which calls really started or stopped
 * something.
 */
#include "TestParts.h"

#include "Commandlets/Commandlet.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"

#include <gtest/gtest.h>

namespace
{
// Totals for the whole process that are not reset between tests, so the expected values depend on
// the order of loads and unloads.
int32 GStartups = 0;
int32 GShutdowns = 0;

class FCountingModule : public FDefaultModuleImpl
{
public:
    void StartupModule() override { ++GStartups; }
    void ShutdownModule() override { ++GShutdowns; }
};
} // namespace

// As a game module registers itself: the project name is set at static initialisation.
IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, ulvotest, "ulvotest")
IMPLEMENT_MODULE(FCountingModule, CountingModule)

TEST(Modules, PrimaryGameModuleSetsTheProjectNameBeforeStartup)
{
    EXPECT_STREQ(FApp::GetProjectName(), "ulvotest");
    EXPECT_STREQ(GInternalProjectName, "ulvotest");
    EXPECT_EQ(FModuleManager::Get().GetPrimaryGameModuleName(), FName(TEXT("ulvotest")));
    EXPECT_TRUE(FModuleManager::Get().GetModuleNames().Contains(FName(TEXT("ulvotest"))));
}

TEST(Modules, StaticModulesStartOnceAndReportWhatTheyAre)
{
    FModuleManager& Manager = FModuleManager::Get();
    Manager.StartupStaticModules();
    Manager.StartupStaticModules();
    // The second StartupStaticModules call finds the module already started and leaves the count
    // at one.
    EXPECT_EQ(GStartups, 1);
    ASSERT_TRUE(Manager.IsModuleLoaded(FName(TEXT("ulvotest"))));
    IModuleInterface* Game = Manager.GetModule(FName(TEXT("ulvotest")));
    ASSERT_NE(Game, nullptr);
    EXPECT_TRUE(Game->IsGameModule());
    EXPECT_TRUE(Game->SupportsDynamicReloading());
    EXPECT_TRUE(Game->SupportsAutomaticShutdown());
    IModuleInterface* Counting = Manager.GetModule(FName(TEXT("CountingModule")));
    ASSERT_NE(Counting, nullptr);
    EXPECT_FALSE(Counting->IsGameModule());

    EXPECT_TRUE(Manager.UnloadModule(FName(TEXT("CountingModule"))));
    EXPECT_EQ(GShutdowns, 1);
    EXPECT_FALSE(Manager.IsModuleLoaded(FName(TEXT("CountingModule"))));
    EXPECT_NE(Manager.LoadModule(FName(TEXT("CountingModule"))), nullptr);
    // Loading after an unload runs StartupModule again, so the total goes from 1 to 2.
    EXPECT_EQ(GStartups, 2);
    EXPECT_EQ(Manager.LoadModule(FName(TEXT("NoSuchModule"))), nullptr);
}

TEST(Commandlets, RunCommandletReturnsMainsResult)
{
    int32 Result = -1;
    ASSERT_TRUE(RunCommandlet(FName(TEXT("TestEcho")), FString(TEXT("file.txt -verbose -dry")), Result));
    // Two switches, -verbose and -dry, give 40 + 2; file.txt is a token and adds nothing.
    EXPECT_EQ(Result, 42);
    // The name works with or without the Commandlet suffix, and empty parameters give the bare 40.
    ASSERT_TRUE(RunCommandlet(FName(TEXT("TestEchoCommandlet")), FString(), Result));
    EXPECT_EQ(Result, 40);
    // Not commandlets: an ordinary class, an abstract base, nothing at all.
    EXPECT_FALSE(RunCommandlet(FName(TEXT("TestPart")), FString(), Result));
    EXPECT_FALSE(RunCommandlet(FName(TEXT("Commandlet")), FString(), Result));
    EXPECT_FALSE(RunCommandlet(FName(TEXT("Nothing")), FString(), Result));
}

TEST(Commandlets, ParseCommandLineSplitsTokensAndSwitches)
{
    TArray<FString> Tokens;
    TArray<FString> Switches;
    UCommandlet::ParseCommandLine(TEXT("map1 \"two words\" -fast /quiet"), Tokens, Switches);
    ASSERT_EQ(Tokens.Num(), 2);
    // The quotes group the two words into one token and are then dropped.
    EXPECT_STREQ(*Tokens[1], "two words");
    ASSERT_EQ(Switches.Num(), 2);
    // Both the dash and the slash mark a switch, and neither is kept in the stored text.
    EXPECT_STREQ(*Switches[0], "fast");
    EXPECT_STREQ(*Switches[1], "quiet");
}

// The game module as the engine sees it after start-up.
#include "Commandlets/Commandlet.h"
#include "GameTestWorld.h"
#include "Misc/App.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"
#include "ulvo.h"

#include <gtest/gtest.h>

TEST(GameModule, IsThePrimaryGameModuleOfProjectUlvo)
{
    // Tests that look up modules, classes or packages make this call first, so each can run alone
    // or in any order; repeated calls in one process must therefore be harmless.
    FGameTestWorld::InitProcess();
    EXPECT_EQ(FString(FApp::GetProjectName()), TEXT("ulvo"));
    IModuleInterface* Module = FModuleManager::Get().GetModule(FName(TEXT("ulvo")));
    ASSERT_NE(Module, nullptr);
    EXPECT_TRUE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());
}

TEST(GameModule, ThePackageIsMadeOnceAndCached)
{
    FGameTestWorld::InitProcess();
    UPackage* First = FindPackage(nullptr, TEXT("/Script/ulvo"));
    UPackage* Second = FindPackage(nullptr, TEXT("/Script/ulvo"));
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First, Second);
    // Creating a package under a name already in use must hand back the existing object, not a
    // second one.
    EXPECT_EQ(First, CreatePackage(TEXT("/Script/ulvo")));
    EXPECT_TRUE((First->GetPackageFlags() & PKG_CompiledIn) != 0);
}

TEST(GameModule, TheArenaCommandletDoesNothingAndAnswersOne)
{
    FGameTestWorld::InitProcess();
    // Starts at 0 so that the 1 below can only have come from the commandlet.
    int32 Result = 0;
    ASSERT_TRUE(RunCommandlet(FName(TEXT("BuildHamsterArena")), TEXT("ignored -params"), Result));
    EXPECT_EQ(Result, 1);
    // The class carries the "Commandlet" suffix that the name given to RunCommandlet leaves out.
    UClass* Class = FindClassByName(FName(TEXT("BuildHamsterArenaCommandlet")));
    ASSERT_NE(Class, nullptr);
    EXPECT_TRUE(Class->HasAnyClassFlags(CLASS_Transient));
}

TEST(GameModule, PulseKeysEqualNamesMadeLater)
{
    EXPECT_EQ(NAME_Threat, FName(TEXT("Threat")));
    // FName comparison ignores case, so the lower-case spelling must still match.
    EXPECT_EQ(NAME_Secret, FName(TEXT("secret")));
    EXPECT_NE(NAME_Threat, NAME_Secret);
}

TEST(GameModule, ConfigNamesComeFromTheEngineBases)
{
    FGameTestWorld::InitProcess();
    struct FCase
    {
        const TCHAR* Class;
        const TCHAR* Config;
    };
    // The two classes expect different names, so a single default for every class would fail one
    // row.
    const FCase Cases[] = {{TEXT("HamsterPawn"), TEXT("Game")}, {TEXT("WheelArena"), TEXT("Engine")}};
    for (const FCase& Case : Cases)
    {
        UClass* Class = FindClassByName(FName(Case.Class));
        ASSERT_NE(Class, nullptr) << Case.Class;
        EXPECT_EQ(Class->GetConfigName(), FName(Case.Config)) << Case.Class;
    }
}

/*
 * Tests loading by path through the asset registry, from LoadObject and LoadClass to the
 * constructor finders and soft pointers. The fixture registers a loader for one path prefix that
 * builds a UTestPart on demand and counts its calls, so a test can tell a fresh load from a reused
 * result. Objects that already exist, such as classes under /Script, resolve without reaching that
 * loader. The registry is shared by the whole process, so the fixture clears its cache on both
 * sides of each test.
 */
#include "TestParts.h"
#include "TestShapes.h"

#include "UObject/AssetRegistry.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Package.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

namespace
{
constexpr const TCHAR* TestPrefix = TEXT("/Game/TestAssets/");

// A content loader like the game's: makes a part in a package named after the path, and counts calls.
class AssetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FAssetRegistry::Get().ClearCache();
        FAssetRegistry::Get().RegisterLoader(
            TestPrefix,
            [this](const FString& Path, UClass*) -> UObject*
            {
                // Counted before the Missing check, so a failed load counts as a call too.
                ++LoaderCalls;
                const FSoftObjectPath Soft(Path);
                if (Soft.GetAssetName() == TEXT("Missing"))
                {
                    return nullptr;
                }
                // For "/Game/TestAssets/Gear.Gear" the package is "/Game/TestAssets/Gear" and the
                // object inside it is "Gear", which gives the part the same path it was asked for
                // by.
                UPackage* Package = CreatePackage(*Soft.GetLongPackageName());
                return NewObject<UTestPart>(Package, FName(*Soft.GetAssetName()));
            });
    }
    void TearDown() override
    {
        // The loader captures this fixture, so it has to leave the registry before the fixture is
        // destroyed.
        FAssetRegistry::Get().UnregisterLoader(TestPrefix);
        FAssetRegistry::Get().ClearCache();
    }

    int32 LoaderCalls = 0;
};
} // namespace

TEST_F(AssetTest, LoadsOnceAndAcceptsTheShortPath)
{
    UTestPart* Gear = LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Gear.Gear"));
    ASSERT_NE(Gear, nullptr);
    EXPECT_STREQ(*Gear->GetPathName(), "/Game/TestAssets/Gear.Gear");
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Gear")), Gear);
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("TestPart'/Game/TestAssets/Gear.Gear'")), Gear);
    // The full path, the short path and the quoted form with a class name all normalise to one
    // path, so three requests cost one load.
    EXPECT_EQ(LoaderCalls, 1);
    EXPECT_EQ(FAssetRegistry::NormalizePath(TEXT("/Game/Sounds/Hit")), FString(TEXT("/Game/Sounds/Hit.Hit")));
}

TEST_F(AssetTest, AMissingPathGivesNullAndOneWarningHoweverOftenAsked)
{
    FLogCapture Log;
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Missing.Missing")), nullptr);
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Missing.Missing")), nullptr);
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Missing")), nullptr);
    EXPECT_EQ(Log.CountContaining(TEXT("Failed to find object '/Game/TestAssets/Missing.Missing'")), 1);
    // The failure is remembered under the normalised path, so the repeat and the short form
    // neither call the loader again nor warn again.
    EXPECT_EQ(LoaderCalls, 1);

    // No loader at all for the prefix: the same rule.
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Nowhere/Thing.Thing")), nullptr);
    EXPECT_EQ(LoadObject<UTestPart>(nullptr, TEXT("/Nowhere/Thing.Thing")), nullptr);
    EXPECT_EQ(Log.CountContaining(TEXT("Failed to find object '/Nowhere/Thing.Thing'")), 1);
}

TEST_F(AssetTest, AnAssetOfTheWrongClassCountsAsMissing)
{
    ASSERT_NE(LoadObject<UTestPart>(nullptr, TEXT("/Game/TestAssets/Cog")), nullptr);
    EXPECT_EQ(LoadObject<UTestThing>(nullptr, TEXT("/Game/TestAssets/Cog")), nullptr);
    // The wrong-class request does not spoil the path: the same asset still loads as a UObject.
    EXPECT_NE(LoadObject<UObject>(nullptr, TEXT("/Game/TestAssets/Cog")), nullptr);
}

TEST_F(AssetTest, ExistingObjectsAreFoundByPathWithoutALoader)
{
    EXPECT_EQ(LoadObject<UClass>(nullptr, TEXT("/Script/ulvotest.TestThing")), UTestThing::StaticClass());
    EXPECT_EQ(LoadClass<UTestAbstractShape>(nullptr, TEXT("/Script/ulvotest.TestLater")),
              UTestLater::StaticClass());
    // TestPart exists, but it does not derive from UTestAbstractShape, so LoadClass gives null.
    EXPECT_EQ(LoadClass<UTestAbstractShape>(nullptr, TEXT("/Script/ulvotest.TestPart")), nullptr);
    EXPECT_EQ(LoaderCalls, 0);
}

TEST_F(AssetTest, ObjectFinderResolvesAtConstruction)
{
    ConstructorHelpers::FObjectFinder<UTestPart> Found(TEXT("/Game/TestAssets/Spring.Spring"));
    EXPECT_TRUE(Found.Succeeded());
    EXPECT_STREQ(*Found.Object->GetName(), "Spring");
    ConstructorHelpers::FObjectFinder<UTestPart> Missing(TEXT("/Game/TestAssets/Missing.Missing"));
    EXPECT_FALSE(Missing.Succeeded());
    ConstructorHelpers::FClassFinder<UTestThing> ClassFound(TEXT("/Script/ulvotest.TestLater"));
    EXPECT_EQ(ClassFound.Class.Get(), UTestLater::StaticClass());
}

TEST_F(AssetTest, SoftReferencesLoadOnlyWhenAsked)
{
    TSoftObjectPtr<UTestPart> Soft(FSoftObjectPath(TEXT("/Game/TestAssets/Lever")));
    EXPECT_FALSE(Soft.IsNull());
    EXPECT_STREQ(*Soft.ToString(), "/Game/TestAssets/Lever.Lever");
    EXPECT_STREQ(*Soft.GetAssetName(), "Lever");
    EXPECT_STREQ(*Soft.GetLongPackageName(), "/Game/TestAssets/Lever");
    // Get only looks for an object that is already there; LoadSynchronous is the call that reaches
    // the loader.
    EXPECT_EQ(Soft.Get(), nullptr);
    EXPECT_EQ(LoaderCalls, 0);
    UTestPart* Lever = Soft.LoadSynchronous();
    ASSERT_NE(Lever, nullptr);
    EXPECT_EQ(Soft.Get(), Lever);
    EXPECT_EQ(LoaderCalls, 1);
    EXPECT_TRUE(TSoftObjectPtr<UTestPart>().IsNull());
    // Lever is loaded by now, but as a UTestPart, so asking for it as a UTestThing gives null.
    EXPECT_EQ(TSoftObjectPtr<UTestThing>(FSoftObjectPath(TEXT("/Game/TestAssets/Lever"))).LoadSynchronous(),
              nullptr);
}

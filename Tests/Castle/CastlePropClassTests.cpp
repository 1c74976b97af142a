// The reflected face of the plates, doors and enemies: names, bases, properties in order, defaults.
#include "CaseNames.h"
#include "Castle/CastleEnemy.h"
#include "Castle/CastlePlate.h"
#include "Castle/CastleProp.h"
#include "Castle/CastleRoomDoor.h"
#include "Components/PointLightComponent.h"
#include "GameTestWorld.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace
{
// One class: its reflected name, base, and each property with whether it is editable and public.
struct FPropClassCase
{
    const char* Name;
    // A pointer to StaticClass rather than its result, so filling the table during static
    // initialization asks for no class; the test calls it only after InitProcess.
    UClass* (*Class)();
    const TCHAR* ReflectedName;
    UClass* (*Super)();
    // The complete list in reflected order: adding, removing or reordering a property of the class
    // means changing its row here.
    std::vector<const char*> Properties;
    // Of those, how many lead the list as public editable tuning; the rest are not editable.
    int32 Tuning;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FPropClassCase; without it a failure would dump the case as raw bytes.
void PrintTo(const FPropClassCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

const FPropClassCase PropClassCases[] = {
    {"plate",
     &ACastlePlate::StaticClass,
     TEXT("CastlePlate"),
     &ACastleProp::StaticClass,
     {"Level", "Pad"},
     0},
    {"room door",
     &ACastleRoomDoor::StaticClass,
     TEXT("CastleRoomDoor"),
     &ACastleProp::StaticClass,
     {"Light", "ReqLevel"},
     0},
    {"enemy",
     &ACastleEnemy::StaticClass,
     TEXT("CastleEnemy"),
     &AActor::StaticClass,
     {"BatSmashSpeed", "ArmorSmashSpeed", "SpitInterval", "SpitRange", "SpitSpeed", "SceneRoot", "CubeMesh",
      "SphereMesh", "ConeMesh", "ShapeMat", "WingL", "WingR", "PawnRef"},
     5},
};

class CastlePropClass : public ::testing::TestWithParam<FPropClassCase>
{
};

TEST_P(CastlePropClass, ReflectsItsPropertiesInOrder)
{
    FGameTestWorld::InitProcess();
    const FPropClassCase& Case = GetParam();
    UClass* Class = Case.Class();
    EXPECT_EQ(Class->GetName(), Case.ReflectedName);
    EXPECT_EQ(Class->GetSuperClass(), Case.Super());
    // AActor is declared with config=Engine, and a subclass that names no config of its own
    // inherits that.
    EXPECT_EQ(Class->GetConfigName(), FName(TEXT("Engine")));
    const TArray<FProperty*> Properties = Class->GetProperties(false);
    // This has to stop the test, since the loop runs over the reflected properties and a longer
    // reflected list would index past the end of Case.Properties.
    ASSERT_EQ(Properties.Num(), int32(Case.Properties.size()));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        SCOPED_TRACE(Case.Properties[Index]);
        EXPECT_EQ(Properties[Index]->GetName(), FString(Case.Properties[Index]));
        // For the enemy, Tuning is 5: indexes 0 to 4, BatSmashSpeed to SpitSpeed, count as tuning
        // and SceneRoot at 5 is the first that does not.
        const bool bTuning = Index < Case.Tuning;
        // SceneRoot is the one exception to the split: it has the edit flag without being tuning.
        // Unreal sets CPF_Edit on properties that are merely visible in the editor too.
        EXPECT_EQ(Properties[Index]->HasAllPropertyFlags(CPF_Edit),
                  bTuning || Properties[Index]->GetName() == TEXT("SceneRoot"));
        // No exception here: SceneRoot must lack the public flag like the other properties after
        // the tuning.
        EXPECT_EQ(Properties[Index]->HasAnyPropertyFlags(CPF_NativeAccessSpecifierPublic), bTuning);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CastlePropClass, ::testing::ValuesIn(PropClassCases), FCaseName());

TEST(CastleEnemyClass, TicksWithTheListedTuningAndItsThreeKinds)
{
    FGameTestWorld::InitProcess();
    // The class default object holds what the constructor set; no actor is spawned and no world is
    // needed.
    const ACastleEnemy* Defaults = GetDefault<ACastleEnemy>();
    EXPECT_TRUE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_EQ(Defaults->BatSmashSpeed, 900.f);
    EXPECT_EQ(Defaults->ArmorSmashSpeed, 1500.f);
    EXPECT_EQ(Defaults->SpitInterval, 2.4f);
    EXPECT_EQ(Defaults->SpitRange, 1600.f);
    EXPECT_EQ(Defaults->SpitSpeed, 950.f);
    EXPECT_EQ(Defaults->Type, ECastleEnemyType::Bat);
    EXPECT_EQ(Defaults->SpitTimer, 1.f);
    EXPECT_FALSE(Defaults->bInitialized);
    const USceneComponent* Root = Defaults->GetRootComponent();
    ASSERT_NE(Root, nullptr);
    EXPECT_EQ(Root->GetName(), TEXT("Root"));
    EXPECT_EQ(Root->Mobility, EComponentMobility::Movable);

    UEnum* Kinds = StaticEnum<ECastleEnemyType>();
    ASSERT_NE(Kinds, nullptr);
    EXPECT_EQ(Kinds->GetName(), TEXT("ECastleEnemyType"));
    EXPECT_EQ(sizeof(ECastleEnemyType), 1u);
    const char* const Names[] = {"Bat", "Armor", "Gargoyle"};
    for (int32 Index = 0; Index < int32(std::size(Names)); ++Index)
    {
        // The index is passed as the enum value, so the kinds must keep the values 0, 1 and 2 in
        // this order.
        EXPECT_STREQ(*Kinds->GetNameStringByValue(Index), Names[Index]);
    }
}

TEST(CastlePlateAndDoorClass, StartWithTheListedSizesAndLight)
{
    FGameTestWorld::InitProcess();
    const ACastlePlate* Plate = GetDefault<ACastlePlate>();
    EXPECT_TRUE(Plate->PrimaryActorTick.bCanEverTick);
    // Barrier ids start at 0 in the plate tests, so the default before InitPlate has to lie
    // outside them.
    EXPECT_EQ(Plate->BarrierId, -1);
    EXPECT_EQ(Plate->Size, 200.f);
    EXPECT_FALSE(Plate->bPressed);

    const ACastleRoomDoor* Door = GetDefault<ACastleRoomDoor>();
    EXPECT_EQ(Door->HalfWidth, 110.f);
    EXPECT_EQ(Door->Height, 520.f);
    EXPECT_EQ(Door->Destination, FVector2D(0, 0));
    // Looked up by type because the table above expects the door's Light property not to be
    // public.
    const UPointLightComponent* Light = Door->FindComponentByClass<UPointLightComponent>();
    ASSERT_NE(Light, nullptr);
    EXPECT_EQ(Light->GetName(), TEXT("Light"));
    EXPECT_EQ(Light->Mobility, EComponentMobility::Movable);
    EXPECT_EQ(Light->Intensity, 3000.f);
    EXPECT_EQ(Light->AttenuationRadius, 900.f);
    EXPECT_FALSE(Light->CastShadows);
}
} // namespace

// What the editor and the engine see of the wheel stage's rules, backdrop and HUD.
#include "CaseNames.h"
#include "GameTestWorld.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

namespace
{
// Looks up three classes by name and compares what reflection says of them with a table row: the
// config name, the class's own property list and the functions that must exist. One parameterised
// test serves the whole table, so covering another class takes only another row. The property list
// is compared whole, so adding, removing, reordering or changing the editability of a property
// fails its row until the row is updated.
struct FReflectedClassCase
{
    const char* Name;
    const TCHAR* Class;
    const TCHAR* Config;
    // Its own reflected properties in declaration order; those marked * are editable.
    TArray<FString> Properties;
    // Only presence is checked here: a function that the class has and the row leaves out does not
    // fail the test.
    TArray<FString> Functions;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type.
void PrintTo(const FReflectedClassCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class StageReflection : public ::testing::TestWithParam<FReflectedClassCase>
{
};

TEST_P(StageReflection, ListsItsPropertiesInDeclarationOrder)
{
    const FReflectedClassCase& Case = GetParam();
    FGameTestWorld::InitProcess();
    UClass* Class = FindClassByName(FName(Case.Class));
    // Stops the test here, since the lines below dereference the class.
    ASSERT_NE(Class, nullptr) << Case.Name;
    EXPECT_EQ(Class->GetConfigName(), FName(Case.Config)) << Case.Name;
    TArray<FString> Properties;
    for (const FProperty* Property : Class->GetProperties(false))
    {
        // An editable WheelLocation becomes "WheelLocation*", while Arena1 stays bare, so one
        // string comparison covers name, order and flag.
        Properties.Add(Property->GetName() +
                       (Property->HasAnyPropertyFlags(CPF_Edit) ? TEXT("*") : TEXT("")));
    }
    EXPECT_EQ(Properties, Case.Properties) << Case.Name;
    for (const FString& Function : Case.Functions)
    {
        EXPECT_NE(Class->FindFunctionByName(FName(*Function)), nullptr) << Case.Name << ": " << *Function;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StageReflection,
    ::testing::Values(FReflectedClassCase{"the rules",
                                          TEXT("HamsterGameMode"),
                                          TEXT("Game"),
                                          {TEXT("WheelLocation*"), TEXT("WheelSpacing*"), TEXT("Arena1"),
                                           TEXT("Arena2"), TEXT("Boss1"), TEXT("Boss2"), TEXT("TravelCamera"),
                                           TEXT("Boss2Music*"), TEXT("MusicVolume*"), TEXT("MusicComponent")},
                                          {TEXT("OnMusicFinished")}},
                      FReflectedClassCase{"the backdrop",
                                          TEXT("ArenaScenery"),
                                          TEXT("Engine"),
                                          {TEXT("bBackdrop*"), TEXT("bTorches*"), TEXT("TorchBrightness*"),
                                           TEXT("SceneRoot*"), TEXT("CubeMesh"), TEXT("SphereMesh"),
                                           TEXT("CylinderMesh"), TEXT("ShapeMaterial")},
                                          {TEXT("Rebuild")}},
                      FReflectedClassCase{"the HUD", TEXT("HamsterHUD"), TEXT("Game"), {}, {}}),
    FCaseName());
} // namespace

// The level's reflected face and defaults, the floors and ramps it makes into shapes and solids, and the
// lights it spawns and dims.
#include "CaseNames.h"
#include "CastleTestLevel.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/PointLight.h"
#include "Engine/StaticMesh.h"
#include "EngineUtils.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UnrealType.h"

#include <ostream>
#include <vector>

namespace
{
// Checks a castle level from outside: first its class and default object, then what its Add calls
// leave behind. Each geometry test makes one floor or ramp and compares the entry in Solids with
// the mesh component it points to, so that collision and picture stay in step. The light tests
// spawn point and directional lights, find them again by walking the world, and follow the
// dimmable ones through DimmableLights and DimmableLightBase. Tables of cases feed the
// parameterised tests, with inputs and worked-out results side by side in each row.
constexpr double Tolerance = 1e-3;
// Light colours are kept as 8-bit sRGB.
constexpr float ColorTolerance = 1.f / 255.f;
const FLinearColor WarmTorch(1.f, 0.55f, 0.2f, 1.f);
const FLinearColor MoonBlue(0.45f, 0.55f, 1.f, 1.f);

// Returns the first actor of the type that the world iterator meets, or null if there is none. The
// dimming tests count on that being the one spawned earliest.
template <class T>
T* FirstActor(UWorld* World)
{
    TActorIterator<T> It(World);
    return It ? *It : nullptr;
}

// Compares red, green and blue only; a difference in alpha passes.
void ExpectColorNear(const FLinearColor& Got, const FLinearColor& Want)
{
    EXPECT_NEAR(Got.R, Want.R, ColorTolerance);
    EXPECT_NEAR(Got.G, Want.G, ColorTolerance);
    EXPECT_NEAR(Got.B, Want.B, ColorTolerance);
}

// Reads the "Color" parameter back from the dynamic material in slot 0. Without such a material it
// returns -1 in each channel, which no real colour equals, so the comparison fails instead of
// crashing. The caller must have checked Shape for null.
FLinearColor ShapeColor(UStaticMeshComponent* Shape)
{
    UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    return Instance ? Instance->K2_GetVectorParameterValue(FName(TEXT("Color")))
                    : FLinearColor(-1, -1, -1, -1);
}

// Reaches the level's protected asset members by name through reflection. The value is read as an
// object pointer whatever the property's real type is, so Name must be that of an object property.
// An unknown name gives null.
UObject* ReflectedObject(ACastleLevel* Level, const TCHAR* Name)
{
    FProperty* Property = ACastleLevel::StaticClass()->FindPropertyByName(FName(Name));
    return Property ? Property->ContainerPtrToValuePtr<TObjectPtr<UObject>>(Level)->Get() : nullptr;
}

TEST(CastleLevelClass, ReflectsItsRootAndAssetsAndStartsWithTheCastlesLimits)
{
    // This is a plain TEST with no fixture behind it, so it sets up the process itself before it
    // asks for the class.
    FGameTestWorld::InitProcess();
    UClass* Class = ACastleLevel::StaticClass();
    EXPECT_EQ(Class->GetName(), TEXT("CastleLevel"));
    EXPECT_EQ(Class->GetConfigName(), FName(TEXT("Engine")));
    const char* Expected[] = {"SceneRoot", "CubeMesh", "CylinderMesh", "SphereMesh", "ShapeMat"};
    const TArray<FProperty*> Properties = Class->GetProperties(false);
    // The loop indexes Expected by property number, so a different count has to stop the test
    // here. Order matters too: adding, removing or moving a reflected member means changing the
    // list.
    ASSERT_EQ(Properties.Num(), int32(std::size(Expected)));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        EXPECT_EQ(Properties[Index]->GetName(), FString(Expected[Index])) << "property " << Index;
        EXPECT_TRUE(Properties[Index]->HasAnyPropertyFlags(CPF_NativeAccessSpecifierProtected));
    }
    // Edit together with EditConst makes the root visible in the editor but not changeable there;
    // the first asset pointer is not shown at all.
    EXPECT_TRUE(Properties[0]->HasAllPropertyFlags(CPF_Edit | CPF_EditConst));
    EXPECT_FALSE(Properties[1]->HasAnyPropertyFlags(CPF_Edit));

    // The class default object has never been built, so these are the values every new level
    // starts from.
    const ACastleLevel* Defaults = GetDefault<ACastleLevel>();
    EXPECT_FALSE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_EQ(Defaults->StartPos, FVector2D(-3300, 60));
    EXPECT_EQ(Defaults->LaunchZoneMinX, 16450.0);
    EXPECT_EQ(Defaults->LaunchZoneMaxX, 17450.0);
    EXPECT_EQ(Defaults->FallDeathZ, -700.f);
    EXPECT_EQ(Defaults->EndX, 22700.f);
    EXPECT_EQ(Defaults->GateSmashSpeed, 1500.f);
    EXPECT_FALSE(Defaults->bBuilt);
    EXPECT_TRUE(Defaults->Solids.IsEmpty() && Defaults->Checkpoints.IsEmpty() &&
                Defaults->CheckpointWheel.IsEmpty() && Defaults->Narration.IsEmpty() &&
                Defaults->DimmableLights.IsEmpty() && Defaults->PlatesInBarrier.IsEmpty() &&
                Defaults->OpenBarriers.IsEmpty());
    const USceneComponent* Root = Defaults->GetRootComponent();
    ASSERT_NE(Root, nullptr);
    EXPECT_EQ(Root->GetName(), TEXT("Root"));
    EXPECT_EQ(Root->Mobility, EComponentMobility::Movable);
}

class CastleGeometry : public CastleTestLevel
{
};

TEST_F(CastleGeometry, TheShapeAssetsAreTheBasicShapes)
{
    EXPECT_EQ(ReflectedObject(Level, TEXT("CubeMesh")),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube")));
    EXPECT_EQ(ReflectedObject(Level, TEXT("CylinderMesh")),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder")));
    EXPECT_EQ(ReflectedObject(Level, TEXT("SphereMesh")),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere")));
    EXPECT_EQ(ReflectedObject(Level, TEXT("ShapeMat")),
              LoadObject<UMaterialInterface>(
                  nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial")));
}

// One AddFloor call and its result: the edges go in, and the centre, half sizes and cube scale are
// expected back.
struct FFloorCase
{
    const char* Name;
    float X0, X1, Z0, Z1;
    bool bRideable;
    int32 BarrierId;
    double CenterX, CenterZ, HalfX, HalfZ;
    FVector Scale;
};

// GoogleTest finds this overload by the argument's type and prints the row's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const FFloorCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleFloors : public CastleTestLevel, public ::testing::WithParamInterface<FFloorCase>
{
};

TEST_P(CastleFloors, MakeABoxAndItsCube)
{
    const FFloorCase& Case = GetParam();
    Level->AddFloor(Case.X0, Case.X1, Case.Z0, Case.Z1, StoneColor, Case.bRideable, Case.BarrierId);

    // Solids[0] is read next, so the count must hold first. GoogleTest makes a new fixture object
    // for each row.
    ASSERT_EQ(Level->Solids.Num(), 1);
    const FCastleSolid& Solid = Level->Solids[0];
    // Exact comparison works because the edges are whole numbers, whose sums and halves a float
    // holds without rounding. For the garden ground, X from -3600 to 3000 gives centre -300 and
    // half size 3300.
    EXPECT_EQ(Solid.CenterX, Case.CenterX);
    EXPECT_EQ(Solid.CenterZ, Case.CenterZ);
    EXPECT_EQ(Solid.HalfX, Case.HalfX);
    EXPECT_EQ(Solid.HalfZ, Case.HalfZ);
    EXPECT_EQ(Solid.Angle, 0.f);
    EXPECT_EQ(Solid.bRideable, Case.bRideable);
    EXPECT_EQ(Solid.BarrierId, Case.BarrierId);
    EXPECT_TRUE(Solid.bActive);

    UStaticMeshComponent* Shape = Solid.Shape.Get();
    ASSERT_NE(Shape, nullptr);
    EXPECT_EQ(Shape->GetAttachParent(), Level->GetRootComponent());
    EXPECT_EQ(Shape->GetStaticMesh(),
              LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube")));
    EXPECT_TRUE(Shape->GetRelativeLocation().Equals(FVector(Case.CenterX, 0, Case.CenterZ), Tolerance));
    EXPECT_TRUE(Shape->GetRelativeTransform().GetRotation().IsIdentity());
    // The engine's basic cube is 100 units a side, so the scale is the size divided by 100: the
    // gate is 200 wide and 1500 high, which gives 2 and 15.
    EXPECT_TRUE(Shape->GetRelativeScale3D().Equals(Case.Scale, 1e-5));
    // Unlike a light's colour, a material parameter keeps its floats, so the colour must come back
    // exactly.
    EXPECT_EQ(ShapeColor(Shape), StoneColor);
    EXPECT_TRUE(Shape->IsVisible());
}

// Every box is 500 deep: a Y scale of 5.
const FFloorCase FloorCases[] = {
    {"the garden ground", -3600, 3000, -500, 0, false, -1, -300, -250, 3300, 250, FVector(66, 5, 5)},
    {"a rideable outer wall", 3000, 3600, -500, 1400, true, -1, 3300, 450, 300, 950, FVector(6, 5, 19)},
    {"the gate", 16200, 16400, 3000, 4500, false, 2, 16300, 3750, 100, 750, FVector(2, 5, 15)},
};

INSTANTIATE_TEST_SUITE_P(Cases, CastleFloors, ::testing::ValuesIn(FloorCases), FCaseName());

// X0, Z0 to X1, Z1 is the line walked on, the slab's top edge, and not its middle. CenterX and
// CenterZ therefore lie half the thickness away from the segment's midpoint, at right angles to
// it.
struct FRampCase
{
    const char* Name;
    float X0, Z0, X1, Z1, Thickness;
    double CenterX, CenterZ, HalfX, HalfZ;
    float Angle;
    // Where the top face passes at X.
    float X, TopZ;
};

void PrintTo(const FRampCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleRamps : public CastleTestLevel, public ::testing::WithParamInterface<FRampCase>
{
};

// For the steep slope the segment is 141.42136 long, so HalfX is 70.71068. Its midpoint (50, 50)
// moves 20 along (0.70711, -0.70711) to (64.14214, 35.85786). With no length there is no direction
// to move in, so that row expects the centre to stay at (10, 20).
TEST_P(CastleRamps, MakeATurnedSlabUnderTheSegment)
{
    const FRampCase& Case = GetParam();
    Level->AddRamp(Case.X0, Case.Z0, Case.X1, Case.Z1, Case.Thickness, StoneColor);

    ASSERT_EQ(Level->Solids.Num(), 1);
    const FCastleSolid& Solid = Level->Solids[0];
    EXPECT_NEAR(Solid.CenterX, Case.CenterX, Tolerance);
    EXPECT_NEAR(Solid.CenterZ, Case.CenterZ, Tolerance);
    EXPECT_NEAR(Solid.HalfX, Case.HalfX, Tolerance);
    EXPECT_NEAR(Solid.HalfZ, Case.HalfZ, Tolerance);
    EXPECT_NEAR(Solid.Angle, Case.Angle, 1e-6);
    EXPECT_FALSE(Solid.bRideable);
    EXPECT_EQ(Solid.BarrierId, -1);
    // Asks the level itself for the height, which ties the turned box back to the segment it came
    // from. On the slope up, X = -950 is half-way from -1100 to -800, so the top is half of 35, or
    // 17.5.
    EXPECT_NEAR(Level->SurfaceHeightAt(Case.X), Case.TopZ, Tolerance);

    // The cube's length lies along the segment: its X axis turns to (cos, 0, sin) of the angle.
    UStaticMeshComponent* Shape = Solid.Shape.Get();
    ASSERT_NE(Shape, nullptr);
    EXPECT_TRUE(Shape->GetRelativeLocation().Equals(FVector(Case.CenterX, 0, Case.CenterZ), Tolerance));
    EXPECT_TRUE(
        Shape->GetRelativeScale3D().Equals(FVector(2 * Case.HalfX / 100, 5, Case.Thickness / 100), 1e-5));
    // Compares where the X axis ends up rather than the quaternion, since a quaternion and its
    // negative stand for the same turn.
    const FVector Along = Shape->GetRelativeTransform().GetRotation().RotateVector(FVector(1, 0, 0));
    EXPECT_TRUE(Along.Equals(FVector(std::cos(Case.Angle), 0, std::sin(Case.Angle)), 1e-6));
}

// The garden hump's two slopes: 300 across and 35 up, 302.0348 long at 0.1161416 radians; the slab
// hangs 100 below the segment's middle along (0.1158807, -0.9932631) for the way up.
const FRampCase RampCases[] = {
    {"a slope up", -1100, 0, -800, 35, 200, -938.41193, -81.82631, 151.01738, 100, 0.1161416f, -950, 17.5f},
    {"a slope down", -500, 35, -200, 0, 200, -361.58807, -81.82631, 151.01738, 100, -0.1161416f, -350, 17.5f},
    {"a steep slope", 0, 0, 100, 100, 40, 64.14214, 35.85786, 70.71068, 20, 0.7853982f, 25, 25},
    {"a segment of no length lies flat", 10, 20, 10, 20, 50, 10, 20, 0, 25, 0, 10,
     ACastleLevel::NoSurfaceHeight},
};

INSTANTIATE_TEST_SUITE_P(Cases, CastleRamps, ::testing::ValuesIn(RampCases), FCaseName());

class CastleLights : public CastleTestLevel
{
};

TEST_F(CastleLights, ALightIsAShadowlessPointLightOfTheWorld)
{
    Level->AddLight(FVector(100, 120, 300), WarmTorch, 1800, 900, true);
    Level->AddLight(FVector(-3300, -650, 1300), MoonBlue, 7000, 2400, false);

    TArray<APointLight*> Lights;
    for (TActorIterator<APointLight> It(Game.World()); It; ++It)
    {
        Lights.Add(*It);
    }
    // The indexes below rely on the iterator giving the lights in the order they were added: torch
    // first, moon second.
    ASSERT_EQ(Lights.Num(), 2);
    EXPECT_EQ(Lights[0]->GetActorLocation(), FVector(100, 120, 300));
    EXPECT_EQ(Lights[0]->GetActorRotation(), FRotator::ZeroRotator);
    UPointLightComponent* Torch = Cast<UPointLightComponent>(Lights[0]->GetLightComponent());
    ASSERT_NE(Torch, nullptr);
    ExpectColorNear(Torch->GetLightColor(), WarmTorch);
    EXPECT_EQ(Torch->Intensity, 1800.f);
    EXPECT_EQ(Torch->AttenuationRadius, 900.f);
    EXPECT_FALSE(Torch->CastShadows);
    EXPECT_EQ(Torch->Mobility, EComponentMobility::Movable);

    // Only the dimmable one joins the darkness.
    ASSERT_EQ(Level->DimmableLights.Num(), 1);
    EXPECT_EQ(Level->DimmableLights[0].Get(), Torch);
    // DimmableLightBase runs parallel to DimmableLights: the same index holds the intensity that
    // light was added with, and dimming needs the two to stay aligned.
    EXPECT_EQ(Level->DimmableLightBase[0], 1800.f);
    UPointLightComponent* Moon = Cast<UPointLightComponent>(Lights[1]->GetLightComponent());
    ASSERT_NE(Moon, nullptr);
    EXPECT_EQ(Moon->AttenuationRadius, 2400.f);
    ExpectColorNear(Moon->GetLightColor(), MoonBlue);
}

TEST_F(CastleLights, ASunIsADirectionalLightTheDarknessAlsoDims)
{
    // AddSun has no flag for dimming, so both suns are expected in DimmableLights, in the order of
    // the calls. The last two arguments are the shadow switch and the forward shading priority.
    Level->AddSun(FRotator(-35, -70, 0), 3.2f, FLinearColor(0.55f, 0.65f, 1, 1), true, 1);
    Level->AddSun(FRotator(-10, -130, 0), 0.7f, FLinearColor(1, 0.7f, 0.5f, 1), false, 0);

    TArray<ADirectionalLight*> Suns;
    for (TActorIterator<ADirectionalLight> It(Game.World()); It; ++It)
    {
        Suns.Add(*It);
    }
    ASSERT_EQ(Suns.Num(), 2);
    EXPECT_EQ(Suns[0]->GetActorLocation(), FVector::ZeroVector);
    EXPECT_TRUE(Suns[0]->GetActorRotation().Equals(FRotator(-35, -70, 0), 1e-4));
    UDirectionalLightComponent* Key = Cast<UDirectionalLightComponent>(Suns[0]->GetLightComponent());
    UDirectionalLightComponent* Fill = Cast<UDirectionalLightComponent>(Suns[1]->GetLightComponent());
    ASSERT_TRUE(Key && Fill);
    EXPECT_EQ(Key->Intensity, 3.2f);
    ExpectColorNear(Key->GetLightColor(), FLinearColor(0.55f, 0.65f, 1, 1));
    EXPECT_TRUE(Key->CastShadows);
    // Where forward shading can use only one directional light, the engine takes the one with the
    // higher priority, so the key light must outrank the fill.
    EXPECT_EQ(Key->ForwardShadingPriority, 1);
    EXPECT_EQ(Fill->Intensity, 0.7f);
    EXPECT_FALSE(Fill->CastShadows);
    EXPECT_EQ(Fill->ForwardShadingPriority, 0);

    ASSERT_EQ(Level->DimmableLights.Num(), 2);
    EXPECT_EQ(Level->DimmableLights[0].Get(), Key);
    EXPECT_EQ(Level->DimmableLights[1].Get(), Fill);
    EXPECT_EQ(Level->DimmableLightBase[1], 0.7f);
}

struct FDimCase
{
    const char* Name;
    float Amount;
    // The share of its intensity each dimmable light keeps.
    float Kept;
};

void PrintTo(const FDimCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleDimming : public CastleTestLevel, public ::testing::WithParamInterface<FDimCase>
{
};

// Mixes a dimmable point light, one that is not, and a sun, so that one call shows both what
// changes and what must not. At half dark the torch goes to 1800 x 0.54 = 972 and the sun to 3.2 x
// 0.54 = 1.728, whatever the earlier call left.
TEST_P(CastleDimming, ScalesEveryDimmableLightFromItsBase)
{
    Level->AddLight(FVector(0, 120, 300), WarmTorch, 1800, 900, true);
    Level->AddLight(FVector(0, -650, 1300), MoonBlue, 7000, 2400, false);
    Level->AddSun(FRotator(-35, -70, 0), 3.2f, MoonBlue, true, 1);
    // Dimmed once already: the level scales from the base, not from what the light has now.
    Level->DimLights(0.75f);

    Level->DimLights(GetParam().Amount);

    ULightComponent* Torch = FirstActor<APointLight>(Game.World())->GetLightComponent();
    ULightComponent* Sun = FirstActor<ADirectionalLight>(Game.World())->GetLightComponent();
    EXPECT_FLOAT_EQ(Torch->Intensity, 1800.f * GetParam().Kept);
    EXPECT_FLOAT_EQ(Sun->Intensity, 3.2f * GetParam().Kept);
    // The moon is the second point light added, hence the one step forward. It was added as not
    // dimmable and must keep its full 7000 in every row.
    TActorIterator<APointLight> Moon(Game.World());
    ++Moon;
    EXPECT_EQ(Moon->GetLightComponent()->Intensity, 7000.f);
}

// The rows fit a kept share of 1 - 0.92 x Amount, with Amount held between 0 and 1: 0.5 gives
// 0.54, 2 counts as 1 and gives 0.08, and -1 counts as 0 and gives 1.
const FDimCase DimCases[] = {
    {"no darkness", 0.f, 1.f},
    {"half dark", 0.5f, 0.54f},
    {"full darkness keeps 8 percent", 1.f, 0.08f},
    {"beyond full darkness", 2.f, 0.08f},
    {"below none restores full light", -1.f, 1.f},
};

INSTANTIATE_TEST_SUITE_P(Cases, CastleDimming, ::testing::ValuesIn(DimCases), FCaseName());

// The dead light's entry stays as a null so that later lights keep their index into the base
// intensities. The two lights differ in strength to show this: the survivor must end at 1500 x
// 0.08 = 120, whereas the first light's base would give 144.
TEST_F(CastleLights, DimmingSkipsALightThatIsGoneAndKeepsItsEntry)
{
    Level->AddLight(FVector(0, 120, 300), WarmTorch, 1800, 900, true);
    Level->AddLight(FVector(500, 120, 300), WarmTorch, 1500, 900, true);
    TActorIterator<APointLight> First(Game.World());
    First->Destroy();
    Game.Tick();

    Level->DimLights(1.f);

    ASSERT_EQ(Level->DimmableLights.Num(), 2);
    EXPECT_EQ(Level->DimmableLights[0].Get(), nullptr);
    APointLight* Left = FirstActor<APointLight>(Game.World());
    ASSERT_NE(Left, nullptr);
    EXPECT_FLOAT_EQ(Left->GetLightComponent()->Intensity, 120.f);
}
} // namespace

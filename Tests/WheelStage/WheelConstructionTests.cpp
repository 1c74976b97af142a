// The wheel's reflected face, its shapes and its editor preview.
#include "Camera/CameraComponent.h"
#include "CaseNames.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WheelTestSupport.h"

#include <vector>

namespace
{
// Checks the wheel from three sides: its reflected properties and defaults, the shapes it builds
// when play begins, and the preview it builds in an editor world. Most tests spawn a wheel,
// setting its properties in a callback, then read its shape components back in build order. That
// order is a contract here: the tests pick out rim segments, platforms, legs and water by index,
// so a new shape or a changed order means revising the counts and indices. Colours, transforms and
// attachment then show whether each part was built in the right place and turns with the wheel.
constexpr int32 RimSegments = 56;
// Comes to 73 in build order: the rim takes indices 0 to 55, the platforms 66 to 70 and the two
// stand legs 71 and 72.
constexpr int32 ShapesWithoutWater = RimSegments + 1 + 8 + 1 + 5 + 2;
// Water shapes follow the legs, so a flooded wheel has 88 shapes and its water takes indices 73 to
// 87.
constexpr int32 WaterShapes = 14 + 1;
// The angle between neighbouring rim segments in radians, a full turn over 56. Its last digits are
// slightly off the exact quotient, which the rounding in RimIndexOf absorbs.
constexpr double SegmentStep = 0.112199746;

// A shape without a dynamic material yields -1 in each channel, which matches no expected colour,
// so the comparison fails instead of dereferencing null.
FLinearColor ColorOf(UStaticMeshComponent* Shape)
{
    UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    return Instance ? Instance->K2_GetVectorParameterValue(FName(TEXT("Color")))
                    : FLinearColor(-1, -1, -1, -1);
}

// The rim index of a segment, from where it was built.
int32 RimIndexOf(UStaticMeshComponent* Segment)
{
    // The relative location is used because the world location would also include the wheel's
    // place and turn.
    const FVector Location = Segment->GetRelativeLocation();
    double A = std::atan2(Location.Z, Location.X);
    // atan2 gives negative angles for the lower half of the wheel. Segment 43 comes back as about
    // -83.6 degrees; a full turn more makes it 276.4, which divides to 43.
    if (A < 0.0)
    {
        A += 2.0 * 3.14159265358979;
    }
    // Rounding absorbs float error in the location. The remainder handles segment 0 when that
    // error puts it just below zero: it would otherwise come out as 56.
    return int32(std::lround(A / SegmentStep)) % RimSegments;
}

TEST(WheelArenaClass, ReflectsItsTuningInDeclarationOrder)
{
    FGameTestWorld::InitProcess();
    const char* Expected[] = {"Radius",
                              "RimThickness",
                              "Depth",
                              "InertiaFactor",
                              "AngularDamping",
                              "MaxAngularSpeed",
                              "Platforms",
                              "DoorCenterDegrees",
                              "DoorHalfWidthDegrees",
                              "bHasWater",
                              "WaterMaxHeight",
                              "WaterRiseRate",
                              "WaterDrainPerSpin",
                              "CameraDistance",
                              "CameraFOV",
                              "SceneRoot",
                              "WheelRoot",
                              "Camera",
                              "CubeMesh",
                              "CylinderMesh",
                              "ShapeMaterial",
                              "DoorSegments",
                              "WaterSlices",
                              "WaterSurface"};
    const TArray<FProperty*> Properties = AWheelArena::StaticClass()->GetProperties(false);
    // Stops on a different count, because the loop indexes Expected by the property's position.
    ASSERT_EQ(Properties.Num(), int32(std::size(Expected)));
    for (int32 Index = 0; Index < Properties.Num(); ++Index)
    {
        EXPECT_EQ(Properties[Index]->GetName(), FString(Expected[Index])) << "property " << Index;
    }
    const auto Flags = [](const TCHAR* Name)
    { return AWheelArena::StaticClass()->FindPropertyByName(FName(Name))->GetPropertyFlags(); };
    EXPECT_TRUE((Flags(TEXT("Radius")) & CPF_Edit) &&
                (Flags(TEXT("Radius")) & CPF_NativeAccessSpecifierPublic));
    // The camera shows in the editor but can't be replaced there, and C++ code outside the class
    // hierarchy can't reach it directly, which is why the tests below find it by name.
    EXPECT_TRUE((Flags(TEXT("Camera")) & CPF_EditConst) &&
                (Flags(TEXT("Camera")) & CPF_NativeAccessSpecifierProtected));
    // Transient keeps the list of built door segments out of saved data.
    EXPECT_TRUE(Flags(TEXT("DoorSegments")) & CPF_Transient);
    EXPECT_FALSE(Flags(TEXT("CubeMesh")) & CPF_Edit);

    const char* PlatformFields[] = {"AngleDegrees", "DistanceFromCenter", "Width", "Thickness"};
    const TArray<FProperty*> Fields = StaticStruct<FWheelPlatform>()->GetProperties();
    ASSERT_EQ(Fields.Num(), 4);
    for (int32 Index = 0; Index < 4; ++Index)
    {
        EXPECT_EQ(Fields[Index]->GetName(), FString(PlatformFields[Index]));
        EXPECT_TRUE(Fields[Index]->HasAllPropertyFlags(CPF_Edit | CPF_BlueprintVisible));
    }
}

TEST(WheelArenaClass, TicksBeforePhysicsWithTheListedDefaults)
{
    FGameTestWorld::InitProcess();
    // Reads the class default object, so no wheel is spawned and no shape is built.
    const AWheelArena* Defaults = GetDefault<AWheelArena>();
    EXPECT_TRUE(Defaults->PrimaryActorTick.bCanEverTick);
    EXPECT_EQ(Defaults->PrimaryActorTick.TickGroup, TG_PrePhysics);
    EXPECT_EQ(Defaults->Radius, 800.f);
    EXPECT_EQ(Defaults->MaxAngularSpeed, 3.5f);
    EXPECT_EQ(Defaults->DoorCenterDegrees, -60.f);
    // Each row is angle, distance, width and thickness. Order matters beyond this test: the
    // platform shapes are built in it, so shape 66 is the 45 degree platform and shape 70 the one
    // near the centre.
    const std::vector<std::vector<float>> Platforms = {{45, 470, 320, 40},
                                                       {135, 470, 320, 40},
                                                       {225, 470, 320, 40},
                                                       {315, 470, 320, 40},
                                                       {90, 150, 260, 40}};
    ASSERT_EQ(Defaults->Platforms.Num(), 5);
    for (int32 Index = 0; Index < 5; ++Index)
    {
        const FWheelPlatform& P = Defaults->Platforms[Index];
        // Exact comparison works because these whole numbers have exact float values.
        EXPECT_EQ(std::vector<float>({P.AngleDegrees, P.DistanceFromCenter, P.Width, P.Thickness}),
                  Platforms[Index]);
    }
    // A platform made without arguments has its own defaults, separate from the five that the
    // wheel's constructor lists.
    const FWheelPlatform Plain;
    EXPECT_EQ(
        std::vector<float>({Plain.AngleDegrees, Plain.DistanceFromCenter, Plain.Width, Plain.Thickness}),
        std::vector<float>({0, 500, 300, 40}));
}

// A door setting and the rim segments it should turn into door, First and Last included. The run
// must not pass segment 0, because the test expects First + Index without wrapping.
struct FDoorCase
{
    const char* Name;
    float CenterDegrees;
    float HalfWidthDegrees;
    int32 First;
    int32 Last;
};

void PrintTo(const FDoorCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WheelDoorSegments : public ::testing::TestWithParam<FDoorCase>
{
protected:
    FGameTestWorld Game;
};

// The door gap is decided at the built orientation; a segment exactly on the gap's edge is solid.
TEST_P(WheelDoorSegments, AreTheRimSegmentsInsideTheGap)
{
    const FDoorCase& Case = GetParam();
    // The door is set in the spawn callback because the gap is decided when the shapes are built;
    // setting it on a finished wheel would come too late.
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre,
                                    [&Case](AWheelArena& W)
                                    {
                                        W.DoorCenterDegrees = Case.CenterDegrees;
                                        W.DoorHalfWidthDegrees = Case.HalfWidthDegrees;
                                    });
    const TArray<TObjectPtr<UStaticMeshComponent>>& Segments = DoorSegmentsOf(Wheel);
    // Both counts must hold before the loop, which indexes the segments and their base scales side
    // by side.
    ASSERT_EQ(Segments.Num(), Case.Last - Case.First + 1);
    ASSERT_EQ(Wheel->DoorBaseScales.Num(), Segments.Num());
    for (int32 Index = 0; Index < Segments.Num(); ++Index)
    {
        const int32 Rim = RimIndexOf(Segments[Index]);
        EXPECT_EQ(Rim, Case.First + Index);
        // The tone follows the segment's rim index, not its place in the door: the default door
        // starts at 43, which is odd, so its first segment has the second colour.
        const FLinearColor Expected =
            Rim % 2 == 0 ? FLinearColor(0.45f, 0.08f, 0.06f) : FLinearColor(0.6f, 0.45f, 0.1f);
        EXPECT_EQ(ColorOf(Segments[Index]), Expected) << "segment " << Rim;
        // The door is closed after spawning, so the segments stand at their full stored scale.
        EXPECT_EQ(Segments[Index]->GetRelativeScale3D(), Wheel->DoorBaseScales[Index]);
        // The rim is 50 thick and the basic cube 100 wide, giving 0.5; the door's factor of 1.3
        // makes it 0.65.
        EXPECT_NEAR(Wheel->DoorBaseScales[Index].Z, 0.5 * 1.3, 1e-6) << "door segments are thicker";
    }
}

// Segments stand 360 / 56 = 6.43 degrees apart. The default gap runs from 275 to 325 degrees: 43
// lies at 276.4 and 50 at 321.4, while 42 at 270 and 51 at 327.9 fall outside. The gap around 25
// degrees runs from 0 to 50, so segment 0 lies exactly on its edge and stays solid, leaving 1 to
// 7.
INSTANTIATE_TEST_SUITE_P(Cases, WheelDoorSegments,
                         ::testing::Values(FDoorCase{"the default door", -60.f, 25.f, 43, 50},
                                           FDoorCase{"a door at minus 120 degrees", -120.f, 25.f, 34, 41},
                                           FDoorCase{"a door at 25 degrees", 25.f, 25.f, 1, 7}),
                         FCaseName());

class WheelShapes : public ::testing::Test
{
protected:
    FGameTestWorld Game;
};

TEST_F(WheelShapes, RimSegmentsOutsideTheDoorAlternateBrownTones)
{
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Wheel);
    ASSERT_EQ(Shapes.Num(), ShapesWithoutWater);
    // 42 and 51 are the solid neighbours of the default door, so a gap one segment too wide would
    // show here. Rim shapes are built first, so shape index and rim index agree.
    for (int32 Index : {0, 1, 42, 51})
    {
        ASSERT_EQ(RimIndexOf(Shapes[Index]), Index);
        const FLinearColor Expected =
            Index % 2 == 0 ? FLinearColor(0.55f, 0.35f, 0.15f) : FLinearColor(0.35f, 0.2f, 0.08f);
        EXPECT_EQ(ColorOf(Shapes[Index]), Expected);
        EXPECT_NEAR(Shapes[Index]->GetRelativeScale3D().Z, 0.5, 1e-6);
    }
}

// Rim, disc, spokes, axle and platforms turn with the wheel; the stand legs and the water stay put.
TEST_F(WheelShapes, OnlyLegsAndWaterStayStillWhileTheWheelTurns)
{
    // Water is switched on so that both kinds of still shape are present.
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre, [](AWheelArena& W) { W.bHasWater = true; });
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Wheel);
    ASSERT_EQ(Shapes.Num(), ShapesWithoutWater + WaterShapes);
    TArray<FTransform> Before;
    for (UStaticMeshComponent* Shape : Shapes)
    {
        Before.Add(Shape->GetComponentTransform());
    }
    // Turns the door from -60 degrees to world angle 0, which turns the wheel by 60 degrees.
    Wheel->SetDoorAngle(0.f, true);
    int32 Still = 0;
    for (int32 Index = 0; Index < Shapes.Num(); ++Index)
    {
        const FTransform& Now = Shapes[Index]->GetComponentTransform();
        // Both parts are needed: a shape centred on the hub keeps its location when the wheel
        // turns, and only its rotation gives the turn away.
        const bool bStill = Now.GetLocation().Equals(Before[Index].GetLocation(), 1e-6) &&
                            Now.GetRotation().Equals(Before[Index].GetRotation(), 1e-9);
        Still += bStill ? 1 : 0;
        // The legs come right after the platforms; the water last.
        EXPECT_EQ(bStill, Index >= ShapesWithoutWater - 2) << "shape " << Index;
    }
    EXPECT_EQ(Still, 2 + WaterShapes);
}

// After a turn by Angle, a shape built at wheel angle phi sits at world angle phi + Angle, with its
// length along the circle (counter-clockwise) and its thickness along the radius.
TEST_F(WheelShapes, RimAndPlatformShapesLieAlongTheCircle)
{
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    // The argument is the world angle the door should face, so asking for 30 degrees past the
    // built one leaves the wheel turned by 30 degrees.
    Wheel->SetDoorAngle(Wheel->DoorCenterDegrees + 30.f, true);
    const double Turn = Wheel->Angle;
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Wheel);

    struct FPlacement
    {
        int32 Shape;
        double PhiDegrees;
        double Distance;
    };
    // The rim's middle lies at 800 + 50 / 2 = 825. Shapes 66 and 70 are the first and last
    // platforms, at the angle and distance of their defaults.
    const FPlacement Placements[] = {
        {0, 0.0, 825.0}, {10, 10 * 360.0 / 56, 825.0}, {66, 45.0, 470.0}, {70, 90.0, 150.0}};
    for (const FPlacement& P : Placements)
    {
        SCOPED_TRACE(::testing::Message() << "shape " << P.Shape);
        // Segment 0 is expected at 30 degrees after the turn, so its offset should be about
        // (714.5, 0, 412.5).
        const double Phi = P.PhiDegrees / 57.29577951308232 + Turn;
        const FVector Radial(std::cos(Phi), 0.0, std::sin(Phi));
        const FVector Tangent(-std::sin(Phi), 0.0, std::cos(Phi));
        UStaticMeshComponent* Shape = Shapes[P.Shape];
        const FVector Offset = Shape->GetComponentLocation() - WheelCentre;
        EXPECT_NEAR(Offset.X, P.Distance * Radial.X, 1e-2);
        EXPECT_NEAR(Offset.Z, P.Distance * Radial.Z, 1e-2);
        EXPECT_TRUE(Shape->GetForwardVector().Equals(Tangent, 1e-5));
        EXPECT_TRUE(Shape->GetUpVector().Equals(-Radial, 1e-5)) << "thickness along the radius";
    }
}

TEST_F(WheelShapes, CameraLooksAtTheWheelFromItsDistance)
{
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre,
                                    [](AWheelArena& W)
                                    {
                                        // Both values differ from the defaults of 2300 and 70, so
                                        // a camera that ignored the properties would fail.
                                        W.CameraDistance = 1800.f;
                                        W.CameraFOV = 55.f;
                                    });
    UCameraComponent* Camera = ComponentNamed<UCameraComponent>(Wheel, TEXT("Camera"));
    ASSERT_NE(Camera, nullptr);
    EXPECT_EQ(Wheel->CameraBase, FVector(0.0, 1800.0, 0.0));
    EXPECT_EQ(Camera->GetRelativeLocation(), FVector(0.0, 1800.0, 0.0));
    EXPECT_TRUE(Camera->GetForwardVector().Equals(FVector(0.0, -1.0, 0.0), 1e-6));
    EXPECT_EQ(Camera->FieldOfView, 55.f);
    // The camera hangs from the still root rather than from WheelRoot; under the latter the view
    // would roll with the wheel.
    EXPECT_EQ(Camera->GetAttachParent(), Wheel->GetRootComponent());
    EXPECT_EQ(ComponentNamed<USceneComponent>(Wheel, TEXT("WheelRoot"))->GetAttachParent(),
              Wheel->GetRootComponent());
    EXPECT_EQ(Wheel->GetRootComponent()->GetFName(), FName(TEXT("SceneRoot")));
}

TEST_F(WheelShapes, GameWorldShapesAreSavedInstanceComponents)
{
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Wheel);
    // The default wheel has no water, so the count is the dry one.
    EXPECT_EQ(Wheel->GetInstanceComponents().Num(), ShapesWithoutWater);
    for (UStaticMeshComponent* Shape : Shapes)
    {
        ASSERT_NE(Shape->GetStaticMesh(), nullptr) << "the basic shapes are found at construction";
        EXPECT_NE(Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0)), nullptr);
        // These two checks are the reverse of the editor preview's: shapes made for play are not
        // marked transient, nor as construction script output, which the engine destroys when
        // construction runs again.
        EXPECT_FALSE(Shape->HasAnyFlags(RF_Transient));
        EXPECT_NE(Shape->CreationMethod, EComponentCreationMethod::UserConstructionScript);
    }
}

// In the editor the wheel builds a preview in construction, marked so that rebuilding replaces it.
TEST_F(WheelShapes, EditorPreviewIsBuiltByConstructionAndReplacedOnRebuild)
{
    UWorld* Editor = Game.EditorWorld();
    ASSERT_NE(Editor, nullptr);
    // The angle is set before construction finishes, so the preview can already be built turned.
    AWheelArena* Wheel = SpawnWheel(Editor, WheelCentre, [](AWheelArena& W) { W.Angle = 0.5f; });
    ASSERT_NE(Wheel, nullptr);
    // Play has not begun, so the shapes found below can only come from construction.
    EXPECT_FALSE(Wheel->HasActorBegunPlay());

    TArray<UStaticMeshComponent*> Shapes = ShapesOf(Wheel);
    ASSERT_EQ(Shapes.Num(), ShapesWithoutWater);
    for (UStaticMeshComponent* Shape : Shapes)
    {
        // Transient keeps preview shapes from being saved with the map, and the creation method is
        // how the engine knows which components to destroy before it reruns construction.
        EXPECT_TRUE(Shape->HasAnyFlags(RF_Transient));
        EXPECT_EQ(Shape->CreationMethod, EComponentCreationMethod::UserConstructionScript);
        EXPECT_TRUE(Shape->IsRegistered());
    }
    EXPECT_EQ(Wheel->GetInstanceComponents().Num(), 0);
    EXPECT_EQ(DoorSegmentsOf(Wheel).Num(), 8);

    UCameraComponent* Camera = ComponentNamed<UCameraComponent>(Wheel, TEXT("Camera"));
    // The preview camera takes the default distance and field of view even though CameraBase is
    // not filled in.
    EXPECT_EQ(Camera->GetRelativeLocation(), FVector(0.0, 2300.0, 0.0));
    EXPECT_EQ(Camera->FieldOfView, 70.f);
    EXPECT_EQ(Wheel->CameraBase, FVector::ZeroVector) << "play state is left alone";

    // The preview shows the wheel at its Angle.
    const FVector Rim0 = Shapes[0]->GetComponentLocation() - WheelCentre;
    // Segment 0 is built at wheel angle 0, so its world angle equals the wheel's Angle of 0.5
    // radians.
    EXPECT_NEAR(std::atan2(Rim0.Z, Rim0.X), 0.5, 1e-5);

    // The shape pointers gathered above belong to the old preview from here on, so the shapes are
    // fetched again. Without replacement there would be 146 of them, and a door list that was not
    // emptied first would hold 16.
    Wheel->RerunConstructionScripts();
    EXPECT_EQ(ShapesOf(Wheel).Num(), ShapesWithoutWater);
    EXPECT_EQ(DoorSegmentsOf(Wheel).Num(), 8);
}
} // namespace

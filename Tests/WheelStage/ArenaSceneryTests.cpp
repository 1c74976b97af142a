// The backdrop: wall, moon and spires behind the wheels, and the bridge deck with pillars and torches.
#include "CaseNames.h"
#include "Components/PointLightComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WheelStage/ArenaScenery.h"
#include "WheelTestSupport.h"

namespace
{
// One shape as the player sees it: where it stands in the world, its size and tint.
struct FShapeSeen
{
    FVector At;
    // A multiplier on a mesh 100 units across, not a size in units: the deck's 36.805508 stands
    // for a length of 3680.5508.
    FVector Scale;
    FLinearColor Color;
};

// Reads the tint back from the dynamic material in slot 0. Without such a material it gives -1 in
// every channel, which no expected tint has, so the comparison fails with a readable value instead
// of a null access.
FLinearColor TintOf(const UStaticMeshComponent* Shape)
{
    const UMaterialInstanceDynamic* Material = Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0));
    return Material ? Material->K2_GetVectorParameterValue(FName(TEXT("Color")))
                    : FLinearColor(-1.f, -1.f, -1.f, -1.f);
}

// Positions and scales get a small tolerance because the expected values are rounded by hand,
// while the tint must match exactly. The null check returns from this helper alone, so the calling
// test carries on with its next shape.
void ExpectShape(const UStaticMeshComponent* Shape, const FShapeSeen& Expected, const char* What)
{
    ASSERT_NE(Shape, nullptr) << What;
    const FVector At = Shape->GetComponentLocation();
    EXPECT_NEAR(At.X, Expected.At.X, 0.01) << What;
    EXPECT_NEAR(At.Y, Expected.At.Y, 0.01) << What;
    EXPECT_NEAR(At.Z, Expected.At.Z, 0.01) << What;
    const FVector Scale = Shape->GetRelativeScale3D();
    EXPECT_NEAR(Scale.X, Expected.Scale.X, 1e-4) << What;
    EXPECT_NEAR(Scale.Y, Expected.Scale.Y, 1e-4) << What;
    EXPECT_NEAR(Scale.Z, Expected.Scale.Z, 1e-4) << What;
    EXPECT_EQ(TintOf(Shape), Expected.Color) << What;
}

// The torch test pairs entry i with torch i counted from the left, so the order in which the
// components are found matters to it.
TArray<UPointLightComponent*> LightsOf(AActor* Actor)
{
    TArray<UPointLightComponent*> Lights;
    Actor->GetComponents(Lights);
    return Lights;
}

// Wheels placed first, then the scenery somewhere else: its shapes land at world positions anyway.
AArenaScenery* SpawnScenery(UWorld* World, const FVector& At, bool bBackdrop = true, bool bTorches = true)
{
    // Spawning is deferred so that both switches are set before construction and the start of play
    // read them. After a plain spawn they would come too late for the first build.
    AArenaScenery* Scenery =
        World->SpawnActorDeferred<AArenaScenery>(AArenaScenery::StaticClass(), FTransform(At));
    Scenery->bBackdrop = bBackdrop;
    Scenery->bTorches = bTorches;
    Scenery->FinishSpawning(FTransform(At));
    return Scenery;
}

void SpawnDefaultWheels(UWorld* World)
{
    // The right-hand wheel is spawned first, so the bridge comes out right only if its ends are
    // picked by x and not by spawn order. This door's edge lies at -120 + 25 = -95 degrees, which
    // ends the bridge at 3800 + 800 cos 95 deg + 10 = 3740.2754.
    SpawnWheel(World, FVector(3800.0, 0.0, 1500.0),
               [](AWheelArena& Wheel) { Wheel.DoorCenterDegrees = -120.f; });
    SpawnWheel(World, FVector(0.0, 0.0, 1500.0));
}

const FLinearColor Wall(0.06f, 0.03f, 0.1f, 1.f);
// Moon and flame have channels above 1, so these tints match only if the colour reaches the
// material unclamped.
const FLinearColor Moon(1.5f, 1.4f, 1.1f, 1.f);
const FLinearColor Spire(0.02f, 0.01f, 0.03f, 1.f);
const FLinearColor Deck(0.35f, 0.33f, 0.38f, 1.f);
const FLinearColor Pillar(0.2f, 0.19f, 0.23f, 1.f);
const FLinearColor Post(0.15f, 0.1f, 0.08f, 1.f);
const FLinearColor Flame(6.f, 2.5f, 0.4f, 1.f);
} // namespace

// The default wheels at x = 0 and 3800, 1500 up, centre M = (1900, 0, 1500); the bridge from 59.7246 to
// 3740.2754 with its top at 703.0443 is 3680.5508 long: k = round(11.7685) = 12, six pillars 613.4251
// apart; torches at 1900 -+ 0.3 x 3680.5508 = 795.8348 and 3004.1652.
TEST(ArenaScenery, DressesTheDefaultWheelsWithBackdropDeckPillarsAndTorches)
{
    FGameTestWorld Game;
    SpawnDefaultWheels(Game.World());
    AArenaScenery* Scenery = SpawnScenery(Game.World(), FVector(500.0, 30.0, -200.0));
    // The checks below go by build order: wall 0, moon 1, spires 2 to 15, deck 16, pillars 17 to
    // 22, then post and flame in turn from 23 to 28.
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Scenery);
    // Wall, moon, 14 spires, deck, 6 pillars, 3 posts and 3 flames.
    ASSERT_EQ(Shapes.Num(), 29);

    ExpectShape(Shapes[0], {FVector(1900.0, -4200.0, 1500.0), FVector(220.0, 1.0, 100.0), Wall}, "wall");
    // The moon hangs at M + (900, -4000, 1900), 200 units in front of the wall, so the wall does
    // not hide it.
    ExpectShape(Shapes[1], {FVector(2800.0, -4000.0, 3400.0), FVector(9.0, 1.0, 9.0), Moon}, "moon");
    // |sin 1.7| = 0.991665, |sin 3.4| = 0.255541, |sin 22.1| = 0.108637.
    ExpectShape(Shapes[2], {FVector(-5500.0, -4050.0, -100.0), FVector(6.0, 1.0, 12.0), Spire}, "spire 0");
    // Spire i stands at x = M.x - 7400 + 1150 i with a height scale of 12 + 22 |sin 1.7 i|. For i
    // = 1 that is -4350 and 12 + 22 x 0.991665 = 33.8166. The centre rises by half the height,
    // 1690.83 - 700 = 990.83, which keeps the foot of each checked spire at -700.
    ExpectShape(Shapes[3], {FVector(-4350.0, -4050.0, 990.8313), FVector(6.0, 1.0, 33.816626), Spire},
                "spire 1");
    ExpectShape(Shapes[4], {FVector(-3200.0, -4050.0, 181.0953), FVector(6.0, 1.0, 17.621907), Spire},
                "spire 2");
    ExpectShape(Shapes[15], {FVector(9450.0, -4050.0, 19.5007), FVector(6.0, 1.0, 14.390013), Spire},
                "spire 13");

    // The deck is 80 thick, so its centre lies 40 below the top at 703.0443. That top is the
    // height of the door edge on the rim: 1500 - 800 sin 85 deg.
    ExpectShape(Shapes[16], {FVector(1900.0, 0.0, 663.0443), FVector(36.805508, 2.6, 0.8), Deck}, "deck");
    // The first pillar stands half a spacing in from the left end: 59.7246 + 613.4251 / 2 =
    // 366.4372. It is 1100 tall, so its top at 653.0443 reaches 30 into the deck, whose underside
    // is at 623.0443, and leaves no gap.
    ExpectShape(Shapes[17], {FVector(366.4372, -40.0, 103.0443), FVector(1.2, 2.0, 11.0), Pillar},
                "pillar 0");
    ExpectShape(Shapes[18], {FVector(979.8623, -40.0, 103.0443), FVector(1.2, 2.0, 11.0), Pillar},
                "pillar 1");
    ExpectShape(Shapes[22], {FVector(3433.5629, -40.0, 103.0443), FVector(1.2, 2.0, 11.0), Pillar},
                "pillar 5");

    const double TorchXs[] = {795.8348, 1900.0, 3004.1652};
    const TArray<UPointLightComponent*> Lights = LightsOf(Scenery);
    ASSERT_EQ(Lights.Num(), 3);
    for (int32 Torch = 0; Torch < 3; ++Torch)
    {
        const double X = TorchXs[Torch];
        // The post is 240 tall and stands on the deck: 823.0443 - 120 = 703.0443. The flame, 60
        // tall, starts at the post's top, 943.0443, and ends at 1003.0443, the height of the
        // light.
        ExpectShape(Shapes[23 + 2 * Torch], {FVector(X, -110.0, 823.0443), FVector(0.2, 0.2, 2.4), Post},
                    "post");
        ExpectShape(Shapes[24 + 2 * Torch], {FVector(X, -110.0, 973.0443), FVector(0.4, 0.4, 0.6), Flame},
                    "flame");
        const UPointLightComponent* Light = Lights[Torch];
        const FVector LightAt = Light->GetComponentLocation();
        EXPECT_NEAR(LightAt.X, X, 0.01);
        // The light is not at the flame's y of -110 but 260 further forward, across the wheels'
        // plane at y = 0.
        EXPECT_NEAR(LightAt.Y, 150.0, 0.01);
        EXPECT_NEAR(LightAt.Z, 1003.0443, 0.01);
        // The parent is the root and not the flame, whose scale of 0.4 by 0.4 by 0.6 would also
        // shrink the offset of a child.
        EXPECT_EQ(Light->GetAttachParent(), Scenery->GetRootComponent());
        EXPECT_EQ(Light->Mobility, EComponentMobility::Movable);
        EXPECT_FLOAT_EQ(Light->Intensity, 8000.f);
        EXPECT_FLOAT_EQ(Light->AttenuationRadius, 1200.f);
        // (1, 0.6, 0.25) stored sRGB-encoded: 255, 203.4, 137.0, each within one step.
        EXPECT_EQ(Light->LightColor.R, 255);
        EXPECT_NEAR(Light->LightColor.G, 203.4, 1.0);
        EXPECT_NEAR(Light->LightColor.B, 137.0, 1.0);
    }
    // Component names must be unique within their actor, so the second light carries a number.
    // FName splits "Torch_1" into a base and a number, and both have to match.
    EXPECT_EQ(Lights[0]->GetFName(), FName(TEXT("Torch")));
    EXPECT_EQ(Lights[1]->GetFName(), FName(TEXT("Torch_1")));
}

namespace
{
struct FSceneryCase
{
    const char* Name;
    // Listed in spawn order, which need not run from left to right. The three-wheel case spawns
    // 9000, 2000 and 0, yet its wall stands at x = 1000, midway between the two leftmost wheels.
    TArray<FVector> Wheels;
    // Door centres of the first two wheels spawned (the rest at -90), half width 25.
    float FirstDoor;
    // Goes by spawn index, not by position, so a case that gives the two doors different angles
    // has to list its left wheel first.
    float SecondDoor;
    bool bBackdrop;
    bool bTorches;
    // Where the wall stands, when there is one.
    FVector WallAt;
    // The sum of 16 for the backdrop (wall, moon and 14 spires), 1 for the deck, one per pillar
    // and two per torch. Three wheels give 16 + 1 + 4 + 6 = 27.
    int32 Shapes;
    // Torches stand on the bridge, so without one this is 0 even when bTorches is set.
    int32 Lights;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FSceneryCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ArenaSceneryLayout : public ::testing::TestWithParam<FSceneryCase>
{
};

// The scenery itself stands at (500, 30, -200).
TEST_P(ArenaSceneryLayout, CentresOnTheWheelsAndBuildsTheBridgeOnlyBetweenTwo)
{
    const FSceneryCase& Case = GetParam();
    FGameTestWorld Game;
    for (int32 Index = 0; Index < Case.Wheels.Num(); ++Index)
    {
        const float Door = Index == 0 ? Case.FirstDoor : Index == 1 ? Case.SecondDoor : -90.f;
        SpawnWheel(Game.World(), Case.Wheels[Index],
                   [Door](AWheelArena& Wheel) { Wheel.DoorCenterDegrees = Door; });
    }
    AArenaScenery* Scenery =
        SpawnScenery(Game.World(), FVector(500.0, 30.0, -200.0), Case.bBackdrop, Case.bTorches);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Scenery);
    // Stops the test on a wrong count, before the wall is looked up by index in a list that might
    // be empty.
    ASSERT_EQ(Shapes.Num(), Case.Shapes);
    EXPECT_EQ(LightsOf(Scenery).Num(), Case.Lights);
    // Without a backdrop the first shape is the deck, so WallAt has no meaning in that case and is
    // not read.
    if (Case.bBackdrop)
    {
        ExpectShape(Shapes[0], {Case.WallAt, FVector(220.0, 1.0, 100.0), Wall}, "wall");
    }
}

// Doors at -90 with half width 25: the bridge runs from 800 cos(-115 deg) - 10 = -348.0944 past the first
// wheel's x to 800 cos(-65 deg) + 10 = 348.0944 past the second's; between wheels at 0 and 2000 it is
// 2696.1888 long, k = round(8.4873) = 8 and four pillars. A first door facing right (at 25: its clockwise
// edge at 0 deg) and a second facing left (at 155: its edge at 180 deg) leave no bridge between wheels
// closer than 2 x 790.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaSceneryLayout,
                         ::testing::Values(FSceneryCase{"no wheels: the backdrop around the scenery",
                                                        {},
                                                        -90.f,
                                                        -90.f,
                                                        true,
                                                        true,
                                                        FVector(500.0, -4170.0, -200.0),
                                                        16,
                                                        0},
                                           FSceneryCase{"one wheel: the backdrop around it",
                                                        {FVector(700.0, 0.0, 100.0)},
                                                        -90.f,
                                                        -90.f,
                                                        true,
                                                        true,
                                                        FVector(700.0, -4200.0, 100.0),
                                                        16,
                                                        0},
                                           FSceneryCase{"three wheels: the bridge between the first two",
                                                        {FVector(9000.0, 0.0, 0.0), FVector(2000.0, 0.0, 0.0),
                                                         FVector(0.0, 0.0, 400.0)},
                                                        -90.f,
                                                        -90.f,
                                                        true,
                                                        true,
                                                        FVector(1000.0, -4200.0, 200.0),
                                                        16 + 1 + 4 + 6,
                                                        3},
                                           FSceneryCase{"neither backdrop nor torches",
                                                        {FVector(0.0, 0.0, 0.0), FVector(2000.0, 0.0, 0.0)},
                                                        -90.f,
                                                        -90.f,
                                                        false,
                                                        false,
                                                        FVector::ZeroVector,
                                                        1 + 4,
                                                        0},
                                           FSceneryCase{"doors that give no bridge",
                                                        {FVector(0.0, 0.0, 0.0), FVector(1000.0, 0.0, 0.0)},
                                                        25.f,
                                                        155.f,
                                                        true,
                                                        true,
                                                        FVector(500.0, -4200.0, 0.0),
                                                        16,
                                                        0}),
                         FCaseName());

struct FPillarCase
{
    const char* Name;
    // The length of the bridge itself; the test derives the distance between the wheels from it.
    double Length;
    int32 Pillars;
};

void PrintTo(const FPillarCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class ArenaSceneryPillars : public ::testing::TestWithParam<FPillarCase>
{
};

// n = max(floor(k / 2), 1) with k = round(length / 300 - 0.5): one pillar per 600 units or so. The first
// door faces right and the second left (edges at 0 and 180 deg), so the bridge runs from 800 - 10 = 790 to
// the second wheel's x - 790.
TEST_P(ArenaSceneryPillars, SpreadOnePillarPerSixHundredUnitsOrSo)
{
    const FPillarCase& Case = GetParam();
    FGameTestWorld Game;
    SpawnWheel(Game.World(), FVector::ZeroVector, [](AWheelArena& Wheel) { Wheel.DoorCenterDegrees = 25.f; });
    // The two gaps of 790 between wheel centre and bridge end add up to 1580. For a length of 200
    // the second wheel stands at 1780 and the bridge runs from 790 to 990.
    SpawnWheel(Game.World(), FVector(Case.Length + 1580.0, 0.0, 0.0),
               [](AWheelArena& Wheel) { Wheel.DoorCenterDegrees = 155.f; });
    // With backdrop and torches off the list holds just the deck and then the pillars, so index 1
    // is the first pillar and the last entry is the last pillar.
    AArenaScenery* Scenery = SpawnScenery(Game.World(), FVector::ZeroVector, false, false);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(Scenery);
    ASSERT_EQ(Shapes.Num(), 1 + Case.Pillars);
    // Evenly spread, the first half a spacing in from the left end.
    const double Spacing = Case.Length / Case.Pillars;
    // For a length of 1210 with two pillars the spacing is 605, which puts them at 1092.5 and
    // 1697.5. With a single pillar this line and the next both check the same shape, in the middle
    // of the bridge.
    EXPECT_NEAR(Shapes[1]->GetComponentLocation().X, 790.0 + Spacing / 2.0, 0.01);
    EXPECT_NEAR(Shapes.Last()->GetComponentLocation().X, 790.0 + Case.Length - Spacing / 2.0, 0.01);
}

// The lengths lie 10 units either side of the steps at 1200 and 1800, clear of the rounding of
// exact halves. 1190 gives k = round(3.467) = 3 and one pillar, 1210 gives round(3.533) = 4 and
// two. For 200, k is 0 and the lower limit of one pillar applies.
INSTANTIATE_TEST_SUITE_P(Cases, ArenaSceneryPillars,
                         ::testing::Values(FPillarCase{"a tiny bridge has one", 200.0, 1},
                                           FPillarCase{"a short bridge has one in its middle", 1190.0, 1},
                                           FPillarCase{"from 1200 units two", 1210.0, 2},
                                           FPillarCase{"just under 1800 units still two", 1790.0, 2},
                                           FPillarCase{"from 1800 units three", 1810.0, 3}),
                         FCaseName());
} // namespace

TEST(ArenaScenery, BuildsOnConstructionOnlyInEditorWorldsAndRebuildChangesNothing)
{
    FGameTestWorld Game;
    SpawnDefaultWheels(Game.World());
    AArenaScenery* InGame = SpawnScenery(Game.World(), FVector::ZeroVector);
    // Construction ran too, but in a game world only the start of play builds.
    EXPECT_EQ(ShapesOf(InGame).Num(), 29);
    // A rebuild has to remove the earlier shapes before it adds new ones; otherwise the count
    // would double to 58.
    InGame->Rebuild();
    EXPECT_EQ(ShapesOf(InGame).Num(), 29);

    UWorld* Editor = Game.EditorWorld();
    // The editor world needs wheels of its own: scenery that finds none builds just the 16
    // backdrop shapes, not 29.
    SpawnDefaultWheels(Editor);
    AArenaScenery* InEditor = SpawnScenery(Editor, FVector::ZeroVector);
    const TArray<UStaticMeshComponent*> Shapes = ShapesOf(InEditor);
    ASSERT_EQ(Shapes.Num(), 29);
    EXPECT_EQ(LightsOf(InEditor).Num(), 3);
    // Transient components are not saved with the level, so a loaded map does not bring back old
    // shapes beside the newly built ones.
    EXPECT_TRUE(Shapes[0]->HasAnyFlags(RF_Transient));
    EXPECT_TRUE(LightsOf(InEditor)[0]->HasAnyFlags(RF_Transient));
    // The engine destroys components marked this way before it runs construction again, so moving
    // or editing the actor does not pile up copies.
    EXPECT_EQ(LightsOf(InEditor)[0]->CreationMethod, EComponentCreationMethod::UserConstructionScript);
    // In the game world the light is registered as an instance component of the actor instead,
    // here after a rebuild as well.
    EXPECT_TRUE(InGame->GetInstanceComponents().Contains(LightsOf(InGame)[0]));
}

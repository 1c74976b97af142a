// The built castle: its solids in order, the props, enemies, doors, lights, shapes, checkpoints and
// narration the builders place, building only once, the small candle hall, and the pieces the builders
// leave out because they would break the level.
#include "Castle/CastleEnemy.h"
#include "Castle/CastleGardenScenery.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePlate.h"
#include "Castle/CastleProp.h"
#include "Castle/CastleRain.h"
#include "Castle/CastleRoomDoor.h"
#include "Castle/CastleSpiral.h"
#include "Castle/CastleWatchers.h"
#include "Castle/NyaculaEyes.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/PointLight.h"
#include "EngineUtils.h"
#include "GameTestWorld.h"
#include "Logging/LogCapture.h"

#include <gtest/gtest.h>

namespace
{
// Absorbs the rounding of lengths and normals that come from square roots. A half length of
// sqrt(300² + 35²) / 2 is written in the table as 151.0174, so an exact comparison would fail.
constexpr double Tolerance = 1e-3;

// Walks the actors of class T, subclasses included, so with AActor it counts everything in the
// world. As a plain function template, each instance has an address that the table of expected
// counts can store.
template <class T>
int32 CountActors(UWorld* World)
{
    int32 Count = 0;
    for (TActorIterator<T> It(World); It; ++It)
    {
        ++Count;
    }
    return Count;
}

// GetComponents collects just the mesh components that the level actor itself owns. Meshes
// belonging to spawned props, enemies or doors are separate and don't enter the totals.
TArray<UStaticMeshComponent*> Shapes(const ACastleLevel& Level)
{
    TArray<UStaticMeshComponent*> Found;
    Level.GetComponents(Found);
    return Found;
}

// The shapes of the level at a location with a scale, among all of them.
int32 CountShapesAt(const ACastleLevel& Level, const FVector& Location, const FVector& Scale)
{
    int32 Count = 0;
    for (UStaticMeshComponent* Shape : Shapes(Level))
    {
        // Both comparisons work per axis. The scale has the tighter tolerance because its numbers
        // are small: on a mesh 100 units wide, 1e-4 of scale is 0.01 units, the same slack as the
        // location gets.
        if (Shape->GetRelativeLocation().Equals(Location, 0.01) &&
            Shape->GetRelativeScale3D().Equals(Scale, 1e-4))
        {
            ++Count;
        }
    }
    return Count;
}

// Identifies a kind of shape by its size alone, wherever it stands. The count is meaningful just
// for scales that no other kind of shape shares.
int32 CountShapesWithScale(const ACastleLevel& Level, const FVector& Scale)
{
    int32 Count = 0;
    for (UStaticMeshComponent* Shape : Shapes(Level))
    {
        Count += Shape->GetRelativeScale3D().Equals(Scale, 1e-4) ? 1 : 0;
    }
    return Count;
}

// Returns the component of the first point light at that spot, or null when there is none, so
// callers assert on the result before reading its intensity.
UPointLightComponent* PointLightAt(UWorld* World, const FVector& Location)
{
    for (TActorIterator<APointLight> It(World); It; ++It)
    {
        if (It->GetActorLocation().Equals(Location, 0.01))
        {
            return Cast<UPointLightComponent>(It->GetLightComponent());
        }
    }
    return nullptr;
}

// Spawns an empty level and builds nothing, which lets a test pick its builder or call single Add
// methods. Each test gets a fresh fixture, and so its own world and level.
class CastleLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Level = Game.Spawn<ACastleLevel>();
        ASSERT_NE(Level, nullptr);
    }

    UWorld* World() const { return Game.World(); }

    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
};

// The same fixture with the whole castle already built, for the tests that just read the result.
class BuiltCastle : public CastleLayout
{
protected:
    void SetUp() override
    {
        CastleLayout::SetUp();
        Level->BuildLevel();
    }
};

// One expected row for a collision box: its place in Solids, its centre and its half extents.
// Index is part of the expectation, so inserting a solid early in the build shifts the later rows.
struct FSolidCase
{
    int32 Index;
    double CenterX, CenterZ, HalfX, HalfZ;
    // In radians, positive where the surface climbs towards +X: the 300 x 35 rise gives atan(35 /
    // 300) = 0.11614, and the drop of 300 over 400 gives -0.6435.
    float Angle;
    bool bRideable;
    // The barrier this box belongs to, or -1 for a plain solid. Valid ids start at 0.
    int32 BarrierId;
};

TEST_F(BuiltCastle, LaysTheStripFinaleAndEndRoomSolidsInTheirOrder)
{
    // Fatal on purpose, because the rows below index up to 35 and would read past the end of a
    // shorter array.
    ASSERT_EQ(Level->Solids.Num(), 36);
    // Ramps: a 300 x 35 rise is 302.0348 long, its slab hung 100 below the segment's middle along the
    // normal (-35, 300) / L; the 400 x -300 drop is 500 long with the normal (-0.6, -0.8).
    const FSolidCase Cases[] = {
        {0, -3700, 1150, 100, 1850, 0.f, false, -1},                  // back wall
        {2, -938.412, -81.826, 151.0174, 100, 0.1161417f, false, -1}, // the hump's rise
        {9, 1550, 550, 50, 1050, 0.f, false, 0},                      // barrier 0
        {10, 3300, 450, 300, 950, 0.f, true, -1},                     // the outer wall
        {12, 4240, 1170, 250, 100, -0.6435011f, false, -1},           // down into the dip
        {22, 10500, 2050, 50, 1150, 0.f, false, 1},                   // barrier 1
        {26, 14300, 1950, 300, 1050, 0.f, true, -1},                  // the second rideable wall
        {30, 16300, 3750, 100, 750, 0.f, false, 2},                   // the gate
        {31, 42450, 2825, 2950, 175, 0.f, false, -1},                 // the finale floor
        {32, 50300, 1950, 2700, 1050, 0.f, false, -1},                // the end room's floor slab
        {33, 47500, 3550, 100, 2650, 0.f, false, -1},                 // its left wall
        {34, 53100, 3550, 100, 2650, 0.f, false, -1},                 // its right wall
        {35, 50300, 5900, 2700, 100, 0.f, false, -1},                 // its ceiling
    };
    // The drop in row 12 can be traced by hand: from (4100, 1400) to (4500, 1100) the midpoint is
    // (4300, 1250), and moving 100 along (-0.6, -0.8) gives the centre (4240, 1170). For row 2 the
    // midpoint (-950, 17.5) moves by (11.588, -99.326) to (-938.412, -81.826).
    for (const FSolidCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        const FCastleSolid& Solid = Level->Solids[Case.Index];
        EXPECT_NEAR(Solid.CenterX, Case.CenterX, Tolerance);
        EXPECT_NEAR(Solid.CenterZ, Case.CenterZ, Tolerance);
        EXPECT_NEAR(Solid.HalfX, Case.HalfX, Tolerance);
        EXPECT_NEAR(Solid.HalfZ, Case.HalfZ, Tolerance);
        EXPECT_NEAR(Solid.Angle, Case.Angle, 1e-5);
        EXPECT_EQ(Solid.bRideable, Case.bRideable);
        EXPECT_EQ(Solid.BarrierId, Case.BarrierId);
        // Barrier boxes are among the rows, so this also says that barriers start out closed.
        EXPECT_TRUE(Solid.bActive);
        EXPECT_TRUE(Solid.Shape.IsValid());
    }

    // The rows sample 13 of the 36 solids. These totals cover the rest, so a stray angle, rideable
    // flag or barrier id on an unlisted solid still shows up. Flat boxes must have an angle of
    // exactly 0 to stay out of the ramp count.
    int32 Ramps = 0, Rideable = 0, BarrierBoxes = 0;
    for (const FCastleSolid& Solid : Level->Solids)
    {
        Ramps += Solid.Angle != 0.f ? 1 : 0;
        Rideable += Solid.bRideable ? 1 : 0;
        BarrierBoxes += Solid.BarrierId >= 0 ? 1 : 0;
    }
    EXPECT_EQ(Ramps, 6);
    EXPECT_EQ(Rideable, 2);
    EXPECT_EQ(BarrierBoxes, 3);
    // Two entries for three barriers: the gate, barrier 2, has no plate. The values 1 and 2 add up
    // to the three plates counted in the world.
    EXPECT_EQ(Level->PlatesInBarrier.Num(), 2);
    EXPECT_EQ(Level->PlatesInBarrier.FindRef(0), 1);
    EXPECT_EQ(Level->PlatesInBarrier.FindRef(1), 2);
}

// Holds a function pointer beside the expected number, so a single loop can count unrelated actor
// classes. Kind is there to name the failing row.
struct FActorCount
{
    const char* Kind;
    int32 (*Count)(UWorld*);
    int32 Expected;
};

TEST_F(BuiltCastle, SpawnsEveryPropEnemyDoorAndLightOfTheTables)
{
    // Point lights: 5 moonlights, the launch pad, 5 banners, 6 windows, the altar, 14 torches, the
    // finale lamp and the end room's lamp.
    const FActorCount Counts[] = {
        {"wheel pickups", &CountActors<ACastleWheelPickup>, 2},
        {"dismount zones", &CountActors<ACastleDismountZone>, 2},
        {"plates", &CountActors<ACastlePlate>, 3},
        {"cross pickups", &CountActors<ACastleCrossPickup>, 1},
        {"enemies", &CountActors<ACastleEnemy>, 9},
        {"room doors", &CountActors<ACastleRoomDoor>, 5},
        {"theatres", &CountActors<ACastleWatchers>, 1},
        {"spirals", &CountActors<ACastleSpiral>, 1},
        {"eyes", &CountActors<ANyaculaEyes>, 1},
        {"rain", &CountActors<ACastleRain>, 1},
        {"garden scenery", &CountActors<ACastleGardenScenery>, 1},
        {"point lights", &CountActors<APointLight>, 34},
        {"suns", &CountActors<ADirectionalLight>, 2},
    };
    for (const FActorCount& Count : Counts)
    {
        SCOPED_TRACE(Count.Kind);
        EXPECT_EQ(Count.Count(World()), Count.Expected);
    }
    // Every light but the five moonlights, and both suns.
    EXPECT_EQ(Level->DimmableLights.Num(), 31);
    // Runs parallel to DimmableLights and holds the undimmed intensity at the same index, so the
    // two lengths must agree: 34 - 5 + 2 = 31.
    EXPECT_EQ(Level->DimmableLightBase.Num(), 31);
}

TEST_F(BuiltCastle, PlacesTheEnemiesPlatesZonesAndDoorsWhereTheTablesSay)
{
    int32 Bats = 0, Gargoyles = 0;
    TArray<FVector2D> GargoyleHomes;
    for (TActorIterator<ACastleEnemy> It(World()); It; ++It)
    {
        // Home is a point in the play plane, so its Y is the world's Z, and the actor's own Y is
        // 0.
        EXPECT_EQ(It->GetActorLocation(), FVector(It->Home.X, 0.0, It->Home.Y));
        Bats += It->Type == ECastleEnemyType::Bat ? 1 : 0;
        if (It->Type == ECastleEnemyType::Gargoyle)
        {
            ++Gargoyles;
            GargoyleHomes.Add(It->Home);
        }
    }
    // Seven and two make up the nine enemies of the count test, which leaves no room for another
    // type.
    EXPECT_EQ(Bats, 7);
    EXPECT_EQ(Gargoyles, 2);
    EXPECT_TRUE(GargoyleHomes.Contains(FVector2D(7900.0, 1650.0)));
    EXPECT_TRUE(GargoyleHomes.Contains(FVector2D(13880.0, 2400.0)));
    // The first gargoyle's perch.
    EXPECT_EQ(CountShapesAt(*Level, FVector(7900.0, -40.0, 1500.0), FVector(1.1, 1.1, 2.0)), 1);

    TArray<FVector> PlateSpots;
    for (TActorIterator<ACastlePlate> It(World()); It; ++It)
    {
        // Packs X, barrier id and top height into one vector, so that a plate must match in all
        // three at once. Iteration order doesn't matter.
        PlateSpots.Add(FVector(It->GetActorLocation().X, It->BarrierId, It->TopZ));
    }
    EXPECT_TRUE(PlateSpots.Contains(FVector(1350.0, 0.0, 600.0)));
    EXPECT_TRUE(PlateSpots.Contains(FVector(9350.0, 1.0, 1850.0)));
    EXPECT_TRUE(PlateSpots.Contains(FVector(10050.0, 1.0, 1400.0)));

    for (TActorIterator<ACastleDismountZone> It(World()); It; ++It)
    {
        // Two zones are allowed, and the position decides which set of values applies. The landing
        // hall's zone covers x 22500 to 27400 and asks for a grounded hero; the other covers 7500
        // to 7800 and doesn't. That there are two is held by the count test.
        const bool bLandingHall = It->GetActorLocation() == FVector(24950.0, 0.0, 3330.0);
        EXPECT_TRUE(bLandingHall || It->GetActorLocation() == FVector(7650.0, 0.0, 1720.0));
        EXPECT_EQ(It->HalfX, bLandingHall ? 2450.0 : 150.0);
        EXPECT_EQ(It->HalfZ, bLandingHall ? 340.0 : 320.0);
        EXPECT_EQ(It->bRequireGrounded, bLandingHall);
    }

    TMap<int32, FVector2D> DoorTrips;
    for (TActorIterator<ACastleRoomDoor> It(World()); It; ++It)
    {
        EXPECT_EQ(It->GetActorLocation().Z, 3000.0);
        EXPECT_EQ(It->FloorZ, 3000.f);
        EXPECT_TRUE(It->bHasDestination);
        // Keyed by the door's X, which is a whole number and different for each door, so the
        // lookups below don't depend on spawn order.
        DoorTrips.Add(static_cast<int32>(It->GetActorLocation().X), It->Destination);
    }
    // The first four doors form two pairs that lead to each other. Arrivals land beside the
    // partner door and not on it: 40300 is 400 past the door at 39900, and 23600 is 400 short of
    // the one at 24000. The fifth door leads from the end room back to the landing hall.
    EXPECT_EQ(DoorTrips.FindRef(24000), FVector2D(40300.0, 3060.0));
    EXPECT_EQ(DoorTrips.FindRef(39900), FVector2D(23600.0, 3060.0));
    EXPECT_EQ(DoorTrips.FindRef(44550), FVector2D(48300.0, 3060.0));
    EXPECT_EQ(DoorTrips.FindRef(47900), FVector2D(44350.0, 3060.0));
    EXPECT_EQ(DoorTrips.FindRef(52550), FVector2D(23600.0, 3060.0));
}

TEST_F(BuiltCastle, SetsTheCheckpointsStartAndNarration)
{
    const FVector2D Points[] = {{-3300, 60},   {-1700, 60},   {1700, 60},    {7700, 1460},
                                {10700, 1460}, {12250, 1460}, {14700, 3084}, {16750, 3084},
                                {23400, 3060}, {40300, 3060}, {48300, 3060}};
    ASSERT_EQ(Level->Checkpoints.Num(), 11);
    // Parallel to Checkpoints, index for index, so a checkpoint added to one array needs its entry
    // in the other.
    ASSERT_EQ(Level->CheckpointWheel.Num(), 11);
    for (int32 I = 0; I < 11; ++I)
    {
        SCOPED_TRACE(I);
        EXPECT_EQ(Level->Checkpoints[I], Points[I]);
        // Only the two terrace checkpoints respawn the hero riding.
        EXPECT_EQ(Level->CheckpointWheel[I], I == 6 || I == 7);
    }
    EXPECT_EQ(Level->StartPos, FVector2D(-3300.0, 60.0));

    // Kept in ascending order, since a line that triggers before its predecessor is dropped when
    // added.
    const float Triggers[] = {1100, 2800, 3800, 4900, 7800, 9300, 10850, 11500, 12900, 14800, 16550};
    ASSERT_EQ(Level->Narration.Num(), 11);
    for (int32 I = 0; I < 11; ++I)
    {
        EXPECT_EQ(Level->Narration[I].TriggerX, Triggers[I]);
        EXPECT_EQ(Level->Narration[I].Seconds, I == 10 ? 7.f : 6.f);
    }
    EXPECT_EQ(Level->Narration[0].Text,
              TEXT("Turn, small psychic. The sphere of the fixed stars also believed itself the whole."));
    EXPECT_EQ(Level->Narration[10].Text,
              TEXT("Wind the wheel as the maker wound the spheres. Release it when it hums."));
}

// A point where the hero can appear, with the top of the floor expected beneath it.
struct FPutDownCase
{
    const char* Where;
    FVector2D Point;
    double FloorTop;
};

TEST_F(BuiltCastle, PutsTheHeroDownInTheOpenJustAboveAFloor)
{
    // Every checkpoint and door destination: a circle of radius 40 there touches nothing, and lowered
    // until it sinks 10 into the floor below, it is pushed straight up to rest on the floor's top.
    const FPutDownCase Cases[] = {
        {"garden start", {-3300, 60}, 0},
        {"by the fountain", {-1700, 60}, 0},
        {"past barrier 0", {1700, 60}, 0},
        {"the hall", {7700, 1460}, 1400},
        {"past barrier 1", {10700, 1460}, 1400},
        {"the long hall", {12250, 1460}, 1400},
        {"terrace, riding", {14700, 3084}, 3000},
        {"by the gate", {16750, 3084}, 3000},
        {"landing hall", {23400, 3060}, 3000},
        {"finale", {40300, 3060}, 3000},
        {"end room", {48300, 3060}, 3000},
        {"back in the landing hall", {23600, 3060}, 3000},
        {"back on the finale", {44350, 3060}, 3000},
    };
    constexpr float Radius = 40.f;
    for (const FPutDownCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Where);
        FVector2D Pos = Case.Point;
        TArray<FCastleContact> Contacts;
        // At 60 above the floor, a circle of 40 clears it by 20, and the riding points clear it by
        // 44. A contact here would mean that the hero appears inside a wall or a floor.
        EXPECT_FALSE(Level->CollideCircle(Pos, Radius, Contacts));
        // For a floor at 1400 the centre goes to 1430, so the circle's bottom is at 1390, and the
        // push must bring the centre back to 1440.
        Pos.Y = Case.FloorTop + Radius - 10.0;
        ASSERT_TRUE(Level->CollideCircle(Pos, Radius, Contacts));
        // One contact means that a single floor carries the hero, with no wall or second solid
        // within reach. It also relies on the first call having left the list empty.
        ASSERT_EQ(Contacts.Num(), 1);
        EXPECT_NEAR(Contacts[0].NormalX, 0.0, 1e-6);
        EXPECT_NEAR(Contacts[0].NormalZ, 1.0, 1e-6);
        EXPECT_NEAR(Pos.Y, Case.FloorTop + Radius, Tolerance);
        // Exact, because a push straight up must not shift X at all.
        EXPECT_EQ(Pos.X, Case.Point.X);
    }
}

TEST_F(BuiltCastle, MakesEveryDecorShapeAndLightsTheTorchesAtTheirHeights)
{
    // 36 solids; the garden's 44 tree shapes, 7 hedges, 30 tufts and the 4-piece fountain; 2 pedestals,
    // 2 posts, the 2-piece pad, 5 banners, 2 pillars, the back wall, 24 column pieces, 19 merlons, the
    // 2-piece arch, 6 windows, the altar, 14 torch holders, the gargoyle's perch and the end room's back
    // panel.
    EXPECT_EQ(Shapes(*Level).Num(), 36 + 85 + 81 + 1);
    // Merlons and tufts come in large numbers, so their scales are counted as a group, and a few
    // computed positions below stand for the spacing.
    EXPECT_EQ(CountShapesWithScale(*Level, FVector(1.5, 0.6, 1.6)), 19);
    EXPECT_EQ(CountShapesWithScale(*Level, FVector(0.7, 0.3, 0.5)), 30);
    // The second tree: f = 0.618, x = 55.62 + 330 - 3500, h = 160.68 + 320, two rows back.
    EXPECT_EQ(CountShapesAt(*Level, FVector(-3114.38, -410.0, 240.34), FVector(0.6, 0.6, 4.8068)), 1);
    // The tree's two shapes share x and y. With h = 480.68 the lower one is centred at h / 2 =
    // 240.34 and scaled by h / 100, and the upper one is centred 90 above h, at 570.68.
    EXPECT_EQ(CountShapesAt(*Level, FVector(-3114.38, -410.0, 570.68), FVector(3.6798)), 1);
    // The second column: H = 2600 + 700 * 0.61.
    EXPECT_EQ(CountShapesAt(*Level, FVector(1650.0, -700.0, 2647.0), FVector(4.8, 4.8, 4.4)), 1);
    // The last merlon of each row.
    EXPECT_EQ(CountShapesAt(*Level, FVector(7200.0, -150.0, 1480.0), FVector(1.5, 0.6, 1.6)), 1);
    // A height scale of 1.6 makes a merlon 160 tall, so the centres at 1480 and 3080 stand the
    // rows on the floors at 1400 and 3000.
    EXPECT_EQ(CountShapesAt(*Level, FVector(16100.0, -150.0, 3080.0), FVector(1.5, 0.6, 1.6)), 1);

    // Six of the fourteen torches, two for each floor height. The lights hang 300 above the floors
    // at 0, 1400 and 3000.
    const FVector Torches[] = {{100, 120, 300},    {2500, 120, 300},   {3800, 120, 1700},
                               {13400, 120, 1700}, {15200, 120, 3300}, {16000, 120, 3300}};
    for (const FVector& Torch : Torches)
    {
        SCOPED_TRACE(Torch.X);
        UPointLightComponent* Light = PointLightAt(World(), Torch);
        ASSERT_NE(Light, nullptr);
        EXPECT_EQ(Light->Intensity, 1800.f);
        // The holder is a shape of the level, not part of the light actor, so it is looked up
        // separately: 40 below the light and behind the play plane, while the light is in front of
        // it.
        EXPECT_EQ(CountShapesAt(*Level, FVector(Torch.X, -100.0, Torch.Z - 40.0), FVector(0.24, 0.24, 0.7)),
                  1);
    }
    // The moonlights keep their light when the castle darkens.
    Level->DimLights(1.f);
    // Looked up after the torch loop for a reason: the full dimming just before it would have
    // lowered the 1800 that the loop expects of the torches.
    UPointLightComponent* Moon = PointLightAt(World(), FVector(-1700.0, -650.0, 1300.0));
    ASSERT_NE(Moon, nullptr);
    EXPECT_EQ(Moon->Intensity, 7000.f);
}

// A handful of totals that a second build would change by adding to them. The defaulted comparison
// covers each member, including ones added later.
struct FBuildSnapshot
{
    int32 Actors, Shapes, Solids, Lights, Checkpoints, Narration, Plates;
    bool operator==(const FBuildSnapshot&) const = default;
};

FBuildSnapshot Snapshot(UWorld* World, const ACastleLevel& Level)
{
    // The values must follow the order of the members, as they are all of the same type and a swap
    // would compile. Barrier 1 stands for the plates because it has two.
    return {CountActors<AActor>(World),      Shapes(Level).Num(),     Level.Solids.Num(),
            Level.DimmableLights.Num(),      Level.Checkpoints.Num(), Level.Narration.Num(),
            Level.PlatesInBarrier.FindRef(1)};
}

TEST_F(BuiltCastle, BuildingAgainWithEitherBuilderChangesNothing)
{
    // Taken after the fixture's build, so the two calls below are a repeat of the same builder and
    // an attempt with the other one.
    const FBuildSnapshot Once = Snapshot(World(), *Level);
    Level->BuildLevel();
    Level->BuildCandleHall();
    EXPECT_TRUE(Snapshot(World(), *Level) == Once);
    // Compared on its own because the snapshot holds just counts, and the candle hall would move
    // the start to (-1200, 40).
    EXPECT_EQ(Level->StartPos, FVector2D(-3300.0, 60.0));
}

TEST_F(CastleLayout, TheCandleHallIsThreeHiddenBoxesAndAStart)
{
    // Counted before building, so the actors that the world and the fixture bring along cancel
    // out.
    const int32 ActorsBefore = CountActors<AActor>(World());
    Level->BuildCandleHall();
    ASSERT_EQ(Level->Solids.Num(), 3);
    // The floor's top is at -250 + 250 = 0, and the walls' inner faces are at -1500 and 1500,
    // flush with the floor's ends. The walls reach from -500 up to 1500.
    const FSolidCase Cases[] = {
        {0, 0, -250, 1500, 250, 0.f, false, -1},
        {1, -1530, 500, 30, 1000, 0.f, false, -1},
        {2, 1530, 500, 30, 1000, 0.f, false, -1},
    };
    for (const FSolidCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Index);
        const FCastleSolid& Solid = Level->Solids[Case.Index];
        EXPECT_NEAR(Solid.CenterX, Case.CenterX, Tolerance);
        EXPECT_NEAR(Solid.CenterZ, Case.CenterZ, Tolerance);
        EXPECT_NEAR(Solid.HalfX, Case.HalfX, Tolerance);
        EXPECT_NEAR(Solid.HalfZ, Case.HalfZ, Tolerance);
        EXPECT_EQ(Solid.BarrierId, -1);
        ASSERT_TRUE(Solid.Shape.IsValid());
        // The boxes keep their shape components but don't draw them; the hall uses them for
        // collision alone.
        EXPECT_FALSE(Solid.Shape->IsVisible());
    }
    EXPECT_EQ(Level->StartPos, FVector2D(-1200.0, 40.0));
    ASSERT_EQ(Level->Checkpoints.Num(), 1);
    EXPECT_EQ(Level->Checkpoints[0], FVector2D(-1200.0, 40.0));
    EXPECT_FALSE(Level->CheckpointWheel[0]);
    // 200 below the underside of the floor, which is at -500.
    EXPECT_EQ(Level->FallDeathZ, -700.f);
    // No lights, props, enemies or narration; and the castle is not built over it afterwards.
    Level->BuildLevel();
    // Measured after both builders were called, so it covers the hall's own build and the refusal
    // to build the castle on top of it.
    EXPECT_EQ(CountActors<AActor>(World()), ActorsBefore);
    EXPECT_EQ(Shapes(*Level).Num(), 3);
    EXPECT_EQ(Level->Solids.Num(), 3);
    EXPECT_TRUE(Level->Narration.IsEmpty());
    EXPECT_TRUE(Level->DimmableLights.IsEmpty());
}

TEST_F(CastleLayout, BuildsTheCastleWithoutLeavingAnythingOut)
{
    // Must exist before the build, as it records messages from its construction on. A piece that
    // is left out leaves a warning, so zero warnings means that the tables are consistent.
    const FLogCapture Log;
    Level->BuildLevel();
    EXPECT_EQ(Log.CountAtVerbosity(ELogVerbosity::Warning), 0);
}

TEST_F(CastleLayout, LeavesOutAPlateOfABarrierWithNoBox)
{
    const FLogCapture Log;
    // These tests call the Add methods directly, without a builder, so they load the shape assets
    // themselves before adding anything that has a shape.
    Level->LoadShapeAssets();
    // The last argument makes this box part of barrier 4, the one barrier that exists when the
    // plates are added.
    Level->AddFloor(0, 100, 0, 500, FLinearColor::White, false, 4);
    Level->AddPlate(300, 0, 7);
    EXPECT_EQ(CountActors<ACastlePlate>(World()), 0);
    // Contains and not FindRef, which returns 0 for a missing key and couldn't tell it from an
    // entry of 0.
    EXPECT_FALSE(Level->PlatesInBarrier.Contains(7));
    EXPECT_EQ(Log.CountContaining(TEXT("barrier 7")), 1);
    // The same spot with the id of an existing barrier is accepted, so the id alone made the
    // difference. The plate is judged when it is added, so a barrier's box has to come before its
    // plates.
    Level->AddPlate(300, 0, 4);
    EXPECT_EQ(CountActors<ACastlePlate>(World()), 1);
    EXPECT_EQ(Level->PlatesInBarrier.FindRef(4), 1);
}

TEST_F(CastleLayout, LeavesOutADoorLeadingWhereThereIsNoFloor)
{
    Level->LoadShapeAssets();
    const FLogCapture Log;
    Level->AddFloor(0, 1000, -100, 0, FLinearColor::White);
    // Past either end of the floor.
    Level->AddRoomDoor(200, 0, FVector2D(1500.0, 60.0), FLinearColor::White);
    // The floor starts at x 0, so even half a unit outside it is refused; the hero's width earns
    // no allowance.
    Level->AddRoomDoor(200, 0, FVector2D(-0.5, 60.0), FLinearColor::White);
    EXPECT_EQ(CountActors<ACastleRoomDoor>(World()), 0);
    EXPECT_EQ(Log.CountContaining(TEXT("no floor")), 2);
    Level->AddRoomDoor(200, 0, FVector2D(500.0, 60.0), FLinearColor::White);
    // Fatal because the next line dereferences the iterator without testing whether it found a
    // door.
    ASSERT_EQ(CountActors<ACastleRoomDoor>(World()), 1);
    EXPECT_EQ(TActorIterator<ACastleRoomDoor>(World())->Destination, FVector2D(500.0, 60.0));
}

TEST_F(CastleLayout, LeavesOutANarrationLineDueBeforeTheOneBeforeIt)
{
    const FLogCapture Log;
    // Triggers may repeat but not go back: 400 after 500 is dropped, while the second 500 stays.
    // That gives one warning and three lines kept in the order they were added.
    Level->AddNarration(500, TEXT("first"), 6);
    Level->AddNarration(400, TEXT("too early"), 6);
    Level->AddNarration(500, TEXT("same place"), 6);
    Level->AddNarration(900, TEXT("later"), 7);
    EXPECT_EQ(Log.CountAtVerbosity(ELogVerbosity::Warning), 1);
    ASSERT_EQ(Level->Narration.Num(), 3);
    EXPECT_EQ(Level->Narration[0].Text, TEXT("first"));
    EXPECT_EQ(Level->Narration[1].Text, TEXT("same place"));
    EXPECT_EQ(Level->Narration[2].Text, TEXT("later"));
    EXPECT_EQ(Level->Narration[2].Seconds, 7.f);
}
} // namespace

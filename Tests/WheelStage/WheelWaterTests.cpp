// The rising water of a wheel: its level against the spin, its clamps and its pool of slabs.
#include "CaseNames.h"
#include "Kismet/KismetSystemLibrary.h"
#include "WheelTestSupport.h"

namespace
{
// Ticks that the timed tests count as one second; the expected levels below hold for a step of a
// sixtieth of a second.
constexpr int32 FramesPerSecond = 60;

class WheelWater : public ::testing::Test
{
protected:
    // Declared before Wheel because members are initialised in order and Wheel's initialiser calls
    // Game.World().
    FGameTestWorld Game;
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre, [](AWheelArena& W) { W.bHasWater = true; });

    // A grab holds the spin exactly at Spin, frame after frame.
    void HoldSpin(float Spin)
    {
        // Current and target speed get the same value, so the drain is at its full rate from the
        // first tick instead of following a ramp.
        Wheel->AngularVelocity = Spin;
        Wheel->bDriven = true;
        Wheel->DrivenTargetSpeed = Spin;
    }

    // Counts the surface strip and the slabs together, so a full pool of 14 slabs plus the strip
    // gives 15.
    int32 VisibleWaterShapes() const
    {
        int32 Count = WaterSurfaceOf(Wheel)->IsVisible() ? 1 : 0;
        for (UStaticMeshComponent* Slice : WaterSlicesOf(Wheel))
        {
            Count += Slice->IsVisible() ? 1 : 0;
        }
        return Count;
    }
};

struct FSpinCase
{
    const char* Name;
    float Spin;
    float LevelAfterOneSecond;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in a failure
// instead of its raw bytes.
void PrintTo(const FSpinCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class WheelWaterAgainstSpin : public WheelWater, public ::testing::WithParamInterface<FSpinCase>
{
};

// Net rise = 20 - |spin| x 50 units per second: 0.4 rad/s holds the level.
TEST_P(WheelWaterAgainstSpin, RisesByTheRateLessTheSpinsDrain)
{
    Wheel->WaterLevel = 200.f;
    Wheel->bWaterRising = true;
    HoldSpin(GetParam().Spin);
    // A full second lets the rates be read straight off the level: at 1 rad/s, 200 + 20 - 50 =
    // 170. The small tolerance absorbs float error summed over 60 steps.
    Game.Tick(FramesPerSecond);
    EXPECT_NEAR(Wheel->WaterLevel, GetParam().LevelAfterOneSecond, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WheelWaterAgainstSpin,
                         ::testing::Values(FSpinCase{"point four holds the level", 0.4f, 200.f},
                                           FSpinCase{"point four backwards holds it too", -0.4f, 200.f},
                                           FSpinCase{"one radian a second drains", 1.f, 170.f},
                                           FSpinCase{"a still wheel fills", 0.f, 220.f}),
                         FCaseName());

TEST_F(WheelWater, HoldsExactlyAtPointFourRadiansPerSecond)
{
    Wheel->WaterLevel = 200.f;
    Wheel->bWaterRising = true;
    HoldSpin(0.4f);
    // Exact equality after 600 ticks needs rise and drain to cancel completely in each step; even
    // a tiny remainder per frame could add up here.
    Game.Tick(10 * FramesPerSecond);
    EXPECT_EQ(Wheel->WaterLevel, 200.f);
}

TEST_F(WheelWater, RisingStopsAtTheMaximumAndDrainingEmptiesInAboutTwoPointNineSeconds)
{
    // Ten units below the maximum, which a rise of 20 a second covers in half a second; the rest
    // of the second proves the clamp.
    Wheel->WaterLevel = 430.f;
    Wheel->bWaterRising = true;
    Game.Tick(FramesPerSecond);
    EXPECT_EQ(Wheel->WaterLevel, 440.f);

    // Victory: draining wins over rising only once rising is cleared.
    Wheel->bWaterDraining = true;
    // With both flags set the level stays at the maximum, so draining has not taken over yet.
    Game.Tick();
    EXPECT_EQ(Wheel->WaterLevel, 440.f);
    Wheel->bWaterRising = false;
    // The two bounds bracket the drain rate: 440 units last more than 175 ticks but no more than
    // 177, which fits about 150 units per second (440 / 150 = 2.93 s, or 176 ticks).
    Game.Tick(175);
    EXPECT_GT(Wheel->WaterLevel, 0.f);
    Game.Tick(2);
    EXPECT_EQ(Wheel->WaterLevel, 0.f);
    // Another second with draining still set checks that the level stops at zero and does not go
    // negative.
    Game.Tick(60);
    EXPECT_EQ(Wheel->WaterLevel, 0.f);
}

TEST_F(WheelWater, ShowsOnlyAboveOneUnit)
{
    // The threshold is strict: exactly 1 still shows nothing, while 1.01 shows all 14 slabs and
    // the surface at once.
    for (const auto& [Level, Shown] : {std::pair{1.f, 0}, std::pair{1.01f, 15}, std::pair{0.f, 0}})
    {
        Wheel->WaterLevel = Level;
        Game.Tick();
        EXPECT_EQ(VisibleWaterShapes(), Shown) << "level " << Level;
    }
}

// Each slab spans the chord of the inner circle at its height; the surface strip bobs 3 units about the
// level, in front of the play plane.
TEST_F(WheelWater, SlabsFillTheCircleUpToTheLevel)
{
    Wheel->WaterLevel = 440.f;
    Game.Tick();
    const float Radius = Wheel->Radius;
    // The slabs share the water's height equally rather than having a fixed thickness, so each is
    // about 31.4 units high here.
    const float SliceHeight = 440.f / 14.f;
    const TArray<TObjectPtr<UStaticMeshComponent>>& Slices = WaterSlicesOf(Wheel);
    ASSERT_EQ(Slices.Num(), 14);
    for (int32 Index = 0; Index < Slices.Num(); ++Index)
    {
        SCOPED_TRACE(::testing::Message() << "slab " << Index);
        const FVector Location = Slices[Index]->GetRelativeLocation();
        const FVector Scale = Slices[Index]->GetRelativeScale3D();
        // Heights are relative to the wheel's centre, hence the subtraction of Radius; the half
        // puts the location at the middle of the slab.
        EXPECT_NEAR(Location.Z, (Index + 0.5) * SliceHeight - Radius, 1e-3);
        EXPECT_EQ(Location.Y, -75.0);
        // A scale of 1 stands for 100 units across, so half the width is the scale times 50.
        const double HalfChord = Scale.X * 50.0;
        // The ends of the slab's centre line must lie on the circle: half chord squared plus
        // height squared equals radius squared. The tolerance is in squared units.
        EXPECT_NEAR(HalfChord * HalfChord + Location.Z * Location.Z, double(Radius) * Radius, 1.0);
        // Each slab is 5% taller than its share, so neighbours overlap instead of leaving seams.
        EXPECT_NEAR(Scale.Z * 100.0, SliceHeight * 1.05, 1e-3);
    }
    const FVector Surface = WaterSurfaceOf(Wheel)->GetRelativeLocation();
    // Read after the tick, so that the expected bob uses the same clock value as the surface's
    // last update.
    const double Time = UKismetSystemLibrary::GetGameTimeInSeconds(Game.World());
    EXPECT_NEAR(Surface.Z, 3.0 * std::sin(3.0 * Time) + (440.0 - Radius), 1e-2);
    EXPECT_EQ(Surface.Y, 70.0);
}

TEST(WheelWaterShapes, SlabsAboveTheCircleGetNoWidth)
{
    FGameTestWorld Game;
    AWheelArena* Wheel = SpawnWheel(Game.World(), WheelCentre,
                                    [](AWheelArena& W)
                                    {
                                        W.bHasWater = true;
                                        // The small radius is set in the spawn callback along with
                                        // the water flag, which is why this test spawns its own
                                        // wheel instead of using the fixture's.
                                        W.Radius = 100.f;
                                    });
    Wheel->WaterLevel = 300.f;
    Game.Tick();
    const TArray<TObjectPtr<UStaticMeshComponent>>& Slices = WaterSlicesOf(Wheel);
    ASSERT_EQ(Slices.Num(), 14);
    // Slab 9 sits at (9.5 x 300 / 14) - 100 = 103.6 above the centre, outside the circle; slab 8 at 82.1.
    EXPECT_GT(Slices[8]->GetRelativeScale3D().X, 0.0);
    for (int32 Index = 9; Index < 14; ++Index)
    {
        EXPECT_EQ(Slices[Index]->GetRelativeScale3D().X, 0.0) << "slab " << Index;
        // These slabs disappear through zero width, not through visibility, which still follows
        // the level alone.
        EXPECT_TRUE(Slices[Index]->IsVisible());
    }
}

TEST(WheelWaterShapes, AWheelWithoutWaterHasNoneWhateverItsFlags)
{
    FGameTestWorld Game;
    AWheelArena* Wheel = Game.Spawn<AWheelArena>(WheelCentre);
    EXPECT_EQ(WaterSlicesOf(Wheel).Num(), 0);
    EXPECT_EQ(WaterSurfaceOf(Wheel), nullptr);
    // Over one second this flag would raise a still wheel with water by 20 units; here the level
    // must stay at zero.
    Wheel->bWaterRising = true;
    Game.Tick(FramesPerSecond);
    EXPECT_EQ(Wheel->WaterLevel, 0.f);
}
} // namespace

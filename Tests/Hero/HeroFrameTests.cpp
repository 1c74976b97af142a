// The hero's frame: the clamped frame time and its substeps, the keys, restarts, god mode and the start
// point.
#include "CaseNames.h"
#include "GameFramework/PlayerController.h"
#include "HeroTestStage.h"
#include "InputCoreTypes.h"

#include <cmath>

namespace
{
// Each row pairs the frame time handed to the game with the time the hero should use of it and the
// number of equal pieces it should cut that into. Frames above 0.05 s count as 0.05 s, and in
// these rows a piece is at most 1/120 s long, so 1/30 s needs 4.
struct FSubstepCase
{
    const char* Name;
    float FrameTime;
    float ClampedTime;
    int32 Substeps;
};

// GoogleTest finds this overload through the type's namespace and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const FSubstepCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroSubsteps : public ::testing::TestWithParam<FSubstepCase>
{
};

// A body falling freely from rest for one frame shows how the frame was cut: the speed only depends on the
// clamped time, the distance also on the number of equal substeps.
TEST_P(HeroSubsteps, AFreeFallIsIntegratedInEqualSubstepsOfTheClampedFrame)
{
    const FSubstepCase Case = GetParam();
    FHeroStage Stage;
    Stage.Start();
    Stage.Float();
    Stage.Tick(1, Case.FrameTime);

    const float Substep = Case.ClampedTime / static_cast<float>(Case.Substeps);
    // Speed gained in one substep. Each substep adds it before moving the body, so substep k moves
    // at k kicks and the drop is Kick x Substep x (1 + 2 + ... + n), which is the n(n + 1) / 2
    // below. Six substeps give a factor of 21. A single step over the same 0.05 s would reach the
    // same speed but fall further: 1 x 0.05² against 21 x (0.05 / 6)², about 0.58 x 0.05², both
    // times gravity.
    const float Kick = Stage.Hero->Gravity * Substep;
    const double ExpectedSpeed = -static_cast<double>(Kick) * Case.Substeps;
    const double ExpectedDrop =
        -static_cast<double>(Kick) * Substep * Case.Substeps * (Case.Substeps + 1) / 2.0;
    EXPECT_NEAR(Stage.Hero->Velocity.Y, ExpectedSpeed, 1e-3);
    // The fall is measured from -100, the height at which Float() without arguments leaves the
    // hero.
    EXPECT_NEAR(Stage.Hero->Position.Y - (-100.0), ExpectedDrop, 1e-4);
    // Guards the frame of no time, where a division by the elapsed time would leave a NaN or an
    // infinity in the position.
    EXPECT_TRUE(std::isfinite(Stage.Hero->Position.X));
}

INSTANTIATE_TEST_SUITE_P(FrameTimes, HeroSubsteps,
                         ::testing::Values(FSubstepCase{"a fifth of a second clamped, in six", 0.2f, 0.05f,
                                                        6},
                                           FSubstepCase{"the longest frame, in six", 0.05f, 0.05f, 6},
                                           FSubstepCase{"no time, in one", 0.f, 0.f, 1},
                                           FSubstepCase{"a sixtieth, in two", 1.f / 60.f, 1.f / 60.f, 2},
                                           FSubstepCase{"a thirtieth, in four", 1.f / 30.f, 1.f / 30.f, 4}),
                         FCaseName());

// Keys are all held in the same frame as the stick value, and Expected is the single axis that
// comes out, between -1 and 1.
struct FMoveCase
{
    const char* Name;
    float Stick;
    TArray<FKey> Keys;
    float Expected;
};

void PrintTo(const FMoveCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroMoveAxis : public ::testing::TestWithParam<FMoveCase>
{
};

TEST_P(HeroMoveAxis, StickAndKeysCombineIntoOneClampedAxisWithADeadZone)
{
    const FMoveCase& Case = GetParam();
    FHeroStage Stage;
    Stage.Start();
    Stage.Game.SetAxis(EKeys::Gamepad_LeftX, Case.Stick);
    for (const FKey& Key : Case.Keys)
    {
        Stage.Game.Press(Key);
    }
    Stage.Tick();
    EXPECT_FLOAT_EQ(Stage.Hero->MoveAxis, Case.Expected) << Case.Name;
}

// A stick value below 0.2 in size counts as 0, while 0.2 itself passes unscaled. Held keys add 1
// for the right and -1 for the left, however many keys share a side. So 0.5 with a left key gives
// 0.5 - 1 = -0.5, and -0.7 with one gives -1.7, clamped to -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroMoveAxis,
    ::testing::Values(
        FMoveCase{"stick inside the dead zone", 0.15f, {}, 0.f},
        FMoveCase{"stick at the dead zone's edge", 0.2f, {}, 0.2f},
        FMoveCase{"stick just inside the dead zone to the left", -0.19f, {}, 0.f},
        FMoveCase{"small stick plus D clamps", 0.15f, {EKeys::D}, 1.f},
        FMoveCase{"D and A cancel", 0.f, {EKeys::D, EKeys::A}, 0.f},
        FMoveCase{"several right keys count once", 0.f, {EKeys::Right, EKeys::Gamepad_DPad_Right}, 1.f},
        FMoveCase{"stick against a left key", 0.5f, {EKeys::Left}, -0.5f},
        FMoveCase{"stick and left key clamp", -0.7f, {EKeys::Gamepad_DPad_Left}, -1.f}),
    FCaseName());

// ExpectedOption is the end of the travel URL, and ExpectedRestartCheckpoint is what the game mode
// holds after that travel.
struct FRestartCase
{
    const char* Name;
    TArray<FKey> Keys;
    const char* ExpectedOption;
    int32 ExpectedRestartCheckpoint;
};

void PrintTo(const FRestartCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroRestart : public ::testing::TestWithParam<FRestartCase>
{
};

TEST_P(HeroRestart, RetryKeepsTheCheckpointAndStartOverResetsIt)
{
    const FRestartCase& Case = GetParam();
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.Start();
    AHamsterGameMode* Mode = Stage.Mode();
    ASSERT_NE(Mode, nullptr);
    // Differs from the 1 that starting over asks for, so the two kinds of restart cannot be
    // mistaken for each other.
    Mode->RestartCheckpoint = 2;
    for (const FKey& Key : Case.Keys)
    {
        Stage.Game.Press(Key);
    }
    Stage.Tick();

    const TArray<FString>& Travel = Stage.Game.Engine()->GetTravelLog();
    // Exactly one travel, also when both restart keys are down in the same frame.
    ASSERT_EQ(Travel.Num(), 1) << Case.Name;
    EXPECT_TRUE(Travel.Last().EndsWith(FString(Case.ExpectedOption))) << Case.Name << ": " << *Travel.Last();
    // The new play reads the option back.
    AHamsterGameMode* Restarted = Stage.Mode();
    ASSERT_NE(Restarted, nullptr);
    EXPECT_EQ(Restarted->StartCheckpoint, Case.ExpectedRestartCheckpoint) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(
    Keys, HeroRestart,
    ::testing::Values(
        FRestartCase{"R retries", {EKeys::R}, "?Checkpoint=2", 2},
        FRestartCase{"the gamepad's start retries", {EKeys::Gamepad_Special_Right}, "?Checkpoint=2", 2},
        FRestartCase{"BackSpace starts over", {EKeys::BackSpace}, "?Checkpoint=1", 1},
        FRestartCase{"R wins over BackSpace", {EKeys::R, EKeys::BackSpace}, "?Checkpoint=2", 2}),
    FCaseName());
} // namespace

TEST(HeroRestart, WithoutTheWheelStageRulesRetryRestartsTheLevelAndStartOverDoesNothing)
{
    {
        // The inner scope ends this stage before the next one is built, so the retry below is
        // checked in a game of its own.
        FHeroStage Stage;
        Stage.Start();
        Stage.Game.Press(EKeys::BackSpace);
        Stage.Tick();
        EXPECT_EQ(Stage.Game.Engine()->GetTravelLog().Num(), 0);
    }
    FHeroStage Stage;
    Stage.Start();
    Stage.Game.Press(EKeys::R);
    Stage.Tick();
    const TArray<FString>& Travel = Stage.Game.Engine()->GetTravelLog();
    ASSERT_EQ(Travel.Num(), 1);
    EXPECT_TRUE(Travel.Last().Contains(TEXT("TestMap")));
    EXPECT_FALSE(Travel.Last().Contains(TEXT("Checkpoint")));
}

TEST(HeroGodMode, TogglesWhileDeadWithoutReviving)
{
    FHeroStage Stage;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    // With one heart left the next hit is fatal, though ReceiveAttack still answers Hurt rather
    // than a result of its own for death.
    Hero->Hearts = 1;
    ASSERT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(-100.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Hurt);
    ASSERT_TRUE(Hero->bDead);

    // D stays held while G is tapped. A living hero would have a MoveAxis of 1 here, so the 0
    // checked below comes from being dead.
    Stage.Game.Press(EKeys::D);
    Stage.Tap(EKeys::G);
    EXPECT_TRUE(Hero->bGodMode);
    EXPECT_EQ(Hero->Message, TEXT("GOD MODE ON"));
    EXPECT_TRUE(Hero->bDead);
    EXPECT_EQ(Hero->Hearts, 0);
    // A dead hero takes no movement input.
    EXPECT_EQ(Hero->MoveAxis, 0.f);

    Stage.Tap(EKeys::G);
    EXPECT_FALSE(Hero->bGodMode);
    EXPECT_EQ(Hero->Message, TEXT("GOD MODE OFF"));
    // Shown for 1 s, counted down from the frame it was set in.
    EXPECT_FLOAT_EQ(Hero->MessageTimer, 1.f - FHeroStage::Frame);
}

TEST(HeroGodMode, TurningItOnRefillsTheBreathAndOffLeavesIt)
{
    FHeroStage Stage;
    // The wheel and its water must be there before Start(), because the hero is expected to be
    // under water right after it.
    AWheelArena* Wheel = Stage.AddWheel();
    Wheel->bHasWater = true;
    Wheel->WaterLevel = 400.f;
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_TRUE(Hero->bInWater);
    // Below the maximum, so that a refill can be told from a breath that was merely left alone.
    Hero->Breath = 1.f;

    Stage.Tap(EKeys::G);
    // Refilled, and no loss under water in god mode.
    EXPECT_FLOAT_EQ(Hero->Breath, Hero->MaxBreath);
    Stage.Tick(10);
    EXPECT_FLOAT_EQ(Hero->Breath, Hero->MaxBreath);

    Stage.Tap(EKeys::G);
    // The key takes effect before the breath is updated in the same frame, so that frame already
    // costs its own length in breath. Switching off neither refills nor empties it.
    EXPECT_FLOAT_EQ(Hero->Breath, Hero->MaxBreath - FHeroStage::Frame);
}

namespace
{
// bArena1 and bArena2 only say whether the game mode knows the wheels; both wheels stand in the
// world in every case. BridgeMinX is the bridge's left end and is used only with bBridge. Expected
// holds the world X and Z.
struct FStartCase
{
    const char* Name;
    bool bWithMode;
    int32 StartCheckpoint;
    bool bArena1;
    bool bArena2;
    bool bBridge;
    double BridgeMinX;
    FVector2D Expected;
};

void PrintTo(const FStartCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroStartPoint : public ::testing::TestWithParam<FStartCase>
{
};

constexpr double BridgeTop = -797.0;

// Two wheels at x = 0 and x = 3800 with the bridge between their doors.
TEST_P(HeroStartPoint, IsChosenOnceFromTheCheckpointTheWheelsAndTheBridge)
{
    const FStartCase& Case = GetParam();
    FHeroStage Stage(Case.bWithMode ? FHeroStage::BareWheelStageRules : FHeroStage::PlainRules);
    AWheelArena* First = Stage.AddWheel(FVector(0.0, 0.0, 0.0));
    AWheelArena* Second = Stage.AddWheel(FVector(3800.0, 0.0, 0.0));
    // Without the wheel stage rules there is no such mode and the block is skipped, so the hero
    // has to find a wheel by itself.
    if (AHamsterGameMode* Mode = Stage.Mode())
    {
        Mode->StartCheckpoint = Case.StartCheckpoint;
        Mode->Arena1 = Case.bArena1 ? First : nullptr;
        Mode->Arena2 = Case.bArena2 ? Second : nullptr;
        // Far from both wheels, so a hero that ends up here can only have taken this fallback.
        Mode->WheelLocation = FVector(-2000.0, 0.0, 1500.0);
        if (Case.bBridge)
        {
            // Left, bottom, right and top: a slab 80 thick, from -877 up to -797.
            Mode->Bridges.Add(FArenaBridge{Case.BridgeMinX, BridgeTop - 80.0, 3740.3, BridgeTop});
        }
    }
    // The hero comes last because its start point is settled by the end of its first frame, when
    // the mode's checkpoint, wheels and bridges must already be set.
    Stage.AddHero();
    Stage.Tick();

    // Nothing moves the hero sideways in its first frame; it only starts to fall.
    EXPECT_DOUBLE_EQ(Stage.Hero->Position.X, Case.Expected.X) << Case.Name;
    EXPECT_NEAR(Stage.Hero->Position.Y, Case.Expected.Y, 1.0) << Case.Name;
    EXPECT_TRUE(Stage.Hero->bInitialized);
}

// At checkpoint 2 the hero starts 46 above the bridge top, at the larger of two X values: 300
// before the rim at 3000, or 45 inside the bridge's left end. With the end at 59.7 that is 2700
// against 104.7, so 2700; with it at 2900.3 it is 2945.3. That value is cast to float because the
// hero's X carries float rounding, which the near-exact comparison would otherwise reject.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeroStartPoint,
    ::testing::Values(FStartCase{"checkpoint 2: 300 before the second rim", true, 2, true, true, true, 59.7,
                                 FVector2D(2700.0, BridgeTop + 46.0)},
                      FStartCase{"checkpoint 2: the bridge starts closer to the rim", true, 2, true, true,
                                 true, 2900.3,
                                 FVector2D(static_cast<float>(2900.3 + 45.0), BridgeTop + 46.0)},
                      FStartCase{"checkpoint 2 without a bridge: bottom of the first wheel", true, 2, true,
                                 true, false, 0.0, FVector2D(0.0, FHeroStage::FloorZ)},
                      FStartCase{"checkpoint 1: bottom of the first wheel", true, 1, true, true, true, 59.7,
                                 FVector2D(0.0, FHeroStage::FloorZ)},
                      FStartCase{"rules without wheels: the wheel location", true, 1, false, false, false,
                                 0.0, FVector2D(-2000.0, 1500.0)},
                      FStartCase{"no rules: bottom of the first wheel found", false, 1, false, false, false,
                                 0.0, FVector2D(0.0, FHeroStage::FloorZ)}),
    FCaseName());
} // namespace

TEST(HeroStartPoint, WithoutAWheelTheHeroIsNeverMoved)
{
    FHeroStage Stage;
    Stage.AddHero();
    // Away from the origin, so a reset to zero would show as well as a fall. Until a wheel is
    // found the hero stays uninitialized, and not even gravity moves it.
    Stage.Hero->SetActorLocation(FVector(120.0, 0.0, 300.0));
    Stage.Tick(5);
    EXPECT_FALSE(Stage.Hero->bInitialized);
    EXPECT_EQ(Stage.Hero->GetActorLocation(), FVector(120.0, 0.0, 300.0));
}

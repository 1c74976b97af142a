// The hero's movement: landings, the wheel under its feet, floors, the jump windows, the jump cut and the
// dash.
#include "CaseNames.h"
#include "HeroTestStage.h"
#include "InputCoreTypes.h"

#include <cmath>

namespace
{
constexpr float HalfFrame = 1.f / 120.f;

struct FLandingCase
{
    const char* Name;
    float Speed;
    bool bInWater;
    bool bBounces;
};

void PrintTo(const FLandingCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroLanding : public ::testing::TestWithParam<FLandingCase>
{
};

// One substep of 1/120 s from just above the floor: the impact speed is the given speed plus one kick of
// gravity, and the landing happens within the substep.
TEST_P(HeroLanding, BouncesOnlyOnHardImpactsOutOfWater)
{
    const FLandingCase& Case = GetParam();
    FHeroStage Stage;
    AWheelArena* Wheel = Stage.AddWheel();
    if (Case.bInWater)
    {
        Wheel->bHasWater = true;
        Wheel->WaterLevel = 400.f;
    }
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_EQ(Hero->bInWater, Case.bInWater);
    Hero->Position = FVector2D(0.0, FHeroStage::FloorZ + 1.0);
    Hero->Velocity = FVector2D(0.0, -Case.Speed);
    Hero->bGrounded = false;
    Hero->Squash = 0.f;
    Wheel->Shake = 0.f;
    Stage.Tick(1, HalfFrame);

    const double Impact = Case.Speed + static_cast<double>(Hero->Gravity * HalfFrame);
    if (Case.bBounces)
    {
        EXPECT_NEAR(Hero->Velocity.Y, Hero->Restitution * Impact, 1e-3) << Case.Name;
        const float Squash = FMath::Clamp(0.0004f * static_cast<float>(Impact), 0.15f, 0.5f);
        // The body relaxes by 2.5 per second in the same frame.
        EXPECT_NEAR(Hero->Squash, Squash - 2.5f * HalfFrame, 1e-4) << Case.Name;
    }
    else
    {
        // Stopped along the normal, nothing more.
        EXPECT_NEAR(Hero->Velocity.Y, 0.0, 1e-3) << Case.Name;
        EXPECT_EQ(Hero->Squash, 0.f) << Case.Name;
    }
    const float Shake = Case.bBounces && Impact > 1300.0 ? static_cast<float>(Impact) / 150.f : 0.f;
    EXPECT_NEAR(Wheel->Shake, Shake, 1e-3) << Case.Name;
    EXPECT_NEAR(Hero->Position.Y, FHeroStage::FloorZ, 1e-3) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroLanding,
                         ::testing::Values(FLandingCase{"700 bounces", 700.f, false, true},
                                           FLandingCase{"600 stops", 600.f, false, false},
                                           FLandingCase{"700 in water stops", 700.f, true, false},
                                           FLandingCase{"1400 bounces and shakes", 1400.f, false, true}),
                         FCaseName());
} // namespace

TEST(HeroOnTheWheel, RunningTurnsTheWheelAgainstTheRunningDirection)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    AWheelArena* Wheel = Stage.Wheel;
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_TRUE(Hero->bGrounded);
    Wheel->AngularVelocity = 0.f;
    Hero->Velocity = FVector2D(0.0, 0.0);
    Stage.Game.Press(EKeys::D);
    Stage.Tick();

    // Two substeps each speed the hero up by 5000/120 along the floor, and each pushes the foot point
    // 800 below the centre back by as much: dw = -800 dv / (3 x 800^2).
    const double Change = 5000.0 / 120.0;
    EXPECT_NEAR(Wheel->AngularVelocity, -2.0 * 800.0 * Change / (3.0 * 800.0 * 800.0), 2e-4);
    EXPECT_NEAR(Hero->Velocity.X, 2.0 * Change, 0.5);

    Stage.Tick(30);
    // The floor slides under the hero: its speed over the ground exceeds its speed in the world.
    EXPECT_LT(Wheel->AngularVelocity, -0.1f);
    EXPECT_GT(Hero->Position.X, 0.0);
    EXPECT_TRUE(Hero->bGrounded);
}

TEST(HeroOnTheWheel, StandingStillIsCarriedByATurningWheelThatItSlowsDown)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    AWheelArena* Wheel = Stage.Wheel;
    AHamsterPawn* Hero = Stage.Hero;
    Wheel->AngularVelocity = 1.f;
    const int32 Frames = 30;
    Stage.Tick(Frames);

    ASSERT_TRUE(Hero->bGrounded);
    // Friction has matched the hero's speed to the floor under its feet.
    const FVector2D Normal = Hero->GroundNormal;
    const FVector2D Tangent(Normal.Y, -Normal.X);
    const FVector2D Foot = Hero->Position - Normal * Hero->BodyRadius;
    const FVector2D Surface = FVector2D(-Foot.Y, Foot.X) * static_cast<double>(Wheel->AngularVelocity);
    EXPECT_NEAR((Hero->Velocity - Surface) | Tangent, 0.0, 5.0);
    EXPECT_GT(Hero->Position.X, 50.0);
    // Every correction pushed back on the spin, beyond the wheel's own damping.
    EXPECT_LT(Wheel->AngularVelocity, std::exp(-0.6 * Frames / 60.0) - 0.01);
}

TEST(HeroFloors, ACentreInsideABridgeBoxIsPutOnItsTop)
{
    FHeroStage Stage(FHeroStage::BareWheelStageRules);
    Stage.AddWheel(FVector(0.0, 0.0, 0.0));
    Stage.Mode()->Bridges.Add(FArenaBridge{1000.0, -900.0, 2000.0, -820.0});
    Stage.Start();
    AHamsterPawn* Hero = Stage.Hero;
    ASSERT_EQ(Hero->Floors.Num(), 1);
    Hero->Position = FVector2D(1500.0, -860.0);
    Hero->Velocity = FVector2D(0.0, 0.0);
    Stage.Tick();

    EXPECT_DOUBLE_EQ(Hero->Position.X, 1500.0);
    EXPECT_NEAR(Hero->Position.Y, -820.0 + Hero->BodyRadius, 1e-5);
    EXPECT_TRUE(Hero->bGrounded);
    EXPECT_NEAR(Hero->GroundNormal.X, 0.0, 1e-9);
    EXPECT_NEAR(Hero->GroundNormal.Y, 1.0, 1e-9);
}

namespace
{
// The hero hangs 70 units above the floor and drops onto it without bouncing (about 600 units/s).
int32 FramesUntilGrounded(FHeroStage& Stage)
{
    for (int32 Frame = 1; Frame <= 60; ++Frame)
    {
        Stage.Tick();
        if (Stage.Hero->bGrounded)
        {
            return Frame;
        }
    }
    return -1;
}

void HangAboveTheFloor(FHeroStage& Stage)
{
    Stage.Float(FVector2D(0.0, FHeroStage::FloorZ + 70.0));
}

struct FWindowCase
{
    const char* Name;
    int32 FramesEarly;
    bool bJumps;
};

void PrintTo(const FWindowCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroJumpBuffer : public ::testing::TestWithParam<FWindowCase>
{
};

// A press is remembered for 0.12 s and becomes a jump in the first frame that starts grounded.
TEST_P(HeroJumpBuffer, RemembersAPressMadeShortlyBeforeLanding)
{
    const FWindowCase Case = GetParam();
    int32 LandingFrame = 0;
    {
        FHeroStage Dry;
        Dry.Start();
        HangAboveTheFloor(Dry);
        LandingFrame = FramesUntilGrounded(Dry);
        ASSERT_GT(LandingFrame, Case.FramesEarly);
    }
    FHeroStage Stage;
    Stage.Start();
    HangAboveTheFloor(Stage);
    // The jump would happen in the frame after the landing frame.
    const int32 PressFrame = LandingFrame + 1 - Case.FramesEarly;
    // The key stays down, so the jump is not cut.
    Stage.Tick(PressFrame - 1);
    Stage.Game.Press(EKeys::SpaceBar);
    Stage.Tick(LandingFrame + 2 - PressFrame);
    if (Case.bJumps)
    {
        EXPECT_GT(Stage.Hero->Velocity.Y, 1000.0) << Case.FramesEarly << " frames early";
    }
    else
    {
        EXPECT_LT(Stage.Hero->Velocity.Y, 1.0) << Case.FramesEarly << " frames early";
        EXPECT_TRUE(Stage.Hero->bGrounded);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HeroJumpBuffer,
                         ::testing::Values(FWindowCase{"six frames early jumps", 6, true},
                                           FWindowCase{"twelve frames early is forgotten", 12, false}),
                         FCaseName());

class HeroCoyoteTime : public ::testing::TestWithParam<FWindowCase>
{
};

// Lifted off the floor after a grounded frame, the hero may still jump for 0.1 s.
TEST_P(HeroCoyoteTime, AllowsAJumpShortlyAfterLeavingTheGround)
{
    const FWindowCase Case = GetParam();
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    ASSERT_TRUE(Stage.Hero->bGrounded);
    ASSERT_FLOAT_EQ(Stage.Hero->CoyoteTimer, Stage.Hero->CoyoteTime);
    Stage.Hero->Position.Y += 300.0;
    Stage.Hero->bGrounded = false;
    Stage.Tick(Case.FramesEarly - 1);
    Stage.Tap(EKeys::SpaceBar);
    if (Case.bJumps)
    {
        EXPECT_GT(Stage.Hero->Velocity.Y, 1000.0) << Case.FramesEarly << " frames late";
        EXPECT_TRUE(Stage.Hero->bJumpCutArmed);
    }
    else
    {
        EXPECT_LT(Stage.Hero->Velocity.Y, 0.0) << Case.FramesEarly << " frames late";
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, HeroCoyoteTime,
                         ::testing::Values(FWindowCase{"three frames late jumps", 3, true},
                                           FWindowCase{"nine frames late falls", 9, false}),
                         FCaseName());

struct FCutCase
{
    const char* Name;
    bool bHeld;
    double RiseSpeed;
    double ExpectedAfterActions;
    bool bStillArmed;
};

void PrintTo(const FCutCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class HeroJumpCut : public ::testing::TestWithParam<FCutCase>
{
};

TEST_P(HeroJumpCut, ReleasingWhileRisingCutsTheRiseOnce)
{
    const FCutCase& Case = GetParam();
    FHeroStage Stage;
    Stage.Start();
    Stage.Float();
    Stage.Hero->Velocity.Y = Case.RiseSpeed;
    Stage.Hero->bJumpCutArmed = true;
    if (Case.bHeld)
    {
        Stage.Game.Press(EKeys::SpaceBar);
    }
    Stage.Tick(1, HalfFrame);
    const double Kick = Stage.Hero->Gravity * HalfFrame;
    EXPECT_NEAR(Stage.Hero->Velocity.Y, Case.ExpectedAfterActions - Kick, 1e-3) << Case.Name;
    EXPECT_EQ(Stage.Hero->bJumpCutArmed, Case.bStillArmed) << Case.Name;
}

INSTANTIATE_TEST_SUITE_P(Cases, HeroJumpCut,
                         ::testing::Values(FCutCase{"released while rising at 1000", false, 1000.0, 450.0,
                                                    false},
                                           FCutCase{"held while rising", true, 1000.0, 1000.0, true},
                                           FCutCase{"released at the top", false, 0.0, 0.0, false}),
                         FCaseName());
} // namespace

TEST(HeroJumpCut, AShortTapGivesAShortHop)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Settle();
    Stage.Game.Press(EKeys::SpaceBar);
    Stage.Tick(3);
    const double Rising = Stage.Hero->Velocity.Y;
    ASSERT_GT(Rising, 900.0);
    Stage.Game.Release(EKeys::SpaceBar);
    Stage.Tick();
    EXPECT_NEAR(Stage.Hero->Velocity.Y, Rising * 0.45 - 2.0 * Stage.Hero->Gravity * HalfFrame, 1e-3);
    // Once per jump.
    const double AfterCut = Stage.Hero->Velocity.Y;
    Stage.Tick();
    EXPECT_NEAR(Stage.Hero->Velocity.Y, AfterCut - 2.0 * Stage.Hero->Gravity * HalfFrame, 1e-3);
}

TEST(HeroDash, HoldsItsVelocityForTheDashTimeAndRestartsOnlyAfterTheCooldown)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Float();
    AHamsterPawn* Hero = Stage.Hero;

    // 0.16 s at 60 frames a second: the press frame and nine more.
    Stage.Tap(EKeys::LeftShift);
    for (int32 Frame = 0; Frame < 10; ++Frame)
    {
        EXPECT_EQ(Hero->Velocity, FVector2D(Hero->DashSpeed, 0.0)) << "frame " << Frame;
        EXPECT_NEAR(Hero->Position.Y, -100.0, 1e-9);
        Stage.Tick();
    }
    EXPECT_LT(Hero->Velocity.Y, 0.0);

    // Frame 20 (0.33 s) is inside the 0.55 s cooldown, frame 40 (0.67 s) is past it.
    Stage.Tick(9);
    Stage.Float();
    Stage.Tap(EKeys::L);
    EXPECT_EQ(Hero->Velocity.X, 0.0);
    EXPECT_LT(Hero->Velocity.Y, 0.0);
    Stage.Tick(19);
    Stage.Float();
    Stage.Tap(EKeys::Gamepad_FaceButton_Right);
    EXPECT_EQ(Hero->Velocity, FVector2D(Hero->DashSpeed, 0.0));
}

TEST(HeroDash, MakesTheHeroInvulnerableForDashInvulnTime)
{
    FHeroStage Stage;
    Stage.Start();
    Stage.Float();
    AHamsterPawn* Hero = Stage.Hero;
    Stage.Tap(EKeys::LeftShift);
    // 0.25 s after the press.
    Stage.Tick(15);
    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(100.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Ignored);
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts);
    // 0.35 s after the press.
    Stage.Tick(6);
    EXPECT_EQ(Hero->ReceiveAttack(Hero->Position + FVector2D(100.0, 0.0), FVector2D(0.0, 0.0)),
              EPawHitResult::Hurt);
    EXPECT_EQ(Hero->Hearts, Hero->MaxHearts - 1);
}

// The castle hero's start, keys and movement, driven through world frames on small test levels.
#include "CaseNames.h"
#include "CastlePawnStage.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"

#include <ostream>

namespace
{
// The start with a "CastleStart=" value or without one, on a level with checkpoints at 2000, 4000
// (riding) and 17000 and its start point at (-3300, 45).
struct FStartCase
{
    const char* Name;
    const TCHAR* CommandLine;
    FVector2D Respawn;
    bool bRiding;
    bool bCross;
    TArray<int32> OpenBarriers;
};

void PrintTo(const FStartCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleStart : public CastlePawnStage, public ::testing::WithParamInterface<FStartCase>
{
};

TEST_P(CastleStart, PutsThePawnAtTheLastCheckpointAtOrBeforeItWithTheCrossAndTheSkippedBarriersOpen)
{
    const FStartCase& Case = GetParam();
    FScopedCommandLine CommandLine(Case.CommandLine);
    Level->StartPos = FVector2D(-3300.0, FootRest);
    Level->Checkpoints = {FVector2D(2000.0, FootRest), FVector2D(4000.0, WheelRest),
                          FVector2D(17000.0, FootRest)};
    Level->CheckpointWheel = {false, true};
    for (int32 Barrier = 0; Barrier < 3; ++Barrier)
    {
        AddWall(100000.0 + 1000.0 * Barrier, 100100.0 + 1000.0 * Barrier, 0.0, 500.0).BarrierId = Barrier;
    }
    AddGround(-5000.0, 20000.0);
    AddPawn();
    EXPECT_TRUE(Pawn->bStarted);
    EXPECT_EQ(Pawn->RespawnPoint, Case.Respawn);
    // Standing where the start puts it: the first frame's gravity is taken back by the floor.
    EXPECT_NEAR(Pawn->CastlePos.X, Case.Respawn.X, 1e-9);
    EXPECT_NEAR(Pawn->CastlePos.Y, Case.Respawn.Y, 1e-6);
    EXPECT_EQ(Pawn->bRiding, Case.bRiding);
    EXPECT_EQ(Pawn->bHasCross, Case.bCross);
    ASSERT_NE(Pawn->Cross, nullptr);
    EXPECT_EQ(Pawn->Cross->IsVisible(), Case.bCross);
    EXPECT_EQ(Pawn->Cross->bSparks, Case.bCross);
    EXPECT_EQ(Level->OpenBarriers.Num(), Case.OpenBarriers.Num());
    for (int32 Barrier : Case.OpenBarriers)
    {
        EXPECT_TRUE(Level->OpenBarriers.Contains(Barrier)) << Barrier;
    }
    // Given as though long ago: 20 s, and the first frame's 1/64 s on top.
    EXPECT_FLOAT_EQ(Pawn->CrossTime, Case.bCross ? 20.f + Step : 0.f);
}

INSTANTIATE_TEST_SUITE_P(
    CastlePawn, CastleStart,
    ::testing::Values(
        FStartCase{"no value", TEXT(""), FVector2D(-3300.0, 45.0), false, false, {}},
        FStartCase{"before the first checkpoint",
                   TEXT("-CastleStart=1000"),
                   FVector2D(-3300.0, 45.0),
                   false,
                   true,
                   {}},
        FStartCase{
            "past the first barrier", TEXT("-CastleStart=5000"), FVector2D(4000.0, 84.0), true, true, {0}},
        FStartCase{"at the last barrier's x",
                   TEXT("-CastleStart=16500"),
                   FVector2D(4000.0, 84.0),
                   true,
                   true,
                   {0, 1, 2}},
        FStartCase{"past every checkpoint",
                   TEXT("-CastleStart=20000"),
                   FVector2D(17000.0, 45.0),
                   false,
                   true,
                   {0, 1, 2}}),
    FCaseName());

TEST_F(CastlePawnStage, WaitsWithoutALevelAndStartsOnTheFrameOneAppears)
{
    Level->Destroy();
    Run();
    AddPawn();
    EXPECT_FALSE(Pawn->bStarted);
    Run(3);
    EXPECT_FALSE(Pawn->bStarted);
    ACastleLevel* Late = Game.Spawn<ACastleLevel>();
    ASSERT_NE(Late, nullptr);
    Late->StartPos = FVector2D(500.0, 300.0);
    Run();
    EXPECT_TRUE(Pawn->bStarted);
    EXPECT_EQ(Pawn->RespawnPoint, FVector2D(500.0, 300.0));
}

// One frame of ground steering from a given speed: 4 substeps of 1/256 s, each changing the speed by
// at most rate / 256.
struct FSteerCase
{
    const char* Name;
    bool bRiding;
    double StartSpeed;
    const FKey* Key;
    double Expected;
};

void PrintTo(const FSteerCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleSteer : public CastlePawnStage, public ::testing::WithParamInterface<FSteerCase>
{
};

TEST_P(CastleSteer, ChangesTheGroundSpeedAtTheRateItsStateCallsFor)
{
    const FSteerCase& Case = GetParam();
    AddGround(-100000.0, 100000.0);
    AddPawn();
    PlaceOnGround(0.0, Case.bRiding ? WheelRest : FootRest, Case.bRiding);
    Pawn->CastleVel.X = Case.StartSpeed;
    if (Case.Key)
    {
        Game.Press(*Case.Key);
    }
    Run();
    EXPECT_NEAR(Pawn->CastleVel.X, Case.Expected, 1e-3);
    EXPECT_NEAR(Pawn->CastleVel.Y, 0.0, 1e-9);
    EXPECT_TRUE(Pawn->bGrounded);
}

INSTANTIATE_TEST_SUITE_P(
    CastlePawn, CastleSteer,
    ::testing::Values(
        // Above the top speed the wheel neither gains nor loses with the input held forward.
        FSteerCase{"wheel above its top speed held forward", true, 3000.0, &EKeys::D, 3000.0},
        FSteerCase{"wheel coasting", true, 3000.0, nullptr, 3000.0 - 450.0 / 64.0},
        FSteerCase{"wheel braking toward the other way", true, 3000.0, &EKeys::A, 3000.0 - 3500.0 / 64.0},
        FSteerCase{"wheel braking from the left", true, -1000.0, &EKeys::D, -1000.0 + 3500.0 / 64.0},
        // 2590 + 2000 / 256 twice passes 2600 and is held there.
        FSteerCase{"wheel reaching its top speed", true, 2590.0, &EKeys::D, 2600.0},
        FSteerCase{"wheel accelerating", true, 1000.0, &EKeys::Right, 1000.0 + 2000.0 / 64.0},
        FSteerCase{"on foot above the run speed", false, 1000.0, &EKeys::D, 1000.0 - 3500.0 / 64.0},
        FSteerCase{"on foot reversed", false, 1000.0, &EKeys::A, 1000.0 - 5000.0 / 64.0},
        FSteerCase{"on foot reaching the run speed", false, 700.0, &EKeys::D, 750.0},
        FSteerCase{"on foot stopping", false, 30.0, nullptr, 0.0}),
    FCaseName());

// The axis: the stick counts from its dead zone on, unscaled, and the keys add to it before the clamp.
struct FAxisCase
{
    const char* Name;
    float Stick;
    bool bRight;
    bool bLeft;
    double SettledSpeed;
};

void PrintTo(const FAxisCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleAxis : public CastlePawnStage, public ::testing::WithParamInterface<FAxisCase>
{
};

TEST_P(CastleAxis, SettlesTheWalkAtTheRunSpeedTimesTheAxis)
{
    const FAxisCase& Case = GetParam();
    AddGround(-100000.0, 100000.0);
    AddPawn();
    PlaceOnGround(0.0, FootRest);
    Game.SetAxis(EKeys::Gamepad_LeftX, Case.Stick);
    if (Case.bRight)
    {
        Game.Press(EKeys::D);
    }
    if (Case.bLeft)
    {
        Game.Press(EKeys::A);
    }
    // Half a second is far more than the 0.15 s that 5000 per second needs to reach 750.
    Run(32);
    EXPECT_NEAR(Pawn->CastleVel.X, Case.SettledSpeed, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(
    CastlePawn, CastleAxis,
    ::testing::Values(FAxisCase{"both keys cancel", 0.f, true, true, 0.0},
                      FAxisCase{"stick inside the dead zone", 0.19f, false, false, 0.0},
                      FAxisCase{"stick at the dead zone's edge", 0.2f, false, false, 150.0},
                      FAxisCase{"stick against a key", -0.6f, true, false, 300.0},
                      FAxisCase{"stick and key the same way clamp", 0.5f, true, false, 750.0},
                      FAxisCase{"left key", 0.f, false, true, -750.0}),
    FCaseName());

// A wall from x 1000 to 1200 and 20000 high on a long floor; the wheel's edge starts 10 short of
// it.
class CastleWall : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(-100000.0, 100000.0);
        Wall = &AddWall(1000.0, 1200.0, 0.0, 20000.0);
        AddPawn();
        PlaceOnGround(1000.0 - WheelRest - 10.0, WheelRest, true);
    }

    FCastleSolid* Wall = nullptr;
};

TEST_F(CastleWall, AWheelAtTopSpeedRunsUpARideableWallAndJumpsOffIt)
{
    Wall->bRideable = true;
    Pawn->CastleVel.X = 2600.0;
    Game.Press(EKeys::D);
    Run();
    ASSERT_TRUE(Pawn->bWallRiding);
    EXPECT_EQ(Pawn->WallNormal, FVector2D(-1.0, 0.0));
    // 0.95 x 2600 at the contact, less 380 per second for the substeps after it in this frame.
    EXPECT_LE(Pawn->WallSpeed, 2470.f);
    EXPECT_GE(Pawn->WallSpeed, 2470.f - 380.f / 64.f);
    Game.Release(EKeys::D);
    const float Before = Pawn->WallSpeed;
    Run();
    EXPECT_NEAR(Pawn->WallSpeed, Before - 380.f / 64.f, 1e-3);
    // Climbing, pressed lightly into the wall.
    EXPECT_NEAR(Pawn->CastleVel.X, 90.0, 1e-9);
    EXPECT_NEAR(Pawn->CastleVel.Y, Pawn->WallSpeed, 1e-3);
    const double ClimbedZ = Pawn->CastlePos.Y;
    EXPECT_GT(ClimbedZ, WheelRest + 30.0);

    const float AtJump = Pawn->WallSpeed;
    Tap(EKeys::SpaceBar);
    EXPECT_FALSE(Pawn->bWallRiding);
    EXPECT_FLOAT_EQ(Pawn->WallCooldown, 0.35f);
    // Away from the wall at 1000, up at 0.6 of the climb, then a frame of gravity.
    EXPECT_NEAR(Pawn->CastleVel.X, -1000.0, 1e-9);
    EXPECT_NEAR(Pawn->CastleVel.Y, 0.6 * AtJump - 2600.0 / 64.0, 1e-3);
}

TEST_F(CastleWall, AClimbRunsOutBelowTheLeastSpeedAndFallsAway)
{
    Wall->bRideable = true;
    Pawn->CastleVel.X = 2600.0;
    Game.Press(EKeys::D);
    Run();
    Game.Release(EKeys::D);
    ASSERT_TRUE(Pawn->bWallRiding);
    // From 2470 at 380 a second the climb falls below 350 after about 5.6 s.
    int32 Frames = 1;
    while (Pawn->bWallRiding && Frames < 64 * 10)
    {
        Run();
        ++Frames;
    }
    EXPECT_NEAR(Frames / 64.0, (2470.0 - 350.0) / 380.0, 2.0 / 64.0);
    EXPECT_FALSE(Pawn->bWallRiding);
    EXPECT_GT(Pawn->WallCooldown, 0.f);
}

TEST_F(CastleWall, TooSlowOrOnAPlainWallTheWheelIsStoppedLikeAnythingElse)
{
    struct
    {
        bool bRideable;
        double Speed;
    } Cases[] = {{true, 1299.0}, {false, 2600.0}};
    for (const auto& Case : Cases)
    {
        Wall->bRideable = Case.bRideable;
        PlaceOnGround(1000.0 - WheelRest - 5.0, WheelRest, true);
        Pawn->CastleVel.X = Case.Speed;
        Run();
        EXPECT_FALSE(Pawn->bWallRiding) << Case.Speed;
        EXPECT_NEAR(Pawn->CastleVel.X, 0.0, 1e-3) << Case.Speed;
        EXPECT_NEAR(Pawn->CastlePos.X, 1000.0 - WheelRest, 1e-3) << Case.Speed;
    }
}

// The gate is barrier 2, a wall across the way; the wheel flies at it level (no input keeps the air
// speed), so its speed at the contact is exactly the speed it was given.
struct FGateCase
{
    const char* Name;
    double Speed;
};

void PrintTo(const FGateCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleGate : public CastlePawnStage, public ::testing::WithParamInterface<FGateCase>
{
};

TEST_P(CastleGate, OpensToTheWheelAtTheGateSpeedAndStopsItBelow)
{
    const double Speed = GetParam().Speed;
    AddWall(1000.0, 1100.0, -2000.0, 2000.0).BarrierId = 2;
    AddPawn();
    Pawn->bRiding = true;
    Pawn->CastlePos = FVector2D(1000.0 - WheelRest - 5.0, 500.0);
    Pawn->CastleVel = FVector2D(Speed, 0.0);
    Pawn->bGrounded = false;
    Run();
    const bool bRams = Speed >= Level->GateSmashSpeed;
    EXPECT_EQ(Level->OpenBarriers.Contains(2), bRams);
    EXPECT_NEAR(Pawn->CastleVel.X, bRams ? Speed : 0.0, 1e-3);
    EXPECT_EQ(Pawn->StoryText.Contains(TEXT("The door is only a door.")), bRams);
    Run(8);
    EXPECT_EQ(Pawn->CastlePos.X > 1100.0, bRams);
}

INSTANTIATE_TEST_SUITE_P(CastlePawn, CastleGate,
                         ::testing::Values(FGateCase{"at the gate speed", 1500.0},
                                           FGateCase{"one unit slower", 1499.0}),
                         FCaseName());

TEST_F(CastlePawnStage, OnFootTheGateStopsThePawnWhateverItsSpeed)
{
    AddWall(1000.0, 1100.0, -2000.0, 2000.0).BarrierId = 2;
    AddPawn();
    Pawn->CastlePos = FVector2D(1000.0 - FootRest - 5.0, 500.0);
    Pawn->CastleVel = FVector2D(3000.0, 0.0);
    Pawn->bGrounded = false;
    Run();
    EXPECT_FALSE(Level->OpenBarriers.Contains(2));
    EXPECT_NEAR(Pawn->CastleVel.X, 0.0, 1e-3);
}

TEST_F(CastlePawnStage, AJumpLeavesAlongTheGroundsNormalAndIsCutWhenLetGo)
{
    // A 45-degree ramp: its normal is (-0.7071, 0.7071); the jump adds 1150 along it, keeping at least
    // 0.75 x 1150 upward.
    AddBox(0.0, 0.0, 3000.0, 100.0, GameMath::Pi / 4.f);
    AddPawn();
    const double Half = 0.70710678;
    Pawn->CastlePos = FVector2D(-Half * (100.0 + FootRest), Half * (100.0 + FootRest));
    Pawn->CastleVel = FVector2D(0.0, 0.0);
    Pawn->bGrounded = true;
    Pawn->GroundNormal = FVector2D(-Half, Half);
    Game.Press(EKeys::SpaceBar);
    Run();
    EXPECT_NEAR(Pawn->CastleVel.X, -1150.0 * Half, 0.5);
    EXPECT_NEAR(Pawn->CastleVel.Y, 0.75 * 1150.0 - 2600.0 / 64.0, 0.5);
    EXPECT_TRUE(Pawn->bCastleJumpCutArmed);
    const double Rising = Pawn->CastleVel.Y;
    Game.Release(EKeys::SpaceBar);
    Run();
    EXPECT_FALSE(Pawn->bCastleJumpCutArmed);
    EXPECT_NEAR(Pawn->CastleVel.Y, 0.45 * Rising - 2600.0 / 64.0, 1e-4);
}

TEST_F(CastlePawnStage, TheDeveloperWheelKeyMountsWithALiftAndDroppingTheWheelHops)
{
    FScopedCommandLine CommandLine(TEXT("-Dev"));
    AddGround(-100000.0, 100000.0);
    AddPawn();
    ASSERT_TRUE(Pawn->bDevControls);
    PlaceOnGround(0.0, FootRest);
    Tap(EKeys::E);
    EXPECT_TRUE(Pawn->bRiding);
    // Lifted by 84 - 45 onto the wheel: the wheel's bottom stays on the floor.
    EXPECT_NEAR(Pawn->CastlePos.Y, WheelRest, 1e-3);
    Pawn->CastleVel = FVector2D(-3000.0, 0.0);
    const double RidingZ = Pawn->CastlePos.Y;
    Pawn->DropWheel();
    EXPECT_FALSE(Pawn->bRiding);
    EXPECT_EQ(Pawn->CastleVel, FVector2D(-500.0, 550.0));
    EXPECT_NEAR(Pawn->CastlePos.Y, RidingZ - 39.0, 1e-9);
    EXPECT_FLOAT_EQ(Pawn->Squash, -0.3f);
    Pawn->DropWheel();
    EXPECT_EQ(Pawn->CastleVel, FVector2D(-500.0, 550.0));
}
TEST_F(CastlePawnStage, InTheTheatreTheDownKeySeatsAStillPawnAndAMoveKeyStandsItUp)
{
    AddGround(-100000.0, 100000.0);
    AddPawn();
    PlaceOnGround(0.0, FootRest);
    Pawn->bInTheatre = true;
    Pawn->CastleVel.X = 400.0;
    Tap(EKeys::S);
    EXPECT_FALSE(Pawn->bSeated);
    PlaceOnGround(0.0, FootRest);
    Pawn->bInTheatre = true;
    Pawn->CastleVel.X = 200.0;
    Tap(EKeys::Down);
    ASSERT_TRUE(Pawn->bSeated);
    // Seated the slide brakes at 9000 a second, on top of the ground's 3500, and the seat blends in at
    // 1.2 a second.
    EXPECT_NEAR(Pawn->CastleVel.X, 200.0 - 9000.0 / 64.0 - 3500.0 / 64.0, 1e-3);
    EXPECT_NEAR(Pawn->SeatBlend, 1.2f / 64.f, 1e-6);
    Run(8);
    EXPECT_TRUE(Pawn->bSeated);
    Tap(EKeys::A);
    EXPECT_FALSE(Pawn->bSeated);
}
} // namespace

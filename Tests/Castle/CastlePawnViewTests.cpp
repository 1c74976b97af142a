// What the castle hero shows: the sheet's clip for its state, the cross in the paw, the ride wheel,
// and the side camera that leads, pulls back, frames the ceremony and widens with speed.
#include "Camera/CameraComponent.h"
#include "CaseNames.h"
#include "Castle/CastlePawnSheet.h"
#include "CastlePawnStage.h"
#include "Hero/CrossComponent.h"

#include <cmath>
#include <ostream>

namespace
{
class CastleView : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(-100000.0, 100000.0);
        AddPawn();
        ASSERT_TRUE(Pawn->bSheetSprite);
        PlaceOnGround(0.0, FootRest);
        // Long enough for the landing from the level's start to have played out.
        Run(32);
    }

    UCameraComponent* Camera() const { return Pawn->Camera; }
};

TEST_F(CastleView, TheSheetHasItsThirtySevenClipsOfSixteenSlotsAndTheCrossInThePawsOfTheShownFrames)
{
    int32 Shown = 0;
    for (int32 Clip = 0; Clip < CastleSheet::ClipCount; ++Clip)
    {
        const FCastleSheetClip& Info = CastleSheetClips[Clip];
        EXPECT_EQ(Info.FirstFrame, 16 * Clip);
        EXPECT_EQ(Info.Fps, 15.f);
        for (int32 Index = 0; Index < CastleSheet::FramesPerClip; ++Index)
        {
            const FCastleCrossPose& Pose = CastleCrossPoses[Info.FirstFrame + Index];
            const bool bPaws = Clip != 9 && Clip != 10 && Clip != 25;
            EXPECT_EQ(Pose.bShown, bPaws && Index < Info.FrameCount) << Clip << " " << Index;
            if (Pose.bShown)
            {
                ++Shown;
                EXPECT_EQ(Pose.Size, 0.32f);
                EXPECT_GE(Pose.U, 0.4415f);
                EXPECT_LE(Pose.U, 0.8744f);
                EXPECT_GE(Pose.V, 0.3619f);
                EXPECT_LE(Pose.V, 0.6667f);
                EXPECT_GE(Pose.AngleDeg, -60.f);
                EXPECT_LE(Pose.AngleDeg, 95.f);
            }
        }
    }
    EXPECT_EQ(Shown, 176);
    struct
    {
        int32 Frame;
        float U, V, Angle;
    } Telling[] = {{0, 0.6533f, 0.5191f, 15.f},
                   {16, 0.7607f, 0.6059f, -30.f},
                   {192, 0.6f, 0.6666f, 0.f},
                   {448, 0.6f, 0.6666f, 0.f},
                   {560, 0.784f, 0.6237f, -30.f}};
    for (const auto& Row : Telling)
    {
        const FCastleCrossPose& Pose = CastleCrossPoses[Row.Frame];
        EXPECT_EQ(Pose.U, Row.U) << Row.Frame;
        EXPECT_EQ(Pose.V, Row.V) << Row.Frame;
        EXPECT_EQ(Pose.AngleDeg, Row.Angle) << Row.Frame;
    }
}

TEST_F(CastleView, TheCrossSitsWhereThePoseTablePutsThePaw)
{
    // Standing, no hits: the idle loop at 15 frames a second, its paw where the table says for the
    // frame showing, in a cell of 250 units whose feet line is 227 of 256 down.
    ASSERT_EQ(Pawn->CurrentClip, 0);
    const int32 Frame = FMath::FloorToInt(Pawn->ClipTime) % 16;
    const FCastleCrossPose& Pose = CastleCrossPoses[Frame];
    ASSERT_TRUE(Pose.bShown);
    const FVector Cross = Pawn->Cross->GetRelativeLocation();
    const double Unit = 250.0 / 256.0;
    EXPECT_NEAR(Cross.X, Unit * (256.0 * Pose.U - 128.0), 1e-3);
    EXPECT_NEAR(Cross.Y, 6.0, 1e-9);
    EXPECT_NEAR(Cross.Z, Unit * (227.0 - 256.0 * Pose.V) - 45.0, 1e-3);
    EXPECT_NEAR(Pawn->Cross->GetRelativeRotation().Pitch, -Pose.AngleDeg, 1e-3);
    EXPECT_NEAR(Pawn->Cross->GlowSize, 250.f * 0.32f * 2.5445292f, 1e-3);
    EXPECT_EQ(Pawn->Cross->CrossSpriteAmount, 1.f);
}

// The clip the motion calls for, set up and run for a few frames from standing.
struct FClipCase
{
    const char* Name;
    bool bRiding;
    FVector2D Velocity;
    bool bInAir;
    int32 Hits;
    int32 Frames;
    int32 Clip;
};

void PrintTo(const FClipCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class CastleClip : public CastleView, public ::testing::WithParamInterface<FClipCase>
{
};

TEST_P(CastleClip, FollowsTheMotion)
{
    const FClipCase& Case = GetParam();
    PlaceOnGround(0.0, Case.bInAir ? 3000.0 : (Case.bRiding ? WheelRest : FootRest), Case.bRiding);
    Pawn->bGrounded = !Case.bInAir;
    Pawn->CastleVel = Case.Velocity;
    Pawn->Hits = Case.Hits;
    Pawn->PrevHits = Case.Hits;
    if (Case.bRiding)
    {
        Game.Press(EKeys::D);
    }
    Run(Case.Frames);
    EXPECT_EQ(Pawn->CurrentClip, Case.Clip);
}

INSTANTIATE_TEST_SUITE_P(
    CastlePawn, CastleClip,
    ::testing::Values(FClipCase{"standing", false, FVector2D(0, 0), false, 0, 1, 0},
                      FClipCase{"standing hurt", false, FVector2D(0, 0), false, 1, 1, 11},
                      FClipCase{"rising", false, FVector2D(0, 900), true, 0, 1, 3},
                      FClipCase{"near the top", false, FVector2D(0, 100), true, 0, 1, 4},
                      FClipCase{"falling", false, FVector2D(0, -900), true, 0, 1, 5},
                      // From idle a run starts with clip 14 (3 frames at 15 a second: 13 frames of
                      // 1/64 s) and then sprints.
                      FClipCase{"starting to sprint", true, FVector2D(2000, 0), false, 0, 1, 14},
                      FClipCase{"sprinting", true, FVector2D(2000, 0), false, 0, 14, 2}),
    FCaseName());

TEST_F(CastleView, StoppingFromARunPlaysTheStopAndThenTheIdle)
{
    Pawn->CastleVel.X = 400.0;
    Game.Press(EKeys::D);
    Run(20);
    EXPECT_EQ(Pawn->CurrentClip, 1);
    Game.Release(EKeys::D);
    Pawn->CastleVel.X = 0.0;
    Run();
    EXPECT_EQ(Pawn->CurrentClip, 21);
    // Two frames at 15 a second: 9 frames of 1/64 s.
    Run(9);
    EXPECT_EQ(Pawn->CurrentClip, 0);
}

TEST_F(CastleView, AHardLandingAndASoftOne)
{
    for (const double Fall : {-1500.0, -600.0})
    {
        Pawn->CastlePos = FVector2D(0.0, 200.0);
        Pawn->CastleVel = FVector2D(0.0, Fall);
        Pawn->bGrounded = false;
        int32 Frames = 0;
        while (!Pawn->bGrounded && Frames++ < 64)
        {
            Run();
        }
        EXPECT_EQ(Pawn->CurrentClip, Fall < -1100.0 ? 20 : 18) << Fall;
        Run(30);
    }
}

TEST_F(CastleView, ABlackoutCollapsesTheBodyAndTheRespawnGetsItUp)
{
    Pawn->bHasCross = true;
    for (int32 Hit = 0; Hit < 3; ++Hit)
    {
        Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
        if (Hit < 2)
        {
            Run(70);
        }
    }
    ASSERT_TRUE(Pawn->bBlackout);
    Run();
    EXPECT_EQ(Pawn->CurrentClip, 10);
    // Held on its last frame while the blackout lasts; the cross is not in the paws.
    Run(60);
    EXPECT_EQ(Pawn->CurrentClip, 10);
    EXPECT_EQ(Pawn->Cross->CrossSpriteAmount, 0.f);
    EXPECT_EQ(Pawn->Cross->GlowSize, 130.f);
    while (Pawn->bBlackout)
    {
        Run();
    }
    // The respawn gets up instead of flinching at the hit that caused the blackout.
    EXPECT_EQ(Pawn->CurrentClip, 25);
}

TEST_F(CastleView, WhileInvulnerableTheBodyBlinksAtFiveTimesASecond)
{
    Pawn->bHasCross = true;
    Pawn->TakeEnemyHit(FVector2D(100.0, FootRest));
    // After a frame 63/64 s are left: fmod(0.984, 0.2) = 0.184, shown; 7 frames on, 0.875 s: 0.075,
    // hidden.
    Run();
    EXPECT_GT(Pawn->VisualRoot->GetRelativeScale3D().Z, 0.5);
    Run(7);
    EXPECT_LT(Pawn->VisualRoot->GetRelativeScale3D().Z, 0.001);
}

TEST_F(CastleView, RidingShowsTheTurningWheelInPlaceOfTheBody)
{
    PlaceOnGround(0.0, WheelRest, true);
    Pawn->bCharging = false;
    Pawn->CastleVel.X = 840.0;
    Run();
    ASSERT_NE(Pawn->VisualRoot, nullptr);
    EXPECT_LT(Pawn->VisualRoot->GetRelativeScale3D().X, 0.001);
    // Coasting from 840: the wheel turned by the frame's speed over its radius.
    const float Spin = Pawn->WheelSpin;
    EXPECT_NEAR(Spin, (840.0 - 450.0 / 64.0) / 84.0 / 64.0, 1e-3);
}

TEST_F(CastleView, StandingTheCameraRestsInFrontOfThePlaneAndAboveThePawn)
{
    Pawn->bSnapCamera = true;
    Run();
    const FVector Location = Camera()->GetComponentLocation();
    EXPECT_NEAR(Location.X, Pawn->CastlePos.X, 1e-6);
    EXPECT_NEAR(Location.Y, 1500.0, 1e-3);
    EXPECT_NEAR(Location.Z, Pawn->CastlePos.Y + 260.0, 1e-3);
    EXPECT_NEAR(Camera()->GetComponentRotation().Yaw, -90.0, 1e-3);
    EXPECT_NEAR(Camera()->FieldOfView, 60.f, 1e-2);
}

TEST_F(CastleView, AtTopSpeedTheCameraLeadsAndPullsBackAndTheViewWidens)
{
    PlaceOnGround(0.0, WheelRest, true);
    Pawn->CastleVel.X = 2600.0;
    Pawn->bSnapCamera = true;
    Game.Press(EKeys::D);
    const float View = Camera()->FieldOfView;
    Run();
    const FVector Location = Camera()->GetComponentLocation();
    // A lead of 0.25 x 2600, capped at 450; a pull-back of 0.2 x 2600, capped at 500.
    EXPECT_NEAR(Location.X, Pawn->CastlePos.X + 450.0, 1e-6);
    EXPECT_NEAR(Location.Y, 1500.0 + 500.0, 1e-3);
    // The view eases toward 72 by 3/64 of the gap a frame.
    EXPECT_NEAR(Camera()->FieldOfView, View + (72.f - View) * 3.f / 64.f, 1e-4);
    Run(64 * 4);
    EXPECT_NEAR(Camera()->FieldOfView, 72.f, 1e-2);
    EXPECT_NEAR(Camera()->GetComponentLocation().Y, 2000.0, 1.0);
}

TEST_F(CastleView, AZeroTopSpeedKeepsTheViewAtItsBase)
{
    Pawn->WheelMaxSpeed = 0.f;
    Pawn->WheelRadius = 0.f;
    PlaceOnGround(0.0, FootRest);
    Pawn->CastleVel.X = 700.0;
    Game.Press(EKeys::D);
    Run(8);
    EXPECT_FALSE(std::isnan(Camera()->FieldOfView));
    // Widening toward 72 would have reached 64 by now.
    EXPECT_NEAR(Camera()->FieldOfView, 60.f, 1e-2);
    EXPECT_FALSE(Camera()->GetComponentLocation().ContainsNaN());
}

TEST_F(CastleView, TheCeremonyFramesThePawnAndTheCrossClose)
{
    Pawn->bHasCross = true;
    Pawn->bCeremony = true;
    Pawn->CeremonyTime = 0.f;
    Pawn->CeremonyTarget = FVector2D(60.0, FootRest);
    Pawn->CeremonyBlend = 1.f;
    Run();
    // The blend eases in while the ceremony runs, so it stays at 1.
    const FVector Location = Camera()->GetComponentLocation();
    EXPECT_NEAR(Location.X, 0.5 * (Pawn->CastlePos.X + 60.0), 1e-3);
    EXPECT_NEAR(Location.Y, 780.0, 1e-3);
    EXPECT_NEAR(Location.Z, Pawn->CastlePos.Y + 130.0, 1e-3);
}

TEST_F(CastleView, AfterAShortFlightTheChaseLooksAlongXFromBehindAndAbove)
{
    Pawn->LaunchCamBlend = 1.f;
    Pawn->bChaseCamInit = true;
    Pawn->ChaseCamLocation = FVector(Pawn->CastlePos.X - 950.0, 0.0, Pawn->CastlePos.Y + 330.0);
    Pawn->ChaseCamRotation = FRotator(FVector(950.0 + 1100.0, 0.0, -330.0).Rotation());
    Run();
    // Blending out at 1 a second: B = 63/64 and the weight (3 - 2B) B^2.
    const double Blend = 63.0 / 64.0;
    const double Weight = (3.0 - 2.0 * Blend) * Blend * Blend;
    const FVector Side(Pawn->CameraLocation);
    const FVector Chase(Pawn->CastlePos.X - 950.0, 0.0, Pawn->CastlePos.Y + 330.0);
    const FVector Expected = Side + (Chase - Side) * Weight;
    EXPECT_TRUE(Camera()->GetComponentLocation().Equals(Expected, 1e-2))
        << *Camera()->GetComponentLocation().ToString() << " != " << *Expected.ToString();
}
} // namespace

// The charged launch: the spiral path, the charge in the launch zone, and the flight to a full or a
// short landing, driven through world frames.
#include "CastlePawnStage.h"

namespace
{
void ExpectNearVector(const FVector& Actual, const FVector& Expected, double Tolerance)
{
    EXPECT_TRUE(Actual.Equals(Expected, Tolerance)) << *Actual.ToString() << " != " << *Expected.ToString();
}

TEST(CastleArc, RunsFromItsStartThroughTheSpiralToTheFixedEnd)
{
    const FVector2D Start(16500.0, 3100.0);
    ExpectNearVector(ArcPoint(0.f, Start), FVector(16500.0, 0.0, 3100.0), 1e-9);
    ExpectNearVector(ArcPoint(-1.f, Start), FVector(16500.0, 0.0, 3100.0), 1e-9);
    ExpectNearVector(ArcPoint(1.f, Start), FVector(22800.0, 0.0, 3084.0), 1e-9);
    ExpectNearVector(ArcPoint(2.f, FVector2D(17400.0, 2900.0)), FVector(22800.0, 0.0, 3084.0), 1e-9);
    // Halfway: the full radius of 720, a quarter turn past two, and the arch's 6000 x 1/4 above 3084.
    ExpectNearVector(ArcPoint(0.5f, FVector2D(17050.0, 3084.0)), FVector(19925.0, 720.0, 4584.0), 1e-2);
    // From 12 % on the start no longer matters.
    ExpectNearVector(ArcPoint(0.25f, Start), ArcPoint(0.25f, FVector2D(17400.0, 2900.0)), 1e-9);
    // Halfway the path runs along x at 5750 and falls at 720 x 5 pi: the tangent is (5750, 0, -11309.7)
    // made unit.
    ExpectNearVector(ArcTangent(0.5f, FVector2D(17050.0, 3084.0)), FVector(0.45328, 0.0, -0.89137), 1e-3);
    // At the end the chord is one-sided.
    const FVector Last = ArcPoint(1.f, Start) - ArcPoint(0.998f, Start);
    ExpectNearVector(ArcTangent(1.f, Start), Last.GetSafeNormal(), 1e-9);
}

// A floor through the launch zone (16450 to 17450) whose top is at 3000, the wheel resting on it at
// 17050.
class CastleLaunch : public CastlePawnStage
{
protected:
    void SetUp() override
    {
        CastlePawnStage::SetUp();
        AddGround(15000.0, 18500.0, 3000.0);
        AddPawn();
        PlaceOnGround(17050.0, 3000.0 + WheelRest, true);
        Run();
    }

    // Holds the charge key for Frames frames, then lets go and runs the release frame.
    void ChargeFor(int32 Frames)
    {
        Game.Press(EKeys::S);
        Run(Frames);
        Game.Release(EKeys::S);
        Run();
    }

    // Frames until the flight ends, at most Limit.
    int32 FlyToTheEnd(int32 Limit = 64 * 10)
    {
        int32 Frames = 0;
        while (Pawn->bLaunching && Frames < Limit)
        {
            Run();
            ++Frames;
        }
        return Frames;
    }

    // A charge of 1/64 x 0.5555556 a frame.
    static float ChargeAfter(int32 Frames) { return Frames * (Step * 0.5555556f); }
};

TEST_F(CastleLaunch, ChargesOnlyRidingOnTheGroundInTheZone)
{
    EXPECT_TRUE(Pawn->CanCharge());
    Game.Press(EKeys::S);
    Run(10);
    EXPECT_TRUE(Pawn->bCharging);
    EXPECT_NEAR(Pawn->ChargeAmount, ChargeAfter(10), 1e-6);
    // Leaving the zone while charging drops the charge without a launch.
    Pawn->CastlePos.X = 17450.5;
    EXPECT_FALSE(Pawn->CanCharge());
    Run();
    EXPECT_FALSE(Pawn->bCharging);
    EXPECT_EQ(Pawn->ChargeAmount, 0.f);
    EXPECT_FALSE(Pawn->bLaunching);
    Game.Release(EKeys::S);
    // The stick pushed down charges too; on foot nothing charges.
    PlaceOnGround(17050.0, 3000.0 + WheelRest, true);
    Game.Press(EKeys::Gamepad_LeftStick_Down);
    Run(2);
    EXPECT_TRUE(Pawn->bCharging);
    Pawn->bRiding = false;
    Run();
    EXPECT_FALSE(Pawn->bCharging);
    EXPECT_FALSE(Pawn->bLaunching);
}

TEST_F(CastleLaunch, ALetGoAtOrBelowTheLeastChargeLaunchesNothing)
{
    // 17 frames charge 0.1476.
    ChargeFor(17);
    EXPECT_FALSE(Pawn->bLaunching);
    EXPECT_FALSE(Pawn->bCharging);
    EXPECT_EQ(Pawn->ChargeAmount, 0.f);
}

TEST_F(CastleLaunch, TheLeastLaunchableChargeEndsTheFlightEarly)
{
    // 18 frames charge 0.15625: the flight ends at 0.16 + 0.81 x (0.00625 x 1.5873016) = 0.168036, at
    // 3000 + 3800 x 0.15625 = 3593.75 along the path.
    ChargeFor(18);
    EXPECT_TRUE(Pawn->bLaunching || Pawn->LaunchT > 0.f);
    EXPECT_NEAR(Pawn->LaunchEndT, 0.168036f, 1e-5);
    EXPECT_NEAR(Pawn->LaunchSpeed, 3593.75f, 1e-2);
    EXPECT_EQ(Pawn->LaunchOrigin, FVector2D(17050.0, 3000.0 + WheelRest));
}

TEST_F(CastleLaunch, AFullChargeFliesThePathOutOfThePlaneAndLandsRunningAtItsEnd)
{
    // 90 frames charge 0.78125, enough for the whole flight at 3000 + 3800 x 0.78125 = 5968.75.
    ChargeFor(90);
    ASSERT_TRUE(Pawn->bLaunching);
    EXPECT_EQ(Pawn->LaunchEndT, 1.f);
    EXPECT_NEAR(Pawn->LaunchSpeed, 5968.75f, 1e-2);
    EXPECT_EQ(Pawn->ChargeAmount, 0.f);
    double DeepestY = 0.0;
    while (Pawn->bLaunching)
    {
        const FVector Actor = Pawn->GetActorLocation();
        EXPECT_EQ(Actor, FVector(Pawn->CastlePos.X, Pawn->LaunchDepth, Pawn->CastlePos.Y));
        DeepestY = FMath::Max(DeepestY, FMath::Abs(Actor.Y));
        // The path is some 10,000 long; at about 6000 a second it takes well under 4 s.
        ASSERT_LT(Pawn->LaunchT, 1.5f);
        Run();
    }
    EXPECT_GT(DeepestY, 600.0);
    EXPECT_EQ(Pawn->CastlePos, FVector2D(22800.0, 3084.0));
    EXPECT_EQ(Pawn->CastleVel, FVector2D(2200.0, 0.0));
    EXPECT_EQ(Pawn->LaunchDepth, 0.f);
    // The chase camera blended in during the flight.
    EXPECT_GT(Pawn->LaunchCamBlend, 0.9f);
}

TEST_F(CastleLaunch, AChargeJustShortOfFullThrowsThePawnOffThePathNearItsEnd)
{
    // 89 frames charge 0.772569: the flight ends at 0.16 + 0.81 x 0.988205 = 0.960446 and throws the
    // pawn on at 0.6 of 3000 + 3800 x 0.772569 = 5935.76 along the path's direction.
    ChargeFor(89);
    ASSERT_TRUE(Pawn->bLaunching);
    EXPECT_NEAR(Pawn->LaunchEndT, 0.960446f, 1e-5);
    FlyToTheEnd();
    ASSERT_FALSE(Pawn->bLaunching);
    const FVector End = ArcPoint(Pawn->LaunchEndT, Pawn->LaunchOrigin);
    EXPECT_EQ(Pawn->CastlePos, FVector2D(End.X, End.Z));
    const FVector Direction = ArcTangent(FMath::Min(Pawn->LaunchT, 1.f), Pawn->LaunchOrigin);
    EXPECT_NEAR(Pawn->CastleVel.X, 0.6 * 5935.76 * Direction.X, 0.5);
    EXPECT_NEAR(Pawn->CastleVel.Y, 0.6 * 5935.76 * Direction.Z, 0.5);
    // The depth of the last flight frame, eased back at 2500 a second from then on.
    const float Depth = Pawn->LaunchDepth;
    EXPECT_NE(Depth, 0.f);
    Run();
    EXPECT_NEAR(FMath::Abs(Pawn->LaunchDepth), FMath::Max(FMath::Abs(Depth) - 2500.f / 64.f, 0.f), 1e-3);
}
} // namespace

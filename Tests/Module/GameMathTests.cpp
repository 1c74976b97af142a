// The shared angle, plane and random helpers, with their exact roundings.
#include "CaseNames.h"
#include "GameMath.h"
#include "GameTestWorld.h"
#include "HAL/PlatformRand.h"
#include "WheelStage/WheelArena.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace
{
TEST(GameMath, ConstantsAreTheSinglePrecisionValuesEveryAngleIsKeptIn)
{
    EXPECT_EQ(GameMath::Pi, 3.1415927f);
    EXPECT_EQ(GameMath::TwoPi, 6.2831855f);
    EXPECT_EQ(GameMath::HalfPi, 1.5707964f);
    EXPECT_EQ(GameMath::DegToRad, 0.017453292f);
    EXPECT_EQ(GameMath::DegreesToRadians(-60.f), -60.f * 0.017453292f);
}

struct FWrapCase
{
    const char* Name;
    float Angle;
    float Expected;
};

void PrintTo(const FWrapCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

class GameMathWrap : public ::testing::TestWithParam<FWrapCase>
{
};

TEST_P(GameMathWrap, BringsTheAngleIntoMinusPiToPiByWholeTurns)
{
    EXPECT_EQ(GameMath::WrapAngle(GetParam().Angle), GetParam().Expected);
}

constexpr float Inf = std::numeric_limits<float>::infinity();

// Turns of 6.2831855 are taken one at a time: 7 - 6.2831855 = 0.7168145, -10 + 2 x 6.2831855 =
// 2.566371. Pi itself is not above pi. 1e7 is reduced first: 1e7 - 1591549 turns = 2.4292684.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameMathWrap,
    ::testing::Values(FWrapCase{"inside stays", 1.25f, 1.25f}, FWrapCase{"pi stays", 3.1415927f, 3.1415927f},
                      FWrapCase{"minus pi stays", -3.1415927f, -3.1415927f},
                      FWrapCase{"just above pi", 3.2f, 3.2f - 6.2831855f},
                      FWrapCase{"one turn down", 7.f, 7.f - 6.2831855f},
                      FWrapCase{"two turns up", -10.f, -10.f + 6.2831855f + 6.2831855f},
                      FWrapCase{"huge reduced first", 1.0e7f, 2.4292684f},
                      FWrapCase{"infinite is zero", Inf, 0.f}, FWrapCase{"minus infinite is zero", -Inf, 0.f},
                      FWrapCase{"not a number is zero", std::numeric_limits<float>::quiet_NaN(), 0.f}),
    FCaseName());

// A component turned by an in-plane angle carries its local +X to that angle counter-clockwise as the
// camera sees it: a quarter turn points it up.
TEST(GameMath, InPlaneRotationTurnsCounterClockwiseAsTheCameraSeesIt)
{
    const FVector QuarterTurn =
        GameMath::InPlaneRotation(GameMath::HalfPi).RotateVector(FVector(1.0, 0.0, 0.0));
    EXPECT_NEAR(QuarterTurn.X, 0.0, 1e-6);
    EXPECT_NEAR(QuarterTurn.Y, 0.0, 1e-6);
    EXPECT_NEAR(QuarterTurn.Z, 1.0, 1e-6);

    // The plane vector (1, 0) turned by 30 degrees.
    const FVector2D Turned = GameMath::RotateInPlane(FVector2D(1.0, 0.0), std::sqrt(3.0) / 2.0, 0.5);
    EXPECT_NEAR(Turned.X, std::sqrt(3.0) / 2.0, 1e-12);
    EXPECT_NEAR(Turned.Y, 0.5, 1e-12);
}

// A cylinder's axis (Z) turned a quarter about +X lies along the depth axis Y, facing the camera.
TEST(GameMath, AQuarterTurnAboutXLaysACylindersAxisAlongY)
{
    const FVector Axis = GameMath::QuarterTurnAboutX().RotateVector(FVector(0.0, 0.0, 1.0));
    EXPECT_NEAR(Axis.X, 0.0, 1e-6);
    EXPECT_NEAR(Axis.Y, -1.0, 1e-6);
    EXPECT_NEAR(Axis.Z, 0.0, 1e-6);
}

TEST(GameMath, CenterInPlaneIsTheRootsXAndZOrTheOrigin)
{
    FGameTestWorld Game;
    const AWheelArena* Wheel = Game.Spawn<AWheelArena>(FVector(300.0, -40.0, 1500.0));
    EXPECT_EQ(GameMath::CenterInPlane(Wheel), FVector2D(300.0, 1500.0));
    EXPECT_EQ(GameMath::CenterInPlane(nullptr), FVector2D(0.0, 0.0));
}

// The generator's first draws after seeding 1 are 41 and 18467.
TEST(GameMath, RandomDrawsMapTheLowFifteenBitsOfRandOntoZeroToOne)
{
    FPlatformRand::Seed(1);
    EXPECT_EQ(GameMath::FRand(), 41.f / 32767.f);
    EXPECT_EQ(GameMath::RandRange(10.f, 20.f), 10.f + 10.f * (18467.f / 32767.f));
}
} // namespace

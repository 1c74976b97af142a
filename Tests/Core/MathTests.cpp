/*
 * Pins the math library to exact numbers, mostly at its edges: NaN, inverted or empty ranges,
 * halves, zero speed and the distance at which interpolation snaps. Tables of cases drive the
 * clamp, FInterpTo and wrap tests; the others check worked values directly. Exact comparison is
 * used where the result must be the target itself or a representable number, and a tolerance where
 * rounding may enter. The last test reseeds the global random stream.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(MathClamp, FollowsTheEngineFormulaIncludingNaN)
{
    struct FCase
    {
        double X;
        double Min;
        double Max;
        double Expected;
    };
    // The formula is: X < Min gives Min, else X < Max gives X, else Max. NaN fails both
    // comparisons and so comes out as Max. With inverted bounds, 0.5 < 1 already gives Min, which
    // is 1.
    const FCase Cases[] = {
        {0.5, 0.0, 1.0, 0.5},
        {-1.0, 0.0, 1.0, 0.0},
        {2.0, 0.0, 1.0, 1.0},
        {0.0, 0.0, 1.0, 0.0},
        {1.0, 0.0, 1.0, 1.0},
        {NaN, 0.0, 1.0, 1.0},
        {NaN, -5.0, 5.0, 5.0},
        // Inverted bounds: the formula, not a swap.
        {0.5, 1.0, 0.0, 1.0},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.X << " in [" << Case.Min << ", " << Case.Max << "]");
        EXPECT_EQ(FMath::Clamp(Case.X, Case.Min, Case.Max), Case.Expected);
        EXPECT_EQ(FMath::Clamp(float(Case.X), float(Case.Min), float(Case.Max)), float(Case.Expected));
    }
    EXPECT_EQ(FMath::Clamp(7, 0, 5), 5);
    EXPECT_EQ(FMath::Clamp(-7, 0, 5), 0);
    // Mixed argument types resolve to the common type.
    EXPECT_EQ(FMath::Clamp(0.25f, 0, 1.0), 0.25);
}

TEST(MathInterp, FInterpToFollowsTheSnapAndClampRule)
{
    struct FCase
    {
        double Current;
        double Target;
        double DeltaTime;
        double Speed;
        double Expected;
        const char* What;
    };
    // The step is distance x clamp(dt x speed, 0, 1): from 5 to -5 with 0.25 x 2 = 0.5 it is -5,
    // which lands on 0. A speed of zero or less is a jump, not a standstill, while a zero dt stays
    // put.
    const FCase Cases[] = {
        {0.0, 10.0, 0.1, 2.0, 2.0, "moves by distance x speed x dt"},
        {0.0, 10.0, 0.1, 0.0, 10.0, "zero speed jumps to the target"},
        {0.0, 10.0, 0.1, -1.0, 10.0, "negative speed jumps to the target"},
        {0.0, 10.0, 5.0, 1.0, 10.0, "speed x dt clamps to 1"},
        {5.0, -5.0, 0.25, 2.0, 0.0, "moves downward too"},
        {1.0, 1.0 + 5e-5, 0.01, 1.0, 1.0 + 5e-5, "squared distance 2.5e-9 snaps"},
        {1.0, 1.0 + 2e-4, 0.5, 1.0, 1.0 + 1e-4, "squared distance 4e-8 does not snap"},
        {3.0, 7.0, 0.0, 4.0, 3.0, "zero dt stays"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.What);
        EXPECT_DOUBLE_EQ(FMath::FInterpTo(Case.Current, Case.Target, Case.DeltaTime, Case.Speed),
                         Case.Expected);
        // Along one axis the vector forms see the same squared distance, so the same rule applies.
        const FVector Result = FMath::VInterpTo(FVector(Case.Current, 7.0, -2.0),
                                                FVector(Case.Target, 7.0, -2.0), Case.DeltaTime, Case.Speed);
        EXPECT_DOUBLE_EQ(Result.X, Case.Expected);
        EXPECT_EQ(Result.Y, 7.0);
        // The moving value sits in Y here and in X above, so the rule is seen on more than one
        // axis.
        const FVector2D Result2D = FMath::Vector2DInterpTo(
            FVector2D(3.0, Case.Current), FVector2D(3.0, Case.Target), Case.DeltaTime, Case.Speed);
        EXPECT_DOUBLE_EQ(Result2D.Y, Case.Expected);
        EXPECT_FLOAT_EQ(FMath::FInterpTo(float(Case.Current), float(Case.Target), float(Case.DeltaTime),
                                         float(Case.Speed)),
                        float(Case.Expected));
    }
}

TEST(MathInterp, VInterpToSnapsOnTheSquaredVectorDistance)
{
    const FVector Current(100.0, 0.0, 50.0);
    // Squared distance 0.6e-8 + 0.3e-8 = 0.9e-8 < 1e-8: snap, though each axis alone is tiny.
    const FVector NearTarget = Current + FVector(std::sqrt(0.6e-8), 0.0, std::sqrt(0.3e-8));
    // Exact equality: a snap returns the target itself, whereas a step of 0.016 would cover only a
    // sliver of the way.
    EXPECT_EQ(FMath::VInterpTo(Current, NearTarget, 0.016, 1.0), NearTarget);
    // Squared distance 1.2e-8: no snap, moves a fraction.
    const FVector FarTarget = Current + FVector(std::sqrt(0.6e-8), std::sqrt(0.6e-8), 0.0);
    const FVector Moved = FMath::VInterpTo(Current, FarTarget, 0.5, 1.0);
    EXPECT_NE(Moved, FarTarget);
    // dt x speed is 0.5, so the result lies halfway.
    EXPECT_TRUE(Moved.Equals(Current + (FarTarget - Current) * 0.5, 1e-15));
    EXPECT_EQ(FMath::VInterpTo(Current, FarTarget, 0.5, 0.0), FarTarget);
    // 10 x 3 = 30 is clamped to 1, so the step ends on the target and does not overshoot.
    EXPECT_EQ(FMath::VInterpTo(Current, FVector(0.0), 10.0, 3.0), FVector(0.0));
}

TEST(MathInterp, RInterpToTakesTheShortWayAround)
{
    const FRotator Result =
        FMath::RInterpTo(FRotator(0.0, 170.0, 0.0), FRotator(0.0, -170.0, 0.0), 0.25, 2.0);
    // From 170 to -170 the short way is +20 degrees, and half of it gives 180. Plain interpolation
    // of the numbers would give 0, facing the opposite way. Normalizing makes 180 and -180 compare
    // alike.
    EXPECT_NEAR(FRotator::NormalizeAxis(Result.Yaw), 180.0, 1e-9);
    EXPECT_EQ(FMath::RInterpTo(FRotator(10.0, 0.0, 0.0), FRotator(20.0, 0.0, 0.0), 0.1, 0.0),
              FRotator(20.0, 0.0, 0.0));
}

TEST(MathInterp, ConstantInterpolationStopsOnTheTarget)
{
    // Here speed is units per second, whatever the distance: 4 x 0.5 = 2.
    EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 10.0, 0.5, 4.0), 2.0);
    // The step of 2 is longer than the 1 that remains, so it is cut to end on the target.
    EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, 1.0, 0.5, 4.0), 1.0);
    EXPECT_DOUBLE_EQ(FMath::FInterpConstantTo(0.0, -10.0, 0.5, 4.0), -2.0);
    // The target is 5 away, so a step of 2.5 along the straight line covers half of each axis.
    EXPECT_TRUE(FMath::VInterpConstantTo(FVector(0.0), FVector(3.0, 4.0, 0.0), 1.0, 2.5)
                    .Equals(FVector(1.5, 2.0, 0.0), 1e-12));
    EXPECT_EQ(FMath::VInterpConstantTo(FVector(0.0), FVector(3.0, 4.0, 0.0), 1.0, 6.0),
              FVector(3.0, 4.0, 0.0));
}

TEST(MathUtility, RangeMappingAndAngles)
{
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.0, 10.0), FVector2D(100.0, 200.0), 5.0),
                     150.0);
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(0.0, 10.0), FVector2D(100.0, 200.0), 20.0),
                     200.0);
    // A descending input range works too: (2.5 - 10) / (0 - 10) = 0.75.
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueClamped(FVector2D(10.0, 0.0), FVector2D(0.0, 1.0), 2.5), 0.75);
    // Without the clamp, 20 lies at twice the input range and maps to 2.
    EXPECT_DOUBLE_EQ(FMath::GetMappedRangeValueUnclamped(FVector2D(0.0, 10.0), FVector2D(0.0, 1.0), 20.0),
                     2.0);

    // 540 - 360 = 180, and the upper end is kept as 180, not turned into -180.
    EXPECT_NEAR(FMath::UnwindDegrees(540.0), 180.0, 1e-12);
    EXPECT_NEAR(FMath::UnwindDegrees(-190.0), 170.0, 1e-12);
    EXPECT_NEAR(FMath::UnwindRadians(3.0 * UE_DOUBLE_PI), UE_DOUBLE_PI, 1e-12);
    // The plain difference is -6, beyond -pi, so a full turn is added: about 0.283 the short way.
    EXPECT_NEAR(FMath::FindDeltaAngleRadians(3.0, -3.0), 2.0 * UE_DOUBLE_PI - 6.0, 1e-12);
    EXPECT_NEAR(FMath::FindDeltaAngleDegrees(350.0, 10.0), 20.0, 1e-12);

    // Rounding is floor(x + 0.5), so halves go up: 2.5 to 3, but -2.5 to -2.
    EXPECT_EQ(FMath::RoundToInt(2.5), 3);
    EXPECT_EQ(FMath::RoundToInt(-2.5), -2);
    EXPECT_EQ(FMath::FloorToInt(-0.5f), -1);
    // Halves go to the even neighbour; the rest to the nearest.
    EXPECT_EQ(FMath::RoundHalfToEven(2.5f), 2.f);
    EXPECT_EQ(FMath::RoundHalfToEven(3.5f), 4.f);
    EXPECT_EQ(FMath::RoundHalfToEven(-2.5), -2.0);
    EXPECT_EQ(FMath::RoundHalfToEven(-3.5), -4.0);
    EXPECT_EQ(FMath::RoundHalfToEven(11.7685f), 12.f);
    EXPECT_EQ(FMath::RoundHalfToEven(2.4999), 2.0);
    EXPECT_EQ(FMath::RoundHalfToEven(-0.75f), -1.f);
    EXPECT_EQ(FMath::TruncToInt(-0.5f), 0);
    // Frac is x - floor(x), which is never negative: -0.25 - (-1) = 0.75.
    EXPECT_DOUBLE_EQ(FMath::Frac(-0.25), 0.75);
    EXPECT_DOUBLE_EQ(FMath::SmoothStep(0.0, 2.0, 1.0), 0.5);
    // In the first half the curve is 0.5 x (2 x 0.25)^2 = 0.125, taken of the range 10.
    EXPECT_DOUBLE_EQ(FMath::InterpEaseInOut(0.0, 10.0, 0.25, 2.0), 1.25);
    EXPECT_DOUBLE_EQ(FMath::Lerp(2.0, 4.0, 0.25), 2.5);
    EXPECT_TRUE(FMath::Lerp(FVector(0.0), FVector(2.0, 4.0, 6.0), 0.5f).Equals(FVector(1.0, 2.0, 3.0)));
    // The remainder keeps the dividend's sign: -7.5 + 3 x 2 = -1.5.
    EXPECT_DOUBLE_EQ(FMath::Fmod(-7.5, 2.0), -1.5);
    // A zero divisor gives 0 here, where std::fmod would give NaN.
    EXPECT_EQ(FMath::Fmod(1.0, 0.0), 0.0);
}

TEST(MathVector, NormalsAndProducts)
{
    EXPECT_TRUE(FVector(0.0, 3.0, 4.0).GetSafeNormal().Equals(FVector(0.0, 0.6, 0.8), 1e-15));
    EXPECT_EQ(FVector(0.0, 0.0, -2.0).GetSafeNormal(), FVector::DownVector);
    // The squared length, 1e-10, is under the default tolerance of 1e-8, so the result is the zero
    // vector instead of a blown-up direction.
    EXPECT_EQ(FVector(1e-5, 0.0, 0.0).GetSafeNormal(), FVector::ZeroVector);
    // The operator ^ is the cross product and | the dot product: 4 - 10 + 18 = 12 below.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_DOUBLE_EQ(FVector(1.0, 2.0, 3.0) | FVector(4.0, -5.0, 6.0), 12.0);
    // The 10 units of difference in Z do not count.
    EXPECT_DOUBLE_EQ(FVector::Dist2D(FVector(0.0, 0.0, 5.0), FVector(3.0, 4.0, -5.0)), 5.0);
    EXPECT_DOUBLE_EQ(FVector2D::CrossProduct(FVector2D(1.0, 0.0), FVector2D(0.0, 1.0)), 1.0);
    EXPECT_TRUE(FVector(1.0, 0.0, 0.0)
                    .RotateAngleAxis(90.0, FVector::UpVector)
                    .Equals(FVector(0.0, 1.0, 0.0), 1e-12));

    // Yaw is atan2(1, 0) = 90 and pitch atan2(1, 1) = 45. A direction says nothing about roll, so
    // it is 0.
    const FRotator Facing = FVector(0.0, 1.0, 1.0).Rotation();
    EXPECT_NEAR(Facing.Yaw, 90.0, 1e-12);
    EXPECT_NEAR(Facing.Pitch, 45.0, 1e-12);
    EXPECT_EQ(Facing.Roll, 0.0);
}

TEST(MathColor, SRGBRoundTripsAndLinearScalesAlpha)
{
    // Tries each byte value, with the channels set differently so that swapped ones would show.
    // The first check converts through sRGB, the second scales the bytes linearly.
    for (int32 Value = 0; Value < 256; ++Value)
    {
        const FColor Color(uint8(Value), uint8(255 - Value), uint8(Value / 2), uint8(Value));
        EXPECT_EQ(FLinearColor(Color).ToFColor(true), Color) << Value;
        EXPECT_EQ(Color.ReinterpretAsLinear().ToFColor(false), Color) << Value;
    }
    EXPECT_NEAR(FLinearColor(FColor(188, 188, 188)).R, 0.5, 0.003);
    // Channels are clamped to 0..1 first, so 2 becomes 255 and -1 becomes 0; 0.5 comes out as 127,
    // not 128.
    EXPECT_EQ(FLinearColor(2.f, -1.f, 0.5f, 1.f).ToFColor(false), FColor(255, 0, 127, 255));
    // Scaling multiplies alpha along with the colour, so alpha becomes 2.
    EXPECT_EQ(FLinearColor(1.f, 0.5f, 0.25f, 1.f) * 2.f, FLinearColor(2.f, 1.f, 0.5f, 2.f));
    EXPECT_TRUE(FLinearColor(1.f, 0.f, 0.f).LinearRGBToHSV().HSVToLinearRGB().Equals(FLinearColor::Red));
    // Hue is in degrees and is held in R, with saturation in G and value in B.
    EXPECT_TRUE(FLinearColor(120.f, 1.f, 1.f).HSVToLinearRGB().Equals(FLinearColor::Green));
}

TEST(MathUtility, WrapKeepsBothEndsOfTheRange)
{
    struct FCase
    {
        double X;
        double Min;
        double Max;
        double Expected;
    };
    // Whole range sizes are added or taken away until X fits: 1090 - 3 x 360 = 10 and 7.5 - 4 x 2
    // = -0.5. Both ends count as inside, so 360 stays 360, and an empty range returns Min.
    const FCase Cases[] = {
        {370.0, 0.0, 360.0, 10.0}, {-10.0, 0.0, 360.0, 350.0}, {360.0, 0.0, 360.0, 360.0},
        {0.0, 0.0, 360.0, 0.0},    {-720.0, 0.0, 360.0, 0.0},  {1090.0, 0.0, 360.0, 10.0},
        {5.0, 2.0, 2.0, 2.0},      {7.5, -1.0, 1.0, -0.5},
    };
    for (const FCase& Case : Cases)
        EXPECT_DOUBLE_EQ(FMath::Wrap(Case.X, Case.Min, Case.Max), Case.Expected) << Case.X;
    EXPECT_EQ(FMath::Wrap(12, 0, 5), 2);
    // The integer form uses the size 5, not 6, so -1 becomes 4.
    EXPECT_EQ(FMath::Wrap(-1, 0, 5), 4);
    EXPECT_EQ(FMath::Wrap(5, 0, 5), 5);
}

TEST(MathUtility, SRandIsSeededWithTheGlobalSeed)
{
    FPlatformRand::Seed(42);
    const float First = FMath::SRand();
    FRandomStream Stream(42);
    EXPECT_EQ(First, Stream.GetFraction());
    // Both generators have drawn once by now, so their second values must agree as well.
    EXPECT_EQ(FMath::SRand(), Stream.GetFraction());
    // Reseeding restarts the global sequence, so the next draw repeats the first.
    FMath::SRandInit(42);
    EXPECT_EQ(FMath::SRand(), First);
}

/*
 * Checks random integers, interpolation and colour blending against values worked out separately.
 * The random test seeds the generator, computes the expected result from the raw draw, then seeds
 * again with the same number and calls the library, so both sides must use the same sequence. The
 * other tests compare with fixed numbers.
 */
#include "HAL/PlatformRand.h"
#include "Kismet/KismetMathLibrary.h"

#include <cstdlib>
#include <gtest/gtest.h>

TEST(KismetMath, RandomIntegerInRangeMapsExactlyOneDrawOntoTheRange)
{
    struct FCase
    {
        int32 Min, Max;
    };
    const FCase Cases[] = {{0, 9}, {-3, 3}, {5, 5}, {0, 32767}, {100, 1000}};
    for (const FCase& Case : Cases)
    {
        FPlatformRand::Seed(1234);
        // The mask keeps 15 bits, so the fraction below runs from 0 to 1 with both ends included.
        const int32 Draw = std::rand() & 0x7fff;
        const int32 Next = std::rand();
        const float Fraction = static_cast<float>(Draw) / 32767.f;
        const int32 Range = Case.Max - Case.Min;
        // The cap matters when the fraction is exactly 1: for 0..9 the product is 10, one past the
        // range, and is cut to 9.
        const int32 Expected = Case.Min + FMath::Min(FMath::TruncToInt(Fraction * (Range + 1)), Range);

        FPlatformRand::Seed(1234);
        EXPECT_EQ(UKismetMathLibrary::RandomIntegerInRange(Case.Min, Case.Max), Expected)
            << Case.Min << ".." << Case.Max;
        EXPECT_EQ(std::rand(), Next) << "one draw only";
    }
}

TEST(KismetMath, InterpolationsFollowTheEngineRule)
{
    // The share of the distance covered is time step times speed, at most 1: 0.1 * 2.5 covers a
    // quarter of 10, while 1 * 2.5 is capped and lands on the target. A speed of 0 jumps straight
    // to the target.
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(0.f, 10.f, 0.1f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(0.f, 10.f, 1.f, 2.5f), 10.f);
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(3.f, 10.f, 0.1f, 0.f), 10.f);
    const FVector2D Eased =
        UKismetMathLibrary::Vector2DInterpTo(FVector2D(0, 0), FVector2D(4, 0), 0.25f, 2.f);
    EXPECT_DOUBLE_EQ(Eased.X, 2.0);
}

TEST(KismetMath, LinearColorLerpUsingHSVTurnsTheShorterWayRoundTheHue)
{
    // Lavender is hue 259.2, saturation 0.25 / 0.95, value 0.95; gold is hue 43.64 (0.4 / 0.55 of a
    // sector), saturation 0.55, value 1. The shorter way runs up through magenta: halfway is hue
    // 331.42 (sector 5, 0.5236 into it), saturation 0.40658, value 0.975.
    const FLinearColor Lavender(0.78f, 0.7f, 0.95f, 1.f);
    const FLinearColor Gold(1.f, 0.85f, 0.45f, 0.5f);
    struct FCase
    {
        float Alpha;
        FLinearColor Expected;
    };
    const FCase Cases[] = {
        {0.f, Lavender},
        {1.f, Gold},
        {0.5f, FLinearColor(0.975f, 0.578586f, 0.767423f, 0.75f)},
    };
    for (const FCase& Case : Cases)
    {
        const FLinearColor Mixed = UKismetMathLibrary::LinearColorLerpUsingHSV(Lavender, Gold, Case.Alpha);
        EXPECT_NEAR(Mixed.R, Case.Expected.R, 1e-4) << Case.Alpha;
        EXPECT_NEAR(Mixed.G, Case.Expected.G, 1e-4) << Case.Alpha;
        EXPECT_NEAR(Mixed.B, Case.Expected.B, 1e-4) << Case.Alpha;
        // Alpha is blended linearly, apart from the hue: halfway between 1 and 0.5 is 0.75.
        EXPECT_NEAR(Mixed.A, Case.Expected.A, 1e-6) << Case.Alpha;
    }
}

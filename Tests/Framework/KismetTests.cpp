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
        const int32 Draw = std::rand() & 0x7fff;
        const int32 Next = std::rand();
        const float Fraction = static_cast<float>(Draw) / 32767.f;
        const int32 Range = Case.Max - Case.Min;
        const int32 Expected = Case.Min + FMath::Min(FMath::TruncToInt(Fraction * (Range + 1)), Range);

        FPlatformRand::Seed(1234);
        EXPECT_EQ(UKismetMathLibrary::RandomIntegerInRange(Case.Min, Case.Max), Expected)
            << Case.Min << ".." << Case.Max;
        EXPECT_EQ(std::rand(), Next) << "one draw only";
    }
}

TEST(KismetMath, InterpolationsFollowTheEngineRule)
{
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(0.f, 10.f, 0.1f, 2.5f), 2.5f);
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(0.f, 10.f, 1.f, 2.5f), 10.f);
    EXPECT_FLOAT_EQ(UKismetMathLibrary::FInterpTo(3.f, 10.f, 0.1f, 0.f), 10.f);
    const FVector2D Eased =
        UKismetMathLibrary::Vector2DInterpTo(FVector2D(0, 0), FVector2D(4, 0), 0.25f, 2.f);
    EXPECT_DOUBLE_EQ(Eased.X, 2.0);
}

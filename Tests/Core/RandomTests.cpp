/*
 * Checks the seeded stream and the global generator against arithmetic and known values written
 * out here, so a change in either sequence shows at once. FReferenceStream runs in step with
 * FRandomStream: a draw from one needs exactly one from the other, or every later comparison is
 * off. FPlatformRand, rand, srand and FMath share a single state, so tests using them seed it
 * before they draw.
 */
#include "CoreMinimal.h"
#include "CoreTestPrinters.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace
{
// The engine's stream recurrence, written out independently of FRandomStream.
struct FReferenceStream
{
    uint32 Seed;

    uint32 Next()
    {
        // Unsigned overflow wraps at 2^32, and the recurrence depends on that. Seed 0 gives
        // 907633515 as its first state.
        Seed = Seed * 196314165u + 907633515u;
        return Seed;
    }
    float Fraction()
    {
        // The top 23 bits fill the mantissa of a float whose exponent is that of 1.0, giving a
        // value from 1 up to but not including 2. Subtracting 1 moves it to [0, 1). State
        // 907633515 gives about 0.2113.
        const uint32 Bits = 0x3F800000u | (Next() >> 9);
        float Value;
        // Copying the bytes reinterprets the bits without breaking the aliasing rules, as a
        // pointer cast would.
        std::memcpy(&Value, &Bits, sizeof(Value));
        return Value - 1.0f;
    }
};
} // namespace

TEST(RandomStream, DrawsFollowTheEngineRecurrence)
{
    for (const int32 Seed : {0, 1, 12345, -7, MAX_int32})
    {
        SCOPED_TRACE(Seed);
        FRandomStream Stream(Seed);
        // The cast keeps the bits of a negative seed: -7 becomes 4294967289.
        FReferenceStream Reference{static_cast<uint32>(Seed)};
        for (int32 Draw = 0; Draw < 16; ++Draw)
        {
            const float Fraction = Stream.GetFraction();
            EXPECT_EQ(Fraction, Reference.Fraction());
            EXPECT_GE(Fraction, 0.0f);
            EXPECT_LT(Fraction, 1.0f);
            EXPECT_EQ(Stream.GetUnsignedInt(), Reference.Next());
            EXPECT_EQ(static_cast<uint32>(Stream.GetCurrentSeed()), Reference.Seed);
        }
        EXPECT_EQ(Stream.GetInitialSeed(), Seed);
    }
}

TEST(RandomStream, FractionIsTheTop23BitsOverTwoToThe23)
{
    FRandomStream Stream(99);
    FReferenceStream Reference{99u};
    for (int32 Draw = 0; Draw < 8; ++Draw)
    {
        const uint32 State = Reference.Next();
        // Exact equality is fair here: a 23-bit integer fits a float without rounding, and
        // dividing by 2^23 only changes the exponent.
        EXPECT_EQ(Stream.GetFraction(), static_cast<float>(State >> 9) / 8388608.0f);
    }
}

TEST(RandomStream, ResetReplaysTheSequence)
{
    FRandomStream Stream(2024);
    const float First = Stream.FRand();
    const int32 Second = Stream.RandRange(0, 1000);
    Stream.Reset();
    EXPECT_EQ(Stream.FRand(), First);
    EXPECT_EQ(Stream.RandRange(0, 1000), Second);
}

TEST(RandomStream, RangesMapTheFraction)
{
    struct FCase
    {
        int32 Min;
        int32 Max;
    };
    const FCase Cases[] = {{0, 9}, {-5, 5}, {3, 3}, {10, 11}, {-100, -90}, {0, 1000000}};
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Min << ".." << Case.Max);
        FRandomStream Stream(77);
        FReferenceStream Reference{77u};
        for (int32 Draw = 0; Draw < 200; ++Draw)
        {
            // Both ends count, so -5..5 has 11 values; a fraction of 0.5 gives 5.5, cut to 5, and
            // the result is 0. The cap at Range - 1 keeps the result from passing Max.
            const int32 Range = Case.Max - Case.Min + 1;
            const int32 Expected =
                Case.Min + std::min(static_cast<int32>(Reference.Fraction() * float(Range)), Range - 1);
            const int32 Value = Stream.RandRange(Case.Min, Case.Max);
            EXPECT_EQ(Value, Expected);
            EXPECT_GE(Value, Case.Min);
            EXPECT_LE(Value, Case.Max);
        }
    }

    FRandomStream Stream(5);
    FReferenceStream Reference{5u};
    for (int32 Draw = 0; Draw < 50; ++Draw)
    {
        const float Expected = -2.f + (6.f - -2.f) * Reference.Fraction();
        EXPECT_FLOAT_EQ(Stream.FRandRange(-2.f, 6.f), Expected);
    }
    // A count of zero or less has no valid index, and the answer is 0.
    EXPECT_EQ(FRandomStream(1).RandHelper(0), 0);
    EXPECT_EQ(FRandomStream(1).RandHelper(-3), 0);
}

TEST(RandomStream, UnitVectorsHaveUnitLength)
{
    FRandomStream Stream(31337);
    for (int32 Draw = 0; Draw < 100; ++Draw)
        EXPECT_NEAR(Stream.GetUnitVector().Size(), 1.0, 1e-6);
}

TEST(GameRand, MatchesTheWindowsRuntimeSequence)
{
    // The expected values need a 15-bit rand, so a RAND_MAX of another size stops the build here.
    static_assert(RAND_MAX == 0x7fff);
    static_assert(GameRandMax == 0x7fff);

    // The Windows C runtime's first ten values after srand(1).
    const int Expected[] = {41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464};
    FPlatformRand::Seed(1);
    for (const int Value : Expected)
        EXPECT_EQ(rand(), Value);

    srand(1);
    EXPECT_EQ(rand(), 41);
    // Next carries on from the state that srand and rand left, so it returns the second value of
    // the table.
    EXPECT_EQ(FPlatformRand::Next(), 18467);

    // The state is the raw recurrence: state = state * 214013 + 2531011.
    FPlatformRand::Seed(12345);
    const uint32 NextState = 12345u * 214013u + 2531011u;
    // The result is bits 16 to 30 of the new state. Seed 1 gives state 2745024, and 2745024 >> 16
    // is 41.
    EXPECT_EQ(rand(), static_cast<int>((NextState >> 16) & 0x7fff));
    EXPECT_EQ(FPlatformRand::GetState(), NextState);
}

TEST(GameRand, FMathDrawsComeFromRand)
{
    FPlatformRand::Seed(1);
    EXPECT_EQ(FMath::FRand(), 41 / 32767.f);
    // 18467 / 32767 * 10 = 5.63...
    EXPECT_EQ(FMath::RandRange(0, 9), 5);
    EXPECT_EQ(FMath::RandHelper(0), 0);

    FPlatformRand::Seed(7);
    for (int32 Draw = 0; Draw < 500; ++Draw)
    {
        const int32 Value = FMath::RandRange(-3, 3);
        EXPECT_GE(Value, -3);
        EXPECT_LE(Value, 3);
        const float Fraction = FMath::FRand();
        EXPECT_GE(Fraction, 0.f);
        // The draw is divided by 32767, the largest value rand can return, so 1 itself can come up
        // here, unlike with the stream.
        EXPECT_LE(Fraction, 1.f);
    }

    FPlatformRand::Seed(99);
    // The seed in use is returned, so a run seeded from the clock can be replayed.
    const uint32 Seed = FPlatformRand::SeedFromClock();
    EXPECT_EQ(FPlatformRand::GetState(), Seed);
}

TEST(RandomStream, IntegerBoundsDrawAsDoubles)
{
    FRandomStream A(8);
    FRandomStream B(8);
    EXPECT_DOUBLE_EQ(A.FRandRange(0, 10), B.FRandRange(0.0, 10.0));
    FPlatformRand::Seed(8);
    const double First = FMath::FRandRange(2, 4);
    // Both FMath calls draw from the global state, so it is seeded again to give the second call
    // the same draw.
    FPlatformRand::Seed(8);
    EXPECT_DOUBLE_EQ(First, FMath::FRandRange(2.0, 4.0));
    EXPECT_GE(First, 2.0);
    EXPECT_LE(First, 4.0);
}

#pragma once

#include "Math/Vector.h"

// A seeded generator with the engine's exact sequence: each draw sets
// Seed = Seed * 196314165 + 907633515 (32-bit wraparound), and a fraction is built from the top 23 bits
// as the mantissa of a float in [1, 2), minus 1.
class FRandomStream
{
public:
    FRandomStream() = default;
    explicit FRandomStream(int32 InSeed) { Initialize(InSeed); }

    void Initialize(int32 InSeed)
    {
        InitialSeed = InSeed;
        Seed = static_cast<uint32>(InSeed);
    }
    // Back to the initial seed: the same sequence again.
    void Reset() { Seed = static_cast<uint32>(InitialSeed); }
    int32 GetInitialSeed() const { return InitialSeed; }
    int32 GetCurrentSeed() const { return static_cast<int32>(Seed); }
    // Reseeds from the game's rand().
    void GenerateNewSeed() { Initialize(FMath::Rand()); }

    // In [0, 1).
    float GetFraction() const
    {
        MutateSeed();
        const uint32 Bits = 0x3F800000u | (Seed >> 9);
        float Result;
        static_assert(sizeof(Result) == sizeof(Bits));
        __builtin_memcpy(&Result, &Bits, sizeof(Result));
        return Result - 1.0f;
    }
    float FRand() const { return GetFraction(); }
    uint32 GetUnsignedInt() const
    {
        MutateSeed();
        return Seed;
    }

    // In [0, A) for A > 0, else 0.
    int32 RandHelper(int32 A) const
    {
        return A > 0 ? FMath::Min(FMath::TruncToInt(GetFraction() * float(A)), A - 1) : 0;
    }
    // Inclusive of both ends.
    int32 RandRange(int32 Min, int32 Max) const { return Min + RandHelper(Max - Min + 1); }
    float FRandRange(float Min, float Max) const { return Min + (Max - Min) * FRand(); }
    double FRandRange(double Min, double Max) const { return Min + (Max - Min) * double(FRand()); }
    // Integer or mixed bounds draw in double.
    template <typename A, typename B>
    requires(std::is_arithmetic_v<A>&& std::is_arithmetic_v<B> &&
             !(std::is_same_v<A, B> && std::is_floating_point_v<A>)) double FRandRange(A Min, B Max) const
    {
        return FRandRange(double(Min), double(Max));
    }

    // A uniformly distributed unit vector (rejection sampling in the unit cube).
    FVector GetUnitVector() const
    {
        FVector Result;
        double LengthSquared;
        do
        {
            Result.X = GetFraction() * 2.f - 1.f;
            Result.Y = GetFraction() * 2.f - 1.f;
            Result.Z = GetFraction() * 2.f - 1.f;
            LengthSquared = Result.SizeSquared();
        } while (LengthSquared > 1.0 || LengthSquared < UE_KINDA_SMALL_NUMBER);
        return Result.GetUnsafeNormal();
    }
    FVector VRand() const { return GetUnitVector(); }

    FString ToString() const
    {
        return FString::Printf("FRandomStream(InitialSeed=%i, Seed=%u)", InitialSeed, Seed);
    }

private:
    void MutateSeed() const { Seed = Seed * 196314165u + 907633515u; }

    int32 InitialSeed = 0;
    // Draws are const, as the engine's are: the stream is a value that advances.
    mutable uint32 Seed = 0;
};

#pragma once

#include "CoreTypes.h"

#include <cstdlib>

// The game's rand() is the Windows C runtime's 15-bit generator: state = state * 214013 + 2531011,
// result = (state >> 16) & 0x7fff. UlvoCore defines rand() and srand() with that behaviour for the whole
// program (they take the place of the C library's), so RAND_MAX is redefined to match.
#undef RAND_MAX
#define RAND_MAX 0x7fff

inline constexpr int32 GameRandMax = 0x7fff;

// The program's global random state: rand()'s generator and the seed of FMath::SRand's stream.
struct FPlatformRand
{
    static constexpr int32 RandMax = GameRandMax;

    // Seeds rand() (as srand(Seed)) and FMath::SRand, so one seed fixes every global draw.
    static void Seed(uint32 Seed);
    // Seeds from the wall clock and returns the seed used, so a run can be logged and replayed.
    static uint32 SeedFromClock();
    // rand()'s current state (the next rand() advances it).
    static uint32 GetState();
    // Same as rand().
    static int32 Next();

    static int32 GetSRandSeed();
    static void SetSRandSeed(int32 Seed);
};

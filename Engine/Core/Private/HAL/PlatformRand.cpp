#include "HAL/PlatformRand.h"

#include <chrono>

namespace
{
constexpr uint32 Multiplier = 214013u;
constexpr uint32 Increment = 2531011u;

// The runtime starts as if srand(1) had been called.
uint32 GState = 1u;
// FMath::SRand's stream (the FRandomStream recurrence).
int32 GSRandSeed = 0;
} // namespace

// These definitions stand in for the C library's for the whole program; see PlatformRand.h.
extern "C" int rand() noexcept
{
    GState = GState * Multiplier + Increment;
    return static_cast<int>((GState >> 16) & 0x7fffu);
}

extern "C" void srand(unsigned Seed) noexcept
{
    GState = Seed;
}

void FPlatformRand::Seed(uint32 Seed)
{
    GState = Seed;
    GSRandSeed = static_cast<int32>(Seed);
}

uint32 FPlatformRand::SeedFromClock()
{
    const auto Ticks = std::chrono::system_clock::now().time_since_epoch().count();
    const uint32 NewSeed = static_cast<uint32>(Ticks) ^ static_cast<uint32>(static_cast<uint64>(Ticks) >> 32);
    Seed(NewSeed);
    return NewSeed;
}

uint32 FPlatformRand::GetState()
{
    return GState;
}

int32 FPlatformRand::Next()
{
    return rand();
}

int32 FPlatformRand::GetSRandSeed()
{
    return GSRandSeed;
}

void FPlatformRand::SetSRandSeed(int32 Seed)
{
    GSRandSeed = Seed;
}

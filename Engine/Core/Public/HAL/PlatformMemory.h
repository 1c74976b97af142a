#pragma once

#include <cstddef>

// Memory straight from the system, for pools of many small things.
struct FPlatformMemory
{
    // The size of a large block: one huge page.
    static constexpr size_t LargeBlockSize = size_t(2) << 20;

    // A block of LargeBlockSize bytes aligned to its size, backed by a huge page where the system offers
    // them, so that the thousands of things in it are reached through one address translation. Blocks
    // are kept for the life of the process (pools reuse their slots).
    static void* AllocateLargeBlock();
};

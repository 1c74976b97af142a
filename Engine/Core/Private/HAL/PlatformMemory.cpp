#include "HAL/PlatformMemory.h"

#include <cstdlib>
#include <new>

#include <sys/mman.h>

void* FPlatformMemory::AllocateLargeBlock()
{
    void* Block = std::aligned_alloc(LargeBlockSize, LargeBlockSize);
    if (!Block)
    {
        throw std::bad_alloc();
    }
    // Only a hint: without huge pages the block works the same, a little slower.
    madvise(Block, LargeBlockSize, MADV_HUGEPAGE);
    return Block;
}

#pragma once

#include <cstddef>

// Where objects live: small objects of one size are carved side by side from large chunks and their
// memory is reused for the next object of that size, so objects made together (an actor and its
// components) stay together in memory. Sanitizer builds use the system allocator, so that a read of a
// freed object is still caught.
class FUObjectAllocator
{
public:
    static void* Allocate(size_t Size);
    static void Free(void* Memory, size_t Size);
};

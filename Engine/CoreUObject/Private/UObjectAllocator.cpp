#include "UObject/UObjectAllocator.h"

#include "HAL/PlatformMemory.h"

#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ULVO_SYSTEM_OBJECT_MEMORY 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ULVO_SYSTEM_OBJECT_MEMORY 1
#endif
#endif

namespace
{
constexpr size_t Granularity = 16;
constexpr size_t LargestPooled = 1024;
constexpr size_t NumClasses = LargestPooled / Granularity;
// Each size takes runs of this much from shared large blocks, so a size with few objects costs little
// and all sizes share the same huge pages.
constexpr size_t RunSize = size_t(64) << 10;

struct FFreeBlock
{
    FFreeBlock* Next;
};

// Blocks of one size: the freed ones first (newest first), then the rest of the current run.
struct FSizeClass
{
    FFreeBlock* FirstFree = nullptr;
    uint8_t* Cursor = nullptr;
    uint8_t* End = nullptr;
};

class FPools
{
public:
    void* Allocate(size_t Size)
    {
        FSizeClass& Class = Classes[ClassOf(Size)];
        if (FFreeBlock* Block = Class.FirstFree)
        {
            Class.FirstFree = Block->Next;
            return Block;
        }
        const size_t BlockSize = (ClassOf(Size) + 1) * Granularity;
        if (size_t(Class.End - Class.Cursor) < BlockSize)
        {
            Class.Cursor = NewRun();
            Class.End = Class.Cursor + RunSize;
        }
        void* Block = Class.Cursor;
        Class.Cursor += BlockSize;
        return Block;
    }

    void Free(void* Memory, size_t Size)
    {
        FSizeClass& Class = Classes[ClassOf(Size)];
        FFreeBlock* Block = static_cast<FFreeBlock*>(Memory);
        Block->Next = Class.FirstFree;
        Class.FirstFree = Block;
    }

private:
    static size_t ClassOf(size_t Size) { return (Size + Granularity - 1) / Granularity - 1; }

    uint8_t* NewRun()
    {
        if (LargeCursor == LargeEnd)
        {
            LargeCursor = static_cast<uint8_t*>(FPlatformMemory::AllocateLargeBlock());
            LargeEnd = LargeCursor + FPlatformMemory::LargeBlockSize;
        }
        uint8_t* Run = LargeCursor;
        LargeCursor += RunSize;
        return Run;
    }

    FSizeClass Classes[NumClasses];
    uint8_t* LargeCursor = nullptr;
    uint8_t* LargeEnd = nullptr;
};

[[maybe_unused]] FPools& Pools()
{
    // Never destroyed: objects may be freed during static destruction.
    static FPools* Instance = new FPools();
    return *Instance;
}
} // namespace

void* FUObjectAllocator::Allocate(size_t Size)
{
#if ULVO_SYSTEM_OBJECT_MEMORY
    return ::operator new(Size);
#else
    return Size <= LargestPooled ? Pools().Allocate(Size) : ::operator new(Size);
#endif
}

void FUObjectAllocator::Free(void* Memory, size_t Size)
{
#if ULVO_SYSTEM_OBJECT_MEMORY
    ::operator delete(Memory);
#else
    if (Size <= LargestPooled)
    {
        Pools().Free(Memory, Size);
    }
    else
    {
        ::operator delete(Memory);
    }
#endif
}

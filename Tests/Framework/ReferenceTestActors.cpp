/*
 * Backs the recycled actor with a one-block spare slot: delete parks the freed memory there and
 * the next new takes it, while ticks are logged by label in one list shared by all instances.
 */
#include "ReferenceTestActors.h"

namespace
{
// The block of the last freed recycled actor, waiting for the next one.
void* GSpareRecycledActor = nullptr;
} // namespace

ARecycledActor::ARecycledActor()
{
    PrimaryActorTick.bCanEverTick = true;
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
}

void ARecycledActor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    TickLog().Add(Label);
}

void* ARecycledActor::operator new(size_t Size)
{
    if (void* Spare = GSpareRecycledActor)
    {
        // Emptied before the block is handed out, or two live actors could share it.
        GSpareRecycledActor = nullptr;
        return Spare;
    }
    return ::operator new(Size);
}

void ARecycledActor::operator delete(void* Memory)
{
    // One block is kept at most; with the slot full, the next goes back to the heap.
    if (!GSpareRecycledActor)
    {
        GSpareRecycledActor = Memory;
        return;
    }
    ::operator delete(Memory);
}

TArray<FString>& ARecycledActor::TickLog()
{
    static TArray<FString> Log;
    return Log;
}

/*
 * Gives the fixture classes their constructors, which set the known values and default subobjects
 * that tests compare against, and the echo commandlet its countable result. It also holds the
 * one-block store behind UTestRecycledPart.
 */
#include "TestParts.h"
#include "TestReferences.h"
#include "TestShapes.h"

#include "Commandlets/Commandlet.h"

UTestPart::UTestPart()
{
    NameSeenInConstructor = GetName();
}

UTestNestedPart::UTestNestedPart()
{
    Inner = CreateDefaultSubobject<UTestPart>(TEXT("Inner"));
}

int32 UTestEchoCommandlet::Main(const FString& Params)
{
    TArray<FString> Tokens;
    TArray<FString> Switches;
    ParseCommandLine(*Params, Tokens, Switches);
    return 40 + Switches.Num();
}

UTestThing::UTestThing()
{
    Radius = 42.5f;
    Tag = FName(TEXT("Round"));
    Title = TEXT("A \"quoted\" title");
    Weights = {0.5f, 2.f};
    FTestPlatform Platform;
    Platform.Label = TEXT("First");
    Platforms.Add(Platform);
    Part = CreateDefaultSubobject<UTestPart>(TEXT("Part"));
}

void UTestThing::ResetSecret()
{
    SecretCount = 0;
}

UTestLater::UTestLater()
{
    // The UTestThing constructor has already run and set 42.5, so this value replaces it.
    Radius = 5.f;
}

namespace
{
// The block of the last freed recycled part, waiting for the next one.
void* GSpareRecycledPart = nullptr;
} // namespace

void* UTestRecycledPart::operator new(size_t Size)
{
    if (void* Spare = GSpareRecycledPart)
    {
        GSpareRecycledPart = nullptr;
        return Spare;
    }
    return ::operator new(Size);
}

void UTestRecycledPart::operator delete(void* Memory)
{
    // Only one block is kept. If the spare slot is already full, the memory goes back to the
    // global heap.
    if (!GSpareRecycledPart)
    {
        GSpareRecycledPart = Memory;
        return;
    }
    ::operator delete(Memory);
}

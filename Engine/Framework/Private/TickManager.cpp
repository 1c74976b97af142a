#include "TickManager.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <chrono>

namespace
{
// Tick functions live inside their actors and components, scattered over memory. Asking for one a few
// places ahead lets its memory arrive while the current one runs, which matters in big worlds.
struct FPrefetchWindow
{
    int32 Distance;
    // Bytes before and after the function's start.
    int32 Before;
    int32 After;
};
// Sorting into groups reads the group only.
constexpr FPrefetchWindow GroupWindow{16, 0, 64};
// Running a function reads its owner too: the object header before it and the owner's fields after it.
constexpr FPrefetchWindow RunWindow{4, 64, 320};

void PrefetchAhead(const TArray<FTickFunction*>& Functions, int32 Index, const FPrefetchWindow& Window)
{
    if (Index + Window.Distance < Functions.Num())
    {
        const char* Ahead = reinterpret_cast<const char*>(Functions[Index + Window.Distance]);
        for (int32 Offset = -Window.Before; Offset < Window.After; Offset += 64)
        {
            __builtin_prefetch(Ahead + Offset);
        }
    }
}
} // namespace

void FTickManager::Register(FTickFunction* Function)
{
    Function->RegistrationOrder = NextOrder++;
    Function->RegisteredIndex = Registered.Num();
    Registered.Add(Function);
}

void FTickManager::Unregister(FTickFunction* Function)
{
    const int32 Index = Function->RegisteredIndex;
    if (Registered.IsValidIndex(Index) && Registered[Index] == Function)
    {
        Registered[Index] = nullptr;
        ++NumGaps;
    }
    Function->RegisteredIndex = INDEX_NONE;
}

void FTickManager::CloseGaps()
{
    int32 Kept = 0;
    for (FTickFunction* Function : Registered)
    {
        if (Function)
        {
            Function->RegisteredIndex = Kept;
            Registered[Kept++] = Function;
        }
    }
    Registered.SetNum(Kept);
    NumGaps = 0;
}

void FTickManager::RunTicks(float DeltaSeconds, ELevelTick TickType, uint64 Frame)
{
    if (NumGaps > 0)
    {
        CloseGaps();
    }
    // Functions registered during the frame start ticking on the next one.
    for (TArray<FTickFunction*>& Group : Groups)
    {
        Group.Reset();
    }
    const int32 NumRegistered = Registered.Num();
    for (int32 Index = 0; Index < NumRegistered; ++Index)
    {
        PrefetchAhead(Registered, Index, GroupWindow);
        FTickFunction* Function = Registered[Index];
        Groups[FMath::Min<int32>(Function->TickGroup, TG_LastDemotable)].Add(Function);
    }
    using FClock = std::chrono::steady_clock;
    for (uint8 Group = TG_PrePhysics; Group <= TG_LastDemotable; ++Group)
    {
        const FClock::time_point Start = FClock::now();
        const TArray<FTickFunction*>& Functions = Groups[Group];
        for (int32 Index = 0; Index < Functions.Num(); ++Index)
        {
            PrefetchAhead(Functions, Index, RunWindow);
            Visit(Functions[Index], static_cast<ETickingGroup>(Group), DeltaSeconds, TickType, Frame);
        }
        LastGroupMs[Group] = std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
    }
}

void FTickManager::Visit(FTickFunction* Function, ETickingGroup Group, float DeltaSeconds,
                         ELevelTick TickType, uint64 Frame)
{
    if (Function->VisitFrame == Frame || !Function->IsTickFunctionRegistered() ||
        !Function->IsTickFunctionEnabled())
    {
        return;
    }
    Function->VisitFrame = Frame;
    for (const FTickPrerequisite& Prerequisite : Function->Prerequisites)
    {
        FTickFunction* Before = Prerequisite.PrerequisiteTickFunction;
        if (Prerequisite.PrerequisiteObject.IsValid() && Before && Before->TickGroup == Group)
        {
            Visit(Before, Group, DeltaSeconds, TickType, Frame);
        }
    }
    // A registered function's target is alive: destruction unregisters it before the memory goes.
    UObject* Target = Function->GetTickTarget();
    if (Target && !Target->IsGarbage())
    {
        Function->LastRunFrame = Frame;
        Function->ExecuteTick(DeltaSeconds, TickType);
    }
}

#include "TickManager.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"

#include <chrono>

void FTickManager::Register(FTickFunction* Function)
{
    Function->RegistrationOrder = NextOrder++;
    Registered.Add(Function);
}

void FTickManager::Unregister(FTickFunction* Function)
{
    Registered.RemoveSingle(Function);
}

void FTickManager::RunTicks(float DeltaSeconds, ELevelTick TickType, uint64 Frame)
{
    // Functions registered during the frame start ticking on the next one.
    for (TArray<FTickFunction*>& Group : Groups)
    {
        Group.Reset();
    }
    for (FTickFunction* Function : Registered)
    {
        Groups[FMath::Min<int32>(Function->TickGroup, TG_LastDemotable)].Add(Function);
    }
    using FClock = std::chrono::steady_clock;
    for (uint8 Group = TG_PrePhysics; Group <= TG_LastDemotable; ++Group)
    {
        const FClock::time_point Start = FClock::now();
        for (FTickFunction* Function : Groups[Group])
        {
            Visit(Function, static_cast<ETickingGroup>(Group), DeltaSeconds, TickType, Frame);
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
        if (IsValid(Prerequisite.PrerequisiteObject) && Before && Before->TickGroup == Group)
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

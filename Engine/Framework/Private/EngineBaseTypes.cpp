/*
 * Ties tick functions to a world's tick manager and passes each tick on to an actor or component.
 * World is set exactly while a function is registered, which makes repeated calls to register or
 * unregister harmless. Prerequisites are held in a list on the function that waits.
 */
#include "Engine/EngineBaseTypes.h"

#include "Components/ActorComponent.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "TickManager.h"

FTickFunction::~FTickFunction()
{
    // Without this the manager would keep a pointer to a destroyed tick function.
    UnRegisterTickFunction();
}

void FTickFunction::AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    for (const FTickPrerequisite& Existing : Prerequisites)
    {
        // The tick function's address alone identifies a prerequisite, here and on removal; the
        // object is stored but not compared.
        if (Existing.PrerequisiteTickFunction == &TargetTickFunction)
        {
            return;
        }
    }
    Prerequisites.Add(FTickPrerequisite{TargetObject, &TargetTickFunction});
}

void FTickFunction::RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction)
{
    Prerequisites.RemoveAll([&](const FTickPrerequisite& Existing)
                            { return Existing.PrerequisiteTickFunction == &TargetTickFunction; });
}

void FTickFunction::SetTickFunctionEnable(bool bInEnabled)
{
    bTickEnabled = bInEnabled;
    // Records that a choice was made, so a later registration does not replace it with
    // bStartWithTickEnabled.
    bEnableSetExplicitly = true;
}

void FTickFunction::RegisterTickFunction(UWorld* InWorld)
{
    // A function belongs to one world at a time; moving it to another takes an unregister first.
    if (World || !InWorld)
    {
        return;
    }
    World = InWorld;
    if (!bEnableSetExplicitly)
    {
        bTickEnabled = bStartWithTickEnabled;
    }
    World->GetTickManager().Register(this);
}

void FTickFunction::UnRegisterTickFunction()
{
    if (World)
    {
        World->GetTickManager().Unregister(this);
        World = nullptr;
    }
}

void FActorTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
    if (Target && !Target->IsActorBeingDestroyed())
    {
        // The actor's own time scale comes on top of the time passed in: 0.02 seconds at a
        // dilation of 0.5 become 0.01.
        Target->TickActor(DeltaTime * Target->CustomTimeDilation, TickType, *this);
    }
}

UObject* FActorTickFunction::GetTickTarget() const
{
    return Target;
}

void FActorComponentTickFunction::ExecuteTick(float DeltaTime, ELevelTick TickType)
{
    if (Target && !Target->IsBeingDestroyed())
    {
        AActor* Owner = Target->GetOwner();
        // A component runs at its owner's time scale, or at 1 when it has no owner.
        const float Dilation = Owner ? Owner->CustomTimeDilation : 1.f;
        Target->TickComponent(DeltaTime * Dilation, TickType, this);
    }
}

UObject* FActorComponentTickFunction::GetTickTarget() const
{
    return Target;
}

/*
 * Ties a component to its owning actor and to a world. Creation adds it to the owner's list,
 * registration gives it a world and, if the owner is already playing, ticking and play as well;
 * DestroyComponent takes these back in reverse. The outer object decides the owner, while
 * bRegistered, RegisteredWorld and bHasBegunPlay decide which steps may run.
 */
#include "Components/ActorComponent.h"

#include "Engine/World.h"
#include "GameFramework/Actor.h"

IMPLEMENT_CLASS_INTRINSIC(UActorComponent)

UActorComponent::UActorComponent()
{
    PrimaryComponentTick.Target = this;
    PrimaryComponentTick.bCanEverTick = false;
}

void UActorComponent::PostInitProperties()
{
    Super::PostInitProperties();
    if (AActor* OwnerActor = Cast<AActor>(GetOuter()))
    {
        OwnerActor->AddOwnedComponent(this);
    }
}

AActor* UActorComponent::GetOwner() const
{
    return Cast<AActor>(GetOuter());
}

// The registered world wins; before registration the owner's world is used, and a component
// created directly inside a world finds it as its outer.
UWorld* UActorComponent::GetWorld() const
{
    if (RegisteredWorld)
    {
        return RegisteredWorld;
    }
    if (AActor* OwnerActor = GetOwner())
    {
        return OwnerActor->GetWorld();
    }
    return Cast<UWorld>(GetOuter());
}

void UActorComponent::BeginPlay()
{
    bHasBegunPlay = true;
}

void UActorComponent::EndPlay(EEndPlayReason::Type Reason)
{
    bHasBegunPlay = false;
}

void UActorComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
}

void UActorComponent::OnRegister() {}

void UActorComponent::OnUnregister() {}

void UActorComponent::RegisterComponent()
{
    RegisterComponentWithWorld(GetWorld());
}

void UActorComponent::RegisterComponentWithWorld(UWorld* InWorld)
{
    if (bRegistered || !InWorld || IsGarbage())
    {
        return;
    }
    // World and flag are set before the calls below, so OnRegister can use GetWorld, and a nested
    // registration returns early.
    RegisteredWorld = InWorld;
    bRegistered = true;
    InWorld->RegisterComponent(this);
    OnRegister();

    // A component added to an actor that is already playing joins play at once.
    AActor* OwnerActor = GetOwner();
    const bool bOwnerPlaying =
        OwnerActor && (OwnerActor->HasActorBegunPlay() || OwnerActor->IsActorBeginningPlay());
    // A component without an owning actor follows the world's play state instead.
    const bool bLoosePlaying = !OwnerActor && InWorld->HasBegunPlay();
    if (bOwnerPlaying || bLoosePlaying)
    {
        RegisterComponentTickFunctions(true);
        ConditionalBeginPlay();
    }
}

void UActorComponent::UnregisterComponent()
{
    if (!bRegistered)
    {
        return;
    }
    // Ticking stops first, and OnUnregister runs while the world is still set, since GetWorld may
    // depend on it.
    RegisterComponentTickFunctions(false);
    OnUnregister();
    if (RegisteredWorld)
    {
        RegisteredWorld->UnregisterComponent(this);
    }
    bRegistered = false;
    RegisteredWorld = nullptr;
}

void UActorComponent::DestroyComponent(bool bPromoteChildren)
{
    if (bBeingDestroyed)
    {
        return;
    }
    bBeingDestroyed = true;
    // Fetched now because UnregisterComponent clears RegisteredWorld, and the world is needed at
    // the end to queue this object.
    UWorld* World = GetWorld();
    if (bHasBegunPlay)
    {
        // Play ends while the component is still registered and owned, so EndPlay code can reach
        // both world and actor.
        EndPlay(EEndPlayReason::Destroyed);
    }
    UnregisterComponent();
    OnComponentDestroyed();
    if (AActor* OwnerActor = GetOwner())
    {
        OwnerActor->RemoveOwnedComponent(this);
    }
    // From here on RegisterComponentWithWorld refuses the component, so it cannot come back while
    // queued.
    MarkAsGarbage();
    if (World)
    {
        World->QueueDestroyedObject(this);
    }
}

void UActorComponent::K2_DestroyComponent(UObject* Object)
{
    DestroyComponent();
}

void UActorComponent::SetComponentTickEnabled(bool bEnabled)
{
    PrimaryComponentTick.SetTickFunctionEnable(bEnabled);
}

void UActorComponent::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    if (PrerequisiteActor)
    {
        PrimaryComponentTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void UActorComponent::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrerequisiteComponent)
    {
        PrimaryComponentTick.AddPrerequisite(PrerequisiteComponent,
                                             PrerequisiteComponent->PrimaryComponentTick);
    }
}

void UActorComponent::Activate(bool bReset)
{
    bIsActive = true;
}

void UActorComponent::Deactivate()
{
    bIsActive = false;
}

void UActorComponent::SetActive(bool bNewActive, bool bReset)
{
    if (bNewActive)
    {
        Activate(bReset);
    }
    else
    {
        Deactivate();
    }
}

// Registers only for a component that can tick and sits in a game world; unregistering has no such
// conditions.
void UActorComponent::RegisterComponentTickFunctions(bool bRegister)
{
    if (!bRegister)
    {
        PrimaryComponentTick.UnRegisterTickFunction();
        return;
    }
    if (PrimaryComponentTick.bCanEverTick && RegisteredWorld && RegisteredWorld->IsGameWorld())
    {
        PrimaryComponentTick.RegisterTickFunction(RegisteredWorld);
    }
}

void UActorComponent::ConditionalBeginPlay()
{
    // Several paths may call this for one component. The flag set by the base BeginPlay makes
    // later calls do nothing, so overrides must call it.
    if (!bHasBegunPlay && bRegistered && RegisteredWorld && RegisteredWorld->IsGameWorld())
    {
        BeginPlay();
    }
}

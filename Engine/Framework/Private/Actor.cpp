/*
 * Takes an actor from spawning through construction, play and ticking to the end of play, and
 * answers placement queries from its root component. PostSpawnInitialize stores the world, places
 * the root and registers the components; FinishSpawning then runs construction once and, in a game
 * world that is already playing, begins play. RouteEndPlay undoes that last step. OwnedComponents
 * is shared by these passes, and callbacks made during a pass can change it, so passes that call
 * into components' own code walk a copy.
 */
#include "GameFramework/Actor.h"

#include "Components/SceneComponent.h"
#include "Engine/World.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_CLASS_INTRINSIC(AActor)

AActor::AActor()
{
    PrimaryActorTick.Target = this;
    PrimaryActorTick.TickGroup = TG_PrePhysics;
    PrimaryActorTick.bCanEverTick = false;
}

AActor::~AActor() = default;

// InWorld must not be null, as its clock is read at once. With bDeferConstruction set, the actor
// is left placed and registered but not constructed, and stays so until FinishSpawning is called.
void AActor::PostSpawnInitialize(UWorld* InWorld, const FTransform& SpawnTransform, bool bDeferConstruction)
{
    World = InWorld;
    CreationTime = World->GetTimeSeconds();
    if (RootComponent)
    {
        // Placed before registration, so components already see the spawn transform when they
        // register.
        RootComponent->SetRelativeTransform(SpawnTransform);
    }
    RegisterAllComponents();
    if (!bDeferConstruction)
    {
        FinishSpawning(SpawnTransform);
    }
}

void AActor::FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform)
{
    if (bConstructed || !World)
    {
        return;
    }
    // Set before any construction code runs, so a nested or second call to FinishSpawning returns
    // early. A call without a world leaves it unset, and a later call can still succeed.
    bConstructed = true;
    if (RootComponent && !bIsDefaultTransform)
    {
        RootComponent->SetRelativeTransform(Transform);
    }
    // Passes the root's resulting world transform rather than the argument; an actor without a
    // root gets the identity.
    ExecuteConstruction(GetActorTransform());
    PostInitializeComponents();
    // Construction or PostInitializeComponents may have destroyed the actor, hence the last check.
    // In a world that has not begun play, the actor waits for a later DispatchBeginPlay.
    if (World->IsGameWorld() && World->HasBegunPlay() && !bActorIsBeingDestroyed)
    {
        DispatchBeginPlay();
    }
}

void AActor::ExecuteConstruction(const FTransform& Transform)
{
    OnConstruction(Transform);
}

void AActor::RerunConstructionScripts()
{
    // DestroyComponent calls back into RemoveOwnedComponent, which edits OwnedComponents, so the
    // loop needs its own copy. Components with another creation method survive the rerun.
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component->CreationMethod == EComponentCreationMethod::UserConstructionScript)
        {
            Component->DestroyComponent();
        }
    }
    ExecuteConstruction(GetActorTransform());
}

void AActor::DispatchBeginPlay()
{
    if (bActorHasBegunPlay || bActorBeginningPlay || IsGarbage() || !World)
    {
        return;
    }
    // Marks the span in which bActorHasBegunPlay is still false. It blocks a nested dispatch, and
    // a component registered during this span begins play at once.
    bActorBeginningPlay = true;
    BeginPlay();
    bActorBeginningPlay = false;
}

// An override has to call this version: it sets bActorHasBegunPlay, without which TickActor skips
// Tick and RouteEndPlay skips EndPlay.
void AActor::BeginPlay()
{
    RegisterAllActorTickFunctions(true, true);
    const TArray<UActorComponent*> Components = OwnedComponents;
    for (UActorComponent* Component : Components)
    {
        if (Component->IsRegistered())
        {
            // Does nothing for a component that began play earlier in this pass, for example one
            // registered by another component's BeginPlay.
            Component->ConditionalBeginPlay();
        }
    }
    bActorHasBegunPlay = true;
}

void AActor::EndPlay(const EEndPlayReason::Type EndPlayReason) {}

// The actor ends play before its components, and the flag drops only after both, so EndPlay code
// still sees the actor as playing.
void AActor::RouteEndPlay(EEndPlayReason::Type Reason)
{
    if (bActorHasBegunPlay)
    {
        EndPlay(Reason);
        const TArray<UActorComponent*> Components = OwnedComponents;
        for (UActorComponent* Component : Components)
        {
            if (Component->HasBegunPlay())
            {
                Component->EndPlay(Reason);
            }
        }
        bActorHasBegunPlay = false;
    }
    // Runs even when play never began, so no tick function of the actor or its components stays
    // registered.
    RegisterAllActorTickFunctions(false, true);
}

void AActor::Tick(float DeltaSeconds) {}

void AActor::TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction)
{
    if (!IsGarbage() && bActorHasBegunPlay)
    {
        Tick(DeltaTime);
    }
}

APawn* AActor::GetInstigator() const
{
    // Still returns a pawn that is marked as garbage but not yet freed, so code running during its
    // destruction can name it.
    return Instigator.Get(/*bEvenIfGarbage=*/true);
}

void AActor::SetInstigator(APawn* InInstigator)
{
    Instigator = InInstigator;
}

bool AActor::Destroy(bool bNetForce, bool bShouldModifyLevel)
{
    return World ? World->DestroyActor(this) : false;
}

// Registering needs a game world and bCanEverTick, while unregistering is unconditional. Likewise,
// unregistered components are skipped only when registering.
void AActor::RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents)
{
    if (bRegister)
    {
        if (PrimaryActorTick.bCanEverTick && World && World->IsGameWorld())
        {
            PrimaryActorTick.RegisterTickFunction(World);
        }
    }
    else
    {
        PrimaryActorTick.UnRegisterTickFunction();
    }
    if (bDoComponents)
    {
        for (UActorComponent* Component : OwnedComponents)
        {
            if (Component->IsRegistered() || !bRegister)
            {
                Component->RegisterComponentTickFunctions(bRegister);
            }
        }
    }
}

void AActor::SetActorTickEnabled(bool bEnabled)
{
    PrimaryActorTick.SetTickFunctionEnable(bEnabled);
}

void AActor::AddTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    // An actor waiting on its own tick could never run, so itself is refused along with null.
    if (PrerequisiteActor && PrerequisiteActor != this)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

void AActor::AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent)
{
    if (PrerequisiteComponent)
    {
        PrimaryActorTick.AddPrerequisite(PrerequisiteComponent, PrerequisiteComponent->PrimaryComponentTick);
    }
}

void AActor::RemoveTickPrerequisiteActor(AActor* PrerequisiteActor)
{
    if (PrerequisiteActor)
    {
        PrimaryActorTick.RemovePrerequisite(PrerequisiteActor, PrerequisiteActor->PrimaryActorTick);
    }
}

float AActor::GetGameTimeSinceCreation() const
{
    // Subtracts before narrowing to float: created at 12.5 and asked at 20.0 gives 7.5 seconds.
    return World ? static_cast<float>(World->GetTimeSeconds() - CreationTime) : 0.f;
}

// Accepts null, which clears the root, but refuses a component owned by another actor and keeps
// the old root.
bool AActor::SetRootComponent(USceneComponent* NewRootComponent)
{
    if (NewRootComponent && NewRootComponent->GetOwner() != this)
    {
        return false;
    }
    RootComponent = NewRootComponent;
    return true;
}

void AActor::AddOwnedComponent(UActorComponent* Component)
{
    if (Component && !OwnedComponents.Contains(Component))
    {
        OwnedComponents.Add(Component);
    }
}

// Clears each reference the actor holds to the component. If it was the root, location and the
// other getters fall back to their defaults.
void AActor::RemoveOwnedComponent(UActorComponent* Component)
{
    OwnedComponents.RemoveSingle(Component);
    InstanceComponents.RemoveSingle(Component);
    if (RootComponent == Component)
    {
        RootComponent = nullptr;
    }
}

// Returns the first match in the order components were added; a subclass of ComponentClass matches
// too.
UActorComponent* AActor::GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const
{
    if (!ComponentClass)
    {
        return nullptr;
    }
    for (UActorComponent* Component : OwnedComponents)
    {
        if (Component && Component->IsA(ComponentClass))
        {
            return Component;
        }
    }
    return nullptr;
}

void AActor::AddInstanceComponent(UActorComponent* Component)
{
    if (Component && !InstanceComponents.Contains(Component))
    {
        // This mark spares the component from RerunConstructionScripts, which destroys only those
        // made by the construction script.
        Component->CreationMethod = EComponentCreationMethod::Instance;
        InstanceComponents.Add(Component);
    }
}

void AActor::RemoveInstanceComponent(UActorComponent* Component)
{
    InstanceComponents.RemoveSingle(Component);
}

void AActor::RegisterAllComponents()
{
    // Parents first, so children compute their world transform from a placed parent.
    const TArray<UActorComponent*> Components = OwnedComponents;
    if (RootComponent)
    {
        RootComponent->RegisterComponentWithWorld(World);
    }
    // The root comes up again here, but RegisterComponentWithWorld returns early for a component
    // that is already registered.
    for (UActorComponent* Component : Components)
    {
        Component->RegisterComponentWithWorld(World);
    }
}

FVector AActor::GetActorLocation() const
{
    return RootComponent ? RootComponent->GetComponentLocation() : FVector::ZeroVector;
}

FRotator AActor::GetActorRotation() const
{
    return RootComponent ? RootComponent->GetComponentRotation() : FRotator::ZeroRotator;
}

FQuat AActor::GetActorQuat() const
{
    return RootComponent ? RootComponent->GetComponentQuat() : FQuat::Identity;
}

FVector AActor::GetActorScale3D() const
{
    // Falls back to one rather than zero, so scaling by the result leaves sizes unchanged.
    return RootComponent ? RootComponent->GetComponentScale() : FVector::OneVector;
}

FTransform AActor::GetActorTransform() const
{
    return RootComponent ? RootComponent->GetComponentTransform() : FTransform::Identity;
}

FVector AActor::GetActorForwardVector() const
{
    return GetActorQuat().GetForwardVector();
}

// Moves the root in world space; the result is false only when there is no root to move.
bool AActor::SetActorLocation(const FVector& NewLocation, bool bSweep, FHitResult* OutSweepHitResult,
                              ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocation(NewLocation);
    return true;
}

bool AActor::K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport)
{
    // Overwrites whatever the caller passed in, even when the move then fails for lack of a root.
    SweepHitResult = FHitResult();
    return SetActorLocation(NewLocation);
}

bool AActor::SetActorRotation(FRotator NewRotation, ETeleportType Teleport)
{
    return SetActorRotation(NewRotation.Quaternion(), Teleport);
}

bool AActor::SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldRotation(NewRotation);
    return true;
}

bool AActor::K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics)
{
    return SetActorRotation(NewRotation);
}

bool AActor::SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep,
                                         FHitResult* OutSweepHitResult, ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldLocationAndRotation(NewLocation, NewRotation.Quaternion());
    return true;
}

bool AActor::SetActorTransform(const FTransform& NewTransform, bool bSweep, FHitResult* OutSweepHitResult,
                               ETeleportType Teleport)
{
    if (!RootComponent)
    {
        return false;
    }
    RootComponent->SetWorldTransform(NewTransform);
    return true;
}

void AActor::SetActorScale3D(FVector NewScale3D)
{
    if (RootComponent)
    {
        RootComponent->SetWorldScale3D(NewScale3D);
    }
}

void AActor::SetActorHiddenInGame(bool bNewHidden)
{
    bHidden = bNewHidden;
}

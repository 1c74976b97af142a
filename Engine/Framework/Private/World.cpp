/*
 * Creates a world, spawns and destroys its actors, and advances its clocks and ticks. Destruction
 * has two stages: DestroyActor ends play, detaches the actor from the world's lists and queues it,
 * and CleanupDestroyed later frees the queue. Tick does not empty that queue, so CleanupDestroyed
 * needs a call of its own. The world owns its tick manager, and DestroyWorld runs the whole
 * teardown in a fixed order.
 */
#include "Engine/World.h"

#include "Components/ActorComponent.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "TickManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

IMPLEMENT_CLASS_INTRINSIC(UWorld)
IMPLEMENT_CLASS_INTRINSIC(AWorldSettings)

float AWorldSettings::SetTimeDilation(float NewTimeDilation)
{
    // The stored value can differ from the one asked for, so the clamped result is returned to the
    // caller.
    TimeDilation = FMath::Clamp(NewTimeDilation, MinGlobalTimeDilation, MaxGlobalTimeDilation);
    return TimeDilation;
}

UWorld::UWorld() : TickManager(new FTickManager()) {}

UWorld::~UWorld()
{
    delete TickManager;
}

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, const FString& InMapName)
{
    UWorld* World = NewObject<UWorld>(GetTransientPackage(), UWorld::StaticClass(), FName(*InMapName));
    World->WorldType = InWorldType;
    World->MapName = InMapName;
    World->WorldSettings = NewObject<AWorldSettings>(World);
    return World;
}

void UWorld::DestroyWorld(UWorld* World)
{
    if (!World)
    {
        return;
    }
    // Set before any actor ends play, so that SpawnActor returns null for code that tries to spawn
    // during teardown.
    World->bTearingDown = true;
    // A copy, because EndPlay code may change Actors during the loop and the second loop needs the
    // full list after Actors is reset.
    const TArray<AActor*> Remaining = World->Actors;
    for (AActor* Actor : Remaining)
    {
        Actor->RouteEndPlay(EEndPlayReason::LevelTransition);
    }
    // Every actor and component goes, so the world's lists are emptied at once rather than one entry at
    // a time (which would cost the square of their length).
    World->Actors.Reset();
    World->RegisteredComponents.Reset();
    for (AActor* Actor : Remaining)
    {
        World->DestroyActor(Actor);
    }
    // The queued actors and components must be freed while the world that holds the queue still
    // exists.
    World->CleanupDestroyed();
    DestroyObjects({World->WorldSettings, World});
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* Transform,
                           const FActorSpawnParameters& SpawnParameters)
{
    if (!Class || !Class->IsChildOf(AActor::StaticClass()))
    {
        UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed: %s is not an actor class"),
               Class ? *Class->GetName() : TEXT("None"));
        return nullptr;
    }
    if (Class->HasAnyClassFlags(CLASS_Abstract))
    {
        UE_LOG(LogWorld, Warning, TEXT("SpawnActor failed: class %s is abstract"), *Class->GetName());
        return nullptr;
    }
    if (bTearingDown)
    {
        return nullptr;
    }
    AActor* Actor = NewObject<AActor>(this, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags);
    if (!Actor)
    {
        return nullptr;
    }
    Actor->SetOwner(SpawnParameters.Owner);
    Actor->SetInstigator(SpawnParameters.Instigator);
    // The actor is listed before it is initialized, so code run by PostSpawnInitialize already
    // finds it among the world's actors.
    Actors.Add(Actor);
    Actor->PostSpawnInitialize(this, Transform ? *Transform : FTransform::Identity,
                               SpawnParameters.bDeferConstruction);
    // Initialization may destroy the actor again; the caller then gets null instead of an actor
    // waiting to be freed.
    return Actor->IsActorBeingDestroyed() ? nullptr : Actor;
}

bool UWorld::DestroyActor(AActor* Actor)
{
    if (!Actor || Actor->GetWorld() != this)
    {
        return false;
    }
    if (Actor->bActorIsBeingDestroyed)
    {
        return true;
    }
    // Set before the callbacks below: if EndPlay or Destroyed asks to destroy the same actor
    // again, the nested call returns true at once instead of running all this twice.
    Actor->bActorIsBeingDestroyed = true;
    Actor->RouteEndPlay(EEndPlayReason::Destroyed);
    Actor->Destroyed();
    if (APawn* Pawn = Cast<APawn>(Actor))
    {
        if (AController* Controller = Pawn->GetController())
        {
            Controller->UnPossess();
        }
    }
    if (APlayerController* Controller = Cast<APlayerController>(Actor))
    {
        PlayerControllers.RemoveSingle(Controller);
    }
    if (AuthorityGameMode == Actor)
    {
        AuthorityGameMode = nullptr;
    }
    // Copied so that the loop does not depend on the actor's own list, which may change as
    // components are destroyed.
    const TArray<UActorComponent*> Components = Actor->GetOwnedComponents();
    for (UActorComponent* Component : Components)
    {
        Component->DestroyComponent();
    }
    Actors.RemoveSingle(Actor);
    // Memory is not released here. The object is only marked, so IsValid rejects it, and it stays
    // in the queue until CleanupDestroyed.
    Actor->MarkAsGarbage();
    QueueDestroyedObject(Actor);
    return true;
}

void UWorld::QueueDestroyedObject(UObject* Object)
{
    // An object queued twice is freed once: freeing skips objects that are no longer live.
    if (Object)
    {
        PendingFree.Add(Object);
    }
}

void UWorld::CleanupDestroyed()
{
    // Destroying can queue more objects, which go in a batch of their own.
    while (!PendingFree.IsEmpty())
    {
        // Taking the whole queue leaves PendingFree empty for objects queued while this batch is
        // freed; the outer loop then picks those up.
        TArray<UObject*> Batch = MoveTemp(PendingFree);
        PendingFree.Reset();
        // Components first: an actor's components go before the actor they belonged to. The batch is
        // sorted before anything is freed, as a freed object must not be looked at again.
        TArray<UObject*> Ordered;
        Ordered.Reserve(Batch.Num());
        for (const bool bActors : {false, true})
        {
            for (UObject* Object : Batch)
            {
                // IsLive comes first so that the cast never touches an object that was already
                // freed.
                if (GUObjects.IsLive(Object) && (Cast<AActor>(Object) != nullptr) == bActors)
                {
                    Ordered.Add(Object);
                }
            }
        }
        DestroyObjects(Ordered);
    }
}

void UWorld::BeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    bBegunPlay = true;
    // A copy, so actors spawned by BeginPlay code do not disturb the loop and are not visited by
    // it.
    const TArray<AActor*> Current = Actors;
    for (AActor* Actor : Current)
    {
        if (IsValid(Actor) && !Actor->IsActorBeingDestroyed())
        {
            Actor->DispatchBeginPlay();
        }
    }
}

APlayerController* UWorld::GetFirstPlayerController() const
{
    return PlayerControllers.IsEmpty() ? nullptr : PlayerControllers[0];
}

void UWorld::AddController(APlayerController* Controller)
{
    if (Controller && !PlayerControllers.Contains(Controller))
    {
        PlayerControllers.Add(Controller);
    }
}

void UWorld::Tick(ELevelTick TickType, float RealDeltaSeconds)
{
    // Each tick needs a new number: the tick manager skips a function whose VisitFrame equals the
    // current frame, so a repeated number would leave functions already visited unrun.
    ++FrameCounter;
    const float Dilation = WorldSettings ? WorldSettings->GetEffectiveTimeDilation() : 1.f;
    // With a dilation of 0.5, a real step of 0.02 s adds 0.01 s to TimeSeconds and 0.02 s to
    // RealTimeSeconds. Both clocks advance even before BeginPlay; only the tick functions wait for
    // it.
    DeltaTimeSeconds = RealDeltaSeconds * Dilation;
    TimeSeconds += DeltaTimeSeconds;
    RealTimeSeconds += RealDeltaSeconds;
    if (IsGameWorld() && bBegunPlay)
    {
        TickManager->RunTicks(DeltaTimeSeconds, TickType, FrameCounter);
    }
}

void UWorld::RegisterComponent(UActorComponent* Component)
{
    RegisteredComponents.Add(Component);
}

void UWorld::UnregisterComponent(UActorComponent* Component)
{
    RegisteredComponents.RemoveSingle(Component);
}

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
    World->bTearingDown = true;
    const TArray<AActor*> Remaining = World->Actors;
    for (AActor* Actor : Remaining)
    {
        Actor->RouteEndPlay(EEndPlayReason::LevelTransition);
    }
    for (AActor* Actor : Remaining)
    {
        World->DestroyActor(Actor);
    }
    World->CleanupDestroyed();
    if (World->WorldSettings)
    {
        DestroyObject(World->WorldSettings);
    }
    DestroyObject(World);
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
    Actors.Add(Actor);
    Actor->PostSpawnInitialize(this, Transform ? *Transform : FTransform::Identity,
                               SpawnParameters.bDeferConstruction);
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
    const TArray<UActorComponent*> Components = Actor->GetOwnedComponents();
    for (UActorComponent* Component : Components)
    {
        Component->DestroyComponent();
    }
    Actors.RemoveSingle(Actor);
    Actor->MarkAsGarbage();
    QueueDestroyedObject(Actor);
    return true;
}

void UWorld::QueueDestroyedObject(UObject* Object)
{
    if (Object && !PendingFreeSet.Contains(Object))
    {
        PendingFreeSet.Add(Object);
        PendingFree.Add(Object);
    }
}

void UWorld::CleanupDestroyed()
{
    // Components first: an actor's components go before the actor they belonged to.
    while (!PendingFree.IsEmpty())
    {
        TArray<UObject*> Batch = MoveTemp(PendingFree);
        PendingFree.Reset();
        PendingFreeSet.Empty();
        // Sort before freeing anything: a freed object must not be looked at again.
        TArray<UObject*> Actors;
        TArray<UObject*> Others;
        for (UObject* Object : Batch)
        {
            (Cast<AActor>(Object) ? Actors : Others).Add(Object);
        }
        for (UObject* Object : Others)
        {
            DestroyObject(Object);
        }
        for (UObject* Object : Actors)
        {
            DestroyObject(Object);
        }
    }
}

void UWorld::BeginPlay()
{
    if (bBegunPlay)
    {
        return;
    }
    bBegunPlay = true;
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
    ++FrameCounter;
    const float Dilation = WorldSettings ? WorldSettings->GetEffectiveTimeDilation() : 1.f;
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

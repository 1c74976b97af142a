#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class AGameModeBase;
class APlayerController;
class AWorldSettings;
class UActorComponent;
class USceneComponent;
class FTickManager;
class IWorldServices;

struct FActorSpawnParameters
{
    FName Name;
    AActor* Owner = nullptr;
    APawn* Instigator = nullptr;
    ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride =
        ESpawnActorCollisionHandlingMethod::Undefined;
    bool bDeferConstruction = false;
    EObjectFlags ObjectFlags = RF_Transactional;
};

// A running (or editor) world: its actors in spawn order, its tick functions, its clocks.
class UWorld : public UObject
{
    DECLARE_CLASS_INTRINSIC(UWorld, UObject, CLASS_None, "/Script/Engine")

public:
    UWorld();
    ~UWorld() override;

    static UWorld* CreateWorld(EWorldType::Type InWorldType, const FString& InMapName = TEXT("Untitled"));
    // Ends play, destroys every actor and frees the world.
    static void DestroyWorld(UWorld* World);

    EWorldType::Type WorldType = EWorldType::None;
    bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE; }
    bool IsEditorWorld() const
    {
        return WorldType == EWorldType::Editor || WorldType == EWorldType::EditorPreview;
    }
    UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

    // Spawning
    AActor* SpawnActor(UClass* Class, const FTransform* Transform,
                       const FActorSpawnParameters& SpawnParameters);
    template <class T>
    T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        const FTransform Transform(Rotation, Location);
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FTransform& Transform,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
    }
    template <class T>
    T* SpawnActor(const FVector& Location, const FRotator& Rotation,
                  const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(T::StaticClass(), Location, Rotation, SpawnParameters);
    }
    template <class T>
    T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(T::StaticClass(), FTransform::Identity, SpawnParameters);
    }
    template <class T>
    T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
    {
        return SpawnActor<T>(Class, FTransform::Identity, SpawnParameters);
    }
    // Construction waits for AActor::FinishSpawning, so properties can be set first.
    template <class T>
    T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr,
                          APawn* Instigator = nullptr,
                          ESpawnActorCollisionHandlingMethod CollisionHandlingOverride =
                              ESpawnActorCollisionHandlingMethod::Undefined)
    {
        FActorSpawnParameters Parameters;
        Parameters.Owner = Owner;
        Parameters.Instigator = Instigator;
        Parameters.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
        Parameters.bDeferConstruction = true;
        return Cast<T>(SpawnActor(Class, &Transform, Parameters));
    }
    bool DestroyActor(AActor* Actor);

    // Actors alive in spawn order (being destroyed ones are already gone from here).
    const TArray<AActor*>& GetActors() const { return Actors; }

    // Play
    void BeginPlay();
    bool HasBegunPlay() const { return bBegunPlay; }
    AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
    template <class T>
    T* GetAuthGameMode() const
    {
        return Cast<T>(AuthorityGameMode);
    }
    AGameModeBase* AuthorityGameMode = nullptr;
    APlayerController* GetFirstPlayerController() const;
    const TArray<APlayerController*>& GetPlayerControllers() const { return PlayerControllers; }
    void AddController(APlayerController* Controller);
    AWorldSettings* GetWorldSettings() const { return WorldSettings; }

    // Time: the world's delta is the frame time times its dilation; real time is undilated.
    double GetTimeSeconds() const { return TimeSeconds; }
    double GetRealTimeSeconds() const { return RealTimeSeconds; }
    double GetUnpausedTimeSeconds() const { return TimeSeconds; }
    float GetDeltaSeconds() const { return DeltaTimeSeconds; }
    uint64 GetFrameCounter() const { return FrameCounter; }

    // Runs one frame of ticks: advances the clocks and ticks every group in order.
    void Tick(ELevelTick TickType, float RealDeltaSeconds);
    // Frees actors and components destroyed during the frame.
    void CleanupDestroyed();

    FString GetMapName() const { return MapName; }
    FString MapName;     // short name, "WheelArena"
    FString LongMapName; // "/Game/NewMap/WheelArena"
    FString URLOptions;  // "?Checkpoint=2"

    // The engine's services for this world's actors (input, console, travel, sound); null when
    // nothing runs the world.
    IWorldServices* GetServices() const { return Services; }
    void SetServices(IWorldServices* InServices) { Services = InServices; }

    FTickManager& GetTickManager() const { return *TickManager; }

    // Registered components, for the renderer and the audio device.
    void RegisterComponent(UActorComponent* Component);
    void UnregisterComponent(UActorComponent* Component);
    const TArray<UActorComponent*>& GetRegisteredComponents() const { return RegisteredComponents; }

    void QueueDestroyedObject(UObject* Object);

private:
    TArray<AActor*> Actors;
    TArray<APlayerController*> PlayerControllers;
    TArray<UActorComponent*> RegisteredComponents;
    TArray<UObject*> PendingFree;
    AWorldSettings* WorldSettings = nullptr;
    IWorldServices* Services = nullptr;
    FTickManager* TickManager = nullptr;
    double TimeSeconds = 0.0;
    double RealTimeSeconds = 0.0;
    float DeltaTimeSeconds = 0.f;
    uint64 FrameCounter = 0;
    bool bBegunPlay = false;
    bool bTearingDown = false;
};

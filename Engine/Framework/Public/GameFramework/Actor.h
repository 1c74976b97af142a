/*
 * Defines the base of everything that lives in a world, joining lifecycle, ticking, components and
 * placement. The world drives it through the entry points for spawning, play and ticking, while
 * subclasses add behaviour by overriding the virtual hooks. Components are kept in a list that the
 * templated look-ups search in order, and one of them may serve as the root. State flags let other
 * code tell whether play has begun or destruction is under way.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UActorComponent;
class USceneComponent;
class UWorld;
class APawn;

// Something placed or spawned in a world. Owned by the world; owns its components.
class AActor : public UObject
{
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(AActor, UObject, CLASS_None, "/Script/Engine", "Engine")

public:
    AActor();
    ~AActor() override;

    // With the default groups an actor ticks in TG_PrePhysics, ahead of its components in
    // TG_DuringPhysics. bCanEverTick defaults to false, so a class that wants ticks has to turn it
    // on.
    FActorTickFunction PrimaryActorTick;
    float CustomTimeDilation = 1.f;

    // Lifecycle
    virtual void OnConstruction(const FTransform& Transform) {}
    // Empty at this level, but an override should still call its parent's version when a class in
    // between does work here.
    virtual void PostInitializeComponents() {}
    virtual void BeginPlay();
    virtual void EndPlay(const EEndPlayReason::Type EndPlayReason);
    virtual void Tick(float DeltaSeconds);
    virtual void Destroyed() {}
    bool Destroy(bool bNetForce = false, bool bShouldModifyLevel = true);
    // Can be true while the pointer is still usable, because the world frees destroyed actors
    // later, in CleanupDestroyed. Code that keeps actor pointers within a frame should test this,
    // as TActorIterator does.
    bool IsActorBeingDestroyed() const { return bActorIsBeingDestroyed; }
    bool HasActorBegunPlay() const { return bActorHasBegunPlay; }
    bool IsActorBeginningPlay() const { return bActorBeginningPlay; }
    // Second half of UWorld::SpawnActorDeferred: set the properties construction depends on
    // between the two calls.
    void FinishSpawning(const FTransform& Transform, bool bIsDefaultTransform = false);
    // Editor worlds: drops the components the last construction made and constructs again.
    void RerunConstructionScripts();

    // World starts null and the constructor is given no world, so constructor code cannot count on
    // one.
    UWorld* GetWorld() const override { return World; }

    // Ticking
    void SetActorTickEnabled(bool bEnabled);
    // Reports the enable flag alone, which starts true, so a function that was never registered
    // can still answer true here.
    bool IsActorTickEnabled() const { return PrimaryActorTick.IsTickFunctionEnabled(); }
    void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
    void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);
    void RemoveTickPrerequisiteActor(AActor* PrerequisiteActor);
    float GetGameTimeSinceCreation() const;

    // Components
    USceneComponent* GetRootComponent() const { return RootComponent; }
    bool SetRootComponent(USceneComponent* NewRootComponent);
    const TArray<UActorComponent*>& GetOwnedComponents() const { return OwnedComponents; }
    template <class T>
    void GetComponents(TArray<T*>& OutComponents) const
    {
        // Whatever the caller had in the array is dropped, so results from several actors need
        // separate arrays or a merge.
        OutComponents.Reset();
        for (UActorComponent* Component : OwnedComponents)
        {
            // Cast gives null for other types, which makes it the filter: from a mesh, a light and
            // another mesh, asking for meshes yields two entries, in owned order.
            if (T* Typed = Cast<T>(Component))
            {
                OutComponents.Add(Typed);
            }
        }
    }
    template <class T>
    T* FindComponentByClass() const
    {
        // Stops at the first match, so with several components of type T the earliest in the list
        // wins; null means none matched.
        for (UActorComponent* Component : OwnedComponents)
        {
            if (T* Typed = Cast<T>(Component))
            {
                return Typed;
            }
        }
        return nullptr;
    }
    // The first owned component of the class or a subclass of it, in the order the components were made.
    UActorComponent* GetComponentByClass(TSubclassOf<UActorComponent> ComponentClass) const;
    template <class T>
    T* GetComponentByClass() const
    {
        return FindComponentByClass<T>();
    }
    void AddInstanceComponent(UActorComponent* Component);
    void RemoveInstanceComponent(UActorComponent* Component);
    const TArray<UActorComponent*>& GetInstanceComponents() const { return InstanceComponents; }
    void RegisterAllComponents();

    // Placement
    FVector GetActorLocation() const;
    FRotator GetActorRotation() const;
    FQuat GetActorQuat() const;
    FVector GetActorScale3D() const;
    FTransform GetActorTransform() const;
    FVector GetActorForwardVector() const;
    // With no engine collision, bSweep cannot stop the move at an obstacle. OutSweepHitResult is
    // optional, unlike the reference K2_SetActorLocation requires.
    bool SetActorLocation(const FVector& NewLocation, bool bSweep = false,
                          FHitResult* OutSweepHitResult = nullptr,
                          ETeleportType Teleport = ETeleportType::None);
    bool K2_SetActorLocation(FVector NewLocation, bool bSweep, FHitResult& SweepHitResult, bool bTeleport);
    bool SetActorRotation(FRotator NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool SetActorRotation(const FQuat& NewRotation, ETeleportType Teleport = ETeleportType::None);
    bool K2_SetActorRotation(FRotator NewRotation, bool bTeleportPhysics);
    bool SetActorLocationAndRotation(FVector NewLocation, FRotator NewRotation, bool bSweep = false,
                                     FHitResult* OutSweepHitResult = nullptr,
                                     ETeleportType Teleport = ETeleportType::None);
    bool SetActorTransform(const FTransform& NewTransform, bool bSweep = false,
                           FHitResult* OutSweepHitResult = nullptr,
                           ETeleportType Teleport = ETeleportType::None);
    void SetActorScale3D(FVector NewScale3D);

    // Visibility: a hidden actor hides every component.
    virtual void SetActorHiddenInGame(bool bNewHidden);
    bool IsHidden() const { return bHidden; }

    // Owner and instigator read null once the actor they name has been freed.
    void SetOwner(AActor* NewOwner) { Owner = NewOwner; }
    // Passing true also returns an owner already marked as garbage but not yet freed, so a
    // non-null result may be an actor on its way out.
    AActor* GetOwner() const { return Owner.Get(/*bEvenIfGarbage=*/true); }
    APawn* GetInstigator() const;
    void SetInstigator(APawn* InInstigator);

    // Called by the world.
    void PostSpawnInitialize(UWorld* InWorld, const FTransform& SpawnTransform, bool bDeferConstruction);
    void DispatchBeginPlay();
    void RouteEndPlay(EEndPlayReason::Type Reason);
    void TickActor(float DeltaTime, ELevelTick TickType, FActorTickFunction& ThisTickFunction);
    void RegisterAllActorTickFunctions(bool bRegister, bool bDoComponents);
    // Components are created with the actor as outer; this records them as owned.
    void AddOwnedComponent(UActorComponent* Component);
    void RemoveOwnedComponent(UActorComponent* Component);

protected:
    // Null until a root is set, so callers of GetRootComponent must allow for an actor without
    // one. Subclasses can write this pointer directly, which bypasses SetRootComponent.
    USceneComponent* RootComponent = nullptr;
    bool bHidden = false;

private:
    // Lets the world reach the private state below, such as the destruction flag, without public
    // setters that other code could misuse.
    friend class UWorld;
    void ExecuteConstruction(const FTransform& Transform);

    UWorld* World = nullptr;
    // Weak references do not keep the owner alive, so a stored owner can turn null between two
    // frames; fetch it again rather than caching the raw pointer.
    TWeakObjectPtr<AActor> Owner;
    TWeakObjectPtr<APawn> Instigator;
    TArray<UActorComponent*> OwnedComponents;
    TArray<UActorComponent*> InstanceComponents;
    double CreationTime = 0.0;
    bool bActorHasBegunPlay = false;
    bool bActorBeginningPlay = false;
    bool bActorIsBeingDestroyed = false;
    bool bConstructed = false;
};

#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class AActor;
class UWorld;

// A piece of an actor: owned by its actor, registered with the actor's world, optionally ticking.
class UActorComponent : public UObject
{
    DECLARE_CLASS_INTRINSIC(UActorComponent, UObject, CLASS_None, "/Script/Engine")

public:
    UActorComponent();

    FActorComponentTickFunction PrimaryComponentTick;
    EComponentCreationMethod CreationMethod = EComponentCreationMethod::Native;

    AActor* GetOwner() const;
    template <class T>
    T* GetOwner() const
    {
        return Cast<T>(GetOwner());
    }
    UWorld* GetWorld() const override;

    void PostInitProperties() override;
    virtual void BeginPlay();
    virtual void EndPlay(EEndPlayReason::Type Reason);
    virtual void TickComponent(float DeltaTime, ELevelTick TickType,
                               FActorComponentTickFunction* ThisTickFunction);
    virtual void OnRegister();
    virtual void OnUnregister();
    virtual void InitializeComponent() {}
    // Last call before the component leaves its actor; it is freed at the end of the frame.
    virtual void OnComponentDestroyed() {}

    void RegisterComponent();
    void RegisterComponentWithWorld(UWorld* InWorld);
    void UnregisterComponent();
    bool IsRegistered() const { return bRegistered; }
    bool HasBegunPlay() const { return bHasBegunPlay; }
    void DestroyComponent(bool bPromoteChildren = false);
    // The blueprint form: destroys this component. Object names the caller and changes nothing here.
    void K2_DestroyComponent(UObject* Object);
    bool IsBeingDestroyed() const { return bBeingDestroyed; }

    void SetComponentTickEnabled(bool bEnabled);
    bool IsComponentTickEnabled() const { return PrimaryComponentTick.IsTickFunctionEnabled(); }
    void AddTickPrerequisiteActor(AActor* PrerequisiteActor);
    void AddTickPrerequisiteComponent(UActorComponent* PrerequisiteComponent);

    virtual void Activate(bool bReset = false);
    virtual void Deactivate();
    void SetActive(bool bNewActive, bool bReset = false);
    bool IsActive() const { return bIsActive; }

    bool bAutoActivate = true;

    // Called by the owning actor.
    void RegisterComponentTickFunctions(bool bRegister);
    void ConditionalBeginPlay();

protected:
    bool bIsActive = true;

private:
    bool bRegistered = false;
    bool bHasBegunPlay = false;
    bool bBeingDestroyed = false;
    UWorld* RegisteredWorld = nullptr;
};

#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

class UObject;
class UWorld;
class AActor;
class UActorComponent;

enum ETickingGroup : uint8
{
    TG_PrePhysics,
    TG_StartPhysics,
    TG_DuringPhysics,
    TG_EndPhysics,
    TG_PostPhysics,
    TG_PostUpdateWork,
    TG_LastDemotable,
    TG_NewlySpawned,
    TG_MAX
};

enum ELevelTick : uint8
{
    LEVELTICK_TimeOnly,
    LEVELTICK_ViewportsOnly,
    LEVELTICK_All,
    LEVELTICK_PauseTick
};

struct FTickFunction;

// The tick function is only looked at while its object lives: the weak reference says so without
// touching a freed object.
struct FTickPrerequisite
{
    TWeakObjectPtr<UObject> PrerequisiteObject;
    FTickFunction* PrerequisiteTickFunction = nullptr;
};

// One tick function of an actor or component. The world runs the registered functions group by group,
// in registration (spawn) order, with every enabled prerequisite of the same frame run first.
struct FTickFunction
{
    virtual ~FTickFunction();

    ETickingGroup TickGroup = TG_PrePhysics;
    bool bCanEverTick = false;
    bool bStartWithTickEnabled = true;
    bool bTickEvenWhenPaused = false;
    float TickInterval = 0.f;

    void AddPrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
    void RemovePrerequisite(UObject* TargetObject, FTickFunction& TargetTickFunction);
    const TArray<FTickPrerequisite>& GetPrerequisites() const { return Prerequisites; }

    void SetTickFunctionEnable(bool bInEnabled);
    bool IsTickFunctionEnabled() const { return bTickEnabled; }
    bool IsTickFunctionRegistered() const { return World != nullptr; }

    void RegisterTickFunction(UWorld* InWorld);
    void UnRegisterTickFunction();

    virtual void ExecuteTick(float DeltaTime, ELevelTick TickType) = 0;
    virtual UObject* GetTickTarget() const = 0;

private:
    friend class FTickManager;
    TArray<FTickPrerequisite> Prerequisites;
    UWorld* World = nullptr;
    bool bTickEnabled = true;
    // Until someone says otherwise, registration starts the function as bStartWithTickEnabled says.
    bool bEnableSetExplicitly = false;
    uint64 RegistrationOrder = 0;
    // Position in the tick manager's list while registered.
    int32 RegisteredIndex = INDEX_NONE;
    uint64 LastRunFrame = ~0ull;
    uint64 VisitFrame = ~0ull;
};

struct FActorTickFunction : public FTickFunction
{
    AActor* Target = nullptr;
    void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
    UObject* GetTickTarget() const override;
};

struct FActorComponentTickFunction : public FTickFunction
{
    FActorComponentTickFunction() { TickGroup = TG_DuringPhysics; }
    UActorComponent* Target = nullptr;
    void ExecuteTick(float DeltaTime, ELevelTick TickType) override;
    UObject* GetTickTarget() const override;
};

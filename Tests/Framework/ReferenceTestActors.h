#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "ReferenceTestActors.generated.h"

// An actor reference held inside a reflected struct.
USTRUCT()
struct FActorLink
{
    GENERATED_BODY()

    UPROPERTY()
    TObjectPtr<AActor> Actor;

    UPROPERTY()
    int32 Priority = 0;
};

// Keeps references to other actors and their components, as game actors do (targets, followers).
UCLASS()
class AReferenceHolder : public AActor
{
    GENERATED_BODY()

public:
    UPROPERTY()
    TObjectPtr<AActor> Target;

    UPROPERTY()
    TArray<TObjectPtr<AActor>> Targets;

    UPROPERTY()
    FActorLink Link;

    UPROPERTY()
    TArray<FActorLink> Links;

    UPROPERTY()
    TObjectPtr<USceneComponent> Part;

    UPROPERTY()
    TWeakObjectPtr<AActor> WeakTarget;
};

// The same, as a plain object outside any world.
UCLASS()
class UReferenceKeeper : public UObject
{
    GENERATED_BODY()

public:
    UPROPERTY()
    TObjectPtr<AActor> Target;
};

// A ticking actor whose memory goes straight to the next one spawned after it is freed, so a new actor
// lands exactly where an old one was. Its ticks are logged by label.
UCLASS()
class ARecycledActor : public AActor
{
    GENERATED_BODY()

public:
    ARecycledActor();
    void Tick(float DeltaSeconds) override;

    static void* operator new(size_t Size);
    static void operator delete(void* Memory);
    static TArray<FString>& TickLog();

    FString Label;
};

#pragma once

#include "Castle/CastleEnemy.h"
#include "Components/StaticMeshComponent.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "CastleTestActors.generated.h"

// Keeps references to enemies and their parts, as other actors of a level may (a target, a list, a
// tracked shape), to see what they read once an enemy is gone.
UCLASS()
class ACastleEnemyWatcher : public AActor
{
    GENERATED_BODY()

public:
    UPROPERTY()
    TObjectPtr<ACastleEnemy> Target;

    UPROPERTY()
    TArray<TObjectPtr<ACastleEnemy>> Enemies;

    UPROPERTY()
    TArray<TObjectPtr<UStaticMeshComponent>> Parts;

    UPROPERTY()
    TWeakObjectPtr<ACastleEnemy> WeakTarget;
};

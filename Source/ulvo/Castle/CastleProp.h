#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CastleProp.generated.h"

class ACastlePawn;
class USceneComponent;

// The base of every prop the castle places, the enemies apart: a ticking actor with a movable root that
// finds the castle's hero by itself on first need and keeps it.
UCLASS()
class ACastleProp : public AActor
{
    GENERATED_BODY()

public:
    ACastleProp();

    // The hero, found once among the world's actors and then kept; null while there is none, and then
    // the next call searches again.
    ACastlePawn* GetPawn();

protected:
    UPROPERTY(VisibleAnywhere)
    USceneComponent* SceneRoot;

    UPROPERTY()
    TObjectPtr<ACastlePawn> PawnRef;
};

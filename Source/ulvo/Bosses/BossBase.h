// The part of the boss framework that the hero needs so far: the whip test.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "BossBase.generated.h"

// A cat boss that lives in one wheel and fights the hero with its limbs.
UCLASS(Abstract)
class ABossBase : public AActor
{
    GENERATED_BODY()

public:
    // Tests the whip tip (X, Z) with the given radius against the boss's vulnerable limbs and bats, takes the
    // damage itself, and answers true when it accepted a hit.
    virtual bool TryWhipHit(const FVector2D& Tip, float Radius);
};

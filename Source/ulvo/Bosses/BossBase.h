#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "BossBase.generated.h"

// Temporary: the whip test the hero calls, which no boss accepts yet. The boss framework, with its
// limbs, lasers and bats, replaces this class whole.
UCLASS(Abstract)
class ABossBase : public AActor
{
    GENERATED_BODY()

public:
    // Tests the whip tip (X, Z) with the given radius against the boss's vulnerable limbs and bats, takes the
    // damage itself, and answers true when it accepted a hit.
    virtual bool TryWhipHit(const FVector2D& Tip, float Radius);
};

#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "SecretMarker.generated.h"

// An invisible mark of a secret: a hero's cross within SenseRadius (in X and Z) pulses violet, ever faster
// as the hero closes in, until the secret is discovered.
UCLASS()
class ASecretMarker : public AActor
{
    GENERATED_BODY()

public:
    ASecretMarker();

    // For scripts and level logic: the marker is no longer sensed.
    UFUNCTION(BlueprintCallable)
    void Discover();

    UPROPERTY(EditAnywhere)
    float SenseRadius;
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    bool bDiscovered;
};

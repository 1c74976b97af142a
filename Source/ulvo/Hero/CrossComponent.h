#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"

#include "CrossComponent.generated.h"

// One spark of the cross, in world space.
struct FCrossSpark
{
    FVector Location = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    float Age = 0.f;
    float Lifetime = 0.f;
    float Size = 0.f;
};

// Temporary: the burst the hero sets when it is hurt or parries, and the sparks a burst emits. The
// glowing cross with its pulses, glow, light and sensing replaces this class whole.
UCLASS()
class UCrossComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UCrossComponent();

    // Emits Count sparks around the cross, up to the limit of live sparks.
    void Burst(int32 Count);

    UPROPERTY(EditAnywhere)
    float SparkSize;
    UPROPERTY(EditAnywhere)
    float SparkSpeed;
    UPROPERTY(EditAnywhere)
    float SparkSpread;

    static constexpr int32 MaxSparks = 160;
    TArray<FCrossSpark> Sparks;

    // The current burst: a flash of BurstColor that fades over BurstDuration; no burst at strength 0.
    FLinearColor BurstColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
    float BurstStrength = 0.f;
    float BurstTime = 0.f;
    float BurstDuration = 0.f;
};

#pragma once

#include "Components/SceneComponent.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "CrossComponent.generated.h"

class ASecretMarker;
class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
class UPointLightComponent;
class UStaticMesh;
class UStaticMeshComponent;

// The shape of a pulse source's wave over one cycle.
UENUM()
enum class ECrossWave : uint8
{
    // A smooth swell once per cycle.
    Throb,
    // Two beats early in the cycle, then rest.
    Heartbeat,
    // A plateau under a sine swell: the threat's rattle.
    Buzz
};

// One pulse source of the cross. A source eases toward its target while it is refreshed every tick and
// fades away by itself once nobody refreshes it.
struct FCrossPulse
{
    float Amplitude = 0.f;
    float TargetAmplitude = 0.f;
    // Wave cycles per second.
    float Rate = 1.f;
    // Position in the wave cycle, in [0, 1).
    float Phase = 0.f;
    FLinearColor Color = FLinearColor(1.f, 1.f, 1.f, 1.f);
    ECrossWave Wave = ECrossWave::Throb;
    bool bRefreshed = false;
};

// One spark of the cross, in world space.
struct FCrossSpark
{
    FVector Location = FVector::ZeroVector;
    FVector Velocity = FVector::ZeroVector;
    float Age = 0.f;
    float Lifetime = 0.f;
    float Size = 0.f;
};

// The glowing cross every hero carries: named pulse sources (the bosses' threats, nearby secrets, and
// whatever its carrier adds) make it throb in their colours, bursts flash it on hits, and a point light
// and a cloud of sparks follow its glow. It senses and pulses after physics, once the hero has moved.
UCLASS()
class UCrossComponent : public USceneComponent
{
    GENERATED_BODY()

public:
    UCrossComponent();

    void BeginPlay() override;
    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // Keeps the source Key alive for the next tick; call it every tick for as long as it should stay.
    // Its amplitude and phase carry on, so a refreshed source continues its wave smoothly.
    void AddPulse(FName Key, float Amplitude, float Rate, const FLinearColor& Color, ECrossWave Wave);
    // Starts a burst of Color that fades over Duration, and emits sparks to match its strength.
    void Flash(const FLinearColor& Color, float Strength, float Duration);
    // Emits Count sparks around the cross, up to the limit of live sparks.
    void Burst(int32 Count);

    // Glow, colours and light.
    UPROPERTY(EditAnywhere)
    float GlowSize;
    UPROPERTY(EditAnywhere)
    FLinearColor IdleColor;
    UPROPERTY(EditAnywhere)
    float IdleGlow;
    // Above 0.01 the cross sprite shows; otherwise it is handed to the glow material.
    UPROPERTY(EditAnywhere)
    float CrossSpriteAmount;
    // 0 takes the height from GlowSize.
    UPROPERTY(EditAnywhere)
    float CrossHeight;
    UPROPERTY(EditAnywhere)
    float CrossEmissive;
    UPROPERTY(EditAnywhere)
    float MaxGlow;
    UPROPERTY(EditAnywhere)
    float LightIntensity;
    UPROPERTY(EditAnywhere)
    float RumbleShake;

    // The sensed sources: rates in Hz at the weakest and the strongest sense.
    UPROPERTY(EditAnywhere)
    FLinearColor ThreatColor;
    UPROPERTY(EditAnywhere)
    float ThreatRateMin;
    UPROPERTY(EditAnywhere)
    float ThreatRateMax;
    UPROPERTY(EditAnywhere)
    FLinearColor SecretColor;
    UPROPERTY(EditAnywhere)
    float SecretRateMin;
    UPROPERTY(EditAnywhere)
    float SecretRateMax;

    // Sparks.
    UPROPERTY(EditAnywhere)
    bool bSparks;
    UPROPERTY(EditAnywhere)
    float SparkIdleRate;
    UPROPERTY(EditAnywhere)
    float SparkPulseRate;
    UPROPERTY(EditAnywhere)
    float SparkSize;
    UPROPERTY(EditAnywhere)
    float SparkSpeed;
    UPROPERTY(EditAnywhere)
    float SparkBrightness;
    UPROPERTY(EditAnywhere)
    float SparkSpread;

    UPROPERTY(EditAnywhere)
    bool bSenseThreats;
    UPROPERTY(EditAnywhere)
    bool bSenseSecrets;

private:
    // Made at BeginPlay; each stays null when its mesh or material is missing, except the light.
    UPROPERTY()
    TObjectPtr<UInstancedStaticMeshComponent> SparkMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> SparkMID;
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> CrossQuad;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> CrossMID;
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> Glow;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> GlowMID;
    UPROPERTY()
    TObjectPtr<UPointLightComponent> Light;

public:
    // Run-time state. The hero writes the burst members directly when it is hurt or parries, and the
    // trip room writes its threat source into Pulses.
    TArray<FCrossSpark> Sparks;
    // The fraction of a spark carried over to the next tick.
    float SparkAccumulator = 0.f;
    // By key, in insertion order, which decides ties.
    TMap<FName, FCrossPulse> Pulses;
    // The current burst: a flash of BurstColor that fades over BurstDuration; no burst at strength 0.
    FLinearColor BurstColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
    float BurstStrength = 0.f;
    float BurstTime = 0.f;
    float BurstDuration = 0.f;
    // Seconds of ticking: the idle breathing.
    float Time = 0.f;
    float SecretScanTimer = 0.f;
    // The markers found by the last scan.
    TArray<TWeakObjectPtr<ASecretMarker>> SecretMarkers;

protected:
    // The level and phase the pulses and the burst give this tick; Phase -1 while nothing pulses.
    struct FPulseMix
    {
        float WeightSum = 0.f;
        FLinearColor ColorSum = FLinearColor(0.f, 0.f, 0.f, 0.f);
        float Level = 0.f;
        float Phase = -1.f;
        float BuzzLevel = 0.f;
    };

    // Made at BeginPlay (CrossComponent.cpp).
    void MakeGlow(AActor* Owner, UStaticMesh* Plane);
    void MakeCrossQuad(AActor* Owner, UStaticMesh* Plane);
    void MakeSparkMesh(AActor* Owner, UStaticMesh* Plane);
    void MakeLight(AActor* Owner);

    // The tick's steps (CrossComponent.cpp): TickComponent runs them in this order.
    void MixPulses(float DeltaSeconds, FPulseMix& Mix);
    void MixBurst(float DeltaSeconds, FPulseMix& Mix);
    FLinearColor CrossColor(const FPulseMix& Mix) const;
    float GlowIntensity(float Level) const;
    void ShowGlowMaterial(const FLinearColor& Color, float Intensity, const FPulseMix& Mix);
    void ShowCrossQuad(float Level);
    void ShowGlowQuad(const FPulseMix& Mix);
    void ShowLight(const FLinearColor& Color, float Intensity);

    // Sensing and sparks (CrossSensing.cpp).
    void SenseTargets(float DeltaSeconds);
    void SenseThreats();
    void SenseSecrets(float DeltaSeconds);
    void UpdateSparks(float DeltaSeconds, float Level, const FLinearColor& Color);
    void MoveSparks(float DeltaSeconds);
};

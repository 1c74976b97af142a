#include "Hero/CrossComponent.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/Actor.h"
#include "GameMath.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"

#include <cmath>

using GameMath::RandRange;

namespace
{
const TCHAR* const PlanePath = TEXT("/Engine/BasicShapes/Plane.Plane");
const TCHAR* const GlowMaterialPath = TEXT("/Game/Trip/M_CrossGlow.M_CrossGlow");
const TCHAR* const SpriteMaterialPath = TEXT("/Game/Trip/M_CrossSprite.M_CrossSprite");
const TCHAR* const SparkMaterialPath = TEXT("/Game/Trip/M_CrossSpark.M_CrossSpark");

const FName ColorParameter(TEXT("Color"));
const FName IntensityParameter(TEXT("Intensity"));
const FName CrossAmountParameter(TEXT("CrossAmount"));
const FName PhaseParameter(TEXT("Phase"));
const FName GlowParameter(TEXT("Glow"));

// The plane faces +Z; a roll of -90 degrees turns it toward the camera.
const FRotator FacingCamera(0.0, 0.0, -90.0);
// The glow and the sprite sit a little in front of the cross, the light well in front of it.
const FVector GlowOffset(0.0, 6.0, 0.0);
const FVector SpriteOffset(0.0, 4.0, 0.0);
const FVector LightOffset(0.0, 90.0, 0.0);
constexpr float LightRadius = 450.f;
// Scales are in units of 100: GlowSize units across at rest.
constexpr float UnitScale = 0.01f;

// Sources swell in about 0.06 s and fade in about 0.2 s.
constexpr float RiseRate = 18.f;
constexpr float FallRate = 5.f;
constexpr float SnapDistanceSquared = 1e-8f;
// A faded source at or below this with nothing to rise to leaves the map.
constexpr float FadedAmplitude = 0.001f;
constexpr float MinRate = 0.05f;

// A flash lasts at least this long, with floor(50 x strength + 10.5) sparks.
constexpr float MinFlashDuration = 0.05f;
constexpr float FlashSparksPerStrength = 50.f;
constexpr float FlashBaseSparks = 10.5f;
// A burst weighs twice its envelope in the colour mix.
constexpr float BurstWeight = 2.f;

// Below this weight the mix keeps the idle colour; the mix is fully applied from level 0.5 on.
constexpr float MinMixWeight = 0.01f;
constexpr float MixPerLevel = 2.f;
// The idle breathing: between 0.7 and 1.0 of IdleGlow, about every 3.9 s.
constexpr float BreathBase = 0.85f;
constexpr float BreathDepth = 0.15f;
constexpr float BreathRate = 1.6f;
// Above this level the glow material is told the phase of the pulse.
constexpr float PhaseShownLevel = 0.05f;
constexpr float NoPhase = -1.f;
constexpr float SpriteShownAmount = 0.01f;
constexpr float SpriteHeightPerGlowSize = 0.393f;
constexpr float SpriteScale = 0.0101833f;
constexpr float SpriteScalePerLevel = 0.0012219959f;
constexpr float SpriteGlowPerLevel = 1.2f;
// The glow grows by half at full level.
constexpr float GlowGrowthPerLevel = 0.005f;
// The light keeps a little glow of its own.
constexpr float LightBaseGlow = 0.2f;

float WaveValue(ECrossWave Wave, float P)
{
    switch (Wave)
    {
    case ECrossWave::Heartbeat:
    {
        // Beats at 0.08 and at 0.3, the second at 70 %.
        const float First = P - 0.08f;
        const float Second = P - 0.3f;
        return FMath::Clamp(std::exp(-First * First / 0.0036f) + 0.7f * std::exp(-Second * Second / 0.0036f),
                            0.f, 1.f);
    }
    case ECrossWave::Buzz:
    {
        // A plateau of 0.5 from 0.35 to 0.85 under a sine swell: 1 at the middle of the cycle.
        const float Swell = std::sin(GameMath::Pi * P);
        return 0.5f * Swell * Swell + 0.5f * FMath::SmoothStep(0.35f, 0.5f, P) -
               0.5f * FMath::SmoothStep(0.85f, 1.f, P);
    }
    case ECrossWave::Throb:
    default:
        return 0.5f - 0.5f * std::cos(GameMath::TwoPi * P);
    }
}

// Eases Amplitude toward its target, faster on the way up.
void EaseAmplitude(FCrossPulse& Pulse, float DeltaSeconds)
{
    const float Gap = Pulse.TargetAmplitude - Pulse.Amplitude;
    if (Gap * Gap < SnapDistanceSquared)
    {
        Pulse.Amplitude = Pulse.TargetAmplitude;
        return;
    }
    const float MaxStep = (Gap > 0.f ? RiseRate : FallRate) * DeltaSeconds;
    Pulse.Amplitude += FMath::Clamp(Gap, -MaxStep, MaxStep);
}

// Made at run time, owned by the cross's actor and kept with its instance components.
template <class T>
T* NewPart(AActor* Owner)
{
    T* Component = NewObject<T>(Owner);
    Component->SetMobility(EComponentMobility::Movable);
    return Component;
}

void RegisterWithOwner(AActor* Owner, UActorComponent* Component)
{
    Component->RegisterComponent();
    Owner->AddInstanceComponent(Component);
}

// A quad of the plane mesh under the cross, turned toward the camera, that neither collides nor casts
// a shadow.
UStaticMeshComponent* NewQuad(AActor* Owner, USceneComponent* Parent, UStaticMesh* Plane,
                              const FVector& Location)
{
    UStaticMeshComponent* Quad = NewPart<UStaticMeshComponent>(Owner);
    Quad->SetStaticMesh(Plane);
    Quad->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Quad->SetGenerateOverlapEvents(false);
    Quad->SetCastShadow(false);
    Quad->SetupAttachment(Parent);
    Quad->SetRelativeRotation(FacingCamera);
    Quad->SetRelativeLocation(Location);
    return Quad;
}
} // namespace

UCrossComponent::UCrossComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    PrimaryComponentTick.TickGroup = TG_PostPhysics;

    GlowSize = 130.f;
    IdleColor = FLinearColor(1.f, 0.75f, 0.3f, 1.f);
    IdleGlow = 0.3f;
    CrossSpriteAmount = 0.f;
    CrossHeight = 0.f;
    CrossEmissive = 0.2f;
    MaxGlow = 0.55f;
    LightIntensity = 2000.f;
    RumbleShake = 5.f;
    ThreatColor = FLinearColor(1.f, 0.12f, 0.05f, 1.f);
    ThreatRateMin = 5.f;
    ThreatRateMax = 14.f;
    SecretColor = FLinearColor(0.55f, 0.35f, 1.f, 1.f);
    SecretRateMin = 0.8f;
    SecretRateMax = 3.5f;
    bSparks = true;
    SparkIdleRate = 6.f;
    SparkPulseRate = 140.f;
    SparkSize = 24.f;
    SparkSpeed = 320.f;
    SparkBrightness = 1.f;
    SparkSpread = 1.f;
    bSenseThreats = true;
    bSenseSecrets = true;
}

void UCrossComponent::BeginPlay()
{
    Super::BeginPlay();
    AActor* Owner = GetOwner();
    if (!Owner)
    {
        return;
    }
    // A missing asset only skips what needs it; the light is always made.
    UStaticMesh* Plane = LoadObject<UStaticMesh>(nullptr, PlanePath);
    MakeGlow(Owner, Plane);
    MakeCrossQuad(Owner, Plane);
    MakeSparkMesh(Owner, Plane);
    MakeLight(Owner);
}

void UCrossComponent::MakeGlow(AActor* Owner, UStaticMesh* Plane)
{
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, GlowMaterialPath);
    if (!Plane || !Material)
    {
        return;
    }
    Glow = NewQuad(Owner, this, Plane, GlowOffset);
    Glow->SetRelativeScale3D(FVector(GlowSize * UnitScale));
    RegisterWithOwner(Owner, Glow);
    GlowMID = Glow->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Material);
}

void UCrossComponent::MakeCrossQuad(AActor* Owner, UStaticMesh* Plane)
{
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, SpriteMaterialPath);
    if (!Plane || !Material)
    {
        return;
    }
    CrossQuad = NewQuad(Owner, this, Plane, SpriteOffset);
    CrossQuad->SetVisibility(false, true);
    RegisterWithOwner(Owner, CrossQuad);
    CrossMID = CrossQuad->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Material);
}

void UCrossComponent::MakeSparkMesh(AActor* Owner, UStaticMesh* Plane)
{
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, SparkMaterialPath);
    if (!Plane || !Material)
    {
        return;
    }
    SparkMesh = NewPart<UInstancedStaticMeshComponent>(Owner);
    SparkMesh->SetStaticMesh(Plane);
    SparkMesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    SparkMesh->SetGenerateOverlapEvents(false);
    SparkMesh->SetCastShadow(false);
    SparkMesh->SetupAttachment(Owner->GetRootComponent());
    // The instances live in world space: the sparks stay where they were emitted as the hero moves on.
    SparkMesh->SetAbsolute(true, true, true);
    SparkMesh->SetCullDistance(0.f);
    SparkMesh->bNeverDistanceCull = true;
    SparkMesh->SetBoundsScale(100.f);
    RegisterWithOwner(Owner, SparkMesh);
    SparkMID = SparkMesh->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Material);
}

void UCrossComponent::MakeLight(AActor* Owner)
{
    Light = NewPart<UPointLightComponent>(Owner);
    Light->SetupAttachment(this);
    Light->SetRelativeLocation(LightOffset);
    Light->SetAttenuationRadius(LightRadius);
    Light->SetCastShadows(false);
    Light->SetIntensity(0.f);
    RegisterWithOwner(Owner, Light);
}

void UCrossComponent::AddPulse(FName Key, float Amplitude, float Rate, const FLinearColor& Color,
                               ECrossWave Wave)
{
    FCrossPulse& Pulse = Pulses.FindOrAdd(Key);
    Pulse.Rate = FMath::Max(Rate, MinRate);
    Pulse.TargetAmplitude = FMath::Clamp(Amplitude, 0.f, 1.f);
    Pulse.bRefreshed = true;
    Pulse.Color = Color;
    Pulse.Wave = Wave;
}

void UCrossComponent::Flash(const FLinearColor& Color, float Strength, float Duration)
{
    BurstTime = 0.f;
    BurstColor = Color;
    BurstDuration = Duration > MinFlashDuration ? Duration : MinFlashDuration;
    BurstStrength = FMath::Clamp(Strength, 0.f, 1.f);
    Burst(FMath::FloorToInt(FlashSparksPerStrength * BurstStrength + FlashBaseSparks));
}

void UCrossComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                    FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    Time += DeltaTime;
    SenseTargets(DeltaTime);
    FPulseMix Mix;
    MixPulses(DeltaTime, Mix);
    MixBurst(DeltaTime, Mix);
    const FLinearColor Color = CrossColor(Mix);
    const float Intensity = GlowIntensity(Mix.Level);
    ShowGlowMaterial(Color, Intensity, Mix);
    ShowCrossQuad(Mix.Level);
    ShowGlowQuad(Mix);
    UpdateSparks(DeltaTime, Mix.Level, Color);
    ShowLight(Color, Intensity);
}

void UCrossComponent::MixPulses(float DeltaSeconds, FPulseMix& Mix)
{
    for (auto It = Pulses.CreateIterator(); It; ++It)
    {
        FCrossPulse& Pulse = It.Value();
        // A source nobody refreshed since the last tick fades away.
        if (!Pulse.bRefreshed)
        {
            Pulse.TargetAmplitude = 0.f;
        }
        Pulse.bRefreshed = false;
        EaseAmplitude(Pulse, DeltaSeconds);
        if (Pulse.Amplitude <= FadedAmplitude && Pulse.TargetAmplitude <= 0.f)
        {
            It.RemoveCurrent();
            continue;
        }
        Pulse.Phase = FMath::Frac(Pulse.Phase + Pulse.Rate * DeltaSeconds);
        const float Weighted = WaveValue(Pulse.Wave, Pulse.Phase) * Pulse.Amplitude;
        Mix.WeightSum += Weighted;
        Mix.ColorSum += Pulse.Color * Weighted;
        // The first source wins a tie.
        if (Weighted > Mix.Level)
        {
            Mix.Level = Weighted;
            Mix.Phase = Pulse.Phase;
        }
        if (Pulse.Wave == ECrossWave::Buzz)
        {
            Mix.BuzzLevel = FMath::Max(Mix.BuzzLevel, Weighted);
        }
    }
}

void UCrossComponent::MixBurst(float DeltaSeconds, FPulseMix& Mix)
{
    if (!(BurstStrength > 0.f))
    {
        return;
    }
    BurstTime += DeltaSeconds;
    // A burst without a length (set directly, never through Flash) is over at once: dividing by its
    // zero duration would give a NaN that never compares and a burst that never ends.
    const float Progress = BurstDuration > 0.f ? BurstTime / BurstDuration : 1.f;
    if (!(Progress < 1.f))
    {
        BurstStrength = 0.f;
        return;
    }
    const float Envelope = (1.f - Progress) * (1.f - Progress) * BurstStrength;
    Mix.WeightSum += BurstWeight * Envelope;
    Mix.ColorSum += BurstColor * (BurstWeight * Envelope);
    if (Envelope > Mix.Level)
    {
        Mix.Level = Envelope;
        Mix.Phase = Progress;
    }
}

FLinearColor UCrossComponent::CrossColor(const FPulseMix& Mix) const
{
    if (!(Mix.WeightSum > MinMixWeight))
    {
        return IdleColor;
    }
    const FLinearColor Mixed = Mix.ColorSum / Mix.WeightSum;
    return IdleColor + (Mixed - IdleColor) * FMath::Clamp(MixPerLevel * Mix.Level, 0.f, 1.f);
}

float UCrossComponent::GlowIntensity(float Level) const
{
    return Level * MaxGlow + (BreathBase + BreathDepth * std::sin(BreathRate * Time)) * IdleGlow;
}

void UCrossComponent::ShowGlowMaterial(const FLinearColor& Color, float Intensity, const FPulseMix& Mix)
{
    if (!GlowMID)
    {
        return;
    }
    GlowMID->SetVectorParameterValue(ColorParameter, Color);
    GlowMID->SetScalarParameterValue(IntensityParameter, Intensity);
    // With a sprite of its own the cross is not drawn into the glow.
    GlowMID->SetScalarParameterValue(CrossAmountParameter, CrossQuad ? 0.f : CrossSpriteAmount);
    GlowMID->SetScalarParameterValue(PhaseParameter, Mix.Level > PhaseShownLevel ? Mix.Phase : NoPhase);
}

void UCrossComponent::ShowCrossQuad(float Level)
{
    if (!CrossQuad)
    {
        return;
    }
    const bool bShown = CrossSpriteAmount > SpriteShownAmount;
    CrossQuad->SetVisibility(bShown, true);
    if (!bShown)
    {
        return;
    }
    const float Height = CrossHeight > 0.f ? CrossHeight : GlowSize * SpriteHeightPerGlowSize;
    CrossQuad->SetRelativeScale3D(FVector(Height * (SpriteScale + SpriteScalePerLevel * Level)));
    if (CrossMID)
    {
        CrossMID->SetScalarParameterValue(GlowParameter, SpriteGlowPerLevel * Level + CrossEmissive);
    }
}

void UCrossComponent::ShowGlowQuad(const FPulseMix& Mix)
{
    if (!Glow)
    {
        return;
    }
    Glow->SetRelativeScale3D(FVector(GlowSize * (UnitScale + GlowGrowthPerLevel * Mix.Level)));
    // A buzzing threat makes the glow rattle. The draws are made one by one: X, then Z.
    const float Extent = Mix.BuzzLevel * RumbleShake;
    const float JitterX = RandRange(-Extent, Extent);
    const float JitterZ = RandRange(-Extent, Extent);
    Glow->SetRelativeLocation(FVector(JitterX, GlowOffset.Y, JitterZ));
}

void UCrossComponent::ShowLight(const FLinearColor& Color, float Intensity)
{
    if (!Light)
    {
        return;
    }
    Light->SetLightColor(Color, true);
    Light->SetIntensity((Intensity + LightBaseGlow) * LightIntensity);
}

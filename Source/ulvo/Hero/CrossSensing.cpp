// The cross's sensing of bosses and secrets, and its sparks.
#include "Bosses/BossBase.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "Hero/SecretMarker.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "ulvo.h"

#include <cmath>

using GameMath::RandRange;

namespace
{
// Any imminent attack pulses at 40 % or more, up to full strength as the wind-up completes.
constexpr float ThreatBaseAmplitude = 0.4f;
constexpr float ThreatAmplitudePerLevel = 0.6f;
// A secret is felt at a quarter or more from the start of its radius, fully within its last quarter.
constexpr float SecretBaseAmplitude = 0.25f;
constexpr float SecretAmplitudePerStrength = 0.75f;
constexpr float SecretFalloffShare = 0.75f;
constexpr float SecretScanInterval = 1.f;

// The pool is capped so that a burst cannot grow it without bound.
constexpr int32 MaxSparks = 160;
// Sparks drag to a stop, rise gently and flutter sideways.
constexpr float SparkDrag = 1.8f;
constexpr float SparkRise = 140.f;
constexpr float SparkFlutter = 600.f;
// Sparks shrink to nothing at the end of their life.
constexpr float SparkShrinkPower = 0.6f;
constexpr float UnitScale = 0.01f;
// The spark material shows the cross colour nudged toward warm white.
const FLinearColor SparkWarmWhite(1.f, 0.85f, 0.5f, 1.f);
constexpr float SparkWarmShare = 0.05f;

const FName ColorParameter(TEXT("Color"));
const FName IntensityParameter(TEXT("Intensity"));

// How strongly a marker is felt from Point: 1 within a quarter of its radius, falling linearly to 0 at
// the radius; 0 once it is discovered or without a radius.
float SecretStrength(const ASecretMarker& Marker, const FVector& Point)
{
    if (Marker.bDiscovered || !(Marker.SenseRadius > 0.f))
    {
        return 0.f;
    }
    const FVector2D Center = GameMath::CenterInPlane(&Marker);
    const double Distance = FVector2D::Distance(FVector2D(Point.X, Point.Z), Center);
    const float Radius = Marker.SenseRadius;
    return FMath::Clamp(
        static_cast<float>((Radius - Distance) / FMath::Max(SecretFalloffShare * Radius, 1.f)), 0.f, 1.f);
}
} // namespace

void UCrossComponent::SenseTargets(float DeltaSeconds)
{
    if (!GetWorld())
    {
        return;
    }
    if (bSenseThreats)
    {
        SenseThreats();
    }
    if (bSenseSecrets)
    {
        SenseSecrets(DeltaSeconds);
    }
}

void UCrossComponent::SenseThreats()
{
    float Threat = 0.f;
    for (TActorIterator<ABossBase> It(GetWorld()); It; ++It)
    {
        Threat = FMath::Max(Threat, It->GetThreatLevel());
    }
    if (Threat > 0.f)
    {
        AddPulse(NAME_Threat, ThreatBaseAmplitude + ThreatAmplitudePerLevel * Threat,
                 ThreatRateMin + (ThreatRateMax - ThreatRateMin) * Threat, ThreatColor, ECrossWave::Buzz);
    }
}

void UCrossComponent::SenseSecrets(float DeltaSeconds)
{
    // The world is searched once a second, at once on the first tick.
    SecretScanTimer -= DeltaSeconds;
    if (!(SecretScanTimer > 0.f))
    {
        SecretScanTimer = SecretScanInterval;
        SecretMarkers.Reset();
        for (TActorIterator<ASecretMarker> It(GetWorld()); It; ++It)
        {
            SecretMarkers.Add(*It);
        }
    }
    const FVector Location = GetComponentLocation();
    float Strength = 0.f;
    for (const TWeakObjectPtr<ASecretMarker>& Marker : SecretMarkers)
    {
        if (const ASecretMarker* Found = Marker.Get())
        {
            Strength = FMath::Max(Strength, SecretStrength(*Found, Location));
        }
    }
    if (Strength > 0.f)
    {
        AddPulse(NAME_Secret, SecretBaseAmplitude + SecretAmplitudePerStrength * Strength,
                 SecretRateMin + (SecretRateMax - SecretRateMin) * Strength, SecretColor,
                 ECrossWave::Heartbeat);
    }
}

void UCrossComponent::Burst(int32 Count)
{
    if (Count <= 0)
    {
        return;
    }
    const FVector Origin = GetComponentLocation();
    for (int32 Index = 0; Index < Count && Sparks.Num() < MaxSparks; ++Index)
    {
        // Mostly upward, a little toward the camera. The draws are made one by one, in this order.
        const float DirX = RandRange(-1.f, 1.f);
        const float DirY = RandRange(0.f, 0.4f);
        const float DirZ = RandRange(-0.2f, 1.f);
        FVector Direction(DirX, DirY, DirZ);
        Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction / Direction.Size();
        const float SpeedFactor = RandRange(0.35f, 1.f);
        const float OffsetX = RandRange(-22.f, 22.f);
        const float OffsetY = RandRange(4.f, 16.f);
        const float OffsetZ = RandRange(-22.f, 28.f);

        FCrossSpark Spark;
        Spark.Location = Origin + FVector(OffsetX, OffsetY, OffsetZ) * SparkSpread;
        Spark.Velocity = Direction * (SparkSpeed * SpeedFactor);
        Spark.Lifetime = RandRange(0.45f, 1.1f);
        Spark.Size = SparkSize * RandRange(0.5f, 1.2f);
        Spark.Age = 0.f;
        Sparks.Add(Spark);
    }
}

void UCrossComponent::UpdateSparks(float DeltaSeconds, float Level, const FLinearColor& Color)
{
    if (!SparkMesh)
    {
        return;
    }
    if (bSparks)
    {
        // The fraction carries over, so the average rate is exact at any frame rate.
        const float Due = (Level * SparkPulseRate + SparkIdleRate) * DeltaSeconds + SparkAccumulator;
        const int32 Count = FMath::FloorToInt(Due);
        SparkAccumulator = Due - static_cast<float>(Count);
        Burst(Count);
    }
    SparkMesh->ClearInstances();
    MoveSparks(DeltaSeconds);
    if (SparkMID)
    {
        SparkMID->SetVectorParameterValue(ColorParameter, Color + (SparkWarmWhite - Color) * SparkWarmShare);
        SparkMID->SetScalarParameterValue(IntensityParameter, SparkBrightness);
    }
}

void UCrossComponent::MoveSparks(float DeltaSeconds)
{
    // Facing the camera, as the glow does.
    static const FQuat FacingCamera = FRotator(0.0, 0.0, -90.0).Quaternion();
    const float Keep = FMath::Max(1.f - SparkDrag * DeltaSeconds, 0.f);
    // From the last to the first, so that a dead spark can take the last one's place.
    for (int32 Index = Sparks.Num() - 1; Index >= 0; --Index)
    {
        FCrossSpark& Spark = Sparks[Index];
        Spark.Age += DeltaSeconds;
        if (Spark.Age >= Spark.Lifetime)
        {
            Sparks.RemoveAtSwap(Index);
            continue;
        }
        Spark.Velocity.X *= Keep;
        Spark.Velocity.Y *= Keep;
        Spark.Velocity.Z = Keep * Spark.Velocity.Z + SparkRise * DeltaSeconds;
        Spark.Velocity.X += RandRange(-SparkFlutter, SparkFlutter) * DeltaSeconds;
        Spark.Location += Spark.Velocity * DeltaSeconds;
        const float Scale =
            std::pow(1.f - Spark.Age / Spark.Lifetime, SparkShrinkPower) * Spark.Size * UnitScale;
        SparkMesh->AddInstance(FTransform(FacingCamera, Spark.Location, FVector(Scale)), true);
    }
}

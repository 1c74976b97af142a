// The props that deal with the hero's wheel: the pickup that mounts it, the zone that takes it away and
// the dropped wheel that tumbles off, with the wheel's shapes they share.
#include "Castle/CastleProp.h"

#include "Castle/CastlePawn.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameMath.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"

#include <cmath>

namespace
{
const TCHAR* const CubePath = TEXT("/Engine/BasicShapes/Cube.Cube");
const TCHAR* const SpherePath = TEXT("/Engine/BasicShapes/Sphere.Sphere");
const TCHAR* const ShapeMaterialPath = TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
const FName WheelRootName(TEXT("WheelRoot"));

// The rim: segments 1.1 times the arc of an eighteenth of the circle long (1.1 x 2 pi / 18 / 100 of R),
// so that neighbours overlap.
constexpr int32 RimSegments = 18;
constexpr float RimStep = 0.34906587f;
constexpr float RimLengthPerRadius = 0.0038397245f;
const FLinearColor RimColor(0.6f, 0.6f, 0.68f, 1.f);
// Three bars through the hub, as long as the diameter: six spokes.
constexpr int32 SpokeBars = 3;
constexpr float SpokeStep = 1.0471976f;
const FLinearColor SpokeColor(0.45f, 0.45f, 0.5f, 1.f);
constexpr float HubScalePerRadius = 0.0115f;
const FLinearColor HubColor(0.95f, 0.65f, 0.2f, 1.f);

const FLinearColor PickupGlowColor(1.f, 0.72f, 0.3f, 1.f);
constexpr float PickupGlowIntensity = 1500.f;
constexpr float PickupGlowRadius = 700.f;
// The idle pickup breathes its light, turns as if rolling right and bobs.
constexpr float PickupGlowBase = 1300.f;
constexpr float PickupGlowSwing = 500.f;
constexpr float PickupGlowRate = 2.5f;
constexpr float PickupSpinRate = 0.8f;
constexpr float PickupBobHeight = 8.f;
constexpr float PickupBobRate = 1.7f;
// A mounted pawn starts squashed, as if it had landed in the wheel.
constexpr float MountSquash = 0.25f;

constexpr float DebrisGravity = 2600.f;

// A movable pivot "WheelRoot" under Parent holding the wheel's shapes.
USceneComponent* MakeWheel(AActor* Owner, USceneComponent* Parent, float Radius)
{
    USceneComponent* Wheel = AddPart(Owner, Parent, WheelRootName);
    BuildWheelVisual(Owner, Wheel, Radius);
    return Wheel;
}
} // namespace

UStaticMeshComponent* BuildWheelVisual(AActor* Owner, USceneComponent* Parent, float Radius)
{
    UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, CubePath);
    UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, SpherePath);
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, ShapeMaterialPath);

    const FVector RimScale(RimLengthPerRadius * Radius, 0.45, 0.09);
    for (int32 Index = 0; Index < RimSegments; ++Index)
    {
        // Each segment's long axis lies along the rim's tangent.
        const float Theta = static_cast<float>(Index) * RimStep;
        const FVector Location(Radius * std::cos(Theta), 0.0, Radius * std::sin(Theta));
        AddShape(Owner, Parent, Cube, Material, Location, GameMath::AboutY(-(GameMath::HalfPi + Theta)),
                 RimScale, RimColor);
    }
    const FVector SpokeScale(0.02 * Radius, 0.12, 0.05);
    for (int32 Index = 0; Index < SpokeBars; ++Index)
    {
        AddShape(Owner, Parent, Cube, Material, FVector::ZeroVector,
                 GameMath::AboutY(-SpokeStep * static_cast<float>(Index)), SpokeScale, SpokeColor);
    }
    return AddShape(Owner, Parent, Sphere, Material, FVector::ZeroVector, FQuat::Identity,
                    FVector(HubScalePerRadius * Radius), HubColor);
}

ACastleWheelPickup::ACastleWheelPickup()
{
    Glow = CreateDefaultSubobject<UPointLightComponent>(TEXT("Glow"));
    Glow->SetMobility(EComponentMobility::Movable);
    Glow->SetupAttachment(SceneRoot);
    Glow->SetLightColor(PickupGlowColor, true);
    Glow->SetIntensity(PickupGlowIntensity);
    Glow->SetAttenuationRadius(PickupGlowRadius);
    Glow->SetCastShadows(false);
    WheelRoot = nullptr;
}

void ACastleWheelPickup::BeginPlay()
{
    Super::BeginPlay();
    WheelRoot = MakeWheel(this, SceneRoot, PickupRadius);
}

void ACastleWheelPickup::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (bTaken)
    {
        return;
    }
    Animate(DeltaSeconds);
    MountIfTouched();
}

void ACastleWheelPickup::OfferAgain()
{
    bTaken = false;
    SetActorHiddenInGame(false);
    Glow->SetVisibility(true, true);
}

void ACastleWheelPickup::Animate(float DeltaSeconds)
{
    AnimTime += DeltaSeconds;
    Glow->SetIntensity(PickupGlowBase + PickupGlowSwing * std::sin(PickupGlowRate * AnimTime));
    if (WheelRoot)
    {
        WheelRoot->SetRelativeRotation(GameMath::AboutY(PickupSpinRate * AnimTime));
        WheelRoot->SetRelativeLocation(
            FVector(0.0, 0.0, PickupBobHeight * std::sin(PickupBobRate * AnimTime)));
    }
}

void ACastleWheelPickup::MountIfTouched()
{
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn || Pawn->bRiding || Pawn->bBlackout)
    {
        return;
    }
    const FVector Location = GetActorLocation();
    const double Distance = FVector2D::Distance(FVector2D(Location.X, Location.Z), Pawn->CastlePos);
    if (Distance >= Pawn->BodyRadius + PickupRadius)
    {
        return;
    }
    // The pawn's own fields, as its mount would set them: the body centre rises to the wheel's.
    Pawn->bRiding = true;
    Pawn->Squash = MountSquash;
    Pawn->CastlePos.Y += Pawn->WheelRadius - Pawn->BodyRadius;
    bTaken = true;
    SetActorHiddenInGame(true);
    Glow->SetVisibility(false, true);
}

void ACastleDismountZone::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn || !Pawn->bRiding || (bRequireGrounded && !Pawn->bGrounded))
    {
        return;
    }
    const FVector Location = GetActorLocation();
    if (std::abs(Pawn->CastlePos.X - Location.X) < HalfX && std::abs(Pawn->CastlePos.Y - Location.Z) < HalfZ)
    {
        Pawn->DropWheel();
    }
}

void ACastleWheelDebris::MakeWheel(float Radius)
{
    WheelRoot = ::MakeWheel(this, SceneRoot, Radius);
}

void ACastleWheelDebris::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (!WheelRoot)
    {
        return;
    }
    // No collision: the wheel falls through floors.
    Age += DeltaSeconds;
    Vel.Y -= DebrisGravity * DeltaSeconds;
    Pos.Y += Vel.Y * DeltaSeconds;
    Pos.X += Vel.X * DeltaSeconds;
    FHitResult Hit;
    K2_SetActorLocation(FVector(Pos.X, 0.0, Pos.Y), false, Hit, false);
    WheelRoot->K2_AddRelativeRotation(FRotator(GameMath::AboutY(Spin * DeltaSeconds)), false, Hit, false);
    if (Age > Lifetime)
    {
        Destroy();
    }
}

// The cross in the castle garden and its part in the hero's cross ceremony.
#include "Castle/CastlePawn.h"
#include "Castle/CastleProp.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"

#include <cmath>

namespace
{
// Runs the garden cross from waiting to handover: it bobs in place until the hero comes near,
// flies to the paw during the ceremony, then hides and bursts into motes before the actor destroys
// itself. Tick picks one of three placements from the hero's bHasCross and CeremonyTime, and each
// placement returns a location and writes a light level. That light level then drives both the
// point light and the mesh's glow, while the gather and scatter amounts shape the motes. Idle
// motion runs on PickupTime, the ceremony on the hero's CeremonyTime. BeginPlay must have stored
// BasePos and filled MoteTransforms before a tick can do any of this.
const TCHAR* const CubePath = TEXT("/Engine/BasicShapes/Cube.Cube");
const TCHAR* const SpherePath = TEXT("/Engine/BasicShapes/Sphere.Sphere");
const TCHAR* const ShapeMaterialPath = TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial");
const TCHAR* const CrossMeshPath = TEXT("/Game/Trip/SM_Cross3D.SM_Cross3D");
const TCHAR* const MoteMaterialPath = TEXT("/Game/Trip/M_CastleAdditive.M_CastleAdditive");
const TCHAR* const MoteFallbackMaterialPath = TEXT("/Game/Trip/M_AbraxasParticle2.M_AbraxasParticle2");
const FName CrossVisualName(TEXT("CrossVisual"));
const FName CrossMeshName(TEXT("CrossMesh"));
const FName ColorParameter(TEXT("Color"));
const FName GlowColorParameter(TEXT("GlowColor"));
const FName GlowParameter(TEXT("Glow"));
const FName CeremonyPulse(TEXT("Ceremony"));

const FLinearColor LightColor(1.f, 0.78f, 0.35f, 1.f);
// Holds only until a tick finds the hero; from then on Tick overwrites the intensity.
constexpr float LightIntensity = 1800.f;
constexpr float LightRadius = 900.f;

// The cross mesh, centred on the pivot by its bounds.
constexpr double CrossMeshScale = 3.6;
const FLinearColor CrossGlowColor(1.f, 0.62f, 0.12f, 1.f);
constexpr float CrossIdleGlow = 0.05f;
// Without the mesh: an upright and a crossbar of gold cubes.
const FLinearColor FallbackCrossColor(1.f, 0.78f, 0.25f, 1.f);
// The engine's cube is 100 units a side, so the upright stands 140 tall and the crossbar spans 85,
// set 35 above the middle.
const FVector UprightScale(0.14, 0.12, 1.4);
const FVector CrossbarLocation(0.0, 0.0, 35.0);
const FVector CrossbarScale(0.85, 0.12, 0.14);

const FLinearColor MoteColor(1.3f, 0.82f, 0.28f, 1.f);

// The hero comes within this box around the cross to start the ceremony.
constexpr double ReachX = 430.0;
constexpr double ReachZ = 400.0;
// The paw that takes the cross, ahead of the hero's centre and above it.
constexpr double HandAhead = 58.0;
constexpr double HandAbove = 25.0;

// Idle: a bob and a breathing light.
constexpr float IdleBob = 12.f;
constexpr float IdleBobRate = 1.6f;
constexpr float IdleLight = 1500.f;
constexpr float IdleLightSwing = 600.f;
constexpr float IdleLightRate = 2.f;
// The ceremony: the flight to the paw runs from 1.3 s to 3.2 s, eased at both ends.
constexpr float FlightStart = 1.3f;
constexpr float FlightRate = 0.526315808f;
constexpr float CeremonyBobRate = 3.f;
constexpr float CeremonyLightGain = 18000.f;
const FLinearColor CeremonyPulseColor(1.f, 0.8f, 0.35f, 1.f);
// Carried: the cross was given at 3.4 s; its light falls from a flash and it is gone 1.6 s later.
constexpr float GivenAt = 3.4f;
constexpr float CarriedFlashLight = 50000.f;
constexpr float CarriedLightFall = 5.f;
constexpr float CarriedLifetime = 1.6f;
const FLinearColor GivenFlashColor(1.f, 0.95f, 0.6f, 1.f);
constexpr float GivenFlashSeconds = 0.5f;
// The cross mesh's glow over the idle light, full at the ceremony's brightest.
constexpr float GlowPerLight = 5.55555562e-05f;

// The motes circle on an ellipse 0.7 as tall as wide, centred above the cross.
constexpr float MoteRiseAbove = 35.f;
constexpr float MoteEllipse = 0.7f;
// In radians, about 137.5 degrees. Stepping by it from mote to mote spreads them round the ellipse
// without lining up in spokes.
constexpr float MoteGoldenAngle = 2.3999629f;
// They start gathering 0.3 s into the ceremony and are drawn in by 3.2 s.
constexpr float GatherStart = 0.3f;
constexpr float GatherRate = 0.344827563f;
constexpr float GatheredRadius = 25.f;
constexpr float GatherJump = 260.f;
constexpr float MoteScale = 0.1f;
constexpr float LeastMoteScale = 0.003f;
// Carried: blown outward at 320 to 752 units a second, shrinking away over 1.5 s.
constexpr float ScatterSpin = 3.f;
constexpr float ScatterSpeed = 320.f;
constexpr float ScatterSpeedStep = 48.f;
constexpr float ScatterStartRadius = 30.f;
constexpr float ScatterShrink = 0.666666687f;
} // namespace

// Glow, Motes and Sparks hang from SceneRoot and not from Visual, so hiding Visual leaves them
// showing; PlaceCarried has to switch Sparks off separately.
ACastleCrossPickup::ACastleCrossPickup()
{
    Glow = CreateDefaultSubobject<UPointLightComponent>(TEXT("Glow"));
    Glow->SetupAttachment(SceneRoot);
    Glow->SetMobility(EComponentMobility::Movable);
    Glow->SetLightColor(LightColor, true);
    Glow->SetIntensity(LightIntensity);
    Glow->SetAttenuationRadius(LightRadius);
    Glow->SetCastShadows(false);

    Motes = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("Motes"));
    Motes->SetupAttachment(SceneRoot);
    Motes->SetMobility(EComponentMobility::Movable);
    Motes->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Motes->SetCastShadow(false);
    // Room for the three values that MakeMotes writes per instance, so it must be set before
    // instances are added.
    Motes->NumCustomDataFloats = 3;

    // Its own glow and sparks only: it senses nothing and its light stays dark.
    Sparks = CreateDefaultSubobject<UCrossComponent>(TEXT("Sparks"));
    Sparks->SetupAttachment(SceneRoot);
    Sparks->bSenseThreats = false;
    Sparks->bSenseSecrets = false;
    Sparks->LightIntensity = 0.f;
    Sparks->GlowSize = 280.f;
    Sparks->IdleGlow = 0.18f;
    Sparks->MaxGlow = 0.3f;
    Sparks->SparkSpread = 3.f;
    Sparks->SparkSize = 34.f;
    Sparks->SparkIdleRate = 10.f;
}

void ACastleCrossPickup::BeginPlay()
{
    Super::BeginPlay();
    // The resting place is read once, before Tick starts moving the actor. Bobbing, the reach test
    // and the flight are all measured from it, so reading the current location instead would let
    // the motion feed on itself.
    BasePos = GetRootComponent() ? GetRootComponent()->GetComponentLocation() : FVector::ZeroVector;
    MakeCrossVisual();
    MakeMotes();
}

void ACastleCrossPickup::MakeCrossVisual()
{
    Visual = AddPart(this, SceneRoot, CrossVisualName);
    UStaticMesh* CrossMesh = LoadObject<UStaticMesh>(nullptr, CrossMeshPath);
    // The cube fallback returns early and leaves CrossMID null, which is why Tick tests it before
    // setting the glow.
    if (!CrossMesh)
    {
        UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, CubePath);
        UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, ShapeMaterialPath);
        AddShape(this, Visual, Cube, Material, FVector::ZeroVector, FQuat::Identity, UprightScale,
                 FallbackCrossColor);
        AddShape(this, Visual, Cube, Material, CrossbarLocation, FQuat::Identity, CrossbarScale,
                 FallbackCrossColor);
        return;
    }
    UStaticMeshComponent* Mesh = NewObject<UStaticMeshComponent>(this, CrossMeshName);
    Mesh->SetStaticMesh(CrossMesh);
    Mesh->SetMobility(EComponentMobility::Movable);
    Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Mesh->SetCastShadow(false);
    Mesh->SetupAttachment(Visual);
    Mesh->SetRelativeScale3D(FVector(CrossMeshScale));
    // The relative location is not scaled by the component's own scale, so the bounds' centre is
    // scaled by hand. A centre 10 units up sits at 36 once scaled, and the offset of -36 brings it
    // back to the pivot.
    Mesh->SetRelativeLocation(-CrossMeshScale * CrossMesh->GetBounds().Origin);
    // Attachment comes first, since SetupAttachment is meant for components that are not yet
    // registered.
    Mesh->RegisterComponent();
    AddInstanceComponent(Mesh);
    CrossMID = Mesh->CreateAndSetMaterialInstanceDynamic(0);
    if (CrossMID)
    {
        CrossMID->SetVectorParameterValue(GlowColorParameter, CrossGlowColor);
        CrossMID->SetScalarParameterValue(GlowParameter, CrossIdleGlow);
    }
}

void ACastleCrossPickup::MakeMotes()
{
    Motes->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, SpherePath));
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, MoteMaterialPath);
    if (!Material)
    {
        Material = LoadObject<UMaterialInterface>(nullptr, MoteFallbackMaterialPath);
    }
    if (Material)
    {
        MoteMID = UMaterialInstanceDynamic::Create(Material, this);
        MoteMID->SetVectorParameterValue(ColorParameter, MoteColor);
        Motes->SetMaterial(0, MoteMID);
    }
    // The array's indices match the instance indices made below. Tick treats an empty array as not
    // ready.
    MoteTransforms.SetNum(MoteCount);
    for (int32 Index = 0; Index < MoteCount; ++Index)
    {
        Motes->AddInstance(FTransform::Identity, false);
        Motes->SetCustomDataValue(Index, 0, 1.f);
        Motes->SetCustomDataValue(Index, 1, 1.f);
        // Only the last of the three writes marks the render state dirty, so each mote asks for
        // one refresh instead of three.
        Motes->SetCustomDataValue(Index, 2, 1.f, true);
    }
}

void ACastleCrossPickup::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    PickupTime += DeltaSeconds;
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn || MoteTransforms.IsEmpty())
    {
        return;
    }
    // Runs before the placement is chosen, so a ceremony started here already takes the ceremony
    // branch in this same tick.
    StartCeremonyWhenNear(Pawn);
    if (Pawn->bHasCross && !bCollected)
    {
        // The hero was given the cross some other way: this one has nothing left to hand over.
        Destroy();
        return;
    }
    // CastlePos is two-dimensional: its Y is the world's height, matched with Z below. The sign of
    // Facing puts the paw on the side the hero looks toward.
    const FVector2D Hand(Pawn->CastlePos.X + HandAhead * Pawn->Facing, Pawn->CastlePos.Y + HandAbove);
    float Light = 0.f;
    float Gather = 0.f;
    float Scatter = 0.f;
    FVector Location;
    if (Pawn->bHasCross)
    {
        // Seconds since the handover, held at zero if the cross arrives before 3.4 s. At a
        // CeremonyTime of 4.0 it is 0.6.
        Scatter = FMath::Max(Pawn->CeremonyTime - GivenAt, 0.f);
        Location = PlaceCarried(Hand, Scatter, Light);
    }
    else if (Pawn->CeremonyTime >= 0.f)
    {
        Gather = FMath::Clamp((Pawn->CeremonyTime - GatherStart) * GatherRate, 0.f, 1.f);
        Location = PlaceInCeremony(Pawn->CeremonyTime, Hand, Light);
    }
    else
    {
        Location = PlaceIdle(Light);
    }
    FHitResult Hit;
    K2_SetActorLocation(Location, false, Hit, false);
    Glow->SetIntensity(FMath::Max(Light, 0.f));
    if (CrossMID)
    {
        // Breath swings between 0 and 0.1. The light adds nothing at or below 1500 and a full 1
        // from 19500 up, which is the level the ceremony ends on.
        const float Breath = CrossIdleGlow * (std::sin(2.f * PickupTime) + 1.f);
        CrossMID->SetScalarParameterValue(
            GlowParameter, Breath + FMath::Clamp((Light - IdleLight) * GlowPerLight, 0.f, 1.f));
    }
    UpdateMotes(Location, Gather, Scatter, Pawn->bHasCross);
    // Reached once CeremonyTime passes 5.0, so that clock has to keep running after the handover.
    // The motes finish shrinking at 1.5 s, just before the actor goes.
    if (Pawn->bHasCross && Scatter > CarriedLifetime)
    {
        Destroy();
    }
}

// Starts the ceremony at most once per pickup, because bCollected is never cleared here. That flag
// also tells Tick that a cross the hero now carries came from this pickup, so it plays the carried
// stage instead of vanishing at once.
void ACastleCrossPickup::StartCeremonyWhenNear(ACastlePawn* Pawn)
{
    if (bCollected || Pawn->bHasCross || Pawn->bCeremony)
    {
        return;
    }
    // The reach is a half-extent on each side, and exactly 430 across or 400 up still counts as
    // outside.
    if (std::abs(Pawn->CastlePos.X - BasePos.X) >= ReachX ||
        std::abs(Pawn->CastlePos.Y - BasePos.Z) >= ReachZ)
    {
        return;
    }
    bCollected = true;
    Pawn->bCeremony = true;
    Pawn->bCeremonyFlashDone = false;
    Pawn->CeremonyTime = 0.f;
    Pawn->CeremonyTarget = FVector2D(BasePos.X, BasePos.Z);
}

FVector ACastleCrossPickup::PlaceIdle(float& Light) const
{
    Light = IdleLight + IdleLightSwing * std::sin(IdleLightRate * PickupTime);
    return FVector(BasePos.X, BasePos.Y, BasePos.Z + IdleBob * std::sin(IdleBobRate * PickupTime));
}

// The paw's position comes in fresh each tick, so the flight bends toward a hero who moves. At
// 2.25 s the flight is half done: the cross is midway and the light is 1500 + 9000 = 10500.
FVector ACastleCrossPickup::PlaceInCeremony(float CeremonyTime, const FVector2D& Hand, float& Light)
{
    const float Flight =
        GameMath::Smoothstep01(FMath::Clamp((CeremonyTime - FlightStart) * FlightRate, 0.f, 1.f));
    Sparks->AddPulse(CeremonyPulse, 0.25f + 0.75f * Flight, 1.5f + 3.f * Flight, CeremonyPulseColor,
                     ECrossWave::Throb);
    Light = IdleLight + CeremonyLightGain * Flight;
    // The bob fades as the flight advances, so the cross settles exactly on the paw.
    const double Bob = IdleBob * std::sin(CeremonyBobRate * PickupTime) * (1.f - Flight);
    return FVector(BasePos.X + (Hand.X - BasePos.X) * Flight, BasePos.Y,
                   BasePos.Z + (Hand.Y - BasePos.Z) * Flight + Bob);
}

FVector ACastleCrossPickup::PlaceCarried(const FVector2D& Hand, float SinceGiven, float& Light)
{
    // Falls from 50000 to about 4100 after half a second and to about 17 by the end.
    Light = CarriedFlashLight * std::exp(-CarriedLightFall * SinceGiven);
    Visual->SetVisibility(false, true);
    // bSparks doubles as the once-only latch: clearing it below keeps the flash from firing again
    // on later ticks.
    if (Sparks->bSparks)
    {
        // The first carried tick: a last burst, then the pickup's own cross goes dark. Its sparks live
        // on in the mesh the cross keeps under the actor's root.
        Sparks->Flash(GivenFlashColor, 1.f, GivenFlashSeconds);
        Sparks->bSparks = false;
        Sparks->SetVisibility(false, true);
    }
    return FVector(Hand.X, BasePos.Y, Hand.Y);
}

void ACastleCrossPickup::UpdateMotes(const FVector& Location, float Gather, float Scatter, bool bCarried)
{
    const float T = PickupTime;
    for (int32 Index = 0; Index < MoteTransforms.Num(); ++Index)
    {
        const float Golden = MoteGoldenAngle * static_cast<float>(Index);
        float Theta = 0.f;
        float Radius = 0.f;
        float Scale = 0.f;
        if (bCarried)
        {
            Theta = Golden + ScatterSpin * T;
            // Multiplying by 37 shuffles the ten speed steps so that neighbours differ, yet ten
            // motes in a row cover them all. Mote 1 gets step 7, or 656 units a second.
            Radius = (static_cast<float>((37 * Index) % 10) * ScatterSpeedStep + ScatterSpeed) * Scatter +
                     ScatterStartRadius;
            Scale = MoteScale * FMath::Clamp(1.f - Scatter * ScatterShrink, 0.f, 1.f);
        }
        else
        {
            // Three groups of motes turn at different rates: 0.5, 0.575 and 0.65 radians a second
            // when idle, rising to 4.5, 5.175 and 5.85 when fully gathered.
            Theta = static_cast<float>(Index % 3) * (0.6f * Gather + 0.075f) * T + (4.f * Gather + 0.5f) * T +
                    Golden;
            // Idle radii run from 70 to 129. The first moment of gathering throws the ring out by
            // nearly 260, and it then closes to 25. Mote 0 has a spread of 200 at half gather,
            // which gives a radius of 112.5.
            const float Spread = 70.f + static_cast<float>((37 * Index) % 60) +
                                 (Gather > 0.f ? GatherJump * (1.f - Gather) : 0.f);
            Radius = Spread + (GatheredRadius - Spread) * Gather;
            Scale = MoteScale * (1.f + Gather);
        }
        const FVector Mote(Location.X + Radius * std::cos(Theta), BasePos.Y,
                           Location.Z + MoteRiseAbove + MoteEllipse * Radius * std::sin(Theta));
        // The floor keeps a fully shrunken mote from reaching a zero scale.
        MoteTransforms[Index] = FTransform(FQuat::Identity, Mote, FVector(FMath::Max(Scale, LeastMoteScale)));
    }
    // The transforms are in world space, built from the location the actor has just moved to, so
    // the first flag must stay true or the actor's offset would be added twice.
    Motes->BatchUpdateInstancesTransforms(0, MoteTransforms, true, true, true);
}

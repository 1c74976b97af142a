/*
 * Places sphere instances along the curve that ArcPoint and ArcTangent describe, once, when play
 * begins. BeginPlay gives the three instanced meshes their sphere and tinted materials, then
 * AddRing sets out one ring per call and AddPathLine threads the curve itself with gold beads. The
 * curve runs over a parameter from 0 to 1, and the step constants are tied to the counts in the
 * header: changing a count without its step leaves the curve short or overruns it.
 */
#include "Castle/CastleSpiral.h"

#include "Castle/CastlePawn.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
const FName ColorParameter(TEXT("Color"));

// The path's start as the launch zone's middle gives it, where the path's own start weight vanishes.
const FVector2D PathStart(17050.0, 3084.0);

const FLinearColor GoldColor(0.7f, 0.5f, 0.12f, 1.f);
const FLinearColor AmberColor(0.7f, 0.22f, 0.06f, 1.f);
const FLinearColor CrimsonColor(0.7f, 0.04f, 0.1f, 1.f);
// Rings before these path parameters are gold, then amber, then crimson.
constexpr float GoldUntil = 0.34f;
constexpr float AmberUntil = 0.67f;

// One less than RingCount, so that ring 0 sits at 0 and ring 78 at 1; PathStep divides by 520 for
// 521 beads in the same way.
constexpr float RingStep = 0.012820513f;   // 1 / 78
constexpr float PathStep = 0.00192307692f; // 1 / 520
constexpr float BeadStep = 0.448798984f;   // a fourteenth of a turn
constexpr float RingRadius = 190.f;
// Rings shrink toward both ends of the path, to a quarter at the very ends.
constexpr float RingTaper = 14.f;
constexpr float MinRingSize = 0.25f;
constexpr float BeadScaleBase = 0.120000005f;
constexpr float BeadScaleGrowth = 0.0800000057f;
constexpr float PathBeadScale = 0.12f;
// A tangent this close to vertical has no horizontal normal of its own.
constexpr double VerticalTolerance = 1e-4;

UInstancedStaticMeshComponent* MakeBeads(ACastleSpiral* Owner, USceneComponent* Root, const TCHAR* Name)
{
    // CreateDefaultSubobject works only during construction, so this helper may be called from the
    // constructor alone.
    UInstancedStaticMeshComponent* Beads = Owner->CreateDefaultSubobject<UInstancedStaticMeshComponent>(Name);
    Beads->SetupAttachment(Root);
    Beads->SetMobility(EComponentMobility::Movable);
    Beads->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Beads->SetCastShadow(false);
    Beads->bAffectDynamicIndirectLighting = false;
    return Beads;
}

UMaterialInstanceDynamic* Tint(UInstancedStaticMeshComponent* Beads, UMaterialInterface* Material,
                               UObject* Outer, const FLinearColor& Color)
{
    UMaterialInstanceDynamic* Instance = UMaterialInstanceDynamic::Create(Material, Outer);
    if (Instance)
    {
        Instance->SetVectorParameterValue(ColorParameter, Color);
        Beads->SetMaterial(0, Instance);
    }
    return Instance;
}
} // namespace

ACastleSpiral::ACastleSpiral()
{
    Gold = MakeBeads(this, SceneRoot, TEXT("Gold"));
    Amber = MakeBeads(this, SceneRoot, TEXT("Amber"));
    Crimson = MakeBeads(this, SceneRoot, TEXT("Crimson"));
    GoldMID = nullptr;
    AmberMID = nullptr;
    CrimsonMID = nullptr;
}

void ACastleSpiral::BeginPlay()
{
    Super::BeginPlay();
    UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    UMaterialInterface* Additive =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_CastleAdditive.M_CastleAdditive"));
    for (UInstancedStaticMeshComponent* Beads : {Gold, Amber, Crimson})
    {
        Beads->SetStaticMesh(Sphere);
    }
    // Without the material the beads keep the sphere's own, and the three instances stay null.
    if (Additive)
    {
        GoldMID = Tint(Gold, Additive, this, GoldColor);
        AmberMID = Tint(Amber, Additive, this, AmberColor);
        CrimsonMID = Tint(Crimson, Additive, this, CrimsonColor);
    }
    for (int32 Ring = 0; Ring < RingCount; ++Ring)
    {
        AddRing(Ring);
    }
    AddPathLine();
}

void ACastleSpiral::AddRing(int32 Ring)
{
    const float T = Ring * RingStep;
    const FVector Center = ArcPoint(T, PathStart);
    const FVector Tangent = ArcTangent(T, PathStart);
    // Across is horizontal and square to the path. A vertical tangent makes this product zero,
    // hence the fixed Y axis on the next line.
    FVector Across = FVector::CrossProduct(Tangent, FVector(0.0, 0.0, 1.0));
    Across = Across.IsNearlyZero(VerticalTolerance) ? FVector(0.0, 1.0, 0.0) : Across.GetSafeNormal();
    const FVector Around = FVector::CrossProduct(Tangent, Across).GetSafeNormal();

    // Rings 0 to 26 are gold, 27 to 52 amber and 53 to 78 crimson.
    UInstancedStaticMeshComponent* Beads = T < GoldUntil ? Gold : T < AmberUntil ? Amber : Crimson;
    // Ring 1 has T = 0.0128, giving 0.18, which is raised to 0.25; ring 6 gives 1.08, cut to 1.
    // Rings 6 to 72 are therefore full size, with a radius of 190 against 47.5 at the ends.
    const float Size = FMath::Clamp(RingTaper * FMath::Min(T, 1.f - T), MinRingSize, 1.f);
    const FVector Scale(BeadScaleBase + BeadScaleGrowth * Size);
    for (int32 Bead = 0; Bead < BeadsPerRing; ++Bead)
    {
        const float A = Bead * BeadStep;
        const FVector Location = Center + RingRadius * Size * (std::sin(A) * Around + std::cos(A) * Across);
        // The last argument marks the transform as world space, so the beads land on the path
        // wherever the actor stands.
        Beads->AddInstance(FTransform(FQuat::Identity, Location, Scale), true);
    }
}

void ACastleSpiral::AddPathLine()
{
    const FVector Scale(PathBeadScale);
    for (int32 Bead = 0; Bead < PathBeadCount; ++Bead)
    {
        Gold->AddInstance(FTransform(FQuat::Identity, ArcPoint(Bead * PathStep, PathStart), Scale), true);
    }
}

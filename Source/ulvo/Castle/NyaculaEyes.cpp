/*
 * Draws a pair of eyes as instances of one sphere mesh, following the pawn's camera. BeginPlay
 * loads mesh and material, lays out one eye's points, then creates two instances per point; the
 * point list stays fixed from then on. Each Tick turns the pawn's cross and ceremony times into a
 * fade, a lid opening and a glow, which set the shared material colour and the instance
 * transforms. The rim points must stay last in the list, because the instance colours are chosen
 * by position in it.
 */
#include "Castle/NyaculaEyes.h"

#include "Camera/CameraComponent.h"
#include "Castle/CastlePawn.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GameMath.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "Math/RandomStream.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
const FName ColorParameter(TEXT("Color"));

// A fixed seed gives the same iris on every run.
constexpr int32 IrisSeed = 4711;
constexpr float LidPointSize = 0.4f;
constexpr float LowerLidShare = 0.85f;
constexpr float LidPower = 0.8f;
constexpr float LidHeight = 0.5f;
// The iris fills a little less than the lids, around an upright slit pupil.
constexpr float IrisWidth = 0.95f;
constexpr float IrisHeight = 0.475f;
constexpr float PupilHalfWidth = 0.075f;
constexpr float PupilHalfHeight = 0.45f;
constexpr float IrisMinSize = 0.16f;
constexpr float IrisSizeRange = 0.14f;
constexpr float RimHalfWidth = 0.11f;
constexpr float RimHalfHeight = 0.52f;
constexpr float RimSize = 0.42f;
constexpr float TwoPi = 6.28318548f;
// Custom data of the pupil's rim: full brightness, dimmer green and blue.
constexpr float RimGreen = 0.35f;
constexpr float RimBlue = 0.25f;

// The lids close over 0.7 s from the moment the cross is taken; 0.9 s in the eyes fade over 2 s.
constexpr float LidCloseSeconds = 0.7f;
constexpr float FadeDelay = 0.9f;
constexpr float FadeSeconds = 2.f;
// The ceremony's glow rises from 1.3 s to 3.2 s of its time.
constexpr float GlowStart = 1.3f;
constexpr float GlowSeconds = 1.9f;

constexpr float PulseRate = 1.7f;
constexpr float GlowPulseRate = 5.f;
constexpr float PulseDepth = 0.2f;
constexpr float GlowPulseDepth = 0.25f;
constexpr float GlowBrightening = 0.9f;

// The eyes hang in the plane y = EyesY; their size is set for a camera ReferenceDistance from it.
constexpr double EyesY = -8800.0;
constexpr double MinCameraDistance = 300.0;
constexpr float ReferenceDistance = 4500.f;
constexpr double EyeApart = 1150.0;
constexpr double EyeAbove = 900.0;
constexpr double EyeWidth = 900.0;
constexpr double EyeHeight = 700.0;
// In radians, about 14 degrees.
constexpr double EyeTurn = 0.2443461;
constexpr float MinInstanceScale = 0.003f;
} // namespace

ANyaculaEyes::ANyaculaEyes()
{
    Particles = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("Particles"));
    Particles->SetupAttachment(SceneRoot);
    Particles->SetMobility(EComponentMobility::Movable);
    Particles->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Particles->SetCastShadow(false);
    Particles->bAffectDynamicIndirectLighting = false;
    Particles->NumCustomDataFloats = 3;
    MID = nullptr;
}

void ANyaculaEyes::BeginPlay()
{
    Super::BeginPlay();
    Particles->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere")));
    UMaterialInterface* Material =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_AbraxasParticle2.M_AbraxasParticle2"));
    // If the fallback fails to load too, MID stays null: Tint then does nothing, while the eyes
    // are still placed.
    if (!Material)
    {
        Material = LoadObject<UMaterialInterface>(
            nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    }
    if (Material)
    {
        MID = UMaterialInstanceDynamic::Create(Material, this);
        if (MID)
        {
            MID->SetVectorParameterValue(ColorParameter, FLinearColor(1.f, 1.f, 1.f, 1.f));
            Particles->SetMaterial(0, MID);
        }
    }
    BuildPoints();
    AddInstances();
}

void ANyaculaEyes::BuildPoints()
{
    Points.Reset();
    for (int32 Pair = 0; Pair < LidPairs; ++Pair)
    {
        // Runs from -1 to 1 inclusive, so both lids meet at the corners, where H is 0. At X = 0.6,
        // H is 0.5 x 0.64^0.8, about 0.35, which puts the lower lid at about -0.30.
        const double X = 2.0 * Pair / (LidPairs - 1) - 1.0;
        // The clamp keeps rounding from handing pow a negative base, which would give NaN with
        // this fractional exponent.
        const double H = LidHeight * std::pow(FMath::Max(1.0 - X * X, 0.0), double(LidPower));
        Points.Add({X, H, LidPointSize});
        Points.Add({X, -LowerLidShare * H, LidPointSize});
    }

    FRandomStream Stream(IrisSeed);
    for (int32 Candidate = 0; Candidate < IrisCandidates; ++Candidate)
    {
        // X is drawn evenly across the width and Z within the height at that X, so particles crowd
        // toward the narrow corners. The order of the draws is part of the pattern: a rejected
        // candidate uses two, a kept one three.
        const double X = -IrisWidth + 2.0 * IrisWidth * Stream.GetFraction();
        const double Hi = IrisHeight * std::pow(FMath::Max(1.0 - X * X, 0.0), double(LidPower));
        const double Z = -Hi + 2.0 * Hi * Stream.GetFraction();
        const double Pupil =
            Z * Z / (PupilHalfHeight * PupilHalfHeight) + X * X / (PupilHalfWidth * PupilHalfWidth);
        // Below 1 the point lies inside the pupil's ellipse and is dropped, so the iris count
        // varies with the seed. For example, (0.05, 0.3) gives 0.44 + 0.44 = 0.89 and is dropped;
        // (0.1, 0) gives 1.78 and stays.
        if (Pupil >= 1.0)
        {
            Points.Add({X, Z, IrisMinSize + IrisSizeRange * Stream.GetFraction()});
        }
    }

    for (int32 Rim = 0; Rim < RimPoints; ++Rim)
    {
        const double A = Rim * TwoPi / RimPoints;
        Points.Add({RimHalfWidth * std::cos(A), RimHalfHeight * std::sin(A), RimSize});
    }
}

void ANyaculaEyes::AddInstances()
{
    const int32 N = Points.Num();
    InstanceTransforms.Reset();
    // PlaceEyes writes by index and never grows the array, so it needs its full size here.
    InstanceTransforms.SetNum(2 * N);
    for (int32 Index = 0; Index < 2 * N; ++Index)
    {
        Particles->AddInstance(FTransform::Identity, false);
        // The modulo maps both eyes onto the same list, whose last RimPoints entries are the rim.
        const bool bRim = Index % N >= N - RimPoints;
        Particles->SetCustomDataValue(Index, 0, 1.f, false);
        Particles->SetCustomDataValue(Index, 1, bRim ? RimGreen : 1.f, false);
        // Only an instance's last value marks the render state dirty, once all three are set.
        Particles->SetCustomDataValue(Index, 2, bRim ? RimBlue : 1.f, true);
    }
}

void ANyaculaEyes::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ACastlePawn* Pawn = GetPawn();
    // The pulse clock stands still on frames that return here.
    if (!Pawn || InstanceTransforms.IsEmpty() || !Pawn->Camera)
    {
        return;
    }
    EyeTime += DeltaSeconds;

    // Negative means no cross, so a CrossTime of 0 already counts as taken.
    const float Cross = Pawn->bHasCross ? Pawn->CrossTime : -1.f;
    float Fade = 1.f;
    float Lid = 1.f;
    if (Cross >= 0.f)
    {
        Fade = 1.f - FMath::Clamp((Cross - FadeDelay) / FadeSeconds, 0.f, 1.f);
        Lid = 1.f - FMath::Clamp(Cross / LidCloseSeconds, 0.f, 1.f);
    }
    float Glow = 0.f;
    // Taking the cross drops the glow to 0 at once. Before that, a ceremony time of 2.25 s is
    // halfway up the ramp and gives 0.5.
    if (Pawn->CeremonyTime >= 0.f && Cross < 0.f)
    {
        Glow = GameMath::Smoothstep01(FMath::Clamp((Pawn->CeremonyTime - GlowStart) / GlowSeconds, 0.f, 1.f));
    }
    // Reached 2.9 s after the cross is taken. With ticking off, nothing here shows the eyes again.
    if (Fade <= 0.f)
    {
        SetActorHiddenInGame(true);
        SetActorTickEnabled(false);
        return;
    }
    Tint(Fade, Glow);
    PlaceEyes(Pawn->Camera->K2_GetComponentLocation(), Fade, Lid);
    Particles->BatchUpdateInstancesTransforms(0, InstanceTransforms, true, true, true);
}

void ANyaculaEyes::Tint(float Fade, float Glow)
{
    if (!MID)
    {
        return;
    }
    // At rest K swings between 0.8 and 1.2; at full glow it swings between 1.45 and 2.35, and
    // faster. Fade scales the whole result, so the colour reaches black with it.
    const float K =
        (std::sin((PulseRate + GlowPulseRate * Glow) * EyeTime) * (PulseDepth + GlowPulseDepth * Glow) + 1.f +
         GlowBrightening * Glow) *
        Fade;
    MID->SetVectorParameterValue(ColorParameter, FLinearColor(1.1f * K, 0.03f * K, 0.02f * K, K));
}

void ANyaculaEyes::PlaceEyes(const FVector& CameraLocation, float Fade, float Lid)
{
    // The minimum keeps the scale positive when the camera comes close to the eyes' plane or
    // passes behind it.
    const double Distance = FMath::Max(CameraLocation.Y - EyesY, MinCameraDistance);
    // Offsets, eye size and particle size all grow with the distance, which cancels perspective:
    // 9000 units away, S is 2 and everything is doubled.
    const float S = static_cast<float>(Distance / ReferenceDistance);
    const int32 N = Points.Num();
    for (int32 Eye = 0; Eye < 2; ++Eye)
    {
        const double Side = Eye == 0 ? -1.0 : 1.0;
        const double CenterX = CameraLocation.X + Side * EyeApart * S;
        const double CenterZ = CameraLocation.Z + EyeAbove * S;
        // The opposite signs mirror the tilt, so each eye's inner corner hangs lower than its
        // outer one.
        const double Cos = std::cos(Side * EyeTurn);
        const double Sin = std::sin(Side * EyeTurn);
        for (int32 Index = 0; Index < N; ++Index)
        {
            const FEyePoint& Point = Points[Index];
            const double X = EyeWidth * S * Point.X;
            // Lid flattens the eye before the turn, so it closes to a line along its own tilted
            // axis.
            const double Z = EyeHeight * S * Point.Z * Lid;
            const FVector Location(CenterX + X * Cos - Z * Sin, EyesY, CenterZ + X * Sin + Z * Cos);
            // Particle scale stays above zero however far the fade has gone.
            const float Scale = FMath::Max(Fade * Point.Size * S, MinInstanceScale);
            InstanceTransforms[Eye * N + Index].SetComponents(FQuat::Identity, Location, FVector(Scale));
        }
    }
}

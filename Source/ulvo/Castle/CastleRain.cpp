/*
 * Draws rain around the camera with two fixed pools of mesh instances, streaks and splashes, and
 * adds lightning. Each tick eases one shared strength towards a value set by the hero's x; it
 * governs how many drops show, whether new lightning may strike and how much flash the pawn
 * receives. Drop heights are computed from a running clock, while splashes carry their own
 * velocity and age. A drop passing a floor top or the hero's shelter is hidden and may start a
 * splash, so drops are updated before splashes.
 */
#include "Castle/CastleRain.h"

#include "Camera/CameraComponent.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "EngineUtils.h"
#include "GameMath.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "Math/RandomStream.h"

#include <cmath>

namespace
{
const FName ColorParameter(TEXT("Color"));
const TCHAR* const CubePath = TEXT("/Engine/BasicShapes/Cube.Cube");
const TCHAR* const SpherePath = TEXT("/Engine/BasicShapes/Sphere.Sphere");
const TCHAR* const AdditivePath = TEXT("/Game/Trip/M_CastleAdditive.M_CastleAdditive");
const FLinearColor StreakColor(0.045f, 0.055f, 0.085f, 1.f);
const FLinearColor SplashColor(0.32f, 0.38f, 0.55f, 1.f);

constexpr int32 DropCount = 2000;
constexpr int32 SplashCount = 700;
constexpr int32 DropSeed = 9001;
// A longer frame counts as 0.05 s, so a drop falls at most 3400 * 0.05 = 170 units a tick, well
// under the shortest column of 0.95 * 650 + 500 = 1117.5.
constexpr float MaxStep = 0.05f;
// Hidden instances stay in place at this scale, so instance counts never change.
constexpr double ParkedScale = 0.0001;
// Stored as the last height of a drop parked by weak rain. UpdateDrops ignores last heights of 1e8
// and more, so such a drop cannot splash on the first tick it falls again.
constexpr float NotFalling = 1e9f;
// A drop's speed, which is also its depth behind the camera; it falls within DropSpread times that to
// either side of the camera.
constexpr float MinDropSpeed = 650.f;
constexpr float MaxDropSpeed = 3750.f;
constexpr double DropSpread = 0.7;
// More than the rounding of a drop's x to single precision anywhere in the castle.
constexpr double FloorMargin = 1.0;

// The strength over x: each edge eases over 400 units.
constexpr float EdgeWidth = 400.f;
constexpr float IntensityRate = 1.5f;

// Lightning only in heavy rain; the strike and a softer second one 0.3 s later.
constexpr float LightningIntensity = 0.4f;
constexpr float FlashSeconds = 1.4f;
constexpr float FlashGlow = 2.5f;

// Drops fall at this speed and drift this far in x per unit of height.
constexpr double FallSpeed = 3400.0;
constexpr double Drift = 0.28;
// atan(Drift): a streak's long axis follows its fall.
constexpr double StreakTilt = 0.27300870;
// Shelter over the hero on foot: 105 above its centre and 55 + 8 to either side.
constexpr double HeadClearance = 105.0;
constexpr double ShelterMargin = 8.0;
constexpr double FootHalfWidth = 55.0 + ShelterMargin;
constexpr double ShelterDepth = 70.0;

// Splashes start only near the play plane, from even drops, at most this many a tick.
constexpr int32 SplashBudget = 24;
constexpr double SplashDepth = 360.0;
constexpr double SplashGravity = 2200.0;
constexpr double SplashMaxScale = 0.1;

// Rounds down, so negative input also lands in the 0 to 1 range: -0.25 gives 0.75.
double Frac(double V)
{
    return V - std::floor(V);
}

// 0 before A, easing to 1 over the next EdgeWidth.
float Edge(float X, float A)
{
    return GameMath::Smoothstep01(FMath::Clamp((X - A) / EdgeWidth, 0.f, 1.f));
}

FTransform Parked(const FQuat& Rotation, const FVector& Location)
{
    return FTransform(Rotation, Location, FVector(ParkedScale));
}

// Scales the untouched base colour each time, so flashes never build up. A flash of 0.7 gives 1 +
// 2.5 * 0.7 = 2.75 times the base.
void Tint(UMaterialInstanceDynamic* Material, const FLinearColor& Base, float Flash)
{
    if (Material)
    {
        Material->SetVectorParameterValue(ColorParameter, Base * (1.f + FlashGlow * Flash));
    }
}

// Effect-only geometry: no collision, shadows or occlusion.
void SetUpEffectMesh(UInstancedStaticMeshComponent* Mesh, USceneComponent* Parent)
{
    Mesh->SetupAttachment(Parent);
    Mesh->SetMobility(EComponentMobility::Movable);
    Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Mesh->SetCastShadow(false);
    Mesh->bAffectDynamicIndirectLighting = false;
}

// Without a parent material the result is null and the mesh keeps the material it has; Tint
// accepts that null.
UMaterialInstanceDynamic* MakeTintedMaterial(UMaterialInterface* Parent, UObject* Outer,
                                             UInstancedStaticMeshComponent* Mesh, const FLinearColor& Color)
{
    if (!Parent)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Material = UMaterialInstanceDynamic::Create(Parent, Outer);
    Material->SetVectorParameterValue(ColorParameter, Color);
    Mesh->SetMaterial(0, Material);
    return Material;
}
} // namespace

ACastleRain::ACastleRain()
{
    Streaks = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("Streaks"));
    SetUpEffectMesh(Streaks, SceneRoot);
    Streaks->bUseAsOccluder = false;
    Streaks->SetCullDistance(0.f);

    SplashMesh = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("SplashMesh"));
    SetUpEffectMesh(SplashMesh, SceneRoot);
}

float ACastleRain::StrengthAt(float X)
{
    const float Gap = 1.f - (Edge(X, 10300.f) - Edge(X, 13100.f));
    const float Lighter = 1.f - 0.45f * (Edge(X, 7300.f) - Edge(X, 10100.f));
    const float End = 1.f - Edge(X, 16100.f);
    return Gap * Lighter * End;
}

void ACastleRain::BeginPlay()
{
    Super::BeginPlay();
    UMaterialInterface* Additive = LoadObject<UMaterialInterface>(nullptr, AdditivePath);
    Streaks->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, CubePath));
    MID = MakeTintedMaterial(Additive, this, Streaks, StreakColor);
    BuildStreaks();
    SplashMesh->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, SpherePath));
    SplashMID = MakeTintedMaterial(Additive, this, SplashMesh, SplashColor);
    BuildSplashes();
}

// The fixed seed gives the same drops on each run, as long as the four draws keep their order. One
// instance is added per drop because the batch update matches instances to StreakTransforms by
// index.
void ACastleRain::BuildStreaks()
{
    Drops.SetNum(DropCount);
    StreakTransforms.SetNum(DropCount);
    FRandomStream Stream(DropSeed);
    for (FRainDrop& Drop : Drops)
    {
        Drop.U = Stream.GetFraction();
        Drop.Phase = Stream.GetFraction();
        Drop.Threshold = Stream.GetFraction();
        const float Spread = Stream.GetFraction();
        // Squaring favours small values, which puts more drops near the camera: a Spread of 0.5
        // gives 650 + 3100 * 0.25 = 1425, so about half the drops lie closer than that.
        Drop.Speed = MinDropSpeed + (MaxDropSpeed - MinDropSpeed) * Spread * Spread;
        Streaks->AddInstance(FTransform::Identity);
    }
}

void ACastleRain::BuildSplashes()
{
    Splashes.SetNum(SplashCount);
    SplashTransforms.SetNum(SplashCount);
    for (FTransform& Transform : SplashTransforms)
    {
        SplashMesh->AddInstance(FTransform::Identity);
        Transform = Parked(FQuat::Identity, FVector::ZeroVector);
    }
}

// The order matters: the strength is eased before lightning and drops read it, and the level is
// looked up before the drops need its floors. Nothing moves until BeginPlay has sized the
// transforms and a pawn with a camera exists.
void ACastleRain::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    ACastlePawn* Pawn = GetPawn();
    if (!Pawn || StreakTransforms.IsEmpty() || !Pawn->Camera)
    {
        return;
    }
    const float Step = FMath::Min(DeltaSeconds, MaxStep);
    RainTime += Step;
    EaseIntensity(static_cast<float>(Pawn->CastlePos.X), Step);
    const float Flash = UpdateLightning(Step);
    // The pawn's flash weakens with the rain, while both tints use the full flash.
    Pawn->LightningFlash = Intensity * Flash;
    Tint(MID, StreakColor, Flash);
    FindLevel();
    UpdateDrops(*Pawn, Pawn->Camera->K2_GetComponentLocation());
    // The first flag marks the transforms as world space, so they must not be made relative to
    // this actor.
    Streaks->BatchUpdateInstancesTransforms(0, StreakTransforms, true, true, true);
    UpdateSplashes(Step);
    SplashMesh->BatchUpdateInstancesTransforms(0, SplashTransforms, true, true, true);
    Tint(SplashMID, SplashColor, Flash);
}

// Closes a share of the remaining difference each tick: a 0.05 s step covers 0.05 * 1.5 = 7.5 % of
// it.
void ACastleRain::EaseIntensity(float HeroX, float DeltaSeconds)
{
    Intensity = FMath::FInterpTo(Intensity, StrengthAt(HeroX), DeltaSeconds, IntensityRate);
}

// Returns the flash brightness, 0 while FlashTime is negative. The countdown to the next strike
// runs only in heavy rain, but a flash already begun plays out even if the rain weakens.
float ACastleRain::UpdateLightning(float DeltaSeconds)
{
    if (Intensity > LightningIntensity)
    {
        NextFlash -= DeltaSeconds;
        if (NextFlash <= 0.f)
        {
            FlashTime = 0.f;
            // The wait is 5 to 13 s counted from the strike's start, longer than the 1.4 s flash,
            // so two flashes never overlap.
            NextFlash = 5.f + 8.f * static_cast<float>(Frac(7.31 * RainTime));
        }
    }
    if (FlashTime < 0.f)
    {
        return 0.f;
    }
    FlashTime += DeltaSeconds;
    const float T = FlashTime;
    // The larger of two pulses wins: a sharp decay from the strike, down to 0.2 after 0.1 s, and a
    // bump that peaks at 0.7 when T is 0.3.
    const float Flash = FMath::Max(std::exp(-16.f * T), 0.7f * std::exp(-160.f * (T - 0.3f) * (T - 0.3f)));
    if (T > FlashSeconds)
    {
        FlashTime = -1.f;
    }
    return Flash;
}

// Keeps the first level found and searches again each tick while there is none.
void ACastleRain::FindLevel()
{
    if (Level)
    {
        return;
    }
    for (TActorIterator<ACastleLevel> It(GetWorld()); It; ++It)
    {
        Level = *It;
        return;
    }
}

// Places each drop, hides those that are switched off or below their floor, and starts splashes
// for some that have just landed.
void ACastleRain::UpdateDrops(const ACastlePawn& Pawn, const FVector& Camera)
{
    FShelter Shelter;
    Shelter.X = Pawn.CastlePos.X;
    if (Pawn.bRiding)
    {
        Shelter.Top = Pawn.CastlePos.Y + Pawn.WheelRadius;
        Shelter.HalfWidth = Pawn.WheelRadius + ShelterMargin;
    }
    else
    {
        Shelter.Top = Pawn.CastlePos.Y + HeadClearance;
        Shelter.HalfWidth = FootHalfWidth;
    }
    GatherFloors(Camera.X);
    const FQuat Tilt(FVector(0.0, 1.0, 0.0), StreakTilt);
    int32 Budget = SplashBudget;
    for (int32 Index = 0; Index < Drops.Num(); ++Index)
    {
        FRainDrop& Drop = Drops[Index];
        // Thresholds are random fractions, so the strength is roughly the share of drops falling:
        // at 0.55, about 1100 of 2000.
        if (Intensity < Drop.Threshold)
        {
            StreakTransforms[Index] = Parked(Tilt, Camera);
            Drop.LastZ = NotFalling;
            continue;
        }
        // The drop falls through a column reaching 250 + 0.475 Speed above the camera, then wraps to
        // its top.
        const double Speed = Drop.Speed;
        const double Column = 0.95 * Speed + 500.0;
        // With Speed 1000 the column is 1450 units, from 725 above the camera to 725 below. Cycle
        // then gains 3400 / 1450 = 2.34 a second, which makes 3400 units a second, the same fall
        // rate as for any other Speed. Phase spreads the drops along their columns.
        const double Cycle = RainTime * FallSpeed / Column + Drop.Phase;
        const double Z = (0.475 * Speed + Camera.Z + 250.0) - Frac(Cycle) * Column;
        const double Y = static_cast<float>(Camera.Y - Speed);
        const double X = Camera.X + (1.4 * Drop.U - 0.7) * Speed;
        const double Floor = FloorUnder(X, Y, Shelter);
        const float Previous = Drop.LastZ;
        Drop.LastZ = static_cast<float>(Z);
        if (Z >= Floor)
        {
            const double Width = 0.0035 + 0.000006 * Speed;
            // The cube's lower end sits at Z: it is 70 + 0.04 Speed tall.
            StreakTransforms[Index] =
                FTransform(Tilt, FVector(X + Drift * (Z - Camera.Z), Y, Z + 35.0 + 0.02 * Speed),
                           FVector(Width, Width, 0.7 + 0.0004 * Speed));
            continue;
        }
        StreakTransforms[Index] = Parked(Tilt, Camera);
        // Landing means crossing the floor in this tick. With a floor at 0, going from 100 to -70
        // lands, but from -70 to -240 does not, so a drop splashes once per fall. Previous is
        // saved above because LastZ is already overwritten.
        const bool bLanded = Floor <= Previous && Previous < 1e8f;
        if (bLanded && Budget > 0 && std::abs(Y) < SplashDepth && Index % 2 == 0)
        {
            StartSplash(Index, X, Y, Floor, Camera.Z);
            --Budget;
        }
    }
}

// Collects the floors once per tick for all drops. The farthest drop is 0.7 * 3750 = 2625 from the
// camera in x, so the reach is 2626. Drift needs no allowance because FloorUnder is given the x
// before drift.
void ACastleRain::GatherFloors(double CameraX)
{
    if (!Level)
    {
        Floors.Reset();
        return;
    }
    const double Reach = DropSpread * MaxDropSpeed + FloorMargin;
    Level->GatherTopFaces(static_cast<float>(CameraX - Reach), static_cast<float>(CameraX + Reach), Floors);
}

// The shelter can only raise the floor, and only for drops within 70 of the play plane, so rain in
// front of or behind the hero still falls past.
float ACastleRain::FloorUnder(double X, double Y, const FShelter& Shelter) const
{
    float Floor = ACastleLevel::SurfaceHeightAmong(Floors, static_cast<float>(X));
    if (std::abs(Y) < ShelterDepth && std::abs(static_cast<float>(X) - Shelter.X) < Shelter.HalfWidth)
    {
        Floor = FMath::Max(Floor, static_cast<float>(Shelter.Top));
    }
    return Floor;
}

// Q1 links height and life: 0 gives an upward speed of 140 and 0.18 s, while values near 1
// approach 400 and 0.34 s.
void ACastleRain::StartSplash(int32 DropIndex, double X, double Y, double FloorZ, double CameraZ)
{
    const double Q1 = Frac(0.381 * DropIndex + 5.7 * RainTime);
    const double Q2 = Frac(0.618 * DropIndex + 3.1 * RainTime);
    FRainSplash& Splash = Splashes[NextSplash];
    // The slots form a ring, and a new splash overwrites the oldest slot even if it is still
    // alive. At the full 24 a tick, the 700 slots last about 29 ticks.
    NextSplash = (NextSplash + 1) % Splashes.Num();
    // Applies the same drift as the streak, so the splash appears where the streak met the floor.
    Splash.X = X + Drift * (FloorZ - CameraZ);
    Splash.Y = Y;
    Splash.Z = FloorZ + 2.0;
    // Ranges from -220 to 40, mostly towards -x, the way the drops drift as they fall.
    Splash.VX = (Q2 - 0.5) * 260.0 - 90.0;
    Splash.VY = 0.0;
    Splash.VZ = 140.0 + 260.0 * Q1;
    Splash.Age = 0.f;
    Splash.Life = static_cast<float>(0.18 + 0.16 * Q1);
}

// Age may pass Life within a step, which would make the scale negative; the lower bound of
// ParkedScale prevents that, and the next tick parks the slot.
void ACastleRain::UpdateSplashes(float DeltaSeconds)
{
    for (int32 Index = 0; Index < Splashes.Num(); ++Index)
    {
        FRainSplash& Splash = Splashes[Index];
        if (Splash.Age >= Splash.Life)
        {
            SplashTransforms[Index] = Parked(FQuat::Identity, FVector::ZeroVector);
            continue;
        }
        Splash.Age += DeltaSeconds;
        Splash.VZ -= SplashGravity * DeltaSeconds;
        Splash.X += DeltaSeconds * Splash.VX;
        Splash.Y += DeltaSeconds * Splash.VY;
        Splash.Z += DeltaSeconds * Splash.VZ;
        // A droplet that shrinks to nothing over its life.
        const double Scale = FMath::Max(SplashMaxScale * (1.0 - Splash.Age / Splash.Life), ParkedScale);
        SplashTransforms[Index] =
            FTransform(FQuat::Identity, FVector(Splash.X, Splash.Y, Splash.Z), FVector(Scale));
    }
}

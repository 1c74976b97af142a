#include "Castle/CastlePlate.h"

#include "Castle/CastleLevel.h"
#include "Castle/CastleReach.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogCastlePlate, Log, All);

namespace
{
const FLinearColor UnpressedColor(0.7f, 0.1f, 0.1f, 1.f);
const FLinearColor PressedColor(0.15f, 0.8f, 0.3f, 1.f);
// The pad is 300 deep and 16 high; its centre rests 8 above the floor and sinks to 2 when pressed.
constexpr double PadDepthScale = 3.0;
constexpr double PadHeightScale = 0.16;
constexpr float RestHeight = 8.f;
constexpr float PressedHeight = 2.f;
// The feet count from a little beside the pad and from this far below and above its floor.
constexpr float SideReach = 20.f;
constexpr float FeetBelow = 30.f;
constexpr float FeetAbove = 60.f;
} // namespace

ACastlePlate::ACastlePlate()
{
    Level = nullptr;
    Pad = nullptr;
}

bool ACastlePlate::LevelHasBarrier(const ACastleLevel& InLevel, int32 InBarrierId)
{
    for (const FCastleSolid& Solid : InLevel.Solids)
    {
        if (Solid.BarrierId == InBarrierId)
        {
            return true;
        }
    }
    return false;
}

void ACastlePlate::InitPlate(ACastleLevel* InLevel, int32 InBarrierId, float InTopZ)
{
    // Pressing a plate of no barrier would open nothing, and the level would still count it.
    if (InLevel && !LevelHasBarrier(*InLevel, InBarrierId))
    {
        UE_LOG(LogCastlePlate, Warning, TEXT("%s: the level has no barrier %d; the plate is left out"),
               *GetName(), InBarrierId);
        return;
    }
    Level = InLevel;
    BarrierId = InBarrierId;
    TopZ = InTopZ;

    UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    AddShape(this, SceneRoot, Cube, Material, FVector::ZeroVector, FQuat::Identity,
             FVector(Size * 0.01f, PadDepthScale, PadHeightScale), UnpressedColor);
    Pad = Cast<UStaticMeshComponent>(SceneRoot->GetChildComponent(0));
    SetActorLocation(FVector(GetActorLocation().X, 0.0, TopZ + RestHeight));
}

void ACastlePlate::SetPadColor(UStaticMeshComponent* InPad, const FLinearColor& Color)
{
    SetShapeColor(InPad, Color);
}

void ACastlePlate::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    if (bPressed || !Level)
    {
        return;
    }
    const ACastlePawn* Pawn = GetPawn();
    if (Pawn && IsStoodOn(*Pawn))
    {
        Press();
    }
}

// Walking or riding, in the air or not: only where the feet are counts.
bool ACastlePlate::IsStoodOn(const ACastlePawn& Pawn) const
{
    if (FMath::Abs(Pawn.CastlePos.X - GetActorLocation().X) >= Size * 0.5f + SideReach)
    {
        return false;
    }
    const float Feet = CastleFeetZ(Pawn);
    return Feet > TopZ - FeetBelow && Feet < TopZ + FeetAbove;
}

void ACastlePlate::Press()
{
    bPressed = true;
    SetActorLocation(FVector(GetActorLocation().X, 0.0, TopZ + PressedHeight));
    SetPadColor(Pad, PressedColor);
    Level->PressPlate(BarrierId);
}

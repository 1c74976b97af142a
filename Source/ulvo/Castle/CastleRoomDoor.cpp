/*
 * Builds a doorway from scaled cubes and a light, then looks for the hero on each tick and hands
 * it a transit when it stands in the opening. InitDoor comes first, since it sets the floor and
 * destination that the later tests read. Tick then pulses the light and runs CanTake, IsInOpening
 * and SendAway in that order. The door does not move the hero itself: it writes the transit fields
 * on the pawn, and CanTake reads bDoorTransit back, so a transit under way is not started again.
 */
#include "Castle/CastleRoomDoor.h"

#include "Castle/CastleLevel.h"
#include "Castle/CastleReach.h"
#include "Components/PointLightComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

DEFINE_LOG_CATEGORY_STATIC(LogCastleDoor, Log, All);

namespace
{
const FLinearColor Brass(0.35f, 0.27f, 0.1f, 1.f);
// The light pulses about its base intensity.
constexpr float BaseIntensity = 3000.f;
constexpr float PulseIntensity = 700.f;
// Radians per second: one pulse takes 2 pi / 1.7, about 3.7 s, and swings the intensity between
// 2300 and 3700.
constexpr float PulseRate = 1.7f;
// The frame stands 40 behind the play plane, the panel 10; the posts stand 20 outside the opening.
constexpr double FrameY = -40.0;
constexpr double PanelY = -10.0;
// The posts are 40 wide, so centring them 20 outside puts their inner faces flush with the
// opening.
constexpr float PostOffset = 20.f;
// The hero's feet count from a little below the floor.
constexpr float FeetBelow = 60.f;
// What the transit takes: the fade to black lasts this long.
constexpr float TransitSeconds = 0.45f;
} // namespace

ACastleRoomDoor::ACastleRoomDoor()
{
    ReqLevel = nullptr;
    Light = CreateDefaultSubobject<UPointLightComponent>(TEXT("Light"));
    Light->SetupAttachment(SceneRoot);
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetCastShadows(false);
    Light->SetAttenuationRadius(900.f);
    Light->SetIntensity(BaseIntensity);
}

void ACastleRoomDoor::InitDoor(float InFloorZ, const FVector2D& InDestination, const FLinearColor& Color)
{
    FloorZ = InFloorZ;
    Destination = InDestination;
    // One NaN or infinite coordinate is enough to refuse the destination, so it never reaches the
    // pawn.
    bHasDestination = std::isfinite(InDestination.X) && std::isfinite(InDestination.Y);
    if (!bHasDestination)
    {
        UE_LOG(LogCastleDoor, Warning, TEXT("%s: its destination is no point; the door stays shut"),
               *GetName());
        // Keeps SendAway from logging the same problem again when the hero steps in.
        bReportedNoDestination = true;
    }
    BuildFrame(Color);
    SetActorLocation(FVector(GetActorLocation().X, 0.0, FloorZ));
}

void ACastleRoomDoor::BuildFrame(const FLinearColor& Color)
{
    UStaticMesh* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    const float W = HalfWidth;
    const float H = Height;
    const FVector PostScale(0.4, 1.0, H * 0.01f);
    AddShape(this, SceneRoot, Cube, Material, FVector(-W - PostOffset, FrameY, H * 0.5f), FQuat::Identity,
             PostScale, Brass);
    AddShape(this, SceneRoot, Cube, Material, FVector(W + PostOffset, FrameY, H * 0.5f), FQuat::Identity,
             PostScale, Brass);
    // With W = 110 the lintel is 310 wide, 5 past the posts' outer faces at 150 on either side; at
    // 60 thick it rests on their tops.
    AddShape(this, SceneRoot, Cube, Material, FVector(0.0, FrameY, H + 30.f), FQuat::Identity,
             FVector(W * 0.02f + 0.9f, 1.0, 0.6), Brass);
    AddShape(this, SceneRoot, Cube, Material, FVector(0.0, PanelY, H * 0.5f), FQuat::Identity,
             FVector(W * 0.02f, 0.2, H * 0.01f), Color * 0.6f);

    // Runs after the four shapes exist, or they would be missed. The light is no primitive; the
    // constructor turned its shadows off.
    TArray<UPrimitiveComponent*> Primitives;
    GetComponents(Primitives);
    for (UPrimitiveComponent* Primitive : Primitives)
    {
        Primitive->SetCastShadow(false);
    }
    // In front of the door, toward the camera.
    Light->SetLightColor(Color, true);
    Light->SetRelativeLocation(FVector(0.0, 220.0, H * 0.6f));
}

void ACastleRoomDoor::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    LightTime += DeltaSeconds;
    PulseLight();
    ACastlePawn* Pawn = GetPawn();
    if (Pawn && CanTake(*Pawn) && IsInOpening(*Pawn))
    {
        SendAway(*Pawn);
    }
}

void ACastleRoomDoor::PulseLight()
{
    Light->SetIntensity(BaseIntensity + PulseIntensity * std::sin(PulseRate * LightTime));
}

bool ACastleRoomDoor::CanTake(const ACastlePawn& Pawn)
{
    return Pawn.bStarted && !Pawn.bDoorTransit && !Pawn.bBlackout && !Pawn.bLaunching && !Pawn.bCeremony &&
           Pawn.DoorCooldown <= 0.f;
}

bool ACastleRoomDoor::IsInOpening(const ACastlePawn& Pawn) const
{
    // The hero's centre is tested, not its circle, and a distance of exactly HalfWidth is outside.
    if (FMath::Abs(Pawn.CastlePos.X - GetActorLocation().X) >= HalfWidth)
    {
        return false;
    }
    const float Feet = CastleFeetZ(Pawn);
    // With FloorZ = 0 the feet must lie strictly between -60 and 520.
    return Feet > FloorZ - FeetBelow && Feet < FloorZ + Height;
}

void ACastleRoomDoor::SendAway(ACastlePawn& Pawn)
{
    if (!bHasDestination)
    {
        if (!bReportedNoDestination)
        {
            UE_LOG(LogCastleDoor, Warning, TEXT("%s: the door has no destination; it stays shut"),
                   *GetName());
            bReportedNoDestination = true;
        }
        return;
    }
    Pawn.bDoorTransit = true;
    Pawn.DoorTransitTimer = TransitSeconds;
    Pawn.DoorDestination = Destination;
    // Drops the walking speed, so the hero does not carry it into the transit.
    Pawn.CastleVel = FVector2D(0.0, 0.0);
}

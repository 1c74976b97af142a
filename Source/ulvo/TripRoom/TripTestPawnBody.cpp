// The trip-room pawn's flat sprite body, its pose under the trip, its camera, and its demonstrations.
#include "Camera/CameraComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/Engine.h"
#include "Engine/StaticMesh.h"
#include "GameFramework/PlayerController.h"
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "Kismet/KismetMathLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "TripRoom/FractalTripComponent.h"
#include "TripRoom/TripTestPawn.h"

#include <cmath>

namespace
{
const TCHAR* const PlanePath = TEXT("/Engine/BasicShapes/Plane.Plane");
const TCHAR* const SpriteMaterialPath = TEXT("/Game/Trip/M_HamsterSprite.M_HamsterSprite");
const FName FrameParameter(TEXT("Frame"));
const FName ThreatKey(TEXT("Threat"));

// The plane faces +Z; a roll of -90 degrees turns it toward the camera.
const FRotator FacingCamera(0.0, 0.0, -90.0);
// The sprite, in units of its size H: its quad, its centre above the body centre, and the drawn paw
// where the cross is held. It stands just in front of the body pivot.
constexpr float SpriteWidthPerHeight = 0.0148737365f;
constexpr float SpriteScalePerHeight = 0.01f;
constexpr float SpriteLift = 0.33f;
constexpr float SpriteDepth = 2.f;
constexpr float PawReach = 0.609823227f;
constexpr float PawDrop = 0.08f;
constexpr float CrossDepth = 6.f;
constexpr float SpriteFrames = 32.f;

// Under the trip the body turns once around on the way up and once back on the way down, lifted this
// far at full strength.
constexpr float TripLift = 70.f;
constexpr float SquashRelaxRate = 2.5f;

// The camera rests this far above the floor and follows a jump by a part of its height.
constexpr float CameraHeight = 260.f;
constexpr float CameraJumpFollow = 0.3f;
constexpr float CameraEaseSpeed = 6.f;
const FRotator LookingAtPlane(0.0, -90.0, 0.0);

const TCHAR* const HelpLine =
    TEXT("A/D move  |  Space jump  |  F trip on demand  |  R restart  |  walk into the boxes");
constexpr int32 HelpLineKey = 1;
constexpr float HelpLineSeconds = 600.f;

// The demonstrations: an event at 2 s, and seven shots on their own clock.
constexpr float DemoEventTime = 2.f;
constexpr int32 DemoShots = 7;
constexpr float TripShotTimes[DemoShots] = {1.0f, 2.45f, 3.0f, 4.6f, 8.0f, 8.3f, 8.6f};
constexpr float CrossShotTimes[DemoShots] = {1.0f, 1.12f, 1.24f, 1.36f, 2.3f, 2.4f, 2.5f};
const TCHAR* const TripShotFormat = TEXT("HighResShot 1280x720 filename=TripDemo_%d");
const TCHAR* const CrossShotFormat = TEXT("HighResShot 1280x720 filename=CrossDemo_%d");
// The trip demonstration's teleport lands this far left of the middle, on the floor.
constexpr double TripDemoDestinationX = -1000.0;

// The threat test builds to full strength over this long and stops a little after.
constexpr float ThreatBuildTime = 0.85f;
constexpr float ThreatTestLength = 1.2f;
constexpr float ThreatBaseAmplitude = 0.4f;
constexpr float ThreatAmplitudeRange = 0.6f;
} // namespace

bool ATripTestPawn::BuildSprite()
{
    UStaticMesh* Plane = LoadObject<UStaticMesh>(nullptr, PlanePath);
    UMaterialInterface* Material = LoadObject<UMaterialInterface>(nullptr, SpriteMaterialPath);
    if (!Plane || !Material)
    {
        return false;
    }
    const float H = SpriteHeight;
    const float SpriteCenterZ = SpriteLift * H - BodyRadius;
    Sprite = NewObject<UStaticMeshComponent>(this);
    Sprite->SetMobility(EComponentMobility::Movable);
    Sprite->SetStaticMesh(Plane);
    Sprite->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Sprite->SetGenerateOverlapEvents(false);
    Sprite->SetupAttachment(VisualRoot);
    Sprite->SetRelativeRotation(FacingCamera);
    Sprite->SetRelativeScale3D(FVector(SpriteWidthPerHeight * H, SpriteScalePerHeight * H, 1.0));
    Sprite->SetRelativeLocation(FVector(0.0, SpriteDepth, SpriteCenterZ));
    Sprite->RegisterComponent();
    AddInstanceComponent(Sprite);

    // The cross goes to the drawn paw.
    Cross->SetRelativeLocation(FVector(PawReach * H, CrossDepth, SpriteCenterZ - PawDrop * H));
    SpriteMID = Sprite->CreateAndSetMaterialInstanceDynamicFromMaterial(0, Material);

    // The sprite is the body now: the hero's shapes go, the cross and all it carries stay.
    TArray<USceneComponent*> Body;
    VisualRoot->GetChildrenComponents(true, Body);
    TArray<USceneComponent*> CrossParts;
    Cross->GetChildrenComponents(true, CrossParts);
    for (USceneComponent* Part : Body)
    {
        if (Part != Sprite && Part != Cross && !CrossParts.Contains(Part))
        {
            Part->SetVisibility(false, true);
        }
    }
    return true;
}

void ATripTestPawn::ShowHelpLine() const
{
    // The room has no HUD of its own: the line goes to the engine's on-screen messages.
    if (GEngine)
    {
        GEngine->AddOnScreenDebugMessage(HelpLineKey, HelpLineSeconds, FColor::Cyan, HelpLine, true,
                                         FVector2D(1.0, 1.0));
    }
}

void ATripTestPawn::PoseBody(float DeltaSeconds)
{
    const float Relax = SquashRelaxRate * DeltaSeconds;
    Squash = FMath::Abs(Squash) > Relax ? Squash - FMath::Sign(Squash) * Relax : 0.f;
    const double Intensity = Trip->Intensity;
    const double HalfTurn = -GameMath::Pi * Intensity;
    VisualRoot->SetRelativeRotation(FQuat(0.0, std::sin(HalfTurn), 0.0, std::cos(HalfTurn)));
    VisualRoot->SetRelativeLocation(FVector(0.0, 0.0, TripLift * Intensity - 0.5 * Squash * BodyRadius));
    VisualRoot->SetRelativeScale3D(FVector((1.0 + 0.5 * Squash) * Facing, 1.0, 1.0 - 0.5 * Squash));
}

void ATripTestPawn::AnimateSprite(float DeltaSeconds)
{
    // A loop that runs all the time, standing or walking.
    if (!SpriteMID)
    {
        return;
    }
    SpriteFrameTime += DeltaSeconds * SpriteFps;
    SpriteMID->SetScalarParameterValue(FrameParameter, std::floor(std::fmod(SpriteFrameTime, SpriteFrames)));
}

FVector ATripTestPawn::CameraTarget() const
{
    return FVector(RoomPos.X, CameraDistance,
                   FloorZ + CameraHeight + CameraJumpFollow * (RoomPos.Y - RestHeight()));
}

void ATripTestPawn::PlaceCamera()
{
    FHitResult Hit;
    Camera->K2_SetWorldLocationAndRotation(CameraLocation, LookingAtPlane, false, Hit, false);
}

void ATripTestPawn::FollowWithCamera(float DeltaSeconds)
{
    const FVector Target = CameraTarget();
    CameraLocation =
        bSnapCamera ? Target
                    : UKismetMathLibrary::VInterpTo(CameraLocation, Target, DeltaSeconds, CameraEaseSpeed);
    bSnapCamera = false;
    PlaceCamera();
}

void ATripTestPawn::RequestShot(const TCHAR* Format, int32 Shot) const
{
    // Without a player there is nobody to take it; the schedule moves on all the same.
    if (APlayerController* Player = Cast<APlayerController>(GetController()))
    {
        UKismetSystemLibrary::ExecuteConsoleCommand(this, FString::Printf(Format, Shot), Player);
    }
}

namespace
{
// Advances a demonstration's clock: its event in the tick the clock reaches 2 s, then at most one shot a
// tick.
template <class EventFunction, class ShotFunction>
void AdvanceDemo(float DeltaSeconds, float& Clock, int32& ShotIndex, const float (&ShotTimes)[DemoShots],
                 EventFunction&& RunEvent, ShotFunction&& TakeShot)
{
    const bool bBefore = Clock < DemoEventTime;
    Clock += DeltaSeconds;
    if (bBefore && Clock >= DemoEventTime)
    {
        RunEvent();
    }
    if (ShotIndex < DemoShots && Clock >= ShotTimes[ShotIndex])
    {
        TakeShot(ShotIndex);
        ++ShotIndex;
    }
}
} // namespace

void ATripTestPawn::RunTripDemo(float DeltaSeconds)
{
    if (!bTripDemo)
    {
        return;
    }
    // A teleport trip to the left end of the floor.
    AdvanceDemo(
        DeltaSeconds, TripDemoTime, TripShotIndex, TripShotTimes,
        [this] { Trip->StartTrip(1, FVector(TripDemoDestinationX, 0.0, RestHeight())); },
        [this](int32 Shot) { RequestShot(TripShotFormat, Shot); });
}

void ATripTestPawn::RunCrossDemo(float DeltaSeconds)
{
    if (!bCrossDemo)
    {
        return;
    }
    AdvanceDemo(
        DeltaSeconds, CrossDemoTime, CrossShotIndex, CrossShotTimes, [this] { ThreatTestTime = 0.f; },
        [this](int32 Shot) { RequestShot(CrossShotFormat, Shot); });
}

void ATripTestPawn::RunThreatTest(float DeltaSeconds)
{
    if (ThreatTestTime < 0.f)
    {
        return;
    }
    ThreatTestTime += DeltaSeconds;
    const float Build = FMath::Clamp(ThreatTestTime / ThreatBuildTime, 0.f, 1.f);
    if (Cross)
    {
        // As a boss's wind-up would feed it: stronger and faster as the test builds.
        Cross->AddPulse(ThreatKey, ThreatBaseAmplitude + ThreatAmplitudeRange * Build,
                        FMath::Lerp(Cross->ThreatRateMin, Cross->ThreatRateMax, Build), Cross->ThreatColor,
                        ECrossWave::Buzz);
    }
    if (ThreatTestTime > ThreatTestLength)
    {
        // The cross fades the pulse out by itself.
        ThreatTestTime = -1.f;
    }
}

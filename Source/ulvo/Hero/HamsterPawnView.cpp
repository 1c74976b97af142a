// The hero's body of tinted spheres with its whip and parry disc, its animation, and the choice of camera.
#include "Camera/CameraActor.h"
#include "Components/StaticMeshComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "ShapeHelpers.h"
#include "WheelStage/HamsterGameMode.h"
#include "WheelStage/WheelArena.h"

#include <cmath>

using GameMath::CenterInPlane;
using GameMath::HalfPi;
using GameMath::InPlaneRotation;
using GameMath::QuarterTurnAboutX;
using GameMath::WrapAngle;

namespace
{
struct FBodyShape
{
    FVector Location;
    FVector Scale;
    FLinearColor Color;
};

const FLinearColor Fur(0.95f, 0.55f, 0.18f, 1.f);
const FLinearColor Cream(1.f, 0.9f, 0.75f, 1.f);
const FLinearColor Pink(1.f, 0.5f, 0.6f, 1.f);
const FLinearColor EyeBlack(0.02f, 0.02f, 0.02f, 1.f);

// The hamster, facing +X with Y toward the camera: body, belly, head, muzzle, ears, eye, nose, feet, tail.
const FBodyShape BodyShapes[] = {
    {FVector(0, 0, -2), FVector(1.0, 0.85, 0.88), Fur},
    {FVector(10, 18, -12), FVector(0.6, 0.55, 0.55), Cream},
    {FVector(38, 0, 22), FVector(0.62, 0.6, 0.58), Fur},
    {FVector(48, 14, 14), FVector(0.32, 0.3, 0.26), Cream},
    {FVector(26, 12, 52), FVector(0.22, 0.1, 0.24), Pink},
    {FVector(44, -12, 50), FVector(0.2, 0.1, 0.22), Pink},
    {FVector(56, 24, 32), FVector(0.12, 0.08, 0.14), EyeBlack},
    {FVector(68, 12, 22), FVector(0.09, 0.09, 0.08), Pink},
    {FVector(22, 15, -42), FVector(0.22, 0.15, 0.1), Pink},
    {FVector(-22, 15, -42), FVector(0.22, 0.15, 0.1), Pink},
    {FVector(-46, 0, 0), FVector(0.14, 0.12, 0.12), Fur},
};

// The whip bar starts this far ahead of the centre.
constexpr float WhipLead = 40.f;
const FLinearColor WhipColor(0.85f, 0.7f, 0.3f, 1.f);
const FLinearColor WhipHurtColor(0.3f, 0.3f, 0.3f, 1.f);

// The parry disc hangs in front of the body, under the root, so it neither rolls, squashes nor mirrors.
const FVector ParryDiscLocation(0, 70, 0);
constexpr float ParryDiscSize = 2.2f;
constexpr float ParryDiscThickness = 0.03f;
// After a parry the disc grows from 220 to 460 units across over the flash.
constexpr float ParryDiscGrowth = 8.f;
constexpr float ParryFlashLength = 0.3f;
const FLinearColor ParryColor(0.3f, 0.9f, 1.f, 1.f);
const FLinearColor ParryFlashColor(1.f, 1.f, 0.4f, 1.f);

constexpr float RollFollowRate = 15.f;
constexpr float SquashRelaxRate = 2.5f;
// Hurt blink: shown during the first half of each period.
constexpr float BlinkPeriod = 0.12f;
constexpr float BlinkShown = 0.06f;

constexpr float ViewBlendTime = 0.8f;
constexpr float ViewBlendExp = 2.f;
// Between wheels without a wheel to copy, the travel camera keeps this depth and the hero's height.
constexpr double DefaultCameraDistance = 2300.0;

} // namespace

void AHamsterPawn::BuildPawnVisuals()
{
    for (const FBodyShape& Shape : BodyShapes)
    {
        AddShape(this, VisualRoot, SphereMesh, ShapeMaterial, Shape.Location, FQuat::Identity, Shape.Scale,
                 Shape.Color);
    }

    WhipMesh =
        AddShape(this, VisualRoot, CubeMesh, ShapeMaterial, FVector(0.5f * WhipRange + WhipLead, 25, 10),
                 FQuat::Identity, FVector(0.01f * WhipRange, 0.08, 0.08), WhipColor);
    WhipMesh->SetVisibility(false, true);

    // A quarter turn about X puts the cylinder's flat faces toward the camera.
    ParryRing = AddShape(this, SceneRoot, CylinderMesh, ShapeMaterial, ParryDiscLocation, QuarterTurnAboutX(),
                         FVector(ParryDiscSize, ParryDiscSize, ParryDiscThickness), ParryColor);
    ParryRing->SetVisibility(false, true);
}

void AHamsterPawn::AnimateBody(float DeltaSeconds)
{
    RollWithGround(DeltaSeconds);
    RelaxSquash(DeltaSeconds);
    PoseVisualRoot();
    const bool bBodyVisible = UpdateHurtBlink();
    ShowWhip(bBodyVisible);
    ShowParryDisc();
}

void AHamsterPawn::RollWithGround(float DeltaSeconds)
{
    // Lean with the ground: 0 on flat ground, positive where it rises toward +X; upright in the air.
    const float TargetRoll =
        bGrounded ? static_cast<float>(std::atan2(GroundNormal.Y, GroundNormal.X) - HalfPi) : 0.f;
    BodyRoll = WrapAngle(BodyRoll +
                         WrapAngle(TargetRoll - BodyRoll) * FMath::Min(RollFollowRate * DeltaSeconds, 1.f));
}

void AHamsterPawn::RelaxSquash(float DeltaSeconds)
{
    const float Relax = SquashRelaxRate * DeltaSeconds;
    Squash = FMath::Abs(Squash) > Relax ? Squash - Relax * FMath::Sign(Squash) : 0.f;
}

void AHamsterPawn::PoseVisualRoot()
{
    // A positive squash widens and lowers the body, a negative one stretches it; Facing -1 mirrors it.
    FHitResult Hit;
    VisualRoot->K2_SetRelativeLocationAndRotation(FVector(0, 0, -0.5f * BodyRadius * Squash),
                                                  InPlaneRotation(BodyRoll).Rotator(), false, Hit, false);
    VisualRoot->SetRelativeScale3D(FVector((1.f + 0.5f * Squash) * Facing, 1.0, 1.f - 0.5f * Squash));
}

bool AHamsterPawn::UpdateHurtBlink()
{
    const bool bBodyVisible = !(HurtTimer > 0.f) || FMath::Fmod(HurtTimer, BlinkPeriod) > BlinkShown;
    VisualRoot->SetVisibility(bBodyVisible, true);
    return bBodyVisible;
}

void AHamsterPawn::ShowWhip(bool bBodyVisible)
{
    if (!WhipMesh)
    {
        return;
    }
    WhipMesh->SetVisibility(bBodyVisible && WhipTimer > 0.f);
    SetShapeColor(WhipMesh, HurtTimer > 0.f ? WhipHurtColor : WhipColor);
}

void AHamsterPawn::ShowParryDisc()
{
    if (!ParryRing)
    {
        return;
    }
    const bool bFlashing = ParryFlashTimer > 0.f;
    ParryRing->SetVisibility(ParryTimer > 0.f || bFlashing);
    const float Size =
        bFlashing ? ParryDiscSize + ParryDiscGrowth * (ParryFlashLength - ParryFlashTimer) : ParryDiscSize;
    ParryRing->SetRelativeScale3D(FVector(Size, Size, ParryDiscThickness));
    SetShapeColor(ParryRing, bFlashing ? ParryFlashColor : ParryColor);
}

void AHamsterPawn::UpdateView()
{
    APlayerController* Controller = Cast<APlayerController>(GetController());
    if (!Controller)
    {
        return;
    }
    ApplyViewTarget(Controller, ChooseViewTarget());
}

AActor* AHamsterPawn::ChooseViewTarget()
{
    if (CurrentArena)
    {
        return CurrentArena;
    }
    const AHamsterGameMode* Mode = GetHamsterGameMode();
    if (ACameraActor* TravelCamera = Mode ? Mode->TravelCamera.Get() : nullptr)
    {
        FollowWithTravelCamera(TravelCamera);
        return TravelCamera;
    }
    return Arenas.Num() > 0 ? Arenas[0].Get() : nullptr;
}

void AHamsterPawn::FollowWithTravelCamera(ACameraActor* TravelCamera)
{
    // Between wheels the travel camera follows the hero at the depth and height of the nearest wheel in X
    // (the first of equals).
    double Distance = DefaultCameraDistance;
    double Height = Position.Y;
    float BestGap = 0.f;
    const AWheelArena* Nearest = nullptr;
    for (const AWheelArena* Arena : Arenas)
    {
        if (!Arena)
        {
            continue;
        }
        const float Gap = static_cast<float>(FMath::Abs(CenterInPlane(Arena).X - Position.X));
        if (!Nearest || Gap < BestGap)
        {
            Nearest = Arena;
            BestGap = Gap;
        }
    }
    if (Nearest)
    {
        Distance = Nearest->CameraDistance;
        Height = CenterInPlane(Nearest).Y;
    }
    FHitResult Hit;
    TravelCamera->K2_SetActorLocation(FVector(Position.X, Distance, Height), false, Hit, false);
}

void AHamsterPawn::ApplyViewTarget(APlayerController* Controller, AActor* Target)
{
    const bool bViewingSelf = Controller->GetViewTarget() == this;
    if (Target == CurrentViewTarget && !bViewingSelf)
    {
        return;
    }
    // The first target, and any target after the engine put the view back on the pawn, is cut to at once.
    const bool bHadTarget = CurrentViewTarget != nullptr;
    CurrentViewTarget = Target;
    if (bHadTarget && !bViewingSelf)
    {
        Controller->SetViewTargetWithBlend(Target, ViewBlendTime, VTBlend_EaseInOut, ViewBlendExp, false);
    }
    else
    {
        Controller->SetViewTarget(Target);
    }
}

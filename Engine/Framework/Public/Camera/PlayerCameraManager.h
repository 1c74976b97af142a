#pragma once

#include "Camera/CameraTypes.h"
#include "GameFramework/Actor.h"

class APlayerController;

// Resolves the controller's view target into a point of view each frame, blending between targets.
class APlayerCameraManager : public AActor
{
    DECLARE_CLASS_INTRINSIC(APlayerCameraManager, AActor, CLASS_None, "/Script/Engine")

public:
    APlayerCameraManager();

    APlayerController* PCOwner = nullptr;
    float DefaultFOV = 90.f;

    FVector GetCameraLocation() const { return CameraCache.Location; }
    FRotator GetCameraRotation() const { return CameraCache.Rotation; }
    float GetFOVAngle() const { return CameraCache.FOV; }
    const FMinimalViewInfo& GetCameraCacheView() const { return CameraCache; }

    AActor* GetViewTarget() const { return ViewTarget; }
    void SetViewTarget(AActor* NewTarget, const struct FViewTargetTransitionParams& TransitionParams);
    bool IsBlending() const { return BlendTimeToGo > 0.f; }

    // Called by the engine once per frame after the ticks, with the world's frame time: dilated, so that a
    // slowed world (a hit-stop) slows a view blend with everything else.
    void UpdateCamera(float DeltaTime);

    // The view of an actor: its first active camera component, else its own location and rotation.
    static void GetActorView(AActor* Actor, float DeltaTime, FMinimalViewInfo& OutView);

private:
    AActor* ViewTarget = nullptr;
    AActor* PendingTarget = nullptr;
    FMinimalViewInfo OutgoingView;
    bool bHaveOutgoingView = false;
    float BlendTime = 0.f;
    float BlendTimeToGo = 0.f;
    uint8 BlendFunction = 0;
    float BlendExp = 2.f;
    bool bLockOutgoing = false;
    FMinimalViewInfo CameraCache;
};

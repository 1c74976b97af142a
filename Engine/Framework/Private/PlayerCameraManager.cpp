/*
 * Works out the player's view each frame and stores it in CameraCache. SetViewTarget either cuts
 * to a new target or records a pending one with blend settings; UpdateCamera then advances the
 * blend, mixes the two views and promotes the pending target when time runs out. While a blend
 * runs, ViewTarget is still the old target. Each view comes from GetActorView, which prefers an
 * active camera component over the actor's own transform.
 */
#include "Camera/PlayerCameraManager.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

IMPLEMENT_CLASS_INTRINSIC(APlayerCameraManager)

namespace
{
// Maps linear progress from 0 to 1 onto the chosen curve. At 0.5 with exponent 2, ease in gives
// 0.25 and ease out 0.75. Unlisted functions stay linear.
float BlendAlpha(uint8 Function, float LinearAlpha, float Exponent)
{
    switch (static_cast<EViewTargetBlendFunction>(Function))
    {
    case VTBlend_Cubic:
        return FMath::SmoothStep(0.f, 1.f, LinearAlpha);
    case VTBlend_EaseIn:
        return FMath::Pow(LinearAlpha, Exponent);
    case VTBlend_EaseOut:
        return 1.f - FMath::Pow(1.f - LinearAlpha, Exponent);
    case VTBlend_EaseInOut:
        return FMath::InterpEaseInOut(0.f, 1.f, LinearAlpha, Exponent);
    default:
        return LinearAlpha;
    }
}

FMinimalViewInfo LerpView(const FMinimalViewInfo& From, const FMinimalViewInfo& To, float Alpha)
{
    // Starting from To means that fields not blended below take the target's values at once.
    FMinimalViewInfo Result = To;
    Result.Location = FMath::Lerp(From.Location, To.Location, static_cast<double>(Alpha));
    // Interpolating the angles directly would take yaw 350 to 10 back through 180; as quaternions
    // the same move is a 20 degree turn.
    Result.Rotation = FQuat::Slerp(From.Rotation.Quaternion(), To.Rotation.Quaternion(), Alpha).Rotator();
    Result.FOV = FMath::Lerp(From.FOV, To.FOV, Alpha);
    return Result;
}
} // namespace

APlayerCameraManager::APlayerCameraManager()
{
    PrimaryActorTick.bCanEverTick = false;
}

void APlayerCameraManager::GetActorView(AActor* Actor, float DeltaTime, FMinimalViewInfo& OutView)
{
    if (!IsValid(Actor))
    {
        return;
    }
    for (UActorComponent* Component : Actor->GetOwnedComponents())
    {
        UCameraComponent* Camera = Cast<UCameraComponent>(Component);
        // The first active, registered camera in component order wins.
        if (Camera && Camera->IsActive() && Camera->IsRegistered())
        {
            Camera->GetCameraView(DeltaTime, OutView);
            return;
        }
    }
    // FOV is not written here, so callers must put a default in OutView beforehand.
    OutView.Location = Actor->GetActorLocation();
    OutView.Rotation = Actor->GetActorRotation();
}

void APlayerCameraManager::SetViewTarget(AActor* NewTarget,
                                         const FViewTargetTransitionParams& TransitionParams)
{
    if (!NewTarget)
    {
        NewTarget = PCOwner;
    }
    // A blend needs a positive time and a target to leave; otherwise the change is a cut that also
    // cancels a running blend.
    if (TransitionParams.BlendTime > 0.f && ViewTarget)
    {
        // Blend from wherever the view is now, the middle of an earlier blend included.
        OutgoingView = CameraCache;
        bHaveOutgoingView = true;
        PendingTarget = NewTarget;
        BlendTime = TransitionParams.BlendTime;
        BlendTimeToGo = TransitionParams.BlendTime;
        BlendFunction = TransitionParams.BlendFunction;
        BlendExp = TransitionParams.BlendExp;
        bLockOutgoing = TransitionParams.bLockOutgoing;
        return;
    }
    ViewTarget = NewTarget;
    PendingTarget = nullptr;
    BlendTimeToGo = 0.f;
    bHaveOutgoingView = false;
}

void APlayerCameraManager::UpdateCamera(float DeltaTime)
{
    // A view target that has been destroyed is replaced by the owner's current pawn, or by null
    // when there is none.
    if (ViewTarget && !IsValid(ViewTarget))
    {
        ViewTarget = PCOwner ? PCOwner->GetPawn() : nullptr;
    }
    // When the incoming target disappears, the blend is dropped and the view returns to
    // ViewTarget.
    if (PendingTarget && !IsValid(PendingTarget))
    {
        PendingTarget = nullptr;
        BlendTimeToGo = 0.f;
    }

    FMinimalViewInfo View;
    View.FOV = DefaultFOV;
    if (PendingTarget)
    {
        FMinimalViewInfo Outgoing = OutgoingView;
        // A locked blend leaves from the view captured when it began; an unlocked one follows the
        // old target as it moves.
        if (!bLockOutgoing && IsValid(ViewTarget))
        {
            Outgoing.FOV = DefaultFOV;
            GetActorView(ViewTarget, DeltaTime, Outgoing);
        }
        FMinimalViewInfo Incoming;
        Incoming.FOV = DefaultFOV;
        GetActorView(PendingTarget, DeltaTime, Incoming);
        BlendTimeToGo -= DeltaTime;
        if (BlendTimeToGo <= 0.f)
        {
            ViewTarget = PendingTarget;
            PendingTarget = nullptr;
            View = Incoming;
        }
        else
        {
            // BlendTime is above zero whenever a target is pending, so the division holds. With a
            // blend of 2 seconds and 1.5 left, progress is 0.25.
            const float Linear = FMath::Clamp(1.f - BlendTimeToGo / BlendTime, 0.f, 1.f);
            View = LerpView(Outgoing, Incoming, BlendAlpha(BlendFunction, Linear, BlendExp));
        }
    }
    else
    {
        GetActorView(ViewTarget, DeltaTime, View);
    }
    // The stored view is also where the next blend takes its outgoing view from.
    CameraCache = View;
    if (RootComponent)
    {
        SetActorLocationAndRotation(View.Location, View.Rotation);
    }
}

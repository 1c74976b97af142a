#pragma once

#include "Camera/CameraTypes.h"
#include "Components/SceneComponent.h"

// A view point: looks along its forward vector with a horizontal field of view.
class UCameraComponent : public USceneComponent
{
    DECLARE_CLASS_INTRINSIC(UCameraComponent, USceneComponent, CLASS_None, "/Script/Engine")

public:
    void SetFieldOfView(float InFieldOfView) { FieldOfView = InFieldOfView; }
    void SetAspectRatio(float InAspectRatio) { AspectRatio = InAspectRatio; }
    void SetConstraintAspectRatio(bool bInConstrain) { bConstrainAspectRatio = bInConstrain; }
    void SetPostProcessBlendWeight(float InWeight) { PostProcessBlendWeight = InWeight; }
    void AddOrUpdateBlendable(UObject* InBlendableObject, float InWeight = 1.f)
    {
        PostProcessSettings.AddBlendable(InBlendableObject, InWeight);
    }
    void RemoveBlendable(UObject* InBlendableObject)
    {
        PostProcessSettings.RemoveBlendable(InBlendableObject);
    }

    virtual void GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView);

    float FieldOfView = 90.f;
    // When set, a camera on a controlled pawn looks along its controller's control rotation instead of its
    // own.
    bool bUsePawnControlRotation = false;
    float AspectRatio = 1.777778f;
    bool bConstrainAspectRatio = false;
    float PostProcessBlendWeight = 1.f;
    FPostProcessSettings PostProcessSettings;
};

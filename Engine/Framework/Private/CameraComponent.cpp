/*
 * Fills in the view seen from a camera component, turning the component to the pawn's control
 * rotation first when asked to. The post process settings it hands on keep a weighted list of
 * objects that is updated by object, not by position.
 */
#include "Camera/CameraComponent.h"

#include "Engine/Scene.h"
#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

IMPLEMENT_CLASS_INTRINSIC(UCameraComponent)

void FPostProcessSettings::AddBlendable(UObject* InBlendableObject, float InWeight)
{
    for (FWeightedBlendable& Existing : WeightedBlendables.Array)
    {
        // Adding an object again replaces its weight: 0.2 followed by 0.7 leaves one entry of 0.7,
        // not a sum.
        if (Existing.Object == InBlendableObject)
        {
            Existing.Weight = InWeight;
            return;
        }
    }
    WeightedBlendables.Array.Add(FWeightedBlendable(InWeight, InBlendableObject));
}

void FPostProcessSettings::RemoveBlendable(UObject* InBlendableObject)
{
    WeightedBlendables.Array.RemoveAll([&](const FWeightedBlendable& Existing)
                                       { return Existing.Object == InBlendableObject; });
}

void UCameraComponent::GetCameraView(float DeltaTime, FMinimalViewInfo& DesiredView)
{
    if (bUsePawnControlRotation)
    {
        const APawn* Pawn = Cast<APawn>(GetOwner());
        // Without a pawn as owner, or a controller on it, the component keeps its own rotation.
        if (const AController* Controller = Pawn ? Pawn->GetController() : nullptr)
        {
            const FRotator ControlRotation = Controller->GetControlRotation();
            // The transform is written only when the rotation really differs, which spares
            // needless updates.
            if (!ControlRotation.Equals(GetComponentRotation()))
            {
                SetWorldRotation(ControlRotation);
            }
        }
    }
    // Read after the control rotation is applied, so the view has this frame's aim.
    DesiredView.Location = GetComponentLocation();
    DesiredView.Rotation = GetComponentRotation();
    DesiredView.FOV = FieldOfView;
    DesiredView.AspectRatio = AspectRatio;
    DesiredView.PostProcessSettings = PostProcessSettings;
    DesiredView.PostProcessBlendWeight = PostProcessBlendWeight;
}

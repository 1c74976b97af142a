/*
 * Converts light colors to FColor for storage and gives local lights a starting intensity of 5000
 * and directional lights one of 10.
 */
#include "Components/DirectionalLightComponent.h"
#include "Components/LightComponent.h"
#include "Components/PointLightComponent.h"

IMPLEMENT_CLASS_INTRINSIC(ULightComponent)
IMPLEMENT_CLASS_INTRINSIC(ULocalLightComponent)
IMPLEMENT_CLASS_INTRINSIC(UPointLightComponent)
IMPLEMENT_CLASS_INTRINSIC(UDirectionalLightComponent)

void ULightComponent::SetLightColor(FLinearColor NewLightColor, bool bSRGB)
{
    // bSRGB decides whether the linear channels are gamma encoded on their way to 8 bits.
    LightColor = NewLightColor.ToFColor(bSRGB);
}

ULocalLightComponent::ULocalLightComponent()
{
    Intensity = 5000.f;
}

UPointLightComponent::UPointLightComponent() {}

UDirectionalLightComponent::UDirectionalLightComponent()
{
    Intensity = 10.f;
}

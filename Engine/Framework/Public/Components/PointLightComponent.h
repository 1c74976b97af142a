/*
 * Extends the local light with two source radii and a falloff switch. The setters only store
 * values; by default both radii are 0 and inverse-squared falloff is on.
 */
#pragma once

#include "Components/LightComponent.h"

class UPointLightComponent : public ULocalLightComponent
{
    DECLARE_CLASS_INTRINSIC(UPointLightComponent, ULocalLightComponent, CLASS_None, "/Script/Engine")

public:
    UPointLightComponent();
    void SetSourceRadius(float NewValue) { SourceRadius = NewValue; }
    void SetSoftSourceRadius(float NewValue) { SoftSourceRadius = NewValue; }
    void SetUseInverseSquaredFalloff(bool bNewValue) { bUseInverseSquaredFalloff = bNewValue; }
    float SourceRadius = 0.f;
    float SoftSourceRadius = 0.f;
    bool bUseInverseSquaredFalloff = true;
};

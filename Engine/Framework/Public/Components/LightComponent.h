/*
 * Holds the settings lights share, with a subclass that adds an attenuation radius for lights of
 * limited reach. The inline setters only store their value, and the fields are public, so code may
 * also write them directly.
 */
#pragma once

#include "Components/SceneComponent.h"

// Light colour is stored as 8-bit sRGB, as the engine stores it.
class ULightComponent : public USceneComponent
{
    DECLARE_CLASS_INTRINSIC(ULightComponent, USceneComponent, CLASS_None, "/Script/Engine")

public:
    void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
    void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true);
    // The stored channels have 8 bits each, so a colour read back is rounded and cannot exceed 1;
    // extra brightness has to come from Intensity.
    FLinearColor GetLightColor() const { return FLinearColor(LightColor); }
    void SetCastShadows(bool bNewValue) { CastShadows = bNewValue; }
    void SetAffectsWorld(bool bNewValue) { bAffectsWorld = bNewValue; }

    float Intensity = 3.1415926f;
    FColor LightColor = FColor::White;
    bool CastShadows = true;
    bool bAffectsWorld = true;
};

class ULocalLightComponent : public ULightComponent
{
    DECLARE_CLASS_INTRINSIC(ULocalLightComponent, ULightComponent, CLASS_None, "/Script/Engine")

public:
    ULocalLightComponent();
    void SetAttenuationRadius(float NewRadius) { AttenuationRadius = NewRadius; }
    float AttenuationRadius = 1000.f;
};

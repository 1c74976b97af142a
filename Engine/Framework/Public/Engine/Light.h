/*
 * Gives light actors a common abstract base with brightness, colour and one protected component
 * pointer that starts out null.
 */
#pragma once

#include "GameFramework/Actor.h"

class ULightComponent;

class ALight : public AActor
{
    DECLARE_CLASS_INTRINSIC(ALight, AActor, CLASS_Abstract, "/Script/Engine")

public:
    ULightComponent* GetLightComponent() const { return LightComponent; }
    void SetBrightness(float NewBrightness);
    void SetLightColor(FLinearColor NewLightColor);

protected:
    ULightComponent* LightComponent = nullptr;
};

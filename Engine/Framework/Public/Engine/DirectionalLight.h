/*
 * Adds a concrete light actor whose component can be fetched as a directional one.
 */
#pragma once

#include "Engine/Light.h"

class UDirectionalLightComponent;

class ADirectionalLight : public ALight
{
    DECLARE_CLASS_INTRINSIC(ADirectionalLight, ALight, CLASS_None, "/Script/Engine")

public:
    ADirectionalLight();
    UDirectionalLightComponent* GetComponent() const;
};

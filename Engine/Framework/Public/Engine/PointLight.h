/*
 * Adds a concrete light actor whose typed component pointer is publicly accessible.
 */
#pragma once

#include "Engine/Light.h"

class UPointLightComponent;

class APointLight : public ALight
{
    DECLARE_CLASS_INTRINSIC(APointLight, ALight, CLASS_None, "/Script/Engine")

public:
    APointLight();
    UPointLightComponent* PointLightComponent = nullptr;
};

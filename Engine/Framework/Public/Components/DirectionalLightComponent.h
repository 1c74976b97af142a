#pragma once

#include "Components/LightComponent.h"

// Lights along the component's forward vector.
class UDirectionalLightComponent : public ULightComponent
{
    DECLARE_CLASS_INTRINSIC(UDirectionalLightComponent, ULightComponent, CLASS_None, "/Script/Engine")

public:
    UDirectionalLightComponent();
};

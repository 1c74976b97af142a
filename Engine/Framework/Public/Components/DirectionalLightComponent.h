#pragma once

#include "Components/LightComponent.h"

// Lights along the component's forward vector.
class UDirectionalLightComponent : public ULightComponent
{
    DECLARE_CLASS_INTRINSIC(UDirectionalLightComponent, ULightComponent, CLASS_None, "/Script/Engine")

public:
    UDirectionalLightComponent();

    // Of several suns, the higher priorities light the scene first; those past the renderer's cap of
    // directional lights are the lowest (ties keep their order).
    int32 ForwardShadingPriority = 0;
};

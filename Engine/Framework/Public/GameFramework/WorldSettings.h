#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

// Per-world settings; time dilation belongs to the world and starts at 1 on every map.
class AWorldSettings : public UObject
{
    DECLARE_CLASS_INTRINSIC(AWorldSettings, UObject, CLASS_None, "/Script/Engine")

public:
    float TimeDilation = 1.f;
    float MinGlobalTimeDilation = 0.0001f;
    float MaxGlobalTimeDilation = 20.f;

    float GetEffectiveTimeDilation() const { return TimeDilation; }
    // Clamped to the world's limits; returns the value in effect.
    float SetTimeDilation(float NewTimeDilation);
};

// Small rules of motion the castle hero's frame uses again and again.
#pragma once

#include "CoreMinimal.h"

namespace CastleMotion
{
// Current moved toward Target by at most MaxStep, landing on it when it is nearer.
template <typename T>
T MoveToward(T Current, T Target, T MaxStep)
{
    const T Gap = Target - Current;
    if (Gap > MaxStep)
    {
        return Current + MaxStep;
    }
    if (Gap < -MaxStep)
    {
        return Current - MaxStep;
    }
    return Target;
}

// Current eased toward Target by the fraction clamp(Rate x Dt, 0, 1) of the gap; a squared gap under
// 1e-8 lands on the target.
inline float EaseToward(float Current, float Target, float Rate, float Dt)
{
    const float Gap = Target - Current;
    if (Gap * Gap < 1e-8f)
    {
        return Target;
    }
    return Current + FMath::Clamp(Rate * Dt, 0.f, 1.f) * Gap;
}
} // namespace CastleMotion

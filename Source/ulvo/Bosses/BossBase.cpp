#include "Bosses/BossBase.h"

bool ABossBase::TryWhipHit(const FVector2D& Tip, float Radius)
{
    // No limbs yet, so nothing is in reach.
    return false;
}

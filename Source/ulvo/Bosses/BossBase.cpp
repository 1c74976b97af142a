#include "Bosses/BossBase.h"

bool ABossBase::TryWhipHit(const FVector2D& Tip, float Radius)
{
    // Without limbs nothing is in reach.
    return false;
}

#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"

namespace
{
// What a dropped wheel leaves the rider with: a capped speed, a small hop and a stretch.
constexpr double DropKeepSpeed = 500.0;
constexpr double DropHopSpeed = 550.0;
constexpr double DropMaxLower = 40.0;
constexpr float DropSquash = -0.3f;
} // namespace

void ACastlePawn::DropWheel()
{
    if (!bRiding)
    {
        return;
    }
    SpawnWheelDebris();
    bWallRiding = false;
    bRiding = false;
    const double Sign = CastleVel.X >= 0.0 ? 1.0 : -1.0;
    CastleVel.X = Sign * FMath::Min(FMath::Abs(CastleVel.X), DropKeepSpeed);
    CastlePos.Y -= FMath::Min(static_cast<double>(WheelRadius - BodyRadius), DropMaxLower);
    CastleVel.Y = DropHopSpeed;
    Squash = DropSquash;
}

void ACastlePawn::SpawnWheelDebris()
{
    // The tumbling wheel left behind belongs to the wheel props; they spawn it here.
}

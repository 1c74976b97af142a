// Where the castle hero can be touched: the circle that the props and enemies test it by.
#pragma once

#include "Castle/CastlePawn.h"

// The hero's radius now: the wheel's while it rides, its body's on foot.
inline float CastleReachRadius(const ACastlePawn& Pawn)
{
    return Pawn.bRiding ? Pawn.WheelRadius : Pawn.BodyRadius;
}

// The lowest point of that circle: the hero's feet, or the wheel's rim while it rides.
inline float CastleFeetZ(const ACastlePawn& Pawn)
{
    return static_cast<float>(Pawn.CastlePos.Y) - CastleReachRadius(Pawn);
}

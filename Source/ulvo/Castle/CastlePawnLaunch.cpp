#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "GameMath.h"

namespace
{
// The fixed path: it swings 2.5 turns around its axis at up to ArcRadius, arches up to ArcRise / 4 above
// the straight line and ends at (ArcEndX, ArcEndZ). A start elsewhere joins it within ArcJoin of t.
constexpr double ArcAxisX = 17050.0;
constexpr double ArcLengthX = 5750.0;
constexpr double ArcEndZ = 3084.0;
constexpr float ArcRadius = 720.f;
constexpr float ArcRadiusShape = 0.7f;
constexpr double ArcRise = 6000.0;
constexpr float ArcJoinFactor = 8.333334f;
constexpr float ArcTurnsFactor = 15.707964f;
// Half the chord the tangent is measured over.
constexpr float TangentStep = 0.002f;
} // namespace

FVector ArcPoint(float T, const FVector2D& Start)
{
    const float Param = FMath::Clamp(T, 0.f, 1.f);
    const float Radius =
        ArcRadius * FMath::Pow(FMath::Max(FMath::Sin(GameMath::Pi * Param), 0.f), ArcRadiusShape);
    const float Join = FMath::Clamp(Param * ArcJoinFactor, 0.f, 1.f);
    const double StartWeight = 1.0 - (3.0 - 2.0 * Join) * Join * Join;
    const float Angle = ArcTurnsFactor * Param;
    const double X = (Start.X - ArcAxisX) * StartWeight + ArcAxisX + ArcLengthX * Param;
    const double Y = Radius * FMath::Sin(Angle);
    const double Z = Radius * FMath::Cos(Angle) + ArcRise * Param * (1.0 - Param) +
                     (Start.Y - ArcEndZ) * StartWeight + ArcEndZ;
    return FVector(X, Y, Z);
}

FVector ArcTangent(float T, const FVector2D& Start)
{
    const FVector Chord = ArcPoint(T + TangentStep, Start) - ArcPoint(T - TangentStep, Start);
    const double LengthSquared = Chord.SizeSquared();
    if (LengthSquared == 1.0)
    {
        return Chord;
    }
    if (LengthSquared < 1e-8)
    {
        return FVector::ZeroVector;
    }
    return Chord / FMath::Sqrt(LengthSquared);
}

bool ACastlePawn::CanCharge() const
{
    if (!Level || !bRiding || !bGrounded || bWallRiding || bCeremony || bBlackout)
    {
        return false;
    }
    const float X = static_cast<float>(CastlePos.X);
    return Level->LaunchZoneMinX <= X && X <= Level->LaunchZoneMaxX;
}

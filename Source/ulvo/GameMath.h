// Angles, the play plane and random draws, shared by every class of the game so that they all round
// the same way. Play happens in the X/Z plane: a two-dimensional point (x, z) is an FVector2D whose
// second component holds world Z.
#pragma once

#include "CoreMinimal.h"

class AActor;

namespace GameMath
{
// Single precision, as every angle of the game is kept.
inline constexpr float Pi = 3.1415927f;
inline constexpr float TwoPi = 2.f * Pi;
inline constexpr float HalfPi = Pi / 2.f;
inline constexpr float DegToRad = Pi / 180.f;

// Into [-pi, pi]: a whole turn is subtracted while the angle is above pi, then added while it is below
// -pi, one turn at a time, so that results round exactly as the turns are taken. A non-finite angle
// becomes 0, and one too large for whole turns to reach in reasonable time is reduced first.
float WrapAngle(float Radians);

inline float DegreesToRadians(float Degrees)
{
    return Degrees * DegToRad;
}

// The smooth step of U already in 0..1: eases in and out, 3U^2 - 2U^3.
inline float Smoothstep01(float U)
{
    return U * U * (3.f - 2.f * U);
}

// A component's rotation for an in-plane angle Phi (counter-clockwise as the camera sees it): the
// rotation about +Y by -Phi, so that a point at local angle a lands at angle a + Phi.
FQuat InPlaneRotation(float Phi);

// A quarter turn about +X: a cylinder's axis (Z) then lies along Y, its flat faces toward the camera.
inline FQuat QuarterTurnAboutX()
{
    return FQuat(0.70710677, 0.0, 0.0, 0.70710677);
}

// A rotation about +Y by the angle: for a positive angle, clockwise as the camera sees it.
inline FQuat AboutY(double Radians)
{
    return FQuat(FVector(0.0, 1.0, 0.0), Radians);
}

// A half turn about +X: a cone's apex (+Z) then points down.
inline FQuat HalfTurnAboutX()
{
    return FQuat(FVector(1.0, 0.0, 0.0), Pi);
}

// A plane vector turned counter-clockwise by the angle with the given cosine and sine.
inline FVector2D RotateInPlane(const FVector2D& V, double Cos, double Sin)
{
    return FVector2D(Cos * V.X - Sin * V.Y, Sin * V.X + Cos * V.Y);
}

// The world location of the actor's root component; the origin without an actor or without a root.
FVector RootLocation(const AActor* Actor);

// The (X, Z) of the actor's root component, such as a wheel's centre; the origin without an actor or
// without a root.
FVector2D CenterInPlane(const AActor* Actor);

// A draw of the C library's rand (seeded once by the engine, never by the game) mapped to [0, 1]
// through its low 15 bits.
float FRand();

// Uniform in [Min, Max]: Min + (Max - Min) x FRand.
float RandRange(float Min, float Max);
} // namespace GameMath

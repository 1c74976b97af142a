#include "Castle/CastleLevel.h"
#include "Castle/CastleMotion.h"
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

namespace
{
// A full charge takes 1.8 s; the demonstration lets go at DemoRelease.
constexpr float ChargeRateFactor = 0.5555556f;
constexpr float DemoRelease = 0.97f;
// Charging brakes the wheel hard so that it holds still.
constexpr double ChargeBrake = 7000.0;
// Released at MinLaunchCharge or less nothing happens; from FullFlightCharge on the flight is whole.
constexpr float MinLaunchCharge = 0.15f;
constexpr float FullFlightCharge = 0.78f;
constexpr float ShortFlightMinEnd = 0.16f;
constexpr float ShortFlightSpan = 0.81f;
constexpr float ShortFlightFactor = 1.5873016f;
constexpr float LaunchBaseSpeed = 3000.f;
constexpr float LaunchChargeSpeed = 3800.f;
constexpr float LaunchSquash = -0.5f;
// The flight measures the path over a short step to keep its speed along it.
constexpr float PathStepFactor = 499.99998f;
// Landing at the end point: running on, squashed.
constexpr double FullLandingX = 22800.0;
constexpr double FullLandingZ = 3084.0;
constexpr double FullLandingSpeed = 2200.0;
constexpr float FullLandingSquash = 0.4f;
// A short flight throws the pawn on with this share of its speed.
constexpr double ShortFlightKeep = 0.6;
// The chase camera blends in and out at these rates; the depth comes back at DepthReturnSpeed.
constexpr float ChaseBlendIn = 2.2f;
constexpr float ChaseBlendOut = 1.f;
constexpr float DepthReturnSpeed = 2500.f;
} // namespace

void ACastlePawn::UpdateCharge(float DeltaSeconds, FCastleInput& Input)
{
    const bool bCanCharge = CanCharge();
    if (bCastleDemo && bCanCharge)
    {
        Input.bChargeHeld = ChargeAmount < DemoRelease;
    }
    if (Input.bChargeHeld && bCanCharge)
    {
        bCharging = true;
        ChargeAmount = FMath::Min(ChargeAmount + DeltaSeconds * ChargeRateFactor, 1.f);
        CastleVel.X = CastleMotion::MoveToward(CastleVel.X, 0.0, ChargeBrake * DeltaSeconds);
        Input.Axis = 0.f;
        return;
    }
    if (!bCharging)
    {
        return;
    }
    // Let go, or the zone, the ground or the wheel lost: only a real release in place launches.
    if (!Input.bChargeHeld && bCanCharge && ChargeAmount > MinLaunchCharge)
    {
        StartLaunch(ChargeAmount);
    }
    bCharging = false;
    ChargeAmount = 0.f;
}

void ACastlePawn::StartLaunch(float Charge)
{
    LaunchT = 0.f;
    LaunchOrigin = CastlePos;
    LaunchSpeed = LaunchBaseSpeed + LaunchChargeSpeed * Charge;
    LaunchEndT =
        Charge >= FullFlightCharge
            ? 1.f
            : ShortFlightMinEnd +
                  ShortFlightSpan * FMath::Clamp((Charge - MinLaunchCharge) * ShortFlightFactor, 0.f, 1.f);
    bLaunching = true;
    bGrounded = false;
    bCastleJumpCutArmed = false;
    bChaseCamInit = false;
    CastleCoyoteTimer = 0.f;
    Squash = LaunchSquash;
}

void ACastlePawn::FlyLaunch(float DeltaSeconds)
{
    const FVector Here = ArcPoint(LaunchT, LaunchOrigin);
    const FVector Ahead = ArcPoint(LaunchT + TangentStep, LaunchOrigin);
    const double PathRate = (Ahead - Here).Size() * PathStepFactor;
    LaunchT += static_cast<float>(LaunchSpeed * DeltaSeconds / FMath::Max(PathRate, 1.0));
    const FVector Direction = ArcTangent(FMath::Min(LaunchT, 1.f), LaunchOrigin);
    if (LaunchT >= LaunchEndT)
    {
        const FVector End = ArcPoint(FMath::Min(LaunchEndT, 1.f), LaunchOrigin);
        bLaunching = false;
        CastlePos = FVector2D(End.X, End.Z);
        if (LaunchEndT >= 1.f)
        {
            CastlePos = FVector2D(FullLandingX, FullLandingZ);
            LaunchDepth = 0.f;
            Squash = FullLandingSquash;
            CastleVel = FVector2D(FullLandingSpeed, 0.0);
        }
        else
        {
            // Thrown off the path where it ended; the depth eases back afterwards.
            CastleVel = ShortFlightKeep * LaunchSpeed * FVector2D(Direction.X, Direction.Z);
        }
        return;
    }
    const FVector Point = ArcPoint(LaunchT, LaunchOrigin);
    CastlePos = FVector2D(Point.X, Point.Z);
    bGrounded = false;
    LaunchDepth = static_cast<float>(Point.Y);
    CastleVel = static_cast<double>(LaunchSpeed) * FVector2D(Direction.X, Direction.Z);
}

void ACastlePawn::EaseLaunchCamera(float DeltaSeconds)
{
    if (bLaunching)
    {
        LaunchCamBlend = CastleMotion::MoveToward(LaunchCamBlend, 1.f, ChaseBlendIn * DeltaSeconds);
        return;
    }
    if (LaunchDepth != 0.f)
    {
        LaunchDepth = CastleMotion::MoveToward(LaunchDepth, 0.f, DepthReturnSpeed * DeltaSeconds);
    }
    LaunchCamBlend = CastleMotion::MoveToward(LaunchCamBlend, 0.f, ChaseBlendOut * DeltaSeconds);
}

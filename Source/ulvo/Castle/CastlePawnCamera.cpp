#include "Camera/CameraComponent.h"
#include "Castle/CastleMotion.h"
#include "Castle/CastlePawn.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetMathLibrary.h"

namespace
{
// The side view looks along -Y at the play plane.
const FRotator SideView(0.f, -90.f, 0.f);
// It leads the pawn by a quarter of its speed up to MaxLead and pulls back by a fifth of it up to
// MaxPullBack; seated it comes closer and higher.
constexpr double LeadShare = 0.25;
constexpr double MaxLead = 450.0;
constexpr double PullBackShare = 0.2;
constexpr double MaxPullBack = 500.0;
constexpr double SeatCloser = 300.0;
constexpr double SeatHigher = 380.0;
constexpr double ViewHeight = 260.0;
constexpr double WallViewHeight = 460.0;
// Easing rates of the side view's three axes.
constexpr float FollowX = 7.f;
constexpr float FollowY = 2.f;
constexpr float FollowZ = 4.5f;
// The ceremony's close framing.
constexpr double CeremonyDistance = 780.0;
constexpr double CeremonyHeight = 130.0;
// The chase camera: behind the pawn along the path and above it, looking ahead of it.
constexpr double ChaseBehind = 950.0;
constexpr double ChaseAbove = 330.0;
constexpr double ChaseLookAhead = 1100.0;
constexpr float ChaseFollow = 7.f;
constexpr float ChaseTurn = 6.f;
// The charge shakes the camera at two unrelated rates.
constexpr float ShakeAmplitude = 6.f;
constexpr float ShakeRateZ = 93.f;
constexpr float ShakeRateX = 71.f;
// Speed widens the view up to WidestExtra degrees at the wheel's top speed.
constexpr float BaseFieldOfView = 60.f;
constexpr float WidestExtra = 12.f;
constexpr float FieldOfViewRate = 3.f;

double EaseAxis(double Current, double Target, float Rate, float Dt)
{
    const double Gap = Target - Current;
    if (Gap * Gap < 1e-8)
    {
        return Target;
    }
    return Current + Gap * FMath::Clamp(Rate * Dt, 0.f, 1.f);
}

float Smooth(float Blend)
{
    return (3.f - 2.f * Blend) * Blend * Blend;
}
} // namespace

void ACastlePawn::UpdateCamera(float Dt)
{
    if (!Camera)
    {
        return;
    }
    EaseSideCamera(Dt);
    FVector Location = FrameCeremony(CameraLocation);
    FRotator Rotation = SideView;
    if (LaunchCamBlend > 0.f)
    {
        ChaseLaunch(Dt, Location, Rotation);
    }
    ShakeWithCharge(Location);
    FHitResult Hit;
    Camera->K2_SetWorldLocationAndRotation(Location, Rotation, false, Hit, false);
    WidenWithSpeed(Dt);
}

FVector ACastlePawn::SideCameraTarget() const
{
    const double Speed = CastleVel.Size();
    const double X = CastlePos.X + FMath::Clamp(LeadShare * CastleVel.X, -MaxLead, MaxLead);
    const double Y = FMath::Clamp(PullBackShare * Speed, 0.0, MaxPullBack) + CameraDistance -
                     SeatCloser * SeatBlend + CameraExtraDistance;
    const double Z = CastlePos.Y + (bWallRiding ? WallViewHeight : ViewHeight) + SeatHigher * SeatBlend +
                     CameraExtraHeight;
    return FVector(X, Y, Z);
}

void ACastlePawn::EaseSideCamera(float Dt)
{
    const FVector Target = SideCameraTarget();
    if (bSnapCamera)
    {
        CameraLocation = Target;
    }
    else
    {
        CameraLocation.X = EaseAxis(CameraLocation.X, Target.X, FollowX, Dt);
        CameraLocation.Y = EaseAxis(CameraLocation.Y, Target.Y, FollowY, Dt);
        CameraLocation.Z = EaseAxis(CameraLocation.Z, Target.Z, FollowZ, Dt);
    }
    bSnapCamera = false;
}

FVector ACastlePawn::FrameCeremony(const FVector& Side) const
{
    const float Weight = Smooth(CeremonyBlend);
    if (Weight <= 0.f)
    {
        return Side;
    }
    // Close in front of the plane, centred between the pawn and the cross.
    const float MidX = static_cast<float>((CastlePos.X + CeremonyTarget.X) / 2.0);
    FVector Framed = Side;
    Framed.X += (MidX - Framed.X) * Weight;
    Framed.Y += (CeremonyDistance - Framed.Y) * Weight;
    Framed.Z += (CastlePos.Y + CeremonyHeight - Framed.Z) * Weight;
    return Framed;
}

void ACastlePawn::ChaseLaunch(float Dt, FVector& Location, FRotator& Rotation)
{
    const FVector Direction =
        bLaunching ? ArcTangent(FMath::Min(LaunchT, 1.f), LaunchOrigin) : FVector(1.0, 0.0, 0.0);
    const FVector Pawn(CastlePos.X, LaunchDepth, CastlePos.Y);
    const FVector Chase = Pawn - ChaseBehind * Direction + FVector(0.0, 0.0, ChaseAbove);
    const FRotator Look = (Pawn + ChaseLookAhead * Direction - Chase).Rotation();
    if (!bChaseCamInit)
    {
        // Every flight's chase starts where the side camera is.
        bChaseCamInit = true;
        ChaseCamRotation = SideView;
        ChaseCamLocation = Location;
    }
    ChaseCamLocation = UKismetMathLibrary::VInterpTo(ChaseCamLocation, Chase, Dt, ChaseFollow);
    ChaseCamRotation = UKismetMathLibrary::RInterpTo(ChaseCamRotation, Look, Dt, ChaseTurn);
    const float Weight = Smooth(LaunchCamBlend);
    FQuat Blend = FQuat::Slerp_NotNormalized(SideView.Quaternion(), ChaseCamRotation.Quaternion(), Weight);
    const double LengthSquared = Blend.SizeSquared();
    Blend = LengthSquared < 1e-8 ? FQuat::Identity : Blend * (1.0 / FMath::Sqrt(LengthSquared));
    Rotation = Blend.Rotator();
    Location += (ChaseCamLocation - Location) * Weight;
}

void ACastlePawn::ShakeWithCharge(FVector& Location) const
{
    if (!bCharging)
    {
        return;
    }
    const float Time = static_cast<float>(UGameplayStatics::GetTimeSeconds(this));
    Location.Z += ShakeAmplitude * ChargeAmount * FMath::Sin(ShakeRateZ * Time);
    Location.X += ShakeAmplitude * ChargeAmount * FMath::Sin(ShakeRateX * Time);
}

void ACastlePawn::WidenWithSpeed(float Dt)
{
    // A top speed of 0 (or less) would divide into nothing: the view then stays at its base.
    const float Speed = static_cast<float>(CastleVel.Size());
    const float SpeedShare = WheelMaxSpeed > 0.f ? FMath::Clamp(Speed / WheelMaxSpeed, 0.f, 1.f) : 0.f;
    const float Target = BaseFieldOfView + WidestExtra * SpeedShare;
    const float Gap = Target - Camera->FieldOfView;
    Camera->FieldOfView =
        Gap * Gap < 1e-8f ? Target : Camera->FieldOfView + Gap * FMath::Clamp(FieldOfViewRate * Dt, 0.f, 1.f);
}

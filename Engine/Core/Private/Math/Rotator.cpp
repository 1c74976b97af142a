/*
 * Converts orientations held as pitch, yaw and roll in degrees to quaternions and direction
 * vectors, and wraps and compares those angles. Rotating a vector and inverting go through
 * Quaternion(), because negating the three angles one by one does not undo a combined turn.
 * IsNearlyZero, Equals and Normalize reduce each angle with NormalizeAxis, which builds on
 * ClampAxis, while GetManhattanDistance adds up raw differences.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"

namespace
{
// Half the degree-to-radian factor, as a quaternion holds sines and cosines of half the angle.
constexpr double HalfDegreesToRadians = UE_DOUBLE_PI / 360.0;
}

FRotator::FRotator(const FQuat& Quat)
{
    *this = Quat.Rotator();
}

bool FRotator::IsNearlyZero(double Tolerance) const
{
    return std::abs(NormalizeAxis(Pitch)) <= Tolerance && std::abs(NormalizeAxis(Yaw)) <= Tolerance &&
           std::abs(NormalizeAxis(Roll)) <= Tolerance;
}

// The difference is wrapped, not the inputs, so yaws of 359 and -1 compare equal: 359 - (-1) =
// 360, which wraps to 0.
bool FRotator::Equals(const FRotator& R, double Tolerance) const
{
    return std::abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
           std::abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance &&
           std::abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

// Roll plays no part, since it turns about the very direction returned.
FVector FRotator::Vector() const
{
    const double PitchRad = FMath::DegreesToRadians(Pitch);
    const double YawRad = FMath::DegreesToRadians(Yaw);
    const double CP = std::cos(PitchRad);
    return {CP * std::cos(YawRad), CP * std::sin(YawRad), std::sin(PitchRad)};
}

FQuat FRotator::Quaternion() const
{
    // Yaw * Pitch * Roll, where pitch p is a turn about +Y by -p (raising +X toward +Z) and roll r a turn
    // about +X by -r; multiplied out.
    const double SP = std::sin(Pitch * HalfDegreesToRadians);
    const double CP = std::cos(Pitch * HalfDegreesToRadians);
    const double SY = std::sin(Yaw * HalfDegreesToRadians);
    const double CY = std::cos(Yaw * HalfDegreesToRadians);
    const double SR = std::sin(Roll * HalfDegreesToRadians);
    const double CR = std::cos(Roll * HalfDegreesToRadians);
    return {CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
            CR * CP * CY + SR * SP * SY};
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}

FVector FRotator::UnrotateVector(const FVector& V) const
{
    return Quaternion().UnrotateVector(V);
}

FRotator FRotator::GetInverse() const
{
    return Quaternion().Inverse().Rotator();
}

void FRotator::Normalize()
{
    Pitch = NormalizeAxis(Pitch);
    Yaw = NormalizeAxis(Yaw);
    Roll = NormalizeAxis(Roll);
}

FRotator FRotator::GetNormalized() const
{
    FRotator Result = *this;
    Result.Normalize();
    return Result;
}

FRotator FRotator::GetDenormalized() const
{
    return {ClampAxis(Pitch), ClampAxis(Yaw), ClampAxis(Roll)};
}

void FRotator::GetWindingAndRemainder(FRotator& Winding, FRotator& Remainder) const
{
    // A yaw of 450 leaves remainder 90 and winding 360. Remainder must not be this rotator, which
    // is read again on the next line.
    Remainder = GetNormalized();
    Winding = *this - Remainder;
}

double FRotator::GetManhattanDistance(const FRotator& R) const
{
    return std::abs(Yaw - R.Yaw) + std::abs(Pitch - R.Pitch) + std::abs(Roll - R.Roll);
}

double FRotator::ClampAxis(double Angle)
{
    Angle = std::fmod(Angle, 360.0);
    // fmod keeps the sign of its input, so -90 stays -90 and needs one turn added to become 270.
    if (Angle < 0.0)
        Angle += 360.0;
    return Angle;
}

double FRotator::NormalizeAxis(double Angle)
{
    Angle = ClampAxis(Angle);
    // The result lies above -180 and up to 180: 270 becomes -90, while -180 comes out as 180.
    if (Angle > 180.0)
        Angle -= 360.0;
    return Angle;
}

/*
 * Implements vector conversions, length clamping, rotation about an axis, orientation angles and
 * text forms, along with a few 2D vector members. RotateAngleAxis takes degrees and hands over to
 * RotateAngleAxisRad, while HeadingAngle returns radians. ToOrientationRotator is the base for
 * both Rotation and ToOrientationQuat. The 2D clamps act on X and Y only and pass Z through.
 */
#include "Math/Vector.h"

#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector2D.h"

FVector::FVector(const FVector2D& V, double InZ) : X(V.X), Y(V.Y), Z(InZ) {}

FVector::FVector(const FLinearColor& Color) : X(Color.R), Y(Color.G), Z(Color.B) {}

FVector::FVector(const FIntVector& V) : X(V.X), Y(V.Y), Z(V.Z) {}

FVector::FVector(const FIntPoint& P) : X(P.X), Y(P.Y), Z(0.0) {}

FVector FVector::GetClampedToSize(double Min, double Max) const
{
    double VecMag;
    FVector VecDir;
    ToDirectionAndLength(VecDir, VecMag);
    return VecDir * FMath::Clamp(VecMag, Min, Max);
}

FVector FVector::GetClampedToMaxSize(double MaxSize) const
{
    // Also catches negative limits, whose square would be positive below and whose scale factor
    // would reverse the vector.
    if (MaxSize < UE_KINDA_SMALL_NUMBER)
        return ZeroVector;
    const double SquaredSize = SizeSquared();
    // Comparing squares saves the square root unless the vector must shrink. A length of 10 with a
    // limit of 4 is scaled by 0.4.
    if (SquaredSize > MaxSize * MaxSize)
        return *this * (MaxSize / std::sqrt(SquaredSize));
    return *this;
}

FVector FVector::GetClampedToSize2D(double Min, double Max) const
{
    const double Length2D = Size2D();
    // Without a horizontal direction there is nothing to stretch, so X and Y become zero even when
    // Min is positive; this also avoids dividing by zero.
    if (Length2D <= UE_SMALL_NUMBER)
        return {0.0, 0.0, Z};
    const double Scale = FMath::Clamp(Length2D, Min, Max) / Length2D;
    return {X * Scale, Y * Scale, Z};
}

FVector FVector::GetClampedToMaxSize2D(double MaxSize) const
{
    if (MaxSize < UE_KINDA_SMALL_NUMBER)
        return {0.0, 0.0, Z};
    const double SquaredSize = SizeSquared2D();
    if (SquaredSize > MaxSize * MaxSize)
    {
        const double Scale = MaxSize / std::sqrt(SquaredSize);
        return {X * Scale, Y * Scale, Z};
    }
    return *this;
}

double FVector::CosineAngle2D(FVector A, FVector B)
{
    // A and B are passed by value, so flattening and normalizing them leaves the caller's vectors
    // alone.
    A.Z = 0.0;
    B.Z = 0.0;
    A.Normalize();
    B.Normalize();
    return A | B;
}

double FVector::HeadingAngle() const
{
    const FVector PlaneDir = FVector(X, Y, 0.0).GetSafeNormal();
    // Rounding can push a unit component slightly past 1, where acos would return NaN.
    const double Angle = std::acos(FMath::Clamp(PlaneDir.X, -1.0, 1.0));
    // acos covers only 0 to pi, so the sign of Y picks the side: (0, -1) gives -pi/2.
    return PlaneDir.Y < 0.0 ? -Angle : Angle;
}

FVector FVector::RotateAngleAxis(double AngleDeg, const FVector& Axis) const
{
    return RotateAngleAxisRad(FMath::DegreesToRadians(AngleDeg), Axis);
}

FVector FVector::RotateAngleAxisRad(double AngleRad, const FVector& Axis) const
{
    // Rodrigues' rotation, right-hand rule about Axis (agrees with FQuat(Axis, Angle)).
    const double S = std::sin(AngleRad);
    const double C = std::cos(AngleRad);
    const double XX = Axis.X * Axis.X;
    const double YY = Axis.Y * Axis.Y;
    const double ZZ = Axis.Z * Axis.Z;
    const double XY = Axis.X * Axis.Y;
    const double YZ = Axis.Y * Axis.Z;
    const double ZX = Axis.Z * Axis.X;
    const double XS = Axis.X * S;
    const double YS = Axis.Y * S;
    const double ZS = Axis.Z * S;
    const double OMC = 1.0 - C;
    // Axis must have unit length, as it is not normalized here. Turning (1, 0, 0) by 90 degrees
    // about +Z has C = 0 and S = 1 and gives (0, 1, 0).
    return {(OMC * XX + C) * X + (OMC * XY - ZS) * Y + (OMC * ZX + YS) * Z,
            (OMC * XY + ZS) * X + (OMC * YY + C) * Y + (OMC * YZ - XS) * Z,
            (OMC * ZX - YS) * X + (OMC * YZ + XS) * Y + (OMC * ZZ + C) * Z};
}

FRotator FVector::Rotation() const
{
    return ToOrientationRotator();
}

FRotator FVector::ToOrientationRotator() const
{
    const double Yaw = FMath::RadiansToDegrees(std::atan2(Y, X));
    // The horizontal length is never negative, so pitch stays within -90 to 90. Roll is zero
    // because a direction alone does not determine it.
    const double Pitch = FMath::RadiansToDegrees(std::atan2(Z, std::sqrt(X * X + Y * Y)));
    return {Pitch, Yaw, 0.0};
}

FQuat FVector::ToOrientationQuat() const
{
    return ToOrientationRotator().Quaternion();
}

void FVector::FindBestAxisVectors(FVector& Axis1, FVector& Axis2) const
{
    // Start from the world axis least aligned with this one.
    const double NX = std::abs(X);
    const double NY = std::abs(Y);
    const double NZ = std::abs(Z);
    if (NZ > NX && NZ > NY)
        Axis1 = FVector(1.0, 0.0, 0.0);
    else
        Axis1 = FVector(0.0, 0.0, 1.0);
    // Removes the part of the start axis that lies along this vector, which must have unit length
    // for the projection to be right. The axis chosen above cannot be parallel to it, so something
    // remains to normalize.
    Axis1 = (Axis1 - *this * (Axis1 | *this)).GetSafeNormal();
    // For (0, 0, 1) the pair is (1, 0, 0) and (0, -1, 0).
    Axis2 = Axis1 ^ *this;
}

FString FVector::ToCompactString() const
{
    return FString::Printf("V(X=%.2f, Y=%.2f, Z=%.2f)", X, Y, Z);
}

bool FVector::InitFromString(const FString& InSourceString)
{
    // Cleared first, so text that lacks one of the three keys leaves a zero vector and not the old
    // value.
    X = Y = Z = 0.0;
    const char* Text = *InSourceString;
    const char* XAt = FCString::Stristr(Text, "X=");
    const char* YAt = FCString::Stristr(Text, "Y=");
    const char* ZAt = FCString::Stristr(Text, "Z=");
    if (!XAt || !YAt || !ZAt)
        return false;
    // Skips the two characters of the key. Each key is searched from the start of the text, so
    // their order is free.
    X = FCString::Atod(XAt + 2);
    Y = FCString::Atod(YAt + 2);
    Z = FCString::Atod(ZAt + 2);
    return true;
}

FVector2D::FVector2D(const FVector& V) : X(V.X), Y(V.Y) {}

FVector2D::FVector2D(const FIntPoint& P) : X(P.X), Y(P.Y) {}

FIntPoint FVector2D::IntPoint() const
{
    return {FMath::RoundToInt(X), FMath::RoundToInt(Y)};
}

FVector FVector2D::SphericalToUnitCartesian() const
{
    // X is the polar angle from +Z, Y the azimuth about +Z (radians).
    const double SinTheta = std::sin(X);
    // (0, 0) gives straight up, and (pi/2, 0) gives +X.
    return {std::cos(Y) * SinTheta, std::sin(Y) * SinTheta, std::cos(X)};
}

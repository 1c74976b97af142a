#include "Math/Quat.h"

#include "Math/Matrix.h"

namespace
{
// Below this horizontal length of the forward axis, pitch is taken as exactly +-90 degrees (about 6e-6
// degrees away); above it, yaw and roll read accurately from the matrix.
constexpr double GimbalThreshold = 1.e-7;
} // namespace

FQuat::FQuat(const FVector& Axis, double AngleRad)
{
    const double HalfAngle = 0.5 * AngleRad;
    const double S = std::sin(HalfAngle);
    X = Axis.X * S;
    Y = Axis.Y * S;
    Z = Axis.Z * S;
    W = std::cos(HalfAngle);
}

FQuat::FQuat(const FRotator& R)
{
    *this = R.Quaternion();
}

FQuat::FQuat(const FMatrix& Matrix)
{
    // Rows of the matrix are the images of the axes, so element [i][j] is the transpose of the usual
    // column-vector rotation matrix. Pick the largest diagonal term for a well-conditioned square root.
    const auto& M = Matrix.M;
    const double Trace = M[0][0] + M[1][1] + M[2][2];
    if (Trace > 0.0)
    {
        const double S = 0.5 / std::sqrt(Trace + 1.0);
        W = 0.25 / S;
        X = (M[1][2] - M[2][1]) * S;
        Y = (M[2][0] - M[0][2]) * S;
        Z = (M[0][1] - M[1][0]) * S;
    }
    else if (M[0][0] > M[1][1] && M[0][0] > M[2][2])
    {
        const double S = 2.0 * std::sqrt(1.0 + M[0][0] - M[1][1] - M[2][2]);
        W = (M[1][2] - M[2][1]) / S;
        X = 0.25 * S;
        Y = (M[0][1] + M[1][0]) / S;
        Z = (M[0][2] + M[2][0]) / S;
    }
    else if (M[1][1] > M[2][2])
    {
        const double S = 2.0 * std::sqrt(1.0 + M[1][1] - M[0][0] - M[2][2]);
        W = (M[2][0] - M[0][2]) / S;
        X = (M[0][1] + M[1][0]) / S;
        Y = 0.25 * S;
        Z = (M[1][2] + M[2][1]) / S;
    }
    else
    {
        const double S = 2.0 * std::sqrt(1.0 + M[2][2] - M[0][0] - M[1][1]);
        W = (M[0][1] - M[1][0]) / S;
        X = (M[0][2] + M[2][0]) / S;
        Y = (M[1][2] + M[2][1]) / S;
        Z = 0.25 * S;
    }
    Normalize();
}

bool FQuat::Equals(const FQuat& Q, double Tolerance) const
{
    const bool bSame = std::abs(X - Q.X) <= Tolerance && std::abs(Y - Q.Y) <= Tolerance &&
                       std::abs(Z - Q.Z) <= Tolerance && std::abs(W - Q.W) <= Tolerance;
    const bool bNegated = std::abs(X + Q.X) <= Tolerance && std::abs(Y + Q.Y) <= Tolerance &&
                          std::abs(Z + Q.Z) <= Tolerance && std::abs(W + Q.W) <= Tolerance;
    return bSame || bNegated;
}

bool FQuat::ContainsNaN() const
{
    return !std::isfinite(X) || !std::isfinite(Y) || !std::isfinite(Z) || !std::isfinite(W);
}

void FQuat::Normalize(double Tolerance)
{
    const double SquareSum = SizeSquared();
    if (SquareSum >= Tolerance)
    {
        const double Scale = 1.0 / std::sqrt(SquareSum);
        X *= Scale;
        Y *= Scale;
        Z *= Scale;
        W *= Scale;
    }
    else
    {
        *this = Identity;
    }
}

FQuat FQuat::GetNormalized(double Tolerance) const
{
    FQuat Result = *this;
    Result.Normalize(Tolerance);
    return Result;
}

FRotator FQuat::Rotator() const
{
    const FQuat Q = GetNormalized();
    // The matrix elements needed: row 0 is the forward axis, rows 1 and 2 the right and up axes.
    const double M00 = 1.0 - 2.0 * (Q.Y * Q.Y + Q.Z * Q.Z);
    const double M01 = 2.0 * (Q.X * Q.Y + Q.W * Q.Z);
    const double M02 = 2.0 * (Q.X * Q.Z - Q.W * Q.Y);
    const double M10 = 2.0 * (Q.X * Q.Y - Q.W * Q.Z);
    const double M11 = 1.0 - 2.0 * (Q.X * Q.X + Q.Z * Q.Z);
    const double M12 = 2.0 * (Q.Y * Q.Z + Q.W * Q.X);
    const double M22 = 1.0 - 2.0 * (Q.X * Q.X + Q.Y * Q.Y);

    const double ForwardHorizontal = std::sqrt(M00 * M00 + M01 * M01);
    FRotator Result;
    Result.Pitch = FMath::RadiansToDegrees(std::atan2(M02, ForwardHorizontal));
    if (ForwardHorizontal > GimbalThreshold)
    {
        Result.Yaw = FMath::RadiansToDegrees(std::atan2(M01, M00));
        Result.Roll = FMath::RadiansToDegrees(std::atan2(-M12, M22));
    }
    else
    {
        // Pointing straight up or down, yaw and roll turn about the same axis: put it all in yaw, read
        // from where the right axis lies.
        Result.Pitch = M02 > 0.0 ? 90.0 : -90.0;
        Result.Yaw = FMath::RadiansToDegrees(std::atan2(-M10, M11));
        Result.Roll = 0.0;
    }
    return Result;
}

FQuat FQuat::MakeFromEuler(const FVector& Euler)
{
    return FRotator::MakeFromEuler(Euler).Quaternion();
}

FVector FQuat::Euler() const
{
    return Rotator().Euler();
}

FQuat FQuat::MakeFromRotationVector(const FVector& RotationVector)
{
    const double Angle = RotationVector.Size();
    if (Angle < UE_SMALL_NUMBER)
        return Identity;
    return FQuat(RotationVector / Angle, Angle);
}

FVector FQuat::ToRotationVector() const
{
    // Shortest arc: q and -q are the same rotation.
    const FQuat Q = W < 0.0 ? -*this : *this;
    const FVector Imaginary(Q.X, Q.Y, Q.Z);
    const double SinHalf = Imaginary.Size();
    if (SinHalf < UE_SMALL_NUMBER)
        return Imaginary * 2.0;
    const double Angle = 2.0 * std::atan2(SinHalf, Q.W);
    return Imaginary * (Angle / SinHalf);
}

void FQuat::ToAxisAndAngle(FVector& Axis, double& Angle) const
{
    Angle = GetAngle();
    Axis = GetRotationAxis();
}

void FQuat::ToAxisAndAngle(FVector& Axis, float& Angle) const
{
    Angle = static_cast<float>(GetAngle());
    Axis = GetRotationAxis();
}

FVector FQuat::GetRotationAxis() const
{
    const double S = std::sqrt(std::max(1.0 - W * W, 0.0));
    if (S >= 0.0001)
        return {X / S, Y / S, Z / S};
    return {1.0, 0.0, 0.0};
}

double FQuat::AngularDistance(const FQuat& Q) const
{
    const double InnerProd = *this | Q;
    return std::acos(FMath::Clamp(2.0 * InnerProd * InnerProd - 1.0, -1.0, 1.0));
}

void FQuat::ToSwingTwist(const FVector& TwistAxis, FQuat& OutSwing, FQuat& OutTwist) const
{
    const FVector Projection = TwistAxis * (TwistAxis | FVector(X, Y, Z));
    OutTwist = FQuat(Projection.X, Projection.Y, Projection.Z, W);
    if (OutTwist.SizeSquared() == 0.0)
        OutTwist = Identity;
    else
        OutTwist.Normalize();
    OutSwing = *this * OutTwist.Inverse();
}

namespace
{
FQuat FindBetweenHelper(const FVector& A, const FVector& B, double NormAB)
{
    double W = NormAB + (A | B);
    FQuat Result;
    if (W >= 1.e-6 * NormAB)
    {
        Result = FQuat(A.Y * B.Z - A.Z * B.Y, A.Z * B.X - A.X * B.Z, A.X * B.Y - A.Y * B.X, W);
    }
    else
    {
        // Opposite directions: turn half a circle about any axis perpendicular to A.
        W = 0.0;
        Result = std::abs(A.X) > std::abs(A.Y) ? FQuat(-A.Z, 0.0, A.X, W) : FQuat(0.0, -A.Z, A.Y, W);
    }
    Result.Normalize();
    return Result;
}
} // namespace

FQuat FQuat::FindBetweenVectors(const FVector& A, const FVector& B)
{
    return FindBetweenHelper(A, B, std::sqrt(A.SizeSquared() * B.SizeSquared()));
}

FQuat FQuat::FindBetweenNormals(const FVector& NormalA, const FVector& NormalB)
{
    return FindBetweenHelper(NormalA, NormalB, 1.0);
}

FQuat FQuat::Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
{
    const double RawCosom = Quat1 | Quat2;
    // Go the short way round: q and -q are the same rotation.
    const double Cosom = std::abs(RawCosom);
    double Scale0;
    double Scale1;
    if (Cosom < 0.9999)
    {
        const double Omega = std::acos(Cosom);
        const double InvSin = 1.0 / std::sin(Omega);
        Scale0 = std::sin((1.0 - Alpha) * Omega) * InvSin;
        Scale1 = std::sin(Alpha * Omega) * InvSin;
    }
    else
    {
        // Nearly equal: linear is accurate and avoids dividing by ~0.
        Scale0 = 1.0 - Alpha;
        Scale1 = Alpha;
    }
    if (RawCosom < 0.0)
        Scale1 = -Scale1;
    return Quat1 * Scale0 + Quat2 * Scale1;
}

FQuat FQuat::Slerp(const FQuat& Quat1, const FQuat& Quat2, double Alpha)
{
    return Slerp_NotNormalized(Quat1, Quat2, Alpha).GetNormalized();
}

FQuat FQuat::FastLerp(const FQuat& A, const FQuat& B, double Alpha)
{
    const double Bias = (A | B) >= 0.0 ? 1.0 : -1.0;
    return (B * Alpha + A * (Bias * (1.0 - Alpha))).GetNormalized();
}

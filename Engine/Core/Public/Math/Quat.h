#pragma once

#include "Math/Rotator.h"
#include "Math/Vector.h"

// A rotation as a Hamilton unit quaternion (X, Y, Z imaginary, W real). A rotation about a unit axis by
// angle t turns vectors by the right-hand rule about the axis: about +Y, t takes +X to (cos t, 0, -sin t).
struct FQuat
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 1.0;

    static const FQuat Identity;

    constexpr FQuat() = default;
    // ForceInit gives the identity, ForceInitToZero all zeros.
    constexpr explicit FQuat(EForceInit ZeroOrNot) : W(ZeroOrNot == ForceInitToZero ? 0.0 : 1.0) {}
    constexpr explicit FQuat(ENoInit) {}
    constexpr FQuat(double InX, double InY, double InZ, double InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    // Axis must be normalised.
    FQuat(const FVector& Axis, double AngleRad);
    explicit FQuat(const FRotator& R);
    // From the rotation part of M; its axes must be orthonormal (remove scale first).
    explicit FQuat(const FMatrix& M);

    // Composition: (A * B) rotates by B first, then by A.
    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    FVector operator*(const FVector& V) const { return RotateVector(V); }
    constexpr FQuat operator*(double Scale) const { return {X * Scale, Y * Scale, Z * Scale, W * Scale}; }
    constexpr FQuat operator/(double Scale) const { return {X / Scale, Y / Scale, Z / Scale, W / Scale}; }
    constexpr FQuat operator+(const FQuat& Q) const { return {X + Q.X, Y + Q.Y, Z + Q.Z, W + Q.W}; }
    constexpr FQuat operator-(const FQuat& Q) const { return {X - Q.X, Y - Q.Y, Z - Q.Z, W - Q.W}; }
    constexpr FQuat operator-() const { return {-X, -Y, -Z, -W}; }
    constexpr double operator|(const FQuat& Q) const { return X * Q.X + Y * Q.Y + Z * Q.Z + W * Q.W; }
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    // Same rotation within Tolerance per component (q and -q are the same rotation).
    bool Equals(const FQuat& Q, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool IsIdentity(double Tolerance = UE_SMALL_NUMBER) const { return Equals(Identity, Tolerance); }
    bool IsNormalized() const { return std::abs(1.0 - SizeSquared()) < UE_THRESH_QUAT_NORMALIZED; }
    bool ContainsNaN() const;

    double Size() const { return std::sqrt(SizeSquared()); }
    constexpr double SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    void Normalize(double Tolerance = UE_SMALL_NUMBER);
    FQuat GetNormalized(double Tolerance = UE_SMALL_NUMBER) const;
    // The opposite rotation (the conjugate; the quaternion must be normalised).
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    FVector RotateVector(const FVector& V) const
    {
        // v' = v + 2w (q x v) + 2 q x (q x v), with q the vector part.
        const FVector Q(X, Y, Z);
        const FVector T = (Q ^ V) * 2.0;
        return V + T * W + (Q ^ T);
    }
    FVector UnrotateVector(const FVector& V) const
    {
        const FVector Q(-X, -Y, -Z);
        const FVector T = (Q ^ V) * 2.0;
        return V + T * W + (Q ^ T);
    }

    FRotator Rotator() const;
    static FQuat MakeFromRotator(const FRotator& R) { return R.Quaternion(); }
    // From (Roll, Pitch, Yaw) in degrees.
    static FQuat MakeFromEuler(const FVector& Euler);
    FVector Euler() const;
    // Axis times angle (radians).
    static FQuat MakeFromRotationVector(const FVector& RotationVector);
    FVector ToRotationVector() const;

    FVector GetAxisX() const { return RotateVector(FVector(1.0, 0.0, 0.0)); }
    FVector GetAxisY() const { return RotateVector(FVector(0.0, 1.0, 0.0)); }
    FVector GetAxisZ() const { return RotateVector(FVector(0.0, 0.0, 1.0)); }
    FVector GetForwardVector() const { return GetAxisX(); }
    FVector GetRightVector() const { return GetAxisY(); }
    FVector GetUpVector() const { return GetAxisZ(); }
    FVector Vector() const { return GetAxisX(); }

    // Angle in [0, 2 PI) and unit axis; the identity gives axis +X.
    void ToAxisAndAngle(FVector& Axis, double& Angle) const;
    void ToAxisAndAngle(FVector& Axis, float& Angle) const;
    double GetAngle() const { return 2.0 * std::acos(FMath::Clamp(W, -1.0, 1.0)); }
    FVector GetRotationAxis() const;
    // The angle of the rotation taking this orientation to Q, in [0, PI].
    double AngularDistance(const FQuat& Q) const;
    // Splits into a twist about TwistAxis and the swing that remains: this = Swing * Twist.
    void ToSwingTwist(const FVector& TwistAxis, FQuat& OutSwing, FQuat& OutTwist) const;

    // The shortest rotation taking direction A to direction B.
    static FQuat FindBetween(const FVector& A, const FVector& B) { return FindBetweenVectors(A, B); }
    static FQuat FindBetweenVectors(const FVector& A, const FVector& B);
    static FQuat FindBetweenNormals(const FVector& NormalA, const FVector& NormalB);

    // Spherical interpolation along the shorter arc; the result is normalised.
    static FQuat Slerp(const FQuat& Quat1, const FQuat& Quat2, double Alpha);
    static FQuat Slerp_NotNormalized(const FQuat& Quat1, const FQuat& Quat2, double Alpha);
    // Normalised linear blend along the shorter arc; cheaper than Slerp for small steps.
    static FQuat FastLerp(const FQuat& A, const FQuat& B, double Alpha);

    FString ToString() const { return FString::Printf("X=%.9f Y=%.9f Z=%.9f W=%.9f", X, Y, Z, W); }
};

inline constexpr FQuat FQuat::Identity{0.0, 0.0, 0.0, 1.0};

using FQuat4d = FQuat;

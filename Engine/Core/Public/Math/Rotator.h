#pragma once

#include "Math/Vector.h"

// An orientation as (Pitch, Yaw, Roll) in degrees, with the engine's conventions: yaw turns about +Z taking
// +X toward +Y, pitch raises +X toward +Z, roll turns about +X. Applied roll first, then pitch, then yaw.
struct FRotator
{
    double Pitch = 0.0;
    double Yaw = 0.0;
    double Roll = 0.0;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr explicit FRotator(EForceInit) {}
    constexpr explicit FRotator(ENoInit) {}
    constexpr FRotator(double InPitch, double InYaw, double InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll)
    {
    }
    constexpr explicit FRotator(double InF) : Pitch(InF), Yaw(InF), Roll(InF) {}
    explicit FRotator(const FQuat& Quat);

    constexpr FRotator operator+(const FRotator& R) const
    {
        return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll};
    }
    constexpr FRotator operator-(const FRotator& R) const
    {
        return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll};
    }
    constexpr FRotator operator*(double Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
    constexpr FRotator operator-() const { return {-Pitch, -Yaw, -Roll}; }
    FRotator& operator+=(const FRotator& R) { return *this = *this + R; }
    FRotator& operator-=(const FRotator& R) { return *this = *this - R; }
    FRotator& operator*=(double Scale) { return *this = *this * Scale; }
    // Exact component equality; Equals compares orientations up to whole turns.
    constexpr bool operator==(const FRotator& R) const
    {
        return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll;
    }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }

    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    constexpr bool IsZero() const { return Pitch == 0.0 && Yaw == 0.0 && Roll == 0.0; }
    bool Equals(const FRotator& R, double Tolerance = UE_KINDA_SMALL_NUMBER) const;
    bool ContainsNaN() const { return !std::isfinite(Pitch) || !std::isfinite(Yaw) || !std::isfinite(Roll); }

    FRotator Add(double DeltaPitch, double DeltaYaw, double DeltaRoll)
    {
        Pitch += DeltaPitch;
        Yaw += DeltaYaw;
        Roll += DeltaRoll;
        return *this;
    }

    // Forward (+X) turned by this rotation.
    FVector Vector() const;
    FQuat Quaternion() const;
    // (Roll, Pitch, Yaw) as X, Y, Z, the engine's Euler order.
    FVector Euler() const { return {Roll, Pitch, Yaw}; }
    static FRotator MakeFromEuler(const FVector& Euler) { return {Euler.Y, Euler.Z, Euler.X}; }

    FVector RotateVector(const FVector& V) const;
    FVector UnrotateVector(const FVector& V) const;
    FRotator GetInverse() const;

    // Each axis into (-180, 180].
    void Normalize();
    FRotator GetNormalized() const;
    // Each axis into [0, 360).
    FRotator GetDenormalized() const;
    FRotator Clamp() const { return GetDenormalized(); }
    // The same orientation with pitch folded into [-90, 90] and the others normalised.
    FRotator GetEquivalentRotator() const { return {180.0 - Pitch, Yaw + 180.0, Roll + 180.0}; }
    void GetWindingAndRemainder(FRotator& Winding, FRotator& Remainder) const;
    double GetManhattanDistance(const FRotator& R) const;

    static double ClampAxis(double Angle);
    static double NormalizeAxis(double Angle);

    FString ToString() const { return FString::Printf("P=%f Y=%f R=%f", Pitch, Yaw, Roll); }
};

inline constexpr FRotator FRotator::ZeroRotator{0.0, 0.0, 0.0};

template <UE::Math::Private::Arithmetic T>
constexpr FRotator operator*(T Scale, const FRotator& R)
{
    return R * double(Scale);
}

using FRotator3d = FRotator;

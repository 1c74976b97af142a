/*
 * Carries three spatial components plus W through component-wise arithmetic. The operators, Size,
 * Equals and Dot4 treat W like the other three, while Size3, GetSafeNormal and Dot3 leave it out
 * of their sums. Nothing here divides by W on its own, so a caller who needs a perspective divide
 * must do it before converting to FVector.
 */
#pragma once

#include "Math/Vector.h"

// A homogeneous point or four-component value; double precision.
struct FVector4
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double W = 0.0;

    constexpr FVector4() = default;
    constexpr explicit FVector4(EForceInit) {}
    constexpr explicit FVector4(ENoInit) {}
    // W defaults to 1 here, while the default constructor leaves it 0; a three-value list such as
    // {0, 0, 0} therefore has W = 1.
    constexpr FVector4(double InX, double InY, double InZ, double InW = 1.0) : X(InX), Y(InY), Z(InZ), W(InW)
    {
    }
    constexpr FVector4(const FVector& V, double InW = 1.0) : X(V.X), Y(V.Y), Z(V.Z), W(InW) {}
    explicit FVector4(const FLinearColor& Color);

    constexpr FVector4 operator+(const FVector4& V) const { return {X + V.X, Y + V.Y, Z + V.Z, W + V.W}; }
    // W is subtracted too: two values with W = 1 differ by a value with W = 0, while adding them
    // gives W = 2.
    constexpr FVector4 operator-(const FVector4& V) const { return {X - V.X, Y - V.Y, Z - V.Z, W - V.W}; }
    constexpr FVector4 operator*(const FVector4& V) const { return {X * V.X, Y * V.Y, Z * V.Z, W * V.W}; }
    constexpr FVector4 operator/(const FVector4& V) const { return {X / V.X, Y / V.Y, Z / V.Z, W / V.W}; }
    constexpr FVector4 operator*(double S) const { return {X * S, Y * S, Z * S, W * S}; }
    constexpr FVector4 operator/(double S) const { return {X / S, Y / S, Z / S, W / S}; }
    constexpr FVector4 operator-() const { return {-X, -Y, -Z, -W}; }
    FVector4& operator+=(const FVector4& V) { return *this = *this + V; }
    FVector4& operator-=(const FVector4& V) { return *this = *this - V; }
    FVector4& operator*=(double S) { return *this = *this * S; }
    FVector4& operator/=(double S) { return *this = *this / S; }
    constexpr bool operator==(const FVector4& V) const
    {
        return X == V.X && Y == V.Y && Z == V.Z && W == V.W;
    }
    constexpr bool operator!=(const FVector4& V) const { return !(*this == V); }

    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 4);
        return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W));
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 4);
        return Index == 0 ? X : (Index == 1 ? Y : (Index == 2 ? Z : W));
    }

    double Size3() const { return std::sqrt(X * X + Y * Y + Z * Z); }
    double Size() const { return std::sqrt(X * X + Y * Y + Z * Z + W * W); }
    bool Equals(const FVector4& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::abs(X - V.X) <= Tolerance && std::abs(Y - V.Y) <= Tolerance &&
               std::abs(Z - V.Z) <= Tolerance && std::abs(W - V.W) <= Tolerance;
    }
    // Normalises X, Y and Z only and clears W: (3, 0, 4, 1) has a square sum of 25, a scale of 0.2
    // and the result (0.6, 0, 0.8, 0). Tolerance is compared with the squared length.
    FVector4 GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        const double SquareSum = X * X + Y * Y + Z * Z;
        if (SquareSum > Tolerance)
        {
            const double Scale = 1.0 / std::sqrt(SquareSum);
            return {X * Scale, Y * Scale, Z * Scale, 0.0};
        }
        // The fourth 0 is spelled out because the constructor would otherwise set W to 1.
        return {0.0, 0.0, 0.0, 0.0};
    }
    FString ToString() const { return FString::Printf("X=%3.3f Y=%3.3f Z=%3.3f W=%3.3f", X, Y, Z, W); }
};

// Drops W without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6). It reads members of FVector4, so
// it has to follow that definition.
inline FVector::FVector(const FVector4& V) : X(V.X), Y(V.Y), Z(V.Z) {}

inline constexpr double Dot3(const FVector4& A, const FVector4& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z;
}

inline constexpr double Dot4(const FVector4& A, const FVector4& B)
{
    return A.X * B.X + A.Y * B.Y + A.Z * B.Z + A.W * B.W;
}

using FVector4d = FVector4;

/*
 * Implements a two-component double vector as a small value type whose operators return new
 * vectors, with the compound forms built on the binary ones. Lengths, distances and normals are
 * all derived from the sum of the squared components. With the default tolerance, the normalising
 * methods turn a near-zero vector into the zero vector, so no division by zero takes place.
 * Comparison comes in two kinds: exact, and per axis within a tolerance.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

// A 2D point or direction (screen space, or the play plane when the caller says so); double precision.
struct FVector2D
{
    double X = 0.0;
    double Y = 0.0;

    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;
    static const FVector2D Unit45Deg;

    constexpr FVector2D() = default;
    constexpr explicit FVector2D(EForceInit) {}
    // The member initialisers still run under this tag, so X and Y are 0 here as well.
    constexpr explicit FVector2D(ENoInit) {}
    constexpr FVector2D(double InX, double InY) : X(InX), Y(InY) {}
    // Explicit, so a plain number does not turn into a vector implicitly; FVector2D(3) gives (3,
    // 3).
    constexpr explicit FVector2D(double InF) : X(InF), Y(InF) {}
    explicit FVector2D(const FVector& V);
    FVector2D(const FIntPoint& P);

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(const FVector2D& V) const { return {X * V.X, Y * V.Y}; }
    constexpr FVector2D operator/(const FVector2D& V) const { return {X / V.X, Y / V.Y}; }
    constexpr FVector2D operator+(double A) const { return {X + A, Y + A}; }
    constexpr FVector2D operator-(double A) const { return {X - A, Y - A}; }
    constexpr FVector2D operator*(double Scale) const { return {X * Scale, Y * Scale}; }
    // Multiplies by one reciprocal, so the last bit may differ from X / Scale. A zero Scale is not
    // caught: (1, 0) / 0 gives infinity for X and NaN for Y, since 0 times infinity is NaN.
    constexpr FVector2D operator/(double Scale) const
    {
        const double Inv = 1.0 / Scale;
        return {X * Inv, Y * Inv};
    }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    // The sum is complete before the assignment starts, so V may be this same vector: V += V
    // doubles it.
    FVector2D& operator+=(const FVector2D& V) { return *this = *this + V; }
    FVector2D& operator-=(const FVector2D& V) { return *this = *this - V; }
    FVector2D& operator*=(const FVector2D& V) { return *this = *this * V; }
    FVector2D& operator/=(const FVector2D& V) { return *this = *this / V; }
    FVector2D& operator*=(double Scale) { return *this = *this * Scale; }
    FVector2D& operator/=(double Scale) { return *this = *this / Scale; }

    // Dot product.
    constexpr double operator|(const FVector2D& V) const { return X * V.X + Y * V.Y; }
    // The z of the 3D cross product: positive when V lies counter-clockwise of this (X right, Y up).
    constexpr double operator^(const FVector2D& V) const { return X * V.Y - Y * V.X; }
    static constexpr double DotProduct(const FVector2D& A, const FVector2D& B) { return A | B; }
    static constexpr double CrossProduct(const FVector2D& A, const FVector2D& B) { return A ^ B; }
    double Dot(const FVector2D& V) const { return *this | V; }

    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }
    double& operator[](int32 Index)
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }
    double operator[](int32 Index) const
    {
        check(Index >= 0 && Index < 2);
        return Index == 0 ? X : Y;
    }
    void Set(double InX, double InY)
    {
        X = InX;
        Y = InY;
    }

    double Size() const { return std::sqrt(X * X + Y * Y); }
    double Length() const { return Size(); }
    constexpr double SizeSquared() const { return X * X + Y * Y; }
    static double Distance(const FVector2D& A, const FVector2D& B) { return (B - A).Size(); }
    static constexpr double DistSquared(const FVector2D& A, const FVector2D& B)
    {
        return (B - A).SizeSquared();
    }

    FVector2D GetSafeNormal(double Tolerance = UE_SMALL_NUMBER) const
    {
        // Tolerance is compared with the squared length, so a Tolerance of 0.01 turns vectors
        // shorter than 0.1 into zero.
        const double SquareSum = SizeSquared();
        if (SquareSum > Tolerance)
            return *this * (1.0 / std::sqrt(SquareSum));
        return ZeroVector;
    }
    // Gives no sign of failure: a vector too short to normalise becomes (0, 0), which a caller can
    // detect with IsZero.
    void Normalize(double Tolerance = UE_SMALL_NUMBER) { *this = GetSafeNormal(Tolerance); }
    void ToDirectionAndLength(FVector2D& OutDir, double& OutLength) const
    {
        OutLength = Size();
        // The cut-off applies to the length itself, not its square, so this still finds a
        // direction for some short vectors that GetSafeNormal turns into zero. OutLength holds the
        // measured length even when OutDir is zero.
        OutDir = OutLength > UE_SMALL_NUMBER ? *this * (1.0 / OutLength) : ZeroVector;
    }

    bool IsNearlyZero(double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        // Tests each axis by itself: with a Tolerance of 1 the vector (0.9, 0.9) passes although
        // its length is about 1.27.
        return std::abs(X) <= Tolerance && std::abs(Y) <= Tolerance;
    }
    constexpr bool IsZero() const { return X == 0.0 && Y == 0.0; }
    bool Equals(const FVector2D& V, double Tolerance = UE_KINDA_SMALL_NUMBER) const
    {
        return std::abs(X - V.X) <= Tolerance && std::abs(Y - V.Y) <= Tolerance;
    }
    // True for infinities as well as NaN, because isfinite rejects both.
    bool ContainsNaN() const { return !std::isfinite(X) || !std::isfinite(Y); }

    FVector2D GetAbs() const { return {std::abs(X), std::abs(Y)}; }
    double GetMax() const { return FMath::Max(X, Y); }
    double GetMin() const { return FMath::Min(X, Y); }
    double GetAbsMax() const { return FMath::Max(std::abs(X), std::abs(Y)); }
    FVector2D ComponentMax(const FVector2D& V) const { return {FMath::Max(X, V.X), FMath::Max(Y, V.Y)}; }
    FVector2D ComponentMin(const FVector2D& V) const { return {FMath::Min(X, V.X), FMath::Min(Y, V.Y)}; }
    FVector2D ClampAxes(double MinAxisVal, double MaxAxisVal) const
    {
        return {FMath::Clamp(X, MinAxisVal, MaxAxisVal), FMath::Clamp(Y, MinAxisVal, MaxAxisVal)};
    }
    // Zero counts as positive: (0, -3) gives (1, -1), so no component of the result is 0.
    FVector2D GetSignVector() const { return {X >= 0.0 ? 1.0 : -1.0, Y >= 0.0 ? 1.0 : -1.0}; }
    // Rotated counter-clockwise by AngleDeg (X toward Y).
    FVector2D GetRotated(double AngleDeg) const
    {
        const double Rad = FMath::DegreesToRadians(AngleDeg);
        const double S = std::sin(Rad);
        const double C = std::cos(Rad);
        // For (1, 0) and 90 degrees, S is 1 and C is close to 0, which gives about (0, 1).
        return {C * X - S * Y, S * X + C * Y};
    }
    FVector2D RoundToVector() const { return {std::round(X), std::round(Y)}; }
    FIntPoint IntPoint() const;
    FVector SphericalToUnitCartesian() const;

    FString ToString() const { return FString::Printf("X=%3.3f Y=%3.3f", X, Y); }
};

// Defined outside the struct because a constexpr object of type FVector2D needs the complete type.
inline constexpr FVector2D FVector2D::ZeroVector{0.0, 0.0};
inline constexpr FVector2D FVector2D::UnitVector{1.0, 1.0};
inline constexpr FVector2D FVector2D::Unit45Deg{0.70710678118654752, 0.70710678118654752};

// Lets the scale stand on the left, as in 2 * V, which a member operator cannot do.
template <UE::Math::Private::Arithmetic T>
constexpr FVector2D operator*(T Scale, const FVector2D& V)
{
    return V * double(Scale);
}

inline uint32 GetTypeHash(const FVector2D& V)
{
    return HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y));
}

using FVector2d = FVector2D;

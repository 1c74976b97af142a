/*
 * Supplies a pair of int32 coordinates with per-axis arithmetic, comparison and hashing, so it can
 * serve as a position, a size or a container key. The operators build a new point and the compound
 * forms assign it back. Nothing checks for overflow or a zero divisor, so callers keep values in
 * range.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

// An integer 2D point: pixel positions and screen sizes.
struct FIntPoint
{
    int32 X = 0;
    int32 Y = 0;

    static const FIntPoint ZeroValue;
    static const FIntPoint NoneValue;

    constexpr FIntPoint() = default;
    constexpr explicit FIntPoint(EForceInit) {}
    constexpr explicit FIntPoint(ENoInit) {}
    constexpr FIntPoint(int32 InX, int32 InY) : X(InX), Y(InY) {}
    // Explicit, so a lone integer does not silently become a point with both axes set to it.
    constexpr explicit FIntPoint(int32 InXY) : X(InXY), Y(InXY) {}

    constexpr FIntPoint operator+(const FIntPoint& P) const { return {X + P.X, Y + P.Y}; }
    constexpr FIntPoint operator-(const FIntPoint& P) const { return {X - P.X, Y - P.Y}; }
    constexpr FIntPoint operator*(const FIntPoint& P) const { return {X * P.X, Y * P.Y}; }
    constexpr FIntPoint operator*(int32 Scale) const { return {X * Scale, Y * Scale}; }
    // Integer division drops the fraction towards zero: -7 / 2 gives -3, not -4, which matters
    // when mapping negative positions to cells.
    constexpr FIntPoint operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor}; }
    constexpr FIntPoint operator/(const FIntPoint& P) const { return {X / P.X, Y / P.Y}; }
    FIntPoint& operator+=(const FIntPoint& P) { return *this = *this + P; }
    FIntPoint& operator-=(const FIntPoint& P) { return *this = *this - P; }
    FIntPoint& operator*=(int32 Scale) { return *this = *this * Scale; }
    FIntPoint& operator/=(int32 Divisor) { return *this = *this / Divisor; }
    constexpr bool operator==(const FIntPoint& P) const { return X == P.X && Y == P.Y; }
    constexpr bool operator!=(const FIntPoint& P) const { return !(*this == P); }

    // Any index other than 0 selects Y.
    int32& operator[](int32 Index) { return Index == 0 ? X : Y; }
    int32 operator[](int32 Index) const { return Index == 0 ? X : Y; }

    constexpr int32 GetMax() const { return X > Y ? X : Y; }
    constexpr int32 GetMin() const { return X < Y ? X : Y; }
    // The sum is computed in int32 and must fit there: (30000, 30000) gives 1800000000, which
    // does.
    constexpr int32 SizeSquared() const { return X * X + Y * Y; }
    // The conversion to double comes after the squaring, so SizeSquared's range applies here too.
    // (3, 4) gives 25, then 5.
    double Size() const { return std::sqrt(double(SizeSquared())); }
    static constexpr FIntPoint ComponentMax(const FIntPoint& A, const FIntPoint& B)
    {
        // Each axis is chosen separately, so (1, 5) and (3, 2) give (3, 5), which is neither
        // input.
        return {A.X > B.X ? A.X : B.X, A.Y > B.Y ? A.Y : B.Y};
    }
    static constexpr FIntPoint ComponentMin(const FIntPoint& A, const FIntPoint& B)
    {
        return {A.X < B.X ? A.X : B.X, A.Y < B.Y ? A.Y : B.Y};
    }

    FString ToString() const { return FString::Printf("X=%d Y=%d", X, Y); }
};

inline constexpr FIntPoint FIntPoint::ZeroValue{0, 0};
inline constexpr FIntPoint FIntPoint::NoneValue{INDEX_NONE, INDEX_NONE};

inline uint32 GetTypeHash(const FIntPoint& P)
{
    return HashCombine(GetTypeHash(P.X), GetTypeHash(P.Y));
}

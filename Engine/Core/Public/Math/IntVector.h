/*
 * Does 3D vector maths on whole numbers, component by component, in plain int32 arithmetic apart
 * from Size, which works in double. The compound operators go through the binary ones, and
 * GetTypeHash folds in the same three components that equality compares, so equal vectors hash
 * alike.
 */
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Templates/TypeHash.h"

// An integer 3D vector: grid cells and counts.
struct FIntVector
{
    int32 X = 0;
    int32 Y = 0;
    int32 Z = 0;

    static const FIntVector ZeroValue;
    static const FIntVector NoneValue;

    constexpr FIntVector() = default;
    constexpr explicit FIntVector(EForceInit) {}
    // Still yields zeros, because the member initialisers apply to this constructor too.
    constexpr explicit FIntVector(ENoInit) {}
    constexpr FIntVector(int32 InX, int32 InY, int32 InZ) : X(InX), Y(InY), Z(InZ) {}
    constexpr explicit FIntVector(int32 InValue) : X(InValue), Y(InValue), Z(InValue) {}

    constexpr FIntVector operator+(const FIntVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FIntVector operator-(const FIntVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FIntVector operator*(int32 Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    // Truncates toward zero, so -7 / 2 gives -3; Divisor must not be 0.
    constexpr FIntVector operator/(int32 Divisor) const { return {X / Divisor, Y / Divisor, Z / Divisor}; }
    FIntVector& operator+=(const FIntVector& V) { return *this = *this + V; }
    FIntVector& operator-=(const FIntVector& V) { return *this = *this - V; }
    constexpr bool operator==(const FIntVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FIntVector& V) const { return !(*this == V); }

    // There is no range check: an index other than 0 or 1 reaches Z.
    int32& operator[](int32 Index) { return Index == 0 ? X : (Index == 1 ? Y : Z); }
    int32 operator[](int32 Index) const { return Index == 0 ? X : (Index == 1 ? Y : Z); }

    constexpr int32 GetMax() const { return FMath::Max3(X, Y, Z); }
    constexpr int32 GetMin() const { return FMath::Min3(X, Y, Z); }
    // Widening before the multiplication avoids int32 overflow: 50000 * 50000 is already past
    // 2147483647.
    double Size() const { return std::sqrt(double(X) * X + double(Y) * Y + double(Z) * Z); }
    constexpr bool IsZero() const { return X == 0 && Y == 0 && Z == 0; }

    FString ToString() const { return FString::Printf("X=%d Y=%d Z=%d", X, Y, Z); }
};

inline constexpr FIntVector FIntVector::ZeroValue{0, 0, 0};
inline constexpr FIntVector FIntVector::NoneValue{INDEX_NONE, INDEX_NONE, INDEX_NONE};

inline uint32 GetTypeHash(const FIntVector& V)
{
    return HashCombine(HashCombine(GetTypeHash(V.X), GetTypeHash(V.Y)), GetTypeHash(V.Z));
}

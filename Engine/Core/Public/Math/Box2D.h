/*
 * Keeps a rectangle as two corners and a validity flag, grown point by point and then queried for
 * centre, size and overlap. The queries here do not consult the flag, so callers check bIsValid
 * first.
 */
#pragma once

#include "Math/Vector2D.h"

// An axis-aligned rectangle, invalid (empty) until a point is added.
struct FBox2D
{
    FVector2D Min;
    FVector2D Max;
    bool bIsValid = false;

    constexpr FBox2D() = default;
    constexpr explicit FBox2D(EForceInit) {}
    constexpr explicit FBox2D(ENoInit) {}
    constexpr FBox2D(const FVector2D& InMin, const FVector2D& InMax) : Min(InMin), Max(InMax), bIsValid(true)
    {
    }

    FBox2D& operator+=(const FVector2D& Point);
    FBox2D operator+(const FVector2D& Point) const { return FBox2D(*this) += Point; }

    FVector2D GetCenter() const { return (Min + Max) * 0.5; }
    FVector2D GetExtent() const { return (Max - Min) * 0.5; }
    FVector2D GetSize() const { return Max - Min; }
    double GetArea() const { return (Max.X - Min.X) * (Max.Y - Min.Y); }
    bool IsInside(const FVector2D& P) const
    {
        // Points on an edge count as outside.
        return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y;
    }
    bool Intersect(const FBox2D& Other) const
    {
        // Rectangles that only touch still intersect, as the comparisons are strict.
        return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y);
    }
};

/*
 * Represents a box by its two opposite corners plus a validity flag, which tells an empty box from
 * one that has zero size. Bounds are usually gathered by starting from a default box and adding
 * points or other boxes, then read through the centre, extent and containment queries. Of the
 * queries with bodies here, only GetVolume and equality look at the flag, so callers check IsValid
 * before using the others.
 */
#pragma once

#include "Math/Vector.h"

// An axis-aligned box. A default box is invalid (empty); adding a point makes it valid.
struct FBox
{
    FVector Min;
    FVector Max;
    bool IsValid = false;

    constexpr FBox() = default;
    constexpr explicit FBox(EForceInit) {}
    constexpr explicit FBox(ENoInit) {}
    // Stores the corners as given and marks the box valid; the caller must pass InMin no greater
    // than InMax on each axis.
    constexpr FBox(const FVector& InMin, const FVector& InMax) : Min(InMin), Max(InMax), IsValid(true) {}
    static FBox BuildAABB(const FVector& Origin, const FVector& Extent)
    {
        return FBox(Origin - Extent, Origin + Extent);
    }

    FBox& operator+=(const FVector& Point);
    FBox& operator+=(const FBox& Other);
    FBox operator+(const FVector& Point) const { return FBox(*this) += Point; }
    FBox operator+(const FBox& Other) const { return FBox(*this) += Other; }
    bool operator==(const FBox& Other) const
    {
        return Min == Other.Min && Max == Other.Max && IsValid == Other.IsValid;
    }

    FVector GetCenter() const { return (Min + Max) * 0.5; }
    FVector GetExtent() const { return (Max - Min) * 0.5; }
    FVector GetSize() const { return Max - Min; }
    void GetCenterAndExtents(FVector& Center, FVector& Extents) const
    {
        // Extents is set first because the centre is derived from it: Min.X 2 and Max.X 10 give an
        // extent of 4 and a centre of 6.
        Extents = GetExtent();
        Center = Min + Extents;
    }
    double GetVolume() const { return IsValid ? (Max.X - Min.X) * (Max.Y - Min.Y) * (Max.Z - Min.Z) : 0.0; }

    // Strictly inside (points on the faces are outside).
    bool IsInside(const FVector& P) const
    {
        return P.X > Min.X && P.X < Max.X && P.Y > Min.Y && P.Y < Max.Y && P.Z > Min.Z && P.Z < Max.Z;
    }
    bool IsInsideOrOn(const FVector& P) const
    {
        return P.X >= Min.X && P.X <= Max.X && P.Y >= Min.Y && P.Y <= Max.Y && P.Z >= Min.Z && P.Z <= Max.Z;
    }
    bool Intersect(const FBox& Other) const
    {
        // Looks for a gap on some axis. The comparisons are strict, so boxes that merely share a
        // face intersect.
        return !(Min.X > Other.Max.X || Other.Min.X > Max.X || Min.Y > Other.Max.Y || Other.Min.Y > Max.Y ||
                 Min.Z > Other.Max.Z || Other.Min.Z > Max.Z);
    }
    FBox ExpandBy(double W) const { return FBox(Min - FVector(W), Max + FVector(W)); }
    FBox ShiftBy(const FVector& Offset) const { return FBox(Min + Offset, Max + Offset); }
    FVector GetClosestPointTo(const FVector& Point) const { return Point.BoundToBox(Min, Max); }
    // The box around this one after transforming its corners.
    FBox TransformBy(const FTransform& Transform) const;

    FString ToString() const;
};

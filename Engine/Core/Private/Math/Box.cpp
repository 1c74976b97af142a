/*
 * Grows an axis-aligned box by points or other boxes, and bounds it again after a transform.
 * IsValid tells whether the box holds anything yet: while it is false the corners carry no
 * meaning, so the first point or valid box replaces them.
 */
#include "Math/Box.h"

#include "Math/Transform.h"

FBox& FBox::operator+=(const FVector& Point)
{
    if (IsValid)
    {
        Min = Min.ComponentMin(Point);
        Max = Max.ComponentMax(Point);
    }
    else
    {
        Min = Max = Point;
        IsValid = true;
    }
    return *this;
}

FBox& FBox::operator+=(const FBox& Other)
{
    if (!Other.IsValid)
        return *this;
    if (IsValid)
    {
        Min = Min.ComponentMin(Other.Min);
        Max = Max.ComponentMax(Other.Max);
    }
    else
    {
        *this = Other;
    }
    return *this;
}

FBox FBox::TransformBy(const FTransform& Transform) const
{
    if (!IsValid)
        return FBox();
    FBox Result;
    for (int32 Corner = 0; Corner < 8; ++Corner)
    {
        // Bits 0, 1 and 2 of Corner choose Max over Min for X, Y and Z: 5 gives (Max.X, Min.Y,
        // Max.Z).
        const FVector Point((Corner & 1) ? Max.X : Min.X, (Corner & 2) ? Max.Y : Min.Y,
                            (Corner & 4) ? Max.Z : Min.Z);
        Result += Transform.TransformPosition(Point);
    }
    return Result;
}

FString FBox::ToString() const
{
    return FString::Printf("IsValid=%s, Min=(%s), Max=(%s)", IsValid ? "true" : "false", *Min.ToString(),
                           *Max.ToString());
}

/*
 * Builds rotation matrices with no translation from one or two directions. The first named axis
 * keeps its direction, while the second only settles the turn about it and is bent until
 * perpendicular. Each builder normalizes the first axis, crosses it with the second or a reference
 * to get another axis, then crosses those two for the last. The first direction must not be zero,
 * or all three rows collapse to zero.
 */
#include "Math/RotationMatrix.h"

namespace
{
// World up, or +X when Axis is (nearly) vertical.
FVector ReferenceFor(const FVector& Axis)
{
    // Crossing an axis with one nearly parallel to it leaves almost no length to normalize, hence
    // the switch to +X.
    return std::abs(Axis.Z) < (1.0 - UE_KINDA_SMALL_NUMBER) ? FVector(0.0, 0.0, 1.0) : FVector(1.0, 0.0, 0.0);
}

// The unit second axis, replaced by the reference when it is parallel to the first.
FVector SecondAxis(const FVector& First, const FVector& Second)
{
    const FVector Norm = Second.GetSafeNormal();
    // The absolute value catches opposite directions too, whose cross product also vanishes.
    if (Norm.IsZero() || std::abs(First | Norm) > 1.0 - UE_KINDA_SMALL_NUMBER)
        return ReferenceFor(First);
    return Norm;
}

FMatrix FromAxes(const FVector& X, const FVector& Y, const FVector& Z)
{
    return FMatrix(X, Y, Z, FVector::ZeroVector);
}
} // namespace

// In this left-handed basis X ^ Y = Z, Y ^ Z = X and Z ^ X = Y.

FMatrix FRotationMatrix::MakeFromX(const FVector& XAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    const FVector NewY = (ReferenceFor(NewX) ^ NewX).GetSafeNormal();
    // Both operands are unit length and perpendicular, so this product needs no normalizing.
    return FromAxes(NewX, NewY, NewX ^ NewY);
}

FMatrix FRotationMatrix::MakeFromY(const FVector& YAxis)
{
    const FVector NewY = YAxis.GetSafeNormal();
    const FVector NewZ = (ReferenceFor(NewY) ^ NewY).GetSafeNormal();
    return FromAxes(NewY ^ NewZ, NewY, NewZ);
}

FMatrix FRotationMatrix::MakeFromZ(const FVector& ZAxis)
{
    const FVector NewZ = ZAxis.GetSafeNormal();
    const FVector NewX = (ReferenceFor(NewZ) ^ NewZ).GetSafeNormal();
    return FromAxes(NewX, NewZ ^ NewX, NewZ);
}

FMatrix FRotationMatrix::MakeFromXY(const FVector& XAxis, const FVector& YAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    // With X = (1, 0, 0) and Y = (1, 1, 0), NewZ is (0, 0, 1) and the final Y becomes (0, 1, 0).
    const FVector NewZ = (NewX ^ SecondAxis(NewX, YAxis)).GetSafeNormal();
    return FromAxes(NewX, NewZ ^ NewX, NewZ);
}

FMatrix FRotationMatrix::MakeFromXZ(const FVector& XAxis, const FVector& ZAxis)
{
    const FVector NewX = XAxis.GetSafeNormal();
    const FVector NewY = (SecondAxis(NewX, ZAxis) ^ NewX).GetSafeNormal();
    return FromAxes(NewX, NewY, NewX ^ NewY);
}

FMatrix FRotationMatrix::MakeFromYX(const FVector& YAxis, const FVector& XAxis)
{
    const FVector NewY = YAxis.GetSafeNormal();
    const FVector NewZ = (SecondAxis(NewY, XAxis) ^ NewY).GetSafeNormal();
    return FromAxes(NewY ^ NewZ, NewY, NewZ);
}

FMatrix FRotationMatrix::MakeFromYZ(const FVector& YAxis, const FVector& ZAxis)
{
    const FVector NewY = YAxis.GetSafeNormal();
    const FVector NewX = (NewY ^ SecondAxis(NewY, ZAxis)).GetSafeNormal();
    return FromAxes(NewX, NewY, NewX ^ NewY);
}

FMatrix FRotationMatrix::MakeFromZX(const FVector& ZAxis, const FVector& XAxis)
{
    const FVector NewZ = ZAxis.GetSafeNormal();
    // Z ^ X gives +Y; swapping the operands would flip both derived axes.
    const FVector NewY = (NewZ ^ SecondAxis(NewZ, XAxis)).GetSafeNormal();
    return FromAxes(NewY ^ NewZ, NewY, NewZ);
}

FMatrix FRotationMatrix::MakeFromZY(const FVector& ZAxis, const FVector& YAxis)
{
    const FVector NewZ = ZAxis.GetSafeNormal();
    const FVector NewX = (SecondAxis(NewZ, YAxis) ^ NewZ).GetSafeNormal();
    return FromAxes(NewX, NewZ ^ NewX, NewZ);
}

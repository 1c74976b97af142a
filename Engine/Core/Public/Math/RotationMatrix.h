#pragma once

#include "Math/Matrix.h"

// A pure rotation from a rotator, and rotations built from axis directions. The MakeFrom* functions keep
// the first axis exactly (normalised), keep the second as close as an orthonormal basis allows, and pick
// world up (or +X when the first axis is vertical) when no second axis is given or it is parallel.
struct FRotationMatrix : FMatrix
{
    explicit FRotationMatrix(const FRotator& Rotation) : FMatrix(MakeRotation(Rotation)) {}
    static FMatrix Make(const FRotator& Rotation) { return MakeRotation(Rotation); }
    static FMatrix Make(const FQuat& Rotation) { return MakeRotation(Rotation); }

    static FMatrix MakeFromX(const FVector& XAxis);
    static FMatrix MakeFromY(const FVector& YAxis);
    static FMatrix MakeFromZ(const FVector& ZAxis);
    static FMatrix MakeFromXY(const FVector& XAxis, const FVector& YAxis);
    static FMatrix MakeFromXZ(const FVector& XAxis, const FVector& ZAxis);
    static FMatrix MakeFromYX(const FVector& YAxis, const FVector& XAxis);
    static FMatrix MakeFromYZ(const FVector& YAxis, const FVector& ZAxis);
    static FMatrix MakeFromZX(const FVector& ZAxis, const FVector& XAxis);
    static FMatrix MakeFromZY(const FVector& ZAxis, const FVector& YAxis);
};

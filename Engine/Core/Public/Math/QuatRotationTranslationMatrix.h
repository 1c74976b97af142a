#pragma once

#include "Math/Matrix.h"
#include "Math/Quat.h"

// Rotation by a quaternion, then translation to Origin.
struct FQuatRotationTranslationMatrix : FMatrix
{
    FQuatRotationTranslationMatrix(const FQuat& Rotation, const FVector& Origin)
        : FMatrix(MakeRotationTranslation(Rotation, Origin))
    {
    }
    static FMatrix Make(const FQuat& Rotation, const FVector& Origin)
    {
        return MakeRotationTranslation(Rotation, Origin);
    }
};

// Rotation by a quaternion alone.
struct FQuatRotationMatrix : FMatrix
{
    explicit FQuatRotationMatrix(const FQuat& Rotation) : FMatrix(MakeRotation(Rotation)) {}
    static FMatrix Make(const FQuat& Rotation) { return MakeRotation(Rotation); }
};

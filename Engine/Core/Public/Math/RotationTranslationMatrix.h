/*
 * Builds a rigid matrix in two steps: the base becomes a pure rotation, then SetOrigin fills in
 * the translation and leaves the turn alone.
 */
#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

// Rotation by a rotator, then translation to Origin.
struct FRotationTranslationMatrix : FMatrix
{
    FRotationTranslationMatrix(const FRotator& Rotation, const FVector& Origin)
        : FMatrix(MakeRotation(Rotation))
    {
        SetOrigin(Origin);
    }
    static FMatrix Make(const FRotator& Rotation, const FVector& Origin)
    {
        return FRotationTranslationMatrix(Rotation, Origin);
    }
};

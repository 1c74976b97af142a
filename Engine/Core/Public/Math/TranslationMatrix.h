#pragma once

#include "Math/Matrix.h"

// A matrix that only moves points by Delta.
struct FTranslationMatrix : FMatrix
{
    explicit FTranslationMatrix(const FVector& Delta) : FMatrix(MakeTranslation(Delta)) {}
    static FMatrix Make(const FVector& Delta) { return MakeTranslation(Delta); }
};

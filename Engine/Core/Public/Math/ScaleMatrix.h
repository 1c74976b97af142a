#pragma once

#include "Math/Matrix.h"

// A matrix that only scales along the axes.
struct FScaleMatrix : FMatrix
{
    explicit FScaleMatrix(const FVector& Scale) : FMatrix(MakeScale(Scale)) {}
    explicit FScaleMatrix(double Scale) : FMatrix(MakeScale(FVector(Scale))) {}
    static FMatrix Make(const FVector& Scale) { return MakeScale(Scale); }
};

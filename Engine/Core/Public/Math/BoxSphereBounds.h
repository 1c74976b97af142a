#pragma once

#include "Math/Box.h"
#include "Math/Vector.h"

// A mesh's bounds: the box around its centre Origin with half sizes BoxExtent, and the sphere of
// SphereRadius about the same centre that holds the box.
struct FBoxSphereBounds
{
    FVector Origin = FVector::ZeroVector;
    FVector BoxExtent = FVector::ZeroVector;
    double SphereRadius = 0.0;

    FBoxSphereBounds() = default;
    FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, double InSphereRadius)
        : Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
    {
    }

    FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
};

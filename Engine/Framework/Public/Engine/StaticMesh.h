#pragma once

#include "CoreMinimal.h"
#include "Math/BoxSphereBounds.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UMaterialInterface;

// A mesh asset. The renderer knows the built-in shapes and the game's own meshes by kind.
class UStaticMesh : public UObject
{
    DECLARE_CLASS_INTRINSIC(UStaticMesh, UObject, CLASS_None, "/Script/Engine")

public:
    enum class EKind : uint8
    {
        Cube,
        Sphere,
        Cylinder,
        Cone,
        Plane,
        Cross3D
    };

    EKind Kind = EKind::Cube;
    UMaterialInterface* DefaultMaterial = nullptr;
    // The mesh's bounds in its own units: their centre and half size.
    FVector BoundsOrigin = FVector::ZeroVector;
    FVector BoundsExtent = FVector(50, 50, 50);

    FBoxSphereBounds GetBounds() const
    {
        return FBoxSphereBounds(BoundsOrigin, BoundsExtent, BoundsExtent.Size());
    }

    UMaterialInterface* GetMaterial(int32 MaterialIndex) const
    {
        return MaterialIndex == 0 ? DefaultMaterial : nullptr;
    }
};

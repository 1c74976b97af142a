/*
 * Gives a drawable component one mesh, whose own materials stand in wherever no override is set.
 */
#pragma once

#include "Components/MeshComponent.h"

class UStaticMesh;

class UStaticMeshComponent : public UMeshComponent
{
    DECLARE_CLASS_INTRINSIC(UStaticMeshComponent, UMeshComponent, CLASS_None, "/Script/Engine")

public:
    virtual bool SetStaticMesh(UStaticMesh* NewMesh);
    UStaticMesh* GetStaticMesh() const { return StaticMesh; }

    int32 GetNumMaterials() const override;
    // An element without an override uses the mesh's own material.
    UMaterialInterface* GetMaterial(int32 ElementIndex) const override;

private:
    // Private, so subclasses must use GetStaticMesh and SetStaticMesh; null until a mesh is set.
    UStaticMesh* StaticMesh = nullptr;
};

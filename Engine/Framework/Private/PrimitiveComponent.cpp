/*
 * Manages the materials of components through a sparse array of overrides. The base class knows
 * only those overrides, while a static mesh component falls back to the mesh's own material for
 * slots left null. The dynamic instance functions take a slot's material, wrap it if needed and
 * store the result as that slot's override.
 */
#include "Components/PrimitiveComponent.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/MeshComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Materials/MaterialInstanceDynamic.h"

IMPLEMENT_CLASS_INTRINSIC(UPrimitiveComponent)
IMPLEMENT_CLASS_INTRINSIC(UMeshComponent)
IMPLEMENT_CLASS_INTRINSIC(UStaticMeshComponent)

UPrimitiveComponent::UPrimitiveComponent() {}

int32 UPrimitiveComponent::GetNumMaterials() const
{
    return OverrideMaterials.Num();
}

UMaterialInterface* UPrimitiveComponent::GetMaterial(int32 ElementIndex) const
{
    return OverrideMaterials.IsValidIndex(ElementIndex) ? OverrideMaterials[ElementIndex] : nullptr;
}

void UPrimitiveComponent::SetMaterial(int32 ElementIndex, UMaterialInterface* Material)
{
    if (ElementIndex < 0)
    {
        return;
    }
    if (OverrideMaterials.Num() <= ElementIndex)
    {
        // New slots are null, meaning no override. Setting index 2 on an empty array gives null,
        // null, Material.
        OverrideMaterials.SetNumZeroed(ElementIndex + 1);
    }
    OverrideMaterials[ElementIndex] = Material;
}

UMaterialInstanceDynamic* UPrimitiveComponent::CreateAndSetMaterialInstanceDynamic(int32 ElementIndex)
{
    return CreateAndSetMaterialInstanceDynamicFromMaterial(ElementIndex, GetMaterial(ElementIndex));
}

UMaterialInstanceDynamic*
UPrimitiveComponent::CreateAndSetMaterialInstanceDynamicFromMaterial(int32 ElementIndex,
                                                                     UMaterialInterface* Parent)
{
    if (!Parent)
    {
        return nullptr;
    }
    // A parent that is already dynamic is reused, not wrapped again, so repeated calls return the
    // same instance with its values. If other components use that instance, they share later
    // changes to it.
    UMaterialInstanceDynamic* Instance = Cast<UMaterialInstanceDynamic>(Parent);
    if (!Instance)
    {
        Instance = UMaterialInstanceDynamic::Create(Parent, this);
    }
    SetMaterial(ElementIndex, Instance);
    return Instance;
}

bool UStaticMeshComponent::SetStaticMesh(UStaticMesh* NewMesh)
{
    // Overrides are kept and apply to the new mesh as well.
    StaticMesh = NewMesh;
    return true;
}

int32 UStaticMeshComponent::GetNumMaterials() const
{
    // A mesh counts as one slot even without overrides; three override slots raise the count to
    // three.
    return FMath::Max(OverrideMaterials.Num(), StaticMesh ? 1 : 0);
}

UMaterialInterface* UStaticMeshComponent::GetMaterial(int32 ElementIndex) const
{
    // The qualified call reads the override slot alone. An index out of range gives null there and
    // so also ends up asking the mesh.
    if (UMaterialInterface* Override = UPrimitiveComponent::GetMaterial(ElementIndex))
    {
        return Override;
    }
    return StaticMesh ? StaticMesh->GetMaterial(ElementIndex) : nullptr;
}

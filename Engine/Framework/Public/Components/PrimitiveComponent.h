#pragma once

#include "Components/SceneComponent.h"

class UMaterialInterface;
class UMaterialInstanceDynamic;

// A scene component that draws something. There is no engine collision here: the collision
// settings are kept for the game to read, and nothing sweeps or overlaps.
class UPrimitiveComponent : public USceneComponent
{
    DECLARE_CLASS_INTRINSIC(UPrimitiveComponent, USceneComponent, CLASS_None, "/Script/Engine")

public:
    UPrimitiveComponent();

    void SetCollisionEnabled(ECollisionEnabled::Type NewType) { CollisionEnabled = NewType; }
    ECollisionEnabled::Type GetCollisionEnabled() const { return CollisionEnabled; }
    void SetGenerateOverlapEvents(bool bInGenerateOverlapEvents)
    {
        bGenerateOverlapEvents = bInGenerateOverlapEvents;
    }
    bool GetGenerateOverlapEvents() const { return bGenerateOverlapEvents; }
    void SetCastShadow(bool bNewCastShadow) { CastShadow = bNewCastShadow; }
    void SetCullDistance(float NewCullDistance) { LDMaxDrawDistance = NewCullDistance; }
    void SetTranslucentSortPriority(int32 NewPriority) { TranslucencySortPriority = NewPriority; }
    // Grows the bounds used for culling; for components whose parts spread beyond what their
    // transform suggests (world-space instances under an absolute component).
    void SetBoundsScale(float NewBoundsScale = 1.f) { BoundsScale = NewBoundsScale; }

    bool CastShadow = true;
    bool bNeverDistanceCull = false;
    // Kept for the game to set: there is no indirect lighting and no occlusion culling here.
    bool bAffectDynamicIndirectLighting = true;
    bool bUseAsOccluder = true;
    float LDMaxDrawDistance = 0.f;
    float BoundsScale = 1.f;
    int32 TranslucencySortPriority = 0;

    virtual int32 GetNumMaterials() const;
    virtual UMaterialInterface* GetMaterial(int32 ElementIndex) const;
    virtual void SetMaterial(int32 ElementIndex, UMaterialInterface* Material);
    UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamic(int32 ElementIndex);
    UMaterialInstanceDynamic* CreateAndSetMaterialInstanceDynamicFromMaterial(int32 ElementIndex,
                                                                              UMaterialInterface* Parent);

protected:
    TArray<UMaterialInterface*> OverrideMaterials;

private:
    ECollisionEnabled::Type CollisionEnabled = ECollisionEnabled::QueryAndPhysics;
    bool bGenerateOverlapEvents = true;
};

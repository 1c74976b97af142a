#pragma once

#include "Components/StaticMeshComponent.h"

// Many copies of one mesh with one material, each with its own transform (relative to the component
// unless stated) and a few floats of custom data that the material reads.
class UInstancedStaticMeshComponent : public UStaticMeshComponent
{
    DECLARE_CLASS_INTRINSIC(UInstancedStaticMeshComponent, UStaticMeshComponent, CLASS_None, "/Script/Engine")

public:
    int32 AddInstance(const FTransform& InstanceTransform, bool bWorldSpace = false);
    TArray<int32> AddInstances(const TArray<FTransform>& InstanceTransforms, bool bShouldReturnIndices,
                               bool bWorldSpace = false);
    bool RemoveInstance(int32 InstanceIndex);
    void ClearInstances();
    int32 GetInstanceCount() const { return Instances.Num(); }
    bool IsValidInstance(int32 InstanceIndex) const { return Instances.IsValidIndex(InstanceIndex); }

    bool GetInstanceTransform(int32 InstanceIndex, FTransform& OutInstanceTransform,
                              bool bWorldSpace = false) const;
    bool UpdateInstanceTransform(int32 InstanceIndex, const FTransform& NewInstanceTransform,
                                 bool bWorldSpace = false, bool bMarkRenderStateDirty = false,
                                 bool bTeleport = false);
    bool BatchUpdateInstancesTransforms(int32 StartInstanceIndex,
                                        const TArray<FTransform>& NewInstancesTransforms,
                                        bool bWorldSpace = false, bool bMarkRenderStateDirty = false,
                                        bool bTeleport = false);

    void SetNumCustomDataFloats(int32 InNumCustomDataFloats);
    bool SetCustomDataValue(int32 InstanceIndex, int32 CustomDataIndex, float CustomDataValue,
                            bool bMarkRenderStateDirty = false);
    float GetCustomDataValue(int32 InstanceIndex, int32 CustomDataIndex) const;

    // Custom data floats per instance; unset values read as 0 like the engine's.
    int32 NumCustomDataFloats = 0;
    TArray<float> PerInstanceSMCustomData;

    // Relative instance transforms, in instance order.
    const TArray<FTransform>& GetInstanceTransforms() const { return Instances; }

private:
    TArray<FTransform> Instances;
};

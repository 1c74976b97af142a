/*
 * Stores mesh instances as two parallel arrays: transforms relative to the component, and a flat
 * array of custom floats with NumCustomDataFloats entries per instance. The values of instance i
 * start at i * NumCustomDataFloats, so adding, removing and clearing must change both arrays
 * together. World-space input is converted to component space on the way in and back on the way
 * out, which lets instances follow the component when it moves.
 */
#include "Components/InstancedStaticMeshComponent.h"

IMPLEMENT_CLASS_INTRINSIC(UInstancedStaticMeshComponent)

int32 UInstancedStaticMeshComponent::AddInstance(const FTransform& InstanceTransform, bool bWorldSpace)
{
    const FTransform Relative =
        bWorldSpace ? InstanceTransform.GetRelativeTransform(GetComponentTransform()) : InstanceTransform;
    const int32 Index = Instances.Add(Relative);
    // Appends a zeroed block for the new instance, keeping the float array at instance count times
    // NumCustomDataFloats.
    for (int32 Data = 0; Data < NumCustomDataFloats; ++Data)
    {
        PerInstanceSMCustomData.Add(0.f);
    }
    return Index;
}

TArray<int32> UInstancedStaticMeshComponent::AddInstances(const TArray<FTransform>& InstanceTransforms,
                                                          bool bShouldReturnIndices, bool bWorldSpace)
{
    TArray<int32> Indices;
    // Grows the array once up front instead of repeatedly during the loop.
    Instances.Reserve(Instances.Num() + InstanceTransforms.Num());
    for (const FTransform& Transform : InstanceTransforms)
    {
        const int32 Index = AddInstance(Transform, bWorldSpace);
        // Without bShouldReturnIndices the returned array is empty even though the instances were
        // added.
        if (bShouldReturnIndices)
        {
            Indices.Add(Index);
        }
    }
    return Indices;
}

bool UInstancedStaticMeshComponent::RemoveInstance(int32 InstanceIndex)
{
    if (!Instances.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    // Later instances move down by one, so indices held by callers beyond this one no longer
    // match.
    Instances.RemoveAt(InstanceIndex);
    if (NumCustomDataFloats > 0)
    {
        // Removes the whole block so the following ones stay aligned: with 3 floats each, removing
        // instance 2 drops entries 6 to 8.
        PerInstanceSMCustomData.RemoveAt(InstanceIndex * NumCustomDataFloats, NumCustomDataFloats);
    }
    return true;
}

void UInstancedStaticMeshComponent::ClearInstances()
{
    // NumCustomDataFloats is kept, so instances added later still get their custom floats.
    Instances.Reset();
    PerInstanceSMCustomData.Reset();
}

bool UInstancedStaticMeshComponent::GetInstanceTransform(int32 InstanceIndex,
                                                         FTransform& OutInstanceTransform,
                                                         bool bWorldSpace) const
{
    if (!Instances.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    // The order matters: the instance's relative transform comes first and the component's is
    // applied on top, undoing the GetRelativeTransform done when storing.
    OutInstanceTransform =
        bWorldSpace ? Instances[InstanceIndex] * GetComponentTransform() : Instances[InstanceIndex];
    return true;
}

bool UInstancedStaticMeshComponent::UpdateInstanceTransform(int32 InstanceIndex,
                                                            const FTransform& NewInstanceTransform,
                                                            bool bWorldSpace, bool bMarkRenderStateDirty,
                                                            bool bTeleport)
{
    if (!Instances.IsValidIndex(InstanceIndex))
    {
        return false;
    }
    Instances[InstanceIndex] = bWorldSpace
                                   ? NewInstanceTransform.GetRelativeTransform(GetComponentTransform())
                                   : NewInstanceTransform;
    return true;
}

bool UInstancedStaticMeshComponent::BatchUpdateInstancesTransforms(
    int32 StartInstanceIndex, const TArray<FTransform>& NewInstancesTransforms, bool bWorldSpace,
    bool bMarkRenderStateDirty, bool bTeleport)
{
    // The full range is checked before anything is written, so a bad range changes no instance.
    // With 10 instances, a start of 8 and 3 transforms is refused because 11 exceeds 10.
    if (StartInstanceIndex < 0 || StartInstanceIndex + NewInstancesTransforms.Num() > Instances.Num())
    {
        return false;
    }
    // World space under a component at the origin is its own space: the transforms are taken as they
    // come, without working each one back through the component's transform.
    const bool bAsGiven = !bWorldSpace || GetComponentTransform().Equals(FTransform::Identity, 0.0);
    for (int32 Offset = 0; Offset < NewInstancesTransforms.Num(); ++Offset)
    {
        if (bAsGiven)
        {
            Instances[StartInstanceIndex + Offset] = NewInstancesTransforms[Offset];
        }
        else
        {
            // The index was validated above, so the returned bool carries no news here.
            UpdateInstanceTransform(StartInstanceIndex + Offset, NewInstancesTransforms[Offset], bWorldSpace);
        }
    }
    return true;
}

void UInstancedStaticMeshComponent::SetNumCustomDataFloats(int32 InNumCustomDataFloats)
{
    // A negative count is treated as 0, meaning no custom data.
    NumCustomDataFloats = FMath::Max(InNumCustomDataFloats, 0);
    // Old values are discarded because a new count changes where each block starts. Four instances
    // with 3 floats end up with 12 zeros, and callers must set their values again.
    PerInstanceSMCustomData.Reset();
    PerInstanceSMCustomData.SetNumZeroed(Instances.Num() * NumCustomDataFloats);
}

bool UInstancedStaticMeshComponent::SetCustomDataValue(int32 InstanceIndex, int32 CustomDataIndex,
                                                       float CustomDataValue, bool bMarkRenderStateDirty)
{
    // The upper bound on CustomDataIndex protects the neighbouring block: with 2 floats each,
    // index 2 of instance 0 would land on the first value of instance 1.
    if (!Instances.IsValidIndex(InstanceIndex) || CustomDataIndex < 0 ||
        CustomDataIndex >= NumCustomDataFloats)
    {
        return false;
    }
    PerInstanceSMCustomData[InstanceIndex * NumCustomDataFloats + CustomDataIndex] = CustomDataValue;
    return true;
}

float UInstancedStaticMeshComponent::GetCustomDataValue(int32 InstanceIndex, int32 CustomDataIndex) const
{
    if (!Instances.IsValidIndex(InstanceIndex) || CustomDataIndex < 0 ||
        CustomDataIndex >= NumCustomDataFloats)
    {
        // The same result as a stored zero, so a caller cannot detect a bad index from it.
        return 0.f;
    }
    return PerInstanceSMCustomData[InstanceIndex * NumCustomDataFloats + CustomDataIndex];
}

/*
 * Resolves material parameters through a chain of dynamic instances that ends in a base material.
 * GetEffectiveParameters builds the merged set: the base material supplies its defaults, and each
 * instance on the way back lays its overrides on top. The Get functions look names up in that
 * merged set, while the Set functions write only to the instance's own overrides. Nothing is
 * cached here, so a change in a parent shows at the next lookup.
 */
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"

IMPLEMENT_CLASS_INTRINSIC(UMaterialInterface)
IMPLEMENT_CLASS_INTRINSIC(UMaterial)
IMPLEMENT_CLASS_INTRINSIC(UMaterialInstanceDynamic)

bool UMaterialInterface::GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const
{
    FMaterialParameterSet Parameters;
    // Merges the whole chain for a single lookup, so reading many parameters costs one merge each.
    // OutValue is left alone when the name is not found.
    GetEffectiveParameters(Parameters);
    if (const FLinearColor* Found = Parameters.Vectors.Find(ParameterName))
    {
        OutValue = *Found;
        return true;
    }
    return false;
}

bool UMaterialInterface::GetScalarParameterValue(FName ParameterName, float& OutValue) const
{
    FMaterialParameterSet Parameters;
    GetEffectiveParameters(Parameters);
    if (const float* Found = Parameters.Scalars.Find(ParameterName))
    {
        OutValue = *Found;
        return true;
    }
    return false;
}

// The result points into ParameterSlots and is null for an unknown name.
const FMaterialParameterSlot* UMaterial::FindParameterSlot(FName ParameterName) const
{
    for (const FMaterialParameterSlot& Slot : ParameterSlots)
    {
        if (Slot.Name == ParameterName)
        {
            return &Slot;
        }
    }
    return nullptr;
}

void UMaterial::GetEffectiveParameters(FMaterialParameterSet& OutParameters) const
{
    // Assignment replaces whatever the caller passed in, which makes the base material the clean
    // bottom layer for the instances above it.
    OutParameters = Defaults;
}

// The parent may itself be an instance, which is how chains form. A null parent gives null, and a
// null outer puts the instance in the transient package.
UMaterialInstanceDynamic* UMaterialInstanceDynamic::Create(UMaterialInterface* ParentMaterial,
                                                           UObject* InOuter, FName Name)
{
    if (!ParentMaterial)
    {
        return nullptr;
    }
    UMaterialInstanceDynamic* Instance =
        NewObject<UMaterialInstanceDynamic>(InOuter ? InOuter : GetTransientPackage(), StaticClass(), Name);
    if (Instance)
    {
        Instance->Parent = ParentMaterial;
    }
    return Instance;
}

void UMaterialInstanceDynamic::SetVectorParameterValue(FName ParameterName, const FLinearColor& Value)
{
    Overrides.Vectors.Add(ParameterName, Value);
}

void UMaterialInstanceDynamic::SetScalarParameterValue(FName ParameterName, float Value)
{
    Overrides.Scalars.Add(ParameterName, Value);
}

FLinearColor UMaterialInstanceDynamic::K2_GetVectorParameterValue(FName ParameterName) const
{
    // A missing parameter reads as all zeros, which looks the same as one set to zero; use
    // GetVectorParameterValue to tell them apart.
    FLinearColor Value(0, 0, 0, 0);
    GetVectorParameterValue(ParameterName, Value);
    return Value;
}

float UMaterialInstanceDynamic::K2_GetScalarParameterValue(FName ParameterName) const
{
    float Value = 0.f;
    GetScalarParameterValue(ParameterName, Value);
    return Value;
}

void UMaterialInstanceDynamic::ClearParameterValues()
{
    // Values fall back to those of the parent chain.
    Overrides = FMaterialParameterSet();
}

UMaterial* UMaterialInstanceDynamic::GetMaterial()
{
    return Parent ? Parent->GetMaterial() : nullptr;
}

const UMaterial* UMaterialInstanceDynamic::GetMaterial() const
{
    // The cast picks the const overload; through the plain Parent pointer the non-const one would
    // be called.
    return Parent ? static_cast<const UMaterialInterface*>(Parent)->GetMaterial() : nullptr;
}

// The parent goes first so that later Adds overwrite its values. With a default of 0.5, a parent
// override of 0.3 and 0.1 here, the result is 0.1; without the override here it is 0.3.
void UMaterialInstanceDynamic::GetEffectiveParameters(FMaterialParameterSet& OutParameters) const
{
    if (Parent)
    {
        Parent->GetEffectiveParameters(OutParameters);
    }
    for (const auto& Pair : Overrides.Vectors)
    {
        OutParameters.Vectors.Add(Pair.Key, Pair.Value);
    }
    for (const auto& Pair : Overrides.Scalars)
    {
        OutParameters.Scalars.Add(Pair.Key, Pair.Value);
    }
}

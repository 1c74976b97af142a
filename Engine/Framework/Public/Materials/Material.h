#pragma once

#include "Materials/MaterialInterface.h"

// Where a named parameter of a material lives in the block of values the renderer draws with.
struct FMaterialParameterSlot
{
    FName Name;
    int32 Offset = 0;
    int32 Count = 1; // 4 for a vector
};

// A base material: one of the renderer's materials, with its parameters and their defaults.
class UMaterial : public UMaterialInterface
{
    DECLARE_CLASS_INTRINSIC(UMaterial, UMaterialInterface, CLASS_None, "/Script/Engine")

public:
    static constexpr int32 MaxParameterFloats = 16;

    // The renderer's material, by its id in the renderer's material library.
    uint16 RenderMaterial = 0;
    bool bIsPostProcess = false;
    // The parameters by name with their defaults, as the getters read them.
    FMaterialParameterSet Defaults;
    // The same laid out for the renderer: each parameter's slot, and every default in place.
    TArray<FMaterialParameterSlot> ParameterSlots;
    float ParameterBlock[MaxParameterFloats] = {};

    const FMaterialParameterSlot* FindParameterSlot(FName ParameterName) const;

    UMaterial* GetMaterial() override { return this; }
    const UMaterial* GetMaterial() const override { return this; }
    void GetEffectiveParameters(FMaterialParameterSet& OutParameters) const override;
};

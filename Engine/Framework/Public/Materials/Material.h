#pragma once

#include "Materials/MaterialInterface.h"

// A base material: one of the renderer's material kinds with its parameter defaults.
class UMaterial : public UMaterialInterface
{
    DECLARE_CLASS_INTRINSIC(UMaterial, UMaterialInterface, CLASS_None, "/Script/Engine")

public:
    // The renderer's material kind, as a number the renderer defines.
    uint8 RenderKind = 0;
    bool bIsPostProcess = false;
    FMaterialParameterSet Defaults;

    UMaterial* GetMaterial() override { return this; }
    const UMaterial* GetMaterial() const override { return this; }
    void GetEffectiveParameters(FMaterialParameterSet& OutParameters) const override;
};

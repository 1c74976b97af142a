/*
 * Layers values set at run time over a parent material. The parent may itself be an instance, so
 * GetEffectiveParameters gives the values in effect along the chain.
 */
#pragma once

#include "Materials/MaterialInterface.h"

// A material instance whose parameters the game changes at run time.
class UMaterialInstanceDynamic : public UMaterialInterface
{
    DECLARE_CLASS_INTRINSIC(UMaterialInstanceDynamic, UMaterialInterface, CLASS_None, "/Script/Engine")

public:
    static UMaterialInstanceDynamic* Create(UMaterialInterface* ParentMaterial, UObject* InOuter,
                                            FName Name = NAME_None);

    void SetVectorParameterValue(FName ParameterName, const FLinearColor& Value);
    void SetScalarParameterValue(FName ParameterName, float Value);
    FLinearColor K2_GetVectorParameterValue(FName ParameterName) const;
    float K2_GetScalarParameterValue(FName ParameterName) const;
    void ClearParameterValues();

    UMaterialInterface* Parent = nullptr;

    UMaterial* GetMaterial() override;
    const UMaterial* GetMaterial() const override;
    void GetEffectiveParameters(FMaterialParameterSet& OutParameters) const override;
    const FMaterialParameterSet& GetOverrides() const { return Overrides; }

private:
    // Holds this instance's own values; a parameter absent here can still have a value from the
    // parent, so read the effective set when that matters.
    FMaterialParameterSet Overrides;
};

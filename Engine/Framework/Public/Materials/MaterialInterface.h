#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UMaterial;

// Parameter values a material hands the renderer: named vectors and scalars.
struct FMaterialParameterSet
{
    TMap<FName, FLinearColor> Vectors;
    TMap<FName, float> Scalars;
};

class UMaterialInterface : public UObject
{
    DECLARE_CLASS_INTRINSIC(UMaterialInterface, UObject, CLASS_Abstract, "/Script/Engine")

public:
    virtual UMaterial* GetMaterial() = 0;
    virtual const UMaterial* GetMaterial() const = 0;
    // Vector and scalar values in effect: the base material's defaults overridden along the chain.
    virtual void GetEffectiveParameters(FMaterialParameterSet& OutParameters) const = 0;
    bool GetVectorParameterValue(FName ParameterName, FLinearColor& OutValue) const;
    bool GetScalarParameterValue(FName ParameterName, float& OutValue) const;
};

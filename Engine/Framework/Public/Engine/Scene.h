#pragma once

#include "CoreMinimal.h"

class UObject;

struct FWeightedBlendable
{
    float Weight = 1.f;
    UObject* Object = nullptr;

    FWeightedBlendable() = default;
    FWeightedBlendable(float InWeight, UObject* InObject) : Weight(InWeight), Object(InObject) {}
};

struct FWeightedBlendables
{
    TArray<FWeightedBlendable> Array;
};

// The camera effects the renderer applies; each value counts only with its override flag set.
struct FPostProcessSettings
{
    uint8 bOverride_ColorSaturation : 1 = 0;
    uint8 bOverride_SceneFringeIntensity : 1 = 0;
    uint8 bOverride_VignetteIntensity : 1 = 0;
    uint8 bOverride_GrainIntensity : 1 = 0;
    uint8 bOverride_GrainJitter : 1 = 0;
    uint8 bOverride_AutoExposureMaxBrightness : 1 = 0;
    uint8 bOverride_AutoExposureMinBrightness : 1 = 0;
    uint8 bOverride_BloomIntensity : 1 = 0;

    FVector4 ColorSaturation = FVector4(1, 1, 1, 1);
    float SceneFringeIntensity = 0.f;
    float VignetteIntensity = 0.4f;
    float GrainIntensity = 0.f;
    float GrainJitter = 0.f;
    float AutoExposureMaxBrightness = 8.f;
    float AutoExposureMinBrightness = 0.03f;
    float BloomIntensity = 0.675f;

    FWeightedBlendables WeightedBlendables;

    // Adds the blendable, or updates its weight when it is already there.
    void AddBlendable(UObject* InBlendableObject, float InWeight);
    void RemoveBlendable(UObject* InBlendableObject);
};

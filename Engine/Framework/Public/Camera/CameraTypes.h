/*
 * A plain value describing one point of view: UCameraComponent hands it out and
 * APlayerCameraManager caches it.
 */
#pragma once

#include "CoreMinimal.h"
#include "Engine/Scene.h"

struct FMinimalViewInfo
{
    FVector Location = FVector::ZeroVector;
    FRotator Rotation = FRotator::ZeroRotator;
    // Horizontal field of view in degrees.
    float FOV = 90.f;
    float AspectRatio = 1.777778f;
    // Starts at 0, while a camera component's own weight starts at 1.
    float PostProcessBlendWeight = 0.f;
    FPostProcessSettings PostProcessSettings;
};

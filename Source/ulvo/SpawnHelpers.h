// Spawning what the game builds its rooms from in code.
#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

class UDirectionalLightComponent;

// Spawn parameters that never refuse a spawn for overlapping: the game's rooms are built in code and
// everything in them is meant to be there.
FActorSpawnParameters AlwaysSpawn();

// A movable sun at the origin, turned by Rotation, with its intensity, sRGB colour, shadows and forward
// shading priority set (of several suns the higher priorities light the scene first). Its light, or
// null when it could not be spawned.
UDirectionalLightComponent* SpawnSun(UWorld* World, const FRotator& Rotation, float Intensity,
                                     const FLinearColor& Color, bool bCastShadows,
                                     int32 ForwardShadingPriority);

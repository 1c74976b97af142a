/*
 * Supplies the spawn settings and the directional lights for rooms built in code. A missing world,
 * a failed spawn and a missing light component all end in the same null result, so a caller needs
 * one check only.
 */
#include "SpawnHelpers.h"

#include "Components/DirectionalLightComponent.h"
#include "Engine/DirectionalLight.h"

FActorSpawnParameters AlwaysSpawn()
{
    FActorSpawnParameters Parameters;
    Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
    return Parameters;
}

UDirectionalLightComponent* SpawnSun(UWorld* World, const FRotator& Rotation, float Intensity,
                                     const FLinearColor& Color, bool bCastShadows,
                                     int32 ForwardShadingPriority)
{
    ADirectionalLight* Actor =
        World ? World->SpawnActor<ADirectionalLight>(ADirectionalLight::StaticClass(), FVector::ZeroVector,
                                                     Rotation, AlwaysSpawn())
              : nullptr;
    UDirectionalLightComponent* Sun =
        Actor ? Cast<UDirectionalLightComponent>(Actor->GetLightComponent()) : nullptr;
    if (!Sun)
    {
        return nullptr;
    }
    // Movable comes before the rest, since the engine's light setters ignore changes to a
    // registered static light.
    Sun->SetMobility(EComponentMobility::Movable);
    Sun->SetIntensity(Intensity);
    // The flag has the linear colour encoded as sRGB.
    Sun->SetLightColor(Color, true);
    Sun->SetCastShadows(bCastShadows);
    Sun->ForwardShadingPriority = ForwardShadingPriority;
    return Sun;
}

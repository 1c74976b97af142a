/*
 * Builds the placeable light, camera and static mesh actors: each constructor creates its
 * components and picks one as the root. The brightness and colour setters work through
 * LightComponent, which the point and directional light constructors fill, so one implementation
 * serves both.
 */
#include "Camera/CameraActor.h"
#include "Camera/CameraComponent.h"
#include "Components/DirectionalLightComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/PointLight.h"
#include "Engine/StaticMeshActor.h"

IMPLEMENT_CLASS_INTRINSIC(ALight)
IMPLEMENT_CLASS_INTRINSIC(APointLight)
IMPLEMENT_CLASS_INTRINSIC(ADirectionalLight)
IMPLEMENT_CLASS_INTRINSIC(ACameraActor)
IMPLEMENT_CLASS_INTRINSIC(AStaticMeshActor)

void ALight::SetBrightness(float NewBrightness)
{
    if (LightComponent)
    {
        LightComponent->SetIntensity(NewBrightness);
    }
}

void ALight::SetLightColor(FLinearColor NewLightColor)
{
    if (LightComponent)
    {
        LightComponent->SetLightColor(NewLightColor);
    }
}

APointLight::APointLight()
{
    PointLightComponent = CreateDefaultSubobject<UPointLightComponent>(TEXT("LightComponent0"));
    // One object is held through two pointers: the typed one for code that needs point light
    // settings, and the base one so that the ALight setters reach it.
    LightComponent = PointLightComponent;
    RootComponent = PointLightComponent;
}

ADirectionalLight::ADirectionalLight()
{
    UDirectionalLightComponent* Component =
        CreateDefaultSubobject<UDirectionalLightComponent>(TEXT("LightComponent0"));
    LightComponent = Component;
    RootComponent = Component;
}

UDirectionalLightComponent* ADirectionalLight::GetComponent() const
{
    // The field has the base component type, so the concrete type stored by the constructor is
    // recovered with a cast.
    return Cast<UDirectionalLightComponent>(LightComponent);
}

ACameraActor::ACameraActor()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("SceneComponent"));
    CameraComponent = CreateDefaultSubobject<UCameraComponent>(TEXT("CameraComponent"));
    // The camera hangs under a plain scene root, so it can be moved or turned relative to the
    // actor.
    CameraComponent->SetupAttachment(RootComponent);
}

AStaticMeshActor::AStaticMeshActor()
{
    StaticMeshComponent = CreateDefaultSubobject<UStaticMeshComponent>(TEXT("StaticMeshComponent0"));
    RootComponent = StaticMeshComponent;
}

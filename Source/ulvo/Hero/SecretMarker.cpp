#include "Hero/SecretMarker.h"

#include "Components/SceneComponent.h"

ASecretMarker::ASecretMarker()
{
    // The cross looks for markers; a marker does nothing of its own.
    PrimaryActorTick.bCanEverTick = false;
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SenseRadius = 700.f;
    bDiscovered = false;
}

void ASecretMarker::Discover()
{
    bDiscovered = true;
}

/*
 * Builds an actor whose cross is attached to a bare scene root, so moving the actor moves it.
 */
#include "CrossTestStage.h"

IMPLEMENT_CLASS_INTRINSIC(ACrossCarrier)

ACrossCarrier::ACrossCarrier()
{
    RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    Cross = CreateDefaultSubobject<UCrossComponent>(TEXT("Cross"));
    Cross->SetupAttachment(RootComponent);
}

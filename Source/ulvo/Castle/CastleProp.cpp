/*
 * Sets up the ticking actor and movable root that the castle's props share, and keeps the first
 * pawn the world iterator yields as their hero.
 */
#include "Castle/CastleProp.h"

#include "Castle/CastlePawn.h"
#include "Components/SceneComponent.h"
#include "EngineUtils.h"

ACastleProp::ACastleProp()
{
    PrimaryActorTick.bCanEverTick = true;
    PawnRef = nullptr;
    // Derived constructors attach their components here, as ACastleRain's does.
    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    RootComponent = SceneRoot;
}

ACastlePawn* ACastleProp::GetPawn()
{
    if (!PawnRef)
    {
        UWorld* World = GetWorld();
        if (!World)
        {
            return nullptr;
        }
        for (TActorIterator<ACastlePawn> It(World); It; ++It)
        {
            PawnRef = *It;
            break;
        }
    }
    return PawnRef;
}

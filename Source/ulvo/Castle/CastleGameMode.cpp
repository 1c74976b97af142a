/*
 * Sets up a castle game: it names the pawn and HUD classes, and at the start of play spawns the
 * level, has it build either the small hall or the full castle depending on the map's name, and
 * adds the floating figure to the full castle only. The base class's StartPlay comes last, once
 * these are in place.
 */
#include "Castle/CastleGameMode.h"

#include "Castle/Abraxas.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Engine/World.h"
#include "NewPlayerHandling.h"

ACastleGameMode::ACastleGameMode()
{
    DefaultPawnClass = ACastlePawn::StaticClass();
    HUDClass = ACastleHUD::StaticClass();
}

void ACastleGameMode::HandleStartingNewPlayer(APlayerController* NewPlayer)
{
    NewPlayerHandling::StartNewPlayer(*this, NewPlayer);
}

void ACastleGameMode::StartPlay()
{
    UWorld* World = GetWorld();
    ACastleLevel* Level = World ? World->SpawnActor<ACastleLevel>(ACastleLevel::StaticClass(),
                                                                  FVector::ZeroVector, FRotator::ZeroRotator)
                                : nullptr;
    if (Level)
    {
        // World needs no check here, because a level exists only if there was a world to spawn it
        // in.
        const bool bCandleHall = IsCandleHallMap(World->GetMapName());
        BuildCastle(*Level, bCandleHall);
        if (!bCandleHall)
        {
            SpawnFigure();
        }
    }
    else
    {
        // Without a level the pawn waits for one, but the figure still floats at the origin.
        SpawnFigure();
    }
    Super::StartPlay();
}

bool ACastleGameMode::IsCandleHallMap(const FString& MapName)
{
    return MapName.Contains(TEXT("CandleHall"), ESearchCase::IgnoreCase, ESearchDir::FromStart);
}

void ACastleGameMode::BuildCastle(ACastleLevel& Level, bool bCandleHall)
{
    if (bCandleHall)
    {
        Level.BuildCandleHall();
    }
    else
    {
        Level.BuildLevel();
    }
}

void ACastleGameMode::SpawnFigure()
{
    // Checked again because StartPlay also comes here when it found no world.
    if (UWorld* World = GetWorld())
    {
        World->SpawnActor<AAbraxas>(AAbraxas::StaticClass(), FVector::ZeroVector, FRotator::ZeroRotator);
    }
}

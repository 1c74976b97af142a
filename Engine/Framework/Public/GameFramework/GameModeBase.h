#pragma once

#include "GameFramework/Actor.h"
#include "Templates/SubclassOf.h"

class APawn;
class AHUD;
class APlayerController;
class AController;

// The rules of a map: made by the engine for the map it loads, before any player logs in.
class AGameModeBase : public AActor
{
    DECLARE_CLASS_INTRINSIC_WITH_CONFIG(AGameModeBase, AActor, CLASS_None, "/Script/Engine", "Game")

public:
    AGameModeBase();

    TSubclassOf<APawn> DefaultPawnClass;
    TSubclassOf<AHUD> HUDClass;
    TSubclassOf<APlayerController> PlayerControllerClass;
    FString OptionsString;

    virtual void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage);
    virtual void StartPlay();
    bool HasMatchStarted() const { return bMatchStarted; }

    // Login flow of the local player.
    virtual APlayerController* Login(const FString& Options, FString& ErrorMessage);
    virtual void PostLogin(APlayerController* NewPlayer);
    virtual void HandleStartingNewPlayer(APlayerController* NewPlayer);
    virtual void RestartPlayer(AController* NewPlayer);
    virtual APawn* SpawnDefaultPawnFor(AController* NewPlayer, AActor* StartSpot);
    virtual UClass* GetDefaultPawnClassForController(AController* InController);
    virtual AActor* FindPlayerStart(AController* Player, const FString& IncomingName = FString());

private:
    bool bMatchStarted = false;
};

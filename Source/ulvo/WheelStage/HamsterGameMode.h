#pragma once

#include "ArenaTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

#include "HamsterGameMode.generated.h"

class ACameraActor;
class ACatBoss;
class AHamsterPawn;
class ATwinCatBoss;
class AWheelArena;
class UAudioComponent;
class USoundBase;
class UWorld;

// The rules of the wheel stage. At start it finds the map's wheels, bosses, backdrop and lights or makes
// them, and lays out the bridge and the travel camera; every frame it ends hit-stops and runs the stage:
// the cat's fall opens the first door, entering the second wheel closes it behind the hero, floods it and
// wakes the twin, and the twin's fall opens the way out.
UCLASS(config = Game)
class AHamsterGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    AHamsterGameMode();

    void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
    void HandleStartingNewPlayer(APlayerController* NewPlayer) override;
    void StartPlay() override;
    void Tick(float DeltaSeconds) override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

    // Global time dilation 0.05 until Seconds of real time have passed; the longest request wins.
    void HitStop(float Seconds);
    // Reopens the current map at RestartCheckpoint.
    void RestartAtCheckpoint();

    // Two wheels WheelSpacing apart from Location (the second flooded), a boss in each, the backdrop
    // between them and the sun.
    static void BuildDefaultArenas(UWorld* World, const FVector& Location, float Spacing);
    // A warm key light and a cool fill light, unless the world has a directional light already.
    static void EnsureSunLight(UWorld* World, const FVector& Location);

    // Centre of the first default wheel, and the fallback place of lights and the travel camera.
    UPROPERTY(EditAnywhere)
    FVector WheelLocation;
    // X distance from the first default wheel to the second.
    UPROPERTY(EditAnywhere)
    float WheelSpacing;
    // The first and second wheel from the left.
    UPROPERTY()
    TObjectPtr<AWheelArena> Arena1;
    UPROPERTY()
    TObjectPtr<AWheelArena> Arena2;
    UPROPERTY()
    TObjectPtr<ACatBoss> Boss1;
    UPROPERTY()
    TObjectPtr<ATwinCatBoss> Boss2;
    // The camera the hero looks through between wheels.
    UPROPERTY()
    TObjectPtr<ACameraActor> TravelCamera;
    UPROPERTY(EditAnywhere)
    TObjectPtr<USoundBase> Boss2Music;
    UPROPERTY(EditAnywhere)
    float MusicVolume;

private:
    // Loops the boss music until it fades out.
    UFUNCTION()
    void OnMusicFinished();

    // The music playing from the checkpoint on.
    UPROPERTY()
    TObjectPtr<UAudioComponent> MusicComponent;

public:
    // The floor between the two wheels' doors; at most one.
    TArray<FArenaBridge> Bridges;
    // The music is fading out and must not loop.
    bool bMusicStopping = false;
    // Real time at which the current hit-stop ends; 0 for none.
    double HitStopEnd = 0.0;
    // The checkpoint this play started from, and the one a restart will use (1 or 2).
    int32 StartCheckpoint = 1;
    int32 RestartCheckpoint = 1;
    bool bStartSetupDone = false;
    // The cat is beaten and the first door opened (or skipped on a start at the second checkpoint).
    bool bDoor1Opened = false;
    // The hero has entered the second wheel.
    bool bCheckpointReached = false;
    // The twin is beaten.
    bool bVictory = false;

private:
    // The start, before any actor begins play.
    void SetupWorld();
    void FindBosses();
    void PlaceTravelCamera();
    // The frame's steps.
    void EndHitStop();
    void SetUpStartOnce();
    void SkipFirstFight();
    void OpenFirstDoor(AHamsterPawn* Hero);
    void ReachCheckpoint(AHamsterPawn* Hero);
    bool IsInsideSecondWheel(const AHamsterPawn& Hero) const;
    void StartMusic();
    void WinStage(AHamsterPawn* Hero);
    AHamsterPawn* FindHero() const;

    // Play is ending (travel, restart, quit): the music's finished event must not start it again.
    bool bEndingPlay = false;
};

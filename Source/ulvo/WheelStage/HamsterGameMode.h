#pragma once

#include "ArenaTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

#include "HamsterGameMode.generated.h"

class ACameraActor;
class AWheelArena;

// Temporary: what the hero reads from the wheel-stage rules (its start, the travel camera, hit-stop and
// restarts). The wheel-stage game mode with its doors, checkpoint, music and victory replaces this class
// whole.
UCLASS(config = Game)
class AHamsterGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    AHamsterGameMode();

    void InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage) override;
    void Tick(float DeltaSeconds) override;

    // Global time dilation 0.05 until Seconds of real time have passed; the longest request wins.
    void HitStop(float Seconds);
    // Reopens the current map at RestartCheckpoint.
    void RestartAtCheckpoint();

    // Centre of the first default wheel, and the fallback start point.
    UPROPERTY(EditAnywhere)
    FVector WheelLocation;
    // The first and second wheel from the left.
    UPROPERTY()
    TObjectPtr<AWheelArena> Arena1;
    UPROPERTY()
    TObjectPtr<AWheelArena> Arena2;
    // The camera the hero looks through between wheels.
    UPROPERTY()
    TObjectPtr<ACameraActor> TravelCamera;

    // The floor between the two wheels' doors; at most one.
    TArray<FArenaBridge> Bridges;
    // Real time at which the current hit-stop ends; 0 for none.
    double HitStopEnd = 0.0;
    // The checkpoint this play started from, and the one a restart will use (1 or 2).
    int32 StartCheckpoint = 1;
    int32 RestartCheckpoint = 1;
};

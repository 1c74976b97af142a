// The part of the wheel-stage rules that the hero needs so far: its start, its view, hit-stop and restarts.
#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"
#include "WheelStage/WheelArena.h"

#include "HamsterGameMode.generated.h"

class ACameraActor;

// The rules of the wheel stage.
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

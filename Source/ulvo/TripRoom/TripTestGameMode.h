#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameModeBase.h"

#include "TripTestGameMode.generated.h"

// The rules of the trip test room: the trip-room pawn as the player's pawn, and the whole room built in
// code when play starts: two suns, a floor between two walls before a back wall, ten tilted cubes, the
// "SAVE" and "TELEPORT" boxes and a hidden secret for the cross to sense.
UCLASS(config = Game)
class ATripTestGameMode : public AGameModeBase
{
    GENERATED_BODY()

public:
    ATripTestGameMode();

    void HandleStartingNewPlayer(APlayerController* NewPlayer) override;
    // The room is built before the engine starts play, so every actor of it begins play with the
    // properties the room gave it.
    void StartPlay() override;

    void BuildRoom();

protected:
    void SpawnSun(const FRotator& Rotation, float Intensity, const FLinearColor& Color, bool bCastShadows,
                  int32 ForwardShadingPriority);
    void BuildShell();
    void SpawnBoxes();
};

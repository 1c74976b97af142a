#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "CastleRoomDoor.generated.h"

class ACastleLevel;
class UPointLightComponent;

// A lit brass door frame of the finale, always open. A hero who walks into its opening is taken away:
// the door starts the hero's transit, which fades to black and puts it down at the door's destination.
UCLASS()
class ACastleRoomDoor : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleRoomDoor();

    void Tick(float DeltaSeconds) override;

    // Called once by the builder right after spawning the door at (x, 0, InFloorZ): builds the frame, the
    // panel in Color and the light in front of it. A destination that is no point leaves the door shut.
    void InitDoor(float InFloorZ, const FVector2D& InDestination, const FLinearColor& Color);

    // Where the door sends the hero (x, z).
    FVector2D Destination = FVector2D(0.0, 0.0);
    float FloorZ = 0.f;
    float HalfWidth = 110.f;
    float Height = 520.f;
    // Seconds since play began, for the light's pulse.
    float LightTime = 0.f;
    // InitDoor gave the door somewhere to send the hero.
    bool bHasDestination = false;

protected:
    UPROPERTY()
    UPointLightComponent* Light;

    // Kept for the level's tools; nothing here depends on it.
    UPROPERTY()
    TObjectPtr<ACastleLevel> ReqLevel;

private:
    void BuildFrame(const FLinearColor& Color);
    void PulseLight();
    // The hero is free to be taken: started, and not already travelling, blacked out, flying the
    // launch, in the ceremony or just arrived through a door.
    static bool CanTake(const ACastlePawn& Pawn);
    bool IsInOpening(const ACastlePawn& Pawn) const;
    void SendAway(ACastlePawn& Pawn);

    // The missing destination has been reported.
    bool bReportedNoDestination = false;
};

#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "CastlePlate.generated.h"

class ACastleLevel;
class UStaticMeshComponent;

// A red pressure pad lying on a floor. The first time the hero's feet (or its wheel's rim) come down on
// it, it sinks, turns green and tells the level, which opens the plate's barrier once every plate of that
// barrier has been pressed. It stays pressed for good.
UCLASS()
class ACastlePlate : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastlePlate();

    void Tick(float DeltaSeconds) override;

    // Called once by the builder right after spawning the plate at (x, 0, InTopZ): builds the pad on the
    // floor top InTopZ. A plate naming a barrier the level does not have is left out, with a warning.
    void InitPlate(ACastleLevel* InLevel, int32 InBarrierId, float InTopZ);
    // Sets the pad's "Color" when it carries a dynamic material; nothing otherwise.
    static void SetPadColor(UStaticMeshComponent* Pad, const FLinearColor& Color);
    // Whether some box of the level belongs to the barrier.
    static bool LevelHasBarrier(const ACastleLevel& Level, int32 BarrierId);

    int32 BarrierId = -1;
    // The top of the floor the plate lies on.
    float TopZ = 0.f;
    // Width of the pad.
    float Size = 200.f;
    bool bPressed = false;

protected:
    // The level to tell; the plate is inert without it.
    UPROPERTY()
    TObjectPtr<ACastleLevel> Level;

    UPROPERTY()
    UStaticMeshComponent* Pad;

private:
    bool IsStoodOn(const ACastlePawn& Pawn) const;
    void Press();
};

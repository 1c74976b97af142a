#pragma once

#include "Camera/CameraComponent.h"
#include "Castle/CastlePawn.h"
#include "CastleTestLevel.h"

// The castle test level with a castle hero that stands still: its own tick is off, so each test sets the
// hero's state that the props read, and places its camera, by hand.
class CastlePawnTestLevel : public CastleTestLevel
{
protected:
    CastlePawnTestLevel()
    {
        Pawn = Game.Spawn<ACastlePawn>();
        if (Pawn)
        {
            Pawn->SetActorTickEnabled(false);
        }
    }

    void SetUp() override
    {
        CastleTestLevel::SetUp();
        ASSERT_NE(Pawn, nullptr);
        ASSERT_NE(Pawn->Camera, nullptr);
    }

    void PlaceCamera(const FVector& Location) { Pawn->Camera->SetWorldLocation(Location); }

    ACastlePawn* Pawn = nullptr;
};

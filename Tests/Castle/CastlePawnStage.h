// The castle hero on a small test level: a world holding one castle level with a few boxes, the pawn
// possessed by the player, stepped at frames of 1/64 s (so that sums of frame times stay exact) with
// scripted keys.
#pragma once

#include "Castle/CastlePawn.h"
#include "CastleTestLevel.h"
#include "Engine/GameEngine.h"
#include "ScopedCommandLine.h"

class CastlePawnStage : public CastleTestLevel
{
protected:
    static constexpr float Step = 1.f / 64.f;
    // On foot the body centre rests BodyRadius (45) above a floor's top, riding WheelRadius (84).
    static constexpr double FootRest = 45.0;
    static constexpr double WheelRest = 84.0;

    // A floor from X0 to X1 whose top is at TopZ, 200 thick.
    FCastleSolid& AddGround(double X0, double X1, double TopZ = 0.0)
    {
        return AddBox(0.5 * (X0 + X1), TopZ - 100.0, 0.5 * (X1 - X0), 100.0);
    }

    // A wall from X0 to X1 rising from Z0 to Z1.
    FCastleSolid& AddWall(double X0, double X1, double Z0, double Z1)
    {
        return AddBox(0.5 * (X0 + X1), 0.5 * (Z0 + Z1), 0.5 * (X1 - X0), 0.5 * (Z1 - Z0));
    }

    // The pawn spawned and possessed, through its first frame (which finds the level and starts it).
    ACastlePawn* AddPawn(bool bPossess = true)
    {
        Pawn = Game.Spawn<ACastlePawn>();
        EXPECT_NE(Pawn, nullptr);
        if (Pawn && bPossess)
        {
            Game.Possess(Pawn);
        }
        Run();
        return Pawn;
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    void Tap(const FKey& Key)
    {
        Game.Press(Key);
        Run();
        Game.Release(Key);
    }

    // At rest on the ground at (X, Z), on foot or riding.
    void PlaceOnGround(double X, double Z, bool bRiding = false)
    {
        Pawn->bRiding = bRiding;
        Pawn->CastlePos = FVector2D(X, Z);
        Pawn->CastleVel = FVector2D(0.0, 0.0);
        Pawn->bGrounded = true;
        Pawn->GroundNormal = FVector2D(0.0, 1.0);
    }

    ACastlePawn* Pawn = nullptr;
};

#pragma once

#include "Camera/CameraComponent.h"
#include "Engine/GameEngine.h"
#include "GameTestWorld.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "ScopedCommandLine.h"
#include "TripRoom/FractalTripComponent.h"
#include "TripRoom/TripSaveBox.h"
#include "TripRoom/TripTestGameMode.h"
#include "TripRoom/TripTestPawn.h"

#include <gtest/gtest.h>

// The trip-room pawn on its own or in the room the game mode builds, possessed by the player and stepped
// at a fixed frame time with scripted keys. Frames of 1/64 s keep sums of frame times exact.
class FTripStage
{
public:
    static constexpr float Step = 1.f / 64.f;
    // The body centre at rest: FloorZ 0 plus BodyRadius 45.
    static constexpr double RestZ = 45.0;

    // Switches the pawn reads at BeginPlay (such as "-TripDemo"); the room's rules when bRoom.
    explicit FTripStage(bool bRoom = false, const TCHAR* Switches = TEXT(""))
        : CommandLine(Switches), Game(bRoom ? TEXT("TripTestGameMode") : TEXT("GameModeBase"))
    {
    }

    ATripTestPawn* AddPawn(bool bPossess = true)
    {
        Pawn = Game.Spawn<ATripTestPawn>();
        EXPECT_NE(Pawn, nullptr);
        if (bPossess)
        {
            Game.Possess(Pawn);
        }
        return Pawn;
    }

    void Run(int32 Frames = 1, float DeltaSeconds = Step) { Game.Tick(Frames, DeltaSeconds); }

    // Down for one frame, then up again from the next.
    void Tap(const FKey& Key)
    {
        Game.Press(Key);
        Run();
        Game.Release(Key);
    }

    // Puts the body at rest at X on the floor; the actor follows in the next frame.
    void StandAt(double X)
    {
        Pawn->RoomPos = FVector2D(X, RestZ);
        Pawn->RoomVel = FVector2D(0.0, 0.0);
        Pawn->bRoomGrounded = true;
    }

    UFractalTripComponent* Trip() const { return Pawn->Trip; }

    // The camera's blendable entries that hold the trip's material.
    int32 TripBlendables(const UCameraComponent* Camera) const
    {
        int32 Count = 0;
        for (const FWeightedBlendable& Blendable : Camera->PostProcessSettings.WeightedBlendables.Array)
        {
            Count += Blendable.Object && Blendable.Object == Trip()->GetMaterialInstance() ? 1 : 0;
        }
        return Count;
    }

    const TArray<FString>& ConsoleLog() const { return Game.Engine()->GetConsoleLog(); }

    FScopedCommandLine CommandLine;
    FGameTestWorld Game;
    ATripTestPawn* Pawn = nullptr;
};

#pragma once

#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "CastlePawnStage.h"
#include "Engine/GameEngine.h"
#include "GameTestWorld.h"

#include <gtest/gtest.h>

// A small castle level with the castle hero possessed by the player, for the scenery that watches the
// hero. The hero's own frame is switched off: each test sets the hero's state itself (where it is, the
// cross, the darkness, a hurt) and the scenery reacts to exactly that. Frames of 1/64 s keep sums of
// frame times exact.
class FCastleSceneryStage
{
public:
    static constexpr float Step = 1.f / 64.f;

    explicit FCastleSceneryStage(const TCHAR* Switches = TEXT("")) : CommandLine(Switches)
    {
        Level = Game.Spawn<ACastleLevel>();
        Pawn = Game.Spawn<ACastlePawn>();
        EXPECT_NE(Level, nullptr);
        EXPECT_NE(Pawn, nullptr);
        if (Pawn)
        {
            Game.Possess(Pawn);
            Pawn->SetActorTickEnabled(false);
        }
    }

    template <class T>
    T* Spawn(FVector Location = FVector::ZeroVector)
    {
        T* Actor = Game.Spawn<T>(Location);
        EXPECT_NE(Actor, nullptr);
        return Actor;
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    // The hero holds the cross, taken Seconds ago.
    void GiveCross(float Seconds = 0.f)
    {
        Pawn->bHasCross = true;
        Pawn->CrossTime = Seconds;
    }

    const TArray<FString>& ConsoleLog() const { return Game.Engine()->GetConsoleLog(); }

    FScopedCommandLine CommandLine;
    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ACastlePawn* Pawn = nullptr;
};

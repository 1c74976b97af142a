#pragma once

#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastleWatchers.h"
#include "Engine/GameEngine.h"
#include "GameTestWorld.h"
#include "ScopedCommandLine.h"

#include <gtest/gtest.h>

// The finale theatre built for the castle's room span, with a castle hero standing at the finale's
// checkpoint. The hero's own tick is stopped: the tests set its state by hand, as the theatre reads and
// writes it. Frames of 1/64 s keep sums of frame times exact.
class FTheatreStage
{
public:
    static constexpr float Step = 1.f / 64.f;
    static constexpr float RoomX = 40000.f;
    static constexpr float RoomWidth = 4800.f;
    // The room's centre, where the screen stands.
    static constexpr double Centre = 42400.0;

    // Switches the theatre reads when it is built (such as "-WatchDemo"); the hero is the player's unless
    // told otherwise.
    explicit FTheatreStage(const TCHAR* Switches = TEXT(""), bool bPossess = true) : CommandLine(Switches)
    {
        Level = Game.Spawn<ACastleLevel>();
        Pawn = Game.Spawn<ACastlePawn>();
        if (Pawn)
        {
            Pawn->SetActorTickEnabled(false);
            Pawn->CastlePos = FVector2D(40300.0, 3060.0);
            if (bPossess)
            {
                Game.Possess(Pawn);
            }
        }
        Watchers = Game.Spawn<ACastleWatchers>();
        if (Watchers)
        {
            Watchers->InitWatchers(Level, RoomX, RoomWidth);
        }
    }

    bool IsReady() const { return Level && Pawn && Watchers; }

    void Run(int32 Frames = 1, float DeltaSeconds = Step) { Game.Tick(Frames, DeltaSeconds); }

    // One update of the play that lands S seconds into its loop, with the theatre clock landing on T.
    void PlayAt(float S, float T = 0.f)
    {
        Watchers->ShowTime = S - Step;
        Watchers->TheatreTime = T - Step;
        Run();
    }

    const TArray<FString>& ConsoleLog() const { return Game.Engine()->GetConsoleLog(); }

    FScopedCommandLine CommandLine;
    FGameTestWorld Game;
    ACastleLevel* Level = nullptr;
    ACastlePawn* Pawn = nullptr;
    ACastleWatchers* Watchers = nullptr;
};

#pragma once

#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
#include "WheelStage/HamsterGameMode.h"

#include <gtest/gtest.h>

// The wheel stage under its own rules, as the game starts it: the rules make whatever the map does not
// place (wheels, bosses, backdrop, lights) and spawn the hero. Frames of 1/64 s keep sums of frame times
// exact.
class FWheelStageWorld
{
public:
    static constexpr float Step = 1.f / 64.f;

    explicit FWheelStageWorld(const FString& Options = FString(), const TArray<FPlacedActor>& Placed = {})
        : Game(MakeMap(Placed), Options)
    {
    }

    static FMapEntry MakeMap(const TArray<FPlacedActor>& Placed)
    {
        FMapEntry Map;
        Map.LongName = TEXT("/Game/Test/WheelStage");
        Map.GameMode = TEXT("HamsterGameMode");
        Map.Actors = Placed;
        return Map;
    }

    static FPlacedActor Placed(const TCHAR* ClassName, const FVector& Location,
                               const FRotator& Rotation = FRotator::ZeroRotator)
    {
        FPlacedActor Actor;
        Actor.ClassName = ClassName;
        Actor.Location = Location;
        Actor.Rotation = Rotation;
        return Actor;
    }

    AHamsterGameMode* Rules() const { return Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode); }
    AHamsterPawn* Hero() const { return Cast<AHamsterPawn>(Game.Player()->GetPawn()); }

    // The world's actors of a class, in spawn order.
    template <class T>
    TArray<T*> All() const
    {
        TArray<T*> Found;
        for (TActorIterator<T> It(Game.World()); It; ++It)
        {
            Found.Add(*It);
        }
        return Found;
    }

    void Run(int32 Frames = 1) { Game.Tick(Frames, Step); }

    // Steps until Done holds, at most MaxFrames; false when it never did.
    template <class F>
    bool RunUntil(F Done, int32 MaxFrames)
    {
        for (int32 Frame = 0; Frame < MaxFrames && !Done(); ++Frame)
        {
            Run();
        }
        return Done();
    }

    FGameTestWorld Game;
};

#pragma once

#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
#include "WheelStage/HamsterGameMode.h"
#include "WheelStage/WheelArena.h"

#include <gtest/gtest.h>

// The smallest wheel stage: one wheel at the origin and the hero, possessed by the player and stepped at a
// fixed frame time with scripted keys.
class FHeroStage
{
public:
    // The engine's plain rules, or the wheel stage's over a bare world: the rules a test sets up itself,
    // with no wheels, bosses, backdrop, lights or travel camera made at the start of play.
    static constexpr const TCHAR* PlainRules = TEXT("GameModeBase");
    static constexpr const TCHAR* BareWheelStageRules = TEXT("BareHamsterGameMode");

    static constexpr float Frame = 1.f / 60.f;
    // The hero's start: the bottom inside a default wheel (radius 800) at the origin.
    static constexpr double FloorZ = -755.0;

    explicit FHeroStage(const TCHAR* GameMode = PlainRules) : Game(GameMode) {}

    AWheelArena* AddWheel(const FVector& Location = FVector::ZeroVector)
    {
        AWheelArena* Arena = Game.Spawn<AWheelArena>(Location);
        EXPECT_NE(Arena, nullptr);
        if (!Wheel)
        {
            Wheel = Arena;
        }
        return Arena;
    }

    AHamsterPawn* AddHero()
    {
        Hero = Game.Spawn<AHamsterPawn>();
        EXPECT_NE(Hero, nullptr);
        Game.Possess(Hero);
        return Hero;
    }

    // A wheel and the hero, after the first frame: the hero has found the wheel and stands at its bottom.
    void Start()
    {
        if (!Wheel)
        {
            AddWheel();
        }
        // Under the wheel-stage rules the hero starts in the first wheel.
        if (AHamsterGameMode* Rules = Mode(); Rules && !Rules->Arena1)
        {
            Rules->Arena1 = Wheel;
        }
        AddHero();
        Tick();
    }

    void Tick(int32 Frames = 1, float DeltaSeconds = Frame) { Game.Tick(Frames, DeltaSeconds); }
    // Lets a freshly started hero land on the floor and stand.
    void Settle() { Tick(10); }

    // Down for one frame, then up again from the next.
    void Tap(const FKey& Key, float DeltaSeconds = Frame)
    {
        Game.Press(Key);
        Tick(1, DeltaSeconds);
        Game.Release(Key);
    }

    // The hero at rest in the open middle of the wheel, well clear of the rim and the platforms.
    void Float(const FVector2D& Position = FVector2D(0.0, -100.0))
    {
        Hero->Position = Position;
        Hero->Velocity = FVector2D(0.0, 0.0);
        Hero->bGrounded = false;
        Hero->CoyoteTimer = 0.f;
    }

    AHamsterGameMode* Mode() const { return Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode); }

    FGameTestWorld Game;
    AWheelArena* Wheel = nullptr;
    AHamsterPawn* Hero = nullptr;
};

// One game frame of the hero running inside two turning wheels, with the default tuning; and one engine
// frame (everything but the render) of the whole wheel stage with both bosses fighting.
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
#include "WheelStage/HamsterGameMode.h"
#include "WheelStage/WheelArena.h"

#include <benchmark/benchmark.h>

static void BM_HeroAndTwoWheelsFrame(benchmark::State& State)
{
    FGameTestWorld Game;
    Game.Spawn<AWheelArena>(FVector(0, 0, 0));
    AWheelArena* Second = Game.World()->SpawnActorDeferred<AWheelArena>(AWheelArena::StaticClass(),
                                                                        FTransform(FVector(2600, 0, 0)));
    Second->bHasWater = true;
    Second->FinishSpawning(FTransform(FVector(2600, 0, 0)));
    AHamsterPawn* Hero = Game.Spawn<AHamsterPawn>();
    Game.Possess(Hero);
    Game.Press(EKeys::D);
    Game.Tick(30);
    int32 Frame = 0;
    for (auto _ : State)
    {
        // Jump now and then so the frame covers air, landing and ground.
        if (++Frame % 40 == 0)
        {
            Game.Press(EKeys::SpaceBar);
        }
        else if (Frame % 40 == 20)
        {
            Game.Release(EKeys::SpaceBar);
        }
        Game.World()->Tick(LEVELTICK_All, 1.f / 60.f);
        Game.Engine()->GetInputState().BeginFrame();
    }
}
BENCHMARK(BM_HeroAndTwoWheelsFrame)->Unit(benchmark::kMicrosecond);

// The stage as the game starts it: the rules make the wheels, the bosses, the backdrop and the sun.
static void BM_WheelStageFightFrame(benchmark::State& State)
{
    FMapEntry Map;
    Map.LongName = TEXT("/Game/Bench/WheelStage");
    Map.GameMode = TEXT("HamsterGameMode");
    FGameTestWorld Game(Map, FString());
    AHamsterGameMode* Rules = Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode);
    AHamsterPawn* Hero = Cast<AHamsterPawn>(Game.Player()->GetPawn());
    // The hero takes every blow and lives, so the bosses never stop attacking.
    Hero->bGodMode = true;
    TArray<ABossBase*> Bosses{Rules->Boss1, Rules->Boss2};
    for (ABossBase* Boss : Bosses)
    {
        Boss->WakeDelay = 0.1f;
    }
    Game.Press(EKeys::D);
    Game.Tick(30);
    int32 Frame = 0;
    int64 Fighting = 0;
    for (auto _ : State)
    {
        // Turn now and then so that the hero runs about the wheel's floor.
        if (++Frame % 120 == 0)
        {
            Game.Release(Frame % 240 == 0 ? EKeys::A : EKeys::D);
            Game.Press(Frame % 240 == 0 ? EKeys::D : EKeys::A);
        }
        Game.Tick();
        for (const ABossBase* Boss : Bosses)
        {
            Fighting += Boss->Mode == EBossMode::Fighting ? 1 : 0;
        }
    }
    // Bosses fighting per frame on average: the fights really ran.
    State.counters["BossesFighting"] = static_cast<double>(Fighting) / static_cast<double>(Frame);
}
BENCHMARK(BM_WheelStageFightFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

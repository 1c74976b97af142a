// One game frame of the hero running inside two turning wheels, with the default tuning.
#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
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

BENCHMARK_MAIN();

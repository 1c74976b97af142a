// The castle hero's whole frame (keys, timers, darkness and the level's lights, four collided movement
// substeps, the sheet's clip, the camera) on a strip of as many solids as asked, riding right with the
// key held so that it climbs walls and hops over them. Its collision scans every solid in each
// substep, so the figure that matters beside the frame is the cost per solid (SolidTime).
#include "Castle/CastlePawn.h"
#include "CastleStrip.h"
#include "GameFramework/PlayerController.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr float FrameTime = 1.f / 60.f;

void BM_CastlePawnFrame(benchmark::State& State)
{
    FGameTestWorld Game;
    const int32 SolidCount = static_cast<int32>(State.range(0));
    ACastleLevel* Level = SpawnStrip(Game, SolidCount);
    Level->StartPos = FVector2D(100.0, 84.0);
    // Lights for the darkness to dim each frame, as the castle has.
    for (int32 Light = 0; Light < 8; ++Light)
    {
        Level->AddLight(FVector(1000.0 * Light, 300.0, 300.0), FLinearColor(1, 0.6f, 0.3f, 1), 1500, 900,
                        true);
    }
    ACastlePawn* Pawn = Game.Spawn<ACastlePawn>();
    Game.Possess(Pawn);
    Game.Press(EKeys::D);
    Game.Tick();
    Pawn->bRiding = true;
    Pawn->bHasCross = true;
    const double End = StripLength(SolidCount) - StretchLength;
    for (auto _ : State)
    {
        if (Pawn->CastlePos.X > End || Pawn->bBlackout)
        {
            Pawn->bBlackout = false;
            Pawn->CastlePos = Level->StartPos;
            Pawn->CastleVel = FVector2D(1500.0, 0.0);
        }
        Pawn->Tick(FrameTime);
        benchmark::DoNotOptimize(Pawn->CastlePos);
    }
    State.SetComplexityN(SolidCount);
    State.counters["SolidTime"] = benchmark::Counter(
        double(State.iterations()) * SolidCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CastlePawnFrame)
    ->Arg(36)
    ->Arg(300)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
} // namespace

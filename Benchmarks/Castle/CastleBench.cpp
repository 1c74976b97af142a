// The castle level's queries against a strip of solids as long as asked: the circle collision the castle
// pawn runs in each of its four movement substeps, and the floor height the rain asks for. Both scan
// every solid once, so the figure that matters is the cost per solid (SolidTime).
#include "CastleStrip.h"
#include "GameTestWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 SubstepsPerFrame = 4;
constexpr float BodyRadius = 30.f;

// The circle walks the strip resting on its floors, so most frames touch a solid or two.
void BM_CollideCircleFrame(benchmark::State& State)
{
    FGameTestWorld Game;
    const int32 SolidCount = static_cast<int32>(State.range(0));
    ACastleLevel* Level = SpawnStrip(Game, SolidCount);
    const double Length = StripLength(SolidCount);
    TArray<FCastleContact> Contacts;
    double X = 0.0;
    for (auto _ : State)
    {
        X = X + 37.0 < Length ? X + 37.0 : 0.0;
        FVector2D Pos(X, BodyRadius - 2.0);
        for (int32 Substep = 0; Substep < SubstepsPerFrame; ++Substep)
        {
            Contacts.Reset();
            benchmark::DoNotOptimize(Level->CollideCircle(Pos, BodyRadius, Contacts));
            Pos.Y -= 2.0;
        }
        benchmark::DoNotOptimize(Pos);
    }
    State.SetComplexityN(SolidCount);
    State.counters["SolidTime"] =
        benchmark::Counter(double(State.iterations()) * SolidCount * SubstepsPerFrame,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CollideCircleFrame)
    ->Arg(36)
    ->Arg(300)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_SurfaceHeightAt(benchmark::State& State)
{
    FGameTestWorld Game;
    const int32 SolidCount = static_cast<int32>(State.range(0));
    ACastleLevel* Level = SpawnStrip(Game, SolidCount);
    const float Length = static_cast<float>((SolidCount / SolidsPerStretch) * StretchLength);
    float X = 0.f;
    for (auto _ : State)
    {
        X = X + 53.f < Length ? X + 53.f : 0.f;
        benchmark::DoNotOptimize(Level->SurfaceHeightAt(X));
    }
    State.SetComplexityN(SolidCount);
    State.counters["SolidTime"] = benchmark::Counter(
        double(State.iterations()) * SolidCount, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SurfaceHeightAt)
    ->Arg(36)
    ->Arg(300)
    ->Arg(1000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();

// The floating figure and the watching eyes as a headless run draws them at 1280 x 720: the castle hero
// on a small level, holding the cross, with the figure gathered behind it (4,246 glowing points in five
// instanced classes) and the eyes' 640 particles in the sky. Each frame ticks the world (the figure and
// the eyes rewrite every instance), builds the scene and draws it off-screen to a finished frame.
// Reported: the frame's time, frames per second, draw calls and the instances drawn; and the game tick of
// the figure alone.
#include "Castle/Abraxas.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/NyaculaEyes.h"
#include "Engine/GameEngine.h"
#include "EngineUtils.h"
#include "GameTestWorld.h"
#include "OffscreenGpu.h"
#include "Platform/OffscreenContext.h"
#include "Platform/RasteriserThreads.h"
#include "Render/RenderScene.h"
#include "Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace
{
using namespace ulvo::render;
using ulvo::benchmarks::FGpu;
using ulvo::benchmarks::LoadGameMaterials;

constexpr int Width = 1280;
constexpr int Height = 720;

// The hero waits at (1000, 0): the figure hovers at (670, -140, 300).
constexpr double HeroX = 1000.0;

// The castle's side camera: 60 degrees across, from Distance in front of the play plane.
FView SideCamera(float X, float Distance, float Z)
{
    FView View;
    View.Location[0] = X, View.Location[1] = Distance, View.Location[2] = Z;
    View.Forward[0] = 0, View.Forward[1] = -1, View.Forward[2] = 0;
    View.Right[0] = 1, View.Right[1] = 0, View.Right[2] = 0;
    View.Up[0] = 0, View.Up[1] = 0, View.Up[2] = 1;
    View.HorizontalFOVDegrees = 60;
    return View;
}

// A small castle level with the hero holding the cross, its own frame switched off so the scenery sees
// the same hero every frame.
struct FFigureStage
{
    FFigureStage(bool bFigure, bool bEyes)
    {
        Game.Spawn<ACastleLevel>();
        ACastlePawn* Pawn = Game.Spawn<ACastlePawn>();
        Game.Possess(Pawn);
        Pawn->SetActorTickEnabled(false);
        Pawn->CastlePos = FVector2D(HeroX, 0.0);
        Pawn->bHasCross = true;
        Pawn->CrossTime = 10.f;
        if (bFigure)
        {
            Game.Spawn<AAbraxas>();
        }
        if (bEyes)
        {
            Game.Spawn<ANyaculaEyes>();
        }
        // Settled: gathered, at rest and following.
        Game.Tick(60);
    }

    FGameTestWorld Game;
};

// Arguments: the camera's distance in front of the figure (1500 + 140 is the figure as the hero's camera
// sees it; 300 fills a third of the picture with it), whether the eyes are in the sky, and whether the
// figure is there at all (without it, the frame of the hero alone, to measure the figure against).
void BM_FigureFrame(benchmark::State& State)
{
    LoadGameMaterials();
    FGpu Gpu;
    if (!Gpu.Renderer)
    {
        State.SkipWithError(Gpu.Error.c_str());
        return;
    }
    const float Distance = static_cast<float>(State.range(0));
    FFigureStage Stage(State.range(2) != 0, State.range(1) != 0);
    const FView View = SideCamera(670.f, Distance - 140.f, 300.f);
    FRenderScene Scene;
    Stage.Game.Engine()->BuildRenderScene(Scene);
    Scene.View = View;
    Gpu.Renderer->RenderFrame(Scene, Width, Height); // shaders build on first use
    ulvo::benchmarks::FFrameTally Tally;
    for (auto _ : State)
    {
        Stage.Game.Tick();
        Tally.Add(*Gpu.Renderer,
                  [&]
                  {
                      Stage.Game.Engine()->BuildRenderScene(Scene);
                      Scene.View = View;
                      Gpu.Renderer->RenderFrame(Scene, Width, Height);
                  });
    }
    Tally.Report(State);
}
BENCHMARK(BM_FigureFrame)
    ->ArgNames({"distance", "eyes", "figure"})
    ->Args({1640, 0, 0})
    ->Args({1640, 0, 1})
    ->Args({1640, 1, 1})
    ->Args({300, 0, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The figure's own work per frame: every point, mote and class colour rewritten.
void BM_FigureTick(benchmark::State& State)
{
    FFigureStage Stage(true, false);
    AAbraxas* Figure = nullptr;
    for (TActorIterator<AAbraxas> It(Stage.Game.World()); It; ++It)
    {
        Figure = *It;
    }
    for (auto _ : State)
    {
        Figure->Tick(1.f / 60.f);
        benchmark::DoNotOptimize(Figure->SpeechPoint);
    }
    State.counters["points"] = Figure->ParticleList.Num() + Figure->MoteList.Num();
}
BENCHMARK(BM_FigureTick)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int ArgCount, char** Args)
{
    // As the game does before its first context.
    ulvo::platform::CapRasteriserThreads();
    benchmark::Initialize(&ArgCount, Args);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

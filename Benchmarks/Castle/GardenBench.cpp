// The castle's starting garden in the rain as a headless run draws it at 1280 x 720: the backdrop with its
// fence and roses, 2,000 streaks and their splashes around the hero's camera, the moonlit ground and the
// hero. Each frame ticks the world (the rain moves), builds the scene from it and renders a finished frame.
#include "Camera/CameraComponent.h"
#include "Castle/CastleGardenScenery.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastleRain.h"
#include "EngineUtils.h"
#include "GameTestWorld.h"
#include "Platform/OffscreenContext.h"
#include "Platform/RasteriserThreads.h"
#include "Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace
{
using namespace ulvo::render;
using FClock = std::chrono::steady_clock;

constexpr int Width = 1280;
constexpr int Height = 720;
const FVector2D HeroAt(-1800.0, 45.0);

double MillisecondsSince(FClock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

// The garden ground and its five moonlights, the garden, the rain and the hero standing mid-garden with
// its side camera 1500 in front of it and 260 above.
void BuildGarden(FGameTestWorld& Game)
{
    ACastleLevel* Level = Game.Spawn<ACastleLevel>();
    Level->LoadShapeAssets();
    Level->AddFloor(-3600, 0, -300, 0, FLinearColor(0.16f, 0.15f, 0.19f, 1.f));
    for (float X = -3300.f; X < 0.f; X += 800.f)
    {
        Level->AddLight(FVector(X, -650, 1300), FLinearColor(0.45f, 0.55f, 1, 1), 7000, 2400, false);
    }
    ACastlePawn* Pawn = Game.Spawn<ACastlePawn>();
    Pawn->SetActorTickEnabled(false);
    Pawn->CastlePos = HeroAt;
    Pawn->SetActorLocation(FVector(HeroAt.X, 0.0, HeroAt.Y));
    Pawn->Camera->SetWorldLocationAndRotation(FVector(HeroAt.X, 1500.0, HeroAt.Y + 260.0),
                                              FRotator(0.0, -90.0, 0.0).Quaternion());
    Pawn->Camera->SetFieldOfView(60.f);
    Game.Possess(Pawn);
    Game.Spawn<ACastleGardenScenery>();
    Game.Spawn<ACastleRain>();
}

// Argument 0: everything; 1: without the rain; 2: without the garden backdrop.
void BM_GardenInTheRainFrame(benchmark::State& State)
{
    std::string Error;
    std::unique_ptr<ulvo::platform::IOffscreenContext> Context =
        ulvo::platform::CreateEGLSurfacelessContext(&Error);
    std::unique_ptr<IRenderer> Renderer = Context ? CreateOpenGLRenderer(&Error) : nullptr;
    if (!Renderer)
    {
        State.SkipWithError(Error.c_str());
        return;
    }
    {
        FGameTestWorld Game;
        BuildGarden(Game);
        const int64_t Hide = State.range(0);
        for (TActorIterator<AActor> It(Game.World()); It; ++It)
        {
            if ((Hide == 1 && It->IsA<ACastleRain>()) || (Hide == 2 && It->IsA<ACastleGardenScenery>()))
            {
                It->SetActorHiddenInGame(true);
            }
        }
        Game.Tick(30);
        FRenderScene Scene;
        Game.Engine()->BuildRenderScene(Scene);
        Renderer->RenderFrame(Scene, Width, Height); // shaders build on first use
        double TickMs = 0;
        double RenderMs = 0;
        double DrawCalls = 0;
        double Instances = 0;
        for (auto _ : State)
        {
            auto Start = FClock::now();
            Game.Tick();
            TickMs += MillisecondsSince(Start);
            Start = FClock::now();
            Game.Engine()->BuildRenderScene(Scene);
            Renderer->RenderFrame(Scene, Width, Height);
            RenderMs += MillisecondsSince(Start);
            DrawCalls += Renderer->GetStats().DrawCalls;
            Instances += Renderer->GetStats().Instances;
        }
        const double Frames = static_cast<double>(State.iterations());
        State.counters["tickMs"] = TickMs / Frames;
        State.counters["renderMs"] = RenderMs / Frames;
        State.counters["drawCalls/frame"] = DrawCalls / Frames;
        State.counters["instances/frame"] = Instances / Frames;
        State.counters["frames/s"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
    }
    Renderer.reset(); // GL objects go while the context is still current
}
BENCHMARK(BM_GardenInTheRainFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();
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

// The castle's starting garden in the rain as a headless run draws it at 1280 x 720: the backdrop with its
// fence and roses, 2,000 streaks and their splashes around the hero's camera, the moonlit ground and the
// hero. Each frame ticks the world (the rain moves), builds the scene from it and renders a finished frame;
// measured alone, and against the bare floor drawing the same shapes in the same run.
#include "BareFloor.h"
#include "Camera/CameraComponent.h"
#include "Castle/CastleGardenScenery.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastleRain.h"
#include "EngineUtils.h"
#include "GameTestWorld.h"
#include "OffscreenGpu.h"
#include "Platform/OffscreenContext.h"
#include "Platform/RasteriserThreads.h"
#include "Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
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
        ulvo::benchmarks::FFrameTally Tally;
        for (auto _ : State)
        {
            const auto Start = FClock::now();
            Game.Tick();
            TickMs += MillisecondsSince(Start);
            Tally.Add(*Renderer,
                      [&]
                      {
                          Game.Engine()->BuildRenderScene(Scene);
                          Renderer->RenderFrame(Scene, Width, Height);
                      });
        }
        State.counters["tickMs"] = TickMs / static_cast<double>(State.iterations());
        Tally.Report(State);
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
// The garden's shapes for the bare floor: transforms and colours, the small ones apart, and the camera as
// a plain matrix (x right, y up, looking along -Y, far plane at infinity).
ulvo::benchmarks::FBareScene BareGarden(const FRenderScene& Scene)
{
    ulvo::benchmarks::FBareScene Bare{};
    const float* Camera = Scene.View.Location;
    const float TanX = std::tan(Scene.View.HorizontalFOVDegrees * 0.5f * 3.14159265f / 180.f);
    const float TanY = TanX * Height / Width;
    // Clip x = (X - cx) / TanX, y = (Z - cz) / TanY, w = depth = cy - Y, z = depth - 2 near.
    // Column-major: element [Col * 4 + Row].
    float* M = Bare.ViewProj;
    M[0] = 1 / TanX, M[12] = -Camera[0] / TanX;
    M[9] = 1 / TanY, M[13] = -Camera[2] / TanY;
    M[6] = -1, M[14] = Camera[1] - 2 * Scene.View.NearClip;
    M[7] = -1, M[15] = Camera[1];
    Bare.LightDirection[0] = 0.3f, Bare.LightDirection[1] = -0.6f, Bare.LightDirection[2] = -0.7f;
    for (const FDrawItem& Item : Scene.Items)
    {
        ulvo::benchmarks::FBareShape Shape{};
        float Largest = 0;
        for (int Row = 0; Row < 3; ++Row)
        {
            for (int Col = 0; Col < 4; ++Col)
            {
                Shape.Rows[Row][Col] = Item.World[Col * 4 + Row];
            }
            Largest = std::max(Largest, std::abs(Item.World[Row]) + std::abs(Item.World[4 + Row]) +
                                            std::abs(Item.World[8 + Row]));
        }
        std::copy(Item.Params, Item.Params + 4, Shape.Color);
        (Largest < 0.5f ? Bare.Small : Bare.Large).push_back(Shape);
    }
    return Bare;
}

// The garden's frame over the bare floor's, taken in turn so that both see the same load on the machine
// (the target for any scene: at most half).
void BM_GardenOverBareFloor(benchmark::State& State)
{
    std::string Error;
    std::unique_ptr<ulvo::platform::IOffscreenContext> Context =
        ulvo::platform::CreateEGLSurfacelessContext(&Error);
    std::unique_ptr<IRenderer> Renderer = Context ? CreateOpenGLRenderer(&Error) : nullptr;
    std::unique_ptr<ulvo::benchmarks::FBareFloor> Floor =
        Renderer ? ulvo::benchmarks::FBareFloor::Create(Width, Height, &Error) : nullptr;
    if (!Floor)
    {
        State.SkipWithError(Error.c_str());
        return;
    }
    {
        FGameTestWorld Game;
        BuildGarden(Game);
        Game.Tick(30);
        FRenderScene Scene;
        Game.Engine()->BuildRenderScene(Scene);
        const ulvo::benchmarks::FBareScene Bare = BareGarden(Scene);
        std::vector<uint8_t> Pixels;
        Context->MakeCurrent();
        Renderer->RenderFrame(Scene, Width, Height);
        Floor->Frame(Bare, Pixels);
        double GardenMs = 0;
        double FloorMs = 0;
        for (auto _ : State)
        {
            auto Start = FClock::now();
            Context->MakeCurrent();
            Game.Tick();
            Game.Engine()->BuildRenderScene(Scene);
            Renderer->RenderFrame(Scene, Width, Height);
            GardenMs += MillisecondsSince(Start);
            Start = FClock::now();
            Floor->Frame(Bare, Pixels);
            FloorMs += MillisecondsSince(Start);
        }
        const double Frames = static_cast<double>(State.iterations());
        State.counters["gardenMs"] = GardenMs / Frames;
        State.counters["bareFloorMs"] = FloorMs / Frames;
        State.counters["ratio"] = GardenMs / FloorMs;
        Context->MakeCurrent();
    }
    Renderer.reset();
}
BENCHMARK(BM_GardenOverBareFloor)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();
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

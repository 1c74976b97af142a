// The whole castle as the game starts it (its rules build the level and spawn the figure; the castle
// pawn, its HUD), rendered off-screen at 1280 x 720 as a headless run draws it, at two places:
//  - the starting garden with everything it can show at once: the hero carrying the cross, the figure
//    assembled behind it, the watching eyes in the sky (held open as they are before the cross is
//    taken), the rain and the fence;
//  - the finale theatre, started there as "CastleStart=40300" starts it.
// Each frame ticks the world, builds the scene from it and renders a finished frame. Reported: the
// render's time, frames per second, draw calls and the instances drawn; and the first frame of a fresh
// renderer, which builds its shaders.
//
// With ULVO_SHOT_DIR=DIR set, each case first writes its picture to DIR/<case>.png, to look at.
#include "Castle/CastleGameMode.h"
#include "Castle/CastlePawn.h"
#include "Castle/NyaculaEyes.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "OffscreenGpu.h"
#include "Platform/RasteriserThreads.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "ScopedCommandLine.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace ulvo::render;
using ulvo::benchmarks::FGpu;
using ulvo::benchmarks::LoadGameMaterials;

constexpr int Width = 1280;
constexpr int Height = 720;

FMapEntry CastleMap()
{
    FString Error;
    return FGameTestWorld::GameMap(TEXT("/Game/Maps/Castle"), Error);
}

enum class ECastlePlace : int64_t
{
    Garden,
    Theatre
};

// The castle started at the place asked for as the game starts it there ("CastleStart=": the hero at
// the checkpoint, carrying the cross as though taken long ago), settled.
struct FCastleAt
{
    explicit FCastleAt(ECastlePlace Place)
        : CommandLine(Place == ECastlePlace::Theatre ? TEXT("CastleStart=40300") : TEXT("CastleStart=-3300")),
          Game(CastleMap(), FString())
    {
        Pawn = Game.Player() ? Cast<ACastlePawn>(Game.Player()->GetPawn()) : nullptr;
        if (!Pawn)
        {
            return;
        }
        Game.Tick(120);
        if (Place == ECastlePlace::Garden)
        {
            HoldEyesOpen();
        }
    }

    // The eyes watch open until the cross is taken and are gone soon after, while the figure is still
    // gathering. Here they are held as they watch before it, for everything the garden shows to be in
    // the one picture: ticked once as they would see a hero without the cross, then left so.
    void HoldEyesOpen()
    {
        for (TActorIterator<ANyaculaEyes> It(Game.World()); It; ++It)
        {
            Pawn->bHasCross = false;
            It->SetActorHiddenInGame(false);
            It->Tick(FGameTestWorld::DefaultStep);
            It->SetActorTickEnabled(false);
            Pawn->bHasCross = true;
        }
    }

    const FRenderScene& Frame()
    {
        Game.Tick();
        Game.Engine()->BuildRenderScene(Scene);
        return Scene;
    }

    FScopedCommandLine CommandLine;
    FGameTestWorld Game;
    ACastlePawn* Pawn = nullptr;
    FRenderScene Scene;
};

void WriteShot(FGpu& Gpu, const FRenderScene& Scene, const std::string& Name)
{
    const char* Folder = std::getenv("ULVO_SHOT_DIR");
    if (!Folder)
    {
        return;
    }
    std::vector<uint8_t> Pixels;
    if (Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels))
    {
        WritePNG(std::string(Folder) + "/" + Name + ".png", Width, Height, Pixels, nullptr);
    }
}

// The renderer's share of the start: the context, the renderer and the first finished frame of the
// garden, which builds every shader it draws with (from Mesa's shader cache when it is warm).
// Registered first and run once, so it pays what a fresh process pays; run it alone
// (--benchmark_filter=BM_CastleFirstFrame) for the figure of a fresh process.
void BM_CastleFirstFrame(benchmark::State& State)
{
    LoadGameMaterials();
    FCastleAt Castle(ECastlePlace::Garden);
    const FRenderScene& Scene = Castle.Frame();
    for (auto _ : State)
    {
        FGpu Gpu;
        if (!Gpu.Renderer)
        {
            State.SkipWithError(Gpu.Error.c_str());
            return;
        }
        Gpu.Renderer->RenderFrame(Scene, Width, Height);
    }
}
BENCHMARK(BM_CastleFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CastleRenderFrame(benchmark::State& State)
{
    LoadGameMaterials();
    FGpu Gpu;
    if (!Gpu.Renderer)
    {
        State.SkipWithError(Gpu.Error.c_str());
        return;
    }
    const ECastlePlace Place = static_cast<ECastlePlace>(State.range(0));
    FCastleAt Castle(Place);
    if (!Castle.Pawn)
    {
        State.SkipWithError("the castle did not start");
        return;
    }
    Gpu.Renderer->RenderFrame(Castle.Frame(), Width, Height); // shaders build on first use
    WriteShot(Gpu, Castle.Scene, Place == ECastlePlace::Garden ? "CastleGarden" : "CastleTheatre");
    ulvo::benchmarks::FFrameTally Tally;
    for (auto _ : State)
    {
        const FRenderScene& Scene = Castle.Frame();
        Tally.Add(*Gpu.Renderer, [&] { Gpu.Renderer->RenderFrame(Scene, Width, Height); });
    }
    Tally.Report(State);
    State.counters["heroX"] = Castle.Pawn->CastlePos.X;
}
BENCHMARK(BM_CastleRenderFrame)
    ->ArgName("place")
    ->Arg(static_cast<int64_t>(ECastlePlace::Garden))
    ->Arg(static_cast<int64_t>(ECastlePlace::Theatre))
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

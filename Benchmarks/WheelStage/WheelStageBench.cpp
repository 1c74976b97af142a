// One game frame of the hero running inside two turning wheels, with the default tuning; and one engine
// frame of the whole wheel stage with both bosses fighting, without the render and with it (off-screen at
// 1280 x 720 on the software rasteriser).
#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
#include "Platform/OffscreenContext.h"
#include "Render/Renderer.h"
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

namespace
{
// The stage as the game starts it (the rules make the wheels, the bosses, the backdrop and the sun), with
// both bosses awake and fighting a hero who takes every blow and lives, so that they never stop.
class FFightingStage
{
public:
    explicit FFightingStage(ulvo::render::IRenderer* Renderer)
    {
        FGameTestWorld::InitProcess();
        Engine = NewObject<UGameEngine>();
        FMapEntry Map;
        Map.LongName = TEXT("/Game/Bench/WheelStage");
        Map.GameMode = TEXT("HamsterGameMode");
        Engine->GetMapTable().Add(Map);
        Engine->Init(UGameEngine::FSettings(), Renderer, nullptr);
        FString Error;
        Engine->LoadMap(Map.LongName, Error);
        AHamsterGameMode* Rules = Cast<AHamsterGameMode>(Engine->GetGameWorld()->AuthorityGameMode);
        Hero = Cast<AHamsterPawn>(Engine->GetFirstLocalPlayerController()->GetPawn());
        Hero->bGodMode = true;
        Bosses = {Rules->Boss1, Rules->Boss2};
        for (ABossBase* Boss : Bosses)
        {
            Boss->WakeDelay = 0.1f;
        }
        Engine->GetInputState().KeyDown(EKeys::D.GetFName());
        for (int32 Frame = 0; Frame < 30; ++Frame)
        {
            Engine->Tick(1.f / 60.f);
        }
    }
    ~FFightingStage()
    {
        Engine->Shutdown();
        DestroyObject(Engine);
    }

    // One whole engine frame; the hero turns now and then to run about the wheel's floor.
    void Frame()
    {
        if (++Frames % 120 == 0)
        {
            FInputState& Input = Engine->GetInputState();
            Input.KeyUp((Frames % 240 == 0 ? EKeys::A : EKeys::D).GetFName());
            Input.KeyDown((Frames % 240 == 0 ? EKeys::D : EKeys::A).GetFName());
        }
        Engine->Tick(1.f / 60.f);
        for (const ABossBase* Boss : Bosses)
        {
            Fighting += Boss->Mode == EBossMode::Fighting ? 1 : 0;
        }
    }

    // Bosses fighting per frame on average: the fights really ran.
    double BossesFighting() const { return static_cast<double>(Fighting) / FMath::Max(Frames, 1); }

private:
    UGameEngine* Engine = nullptr;
    AHamsterPawn* Hero = nullptr;
    TArray<ABossBase*> Bosses;
    int32 Frames = 0;
    int64 Fighting = 0;
};
} // namespace

static void BM_WheelStageFightFrame(benchmark::State& State)
{
    FFightingStage Stage(nullptr);
    for (auto _ : State)
    {
        Stage.Frame();
    }
    State.counters["BossesFighting"] = Stage.BossesFighting();
}
BENCHMARK(BM_WheelStageFightFrame)->Unit(benchmark::kMicrosecond);

static void BM_WheelStageFightFrameRendered(benchmark::State& State)
{
    std::string Error;
    std::unique_ptr<ulvo::platform::IOffscreenContext> Context =
        ulvo::platform::CreateEGLSurfacelessContext(&Error);
    std::unique_ptr<ulvo::render::IRenderer> Renderer =
        Context && Context->MakeCurrent() ? ulvo::render::CreateOpenGLRenderer(&Error) : nullptr;
    if (!Renderer)
    {
        State.SkipWithError(Error.c_str());
        return;
    }
    FFightingStage Stage(Renderer.get());
    for (auto _ : State)
    {
        Stage.Frame();
    }
    State.counters["BossesFighting"] = Stage.BossesFighting();
    State.counters["FPS"] =
        benchmark::Counter(static_cast<double>(State.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WheelStageFightFrameRendered)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();

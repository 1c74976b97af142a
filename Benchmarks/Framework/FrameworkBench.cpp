// One frame of ticks and transform updates in a crowded world, and the teardown of such a world.
#include "Components/SceneComponent.h"
#include "GameTestWorld.h"

#include <benchmark/benchmark.h>

namespace
{
constexpr int32 ComponentsPerActor = 10;

// Ticks every frame and moves one of its parts on a tenth of the frames, so that a tenth of all
// scene components move per frame.
class ABenchActor : public AActor
{
    DECLARE_CLASS_INTRINSIC(ABenchActor, AActor, CLASS_None, "/Script/EngineBench")

public:
    ABenchActor()
    {
        PrimaryActorTick.bCanEverTick = true;
        RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    }
    void BeginPlay() override
    {
        Super::BeginPlay();
        USceneComponent* Parent = RootComponent;
        for (int32 Index = 1; Index < ComponentsPerActor; ++Index)
        {
            USceneComponent* Part = NewObject<USceneComponent>(this);
            Part->SetupAttachment(Parent);
            Part->RegisterComponent();
            Part->SetRelativeLocation(FVector(10, 0, 0));
            Parts.Add(Part);
            Parent = Index % 3 == 0 ? RootComponent : Part;
        }
    }
    void Tick(float DeltaSeconds) override
    {
        Super::Tick(DeltaSeconds);
        Phase += DeltaSeconds;
        ++Frame;
        const int32 Moved = Frame % ComponentsPerActor;
        if (Moved == 0)
        {
            RootComponent->SetRelativeRotation(FQuat(FVector(0, 1, 0), Phase));
        }
        else
        {
            Parts[Moved - 1]->SetRelativeLocation(FVector(10 + FMath::Sin(Phase), 0, 0));
        }
    }

private:
    TArray<USceneComponent*> Parts;
    float Phase = 0.f;
    int32 Frame = 0;
};

IMPLEMENT_CLASS_INTRINSIC(ABenchActor)

void SpawnBenchActors(UWorld* World, int32 NumActors)
{
    for (int32 Index = 0; Index < NumActors; ++Index)
    {
        World->SpawnActor<ABenchActor>(ABenchActor::StaticClass(), FVector(Index * 10.0, 0, 0),
                                       FRotator::ZeroRotator);
    }
}

void SetWorldCounters(benchmark::State& State, int32 NumActors)
{
    State.counters["actors"] = NumActors;
    State.counters["components"] = NumActors * ComponentsPerActor;
    // Seconds per actor per iteration, shown scaled (e.g. 120ns).
    State.counters["per_actor"] = benchmark::Counter(
        NumActors, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
} // namespace

// Argument: the number of actors (each with ten scene components).
static void BM_WorldFrame(benchmark::State& State)
{
    const int32 NumActors = int32(State.range(0));
    FGameTestWorld Game;
    SpawnBenchActors(Game.World(), NumActors);
    Game.Tick();
    for (auto _ : State)
    {
        Game.World()->Tick(LEVELTICK_All, 1.f / 60.f);
    }
    SetWorldCounters(State, NumActors);
}
BENCHMARK(BM_WorldFrame)->Arg(2000)->Arg(8000)->Arg(32000)->Unit(benchmark::kMicrosecond);

// Ending play in a full world and freeing it. Argument: the number of actors.
static void BM_WorldTeardown(benchmark::State& State)
{
    const int32 NumActors = int32(State.range(0));
    FGameTestWorld::InitProcess();
    for (auto _ : State)
    {
        State.PauseTiming();
        UWorld* World = UWorld::CreateWorld(EWorldType::Game, TEXT("TeardownBench"));
        World->BeginPlay();
        SpawnBenchActors(World, NumActors);
        State.ResumeTiming();
        UWorld::DestroyWorld(World);
    }
    SetWorldCounters(State, NumActors);
}
BENCHMARK(BM_WorldTeardown)
    ->Arg(2000)
    ->Arg(8000)
    ->Arg(32000)
    ->Arg(128000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

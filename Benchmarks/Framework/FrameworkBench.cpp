// One frame of ticks and transform updates in a crowded world.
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
} // namespace

static void BM_FrameOf2000ActorsWith20000Components(benchmark::State& State)
{
    FGameTestWorld Game;
    for (int32 Index = 0; Index < 2000; ++Index)
    {
        Game.Spawn<ABenchActor>(FVector(Index * 10.0, 0, 0));
    }
    Game.Tick();
    for (auto _ : State)
    {
        Game.World()->Tick(LEVELTICK_All, 1.f / 60.f);
    }
    State.counters["actors"] = 2000;
    State.counters["components"] = 2000 * ComponentsPerActor;
}
BENCHMARK(BM_FrameOf2000ActorsWith20000Components)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

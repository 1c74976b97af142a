// One engine frame of the whole castle as its rules build it for /Game/Maps/Castle (every prop, the
// enemies, the rain, the theatre, the figure, the HUD), everything but the render: at the garden, where
// the game starts, and at the theatre's checkpoint. The hero carries the cross, so the figure shows,
// and walks to and fro so that the frame covers moving, landing and turning.
#include "GameTestWorld.h"
#include "Misc/CommandLine.h"

#include <benchmark/benchmark.h>

namespace
{
// Long enough to leave the spot and come back; short enough to stay in the same room.
constexpr int32 FramesEachWay = 90;

// The switches the castle's hero reads at its start, for as long as the benchmark runs.
class FSwitches
{
public:
    explicit FSwitches(const TCHAR* CommandLine) : Saved(FCommandLine::Get())
    {
        FCommandLine::Set(CommandLine);
    }
    ~FSwitches() { FCommandLine::Set(*Saved); }
    FSwitches(const FSwitches&) = delete;
    FSwitches& operator=(const FSwitches&) = delete;

private:
    FString Saved;
};

void CastleGameFrame(benchmark::State& State, const TCHAR* CommandLine)
{
    FString Error;
    const FMapEntry Map = FGameTestWorld::GameMap(TEXT("/Game/Maps/Castle"), Error);
    if (Map.LongName.IsEmpty())
    {
        State.SkipWithError(*Error);
        return;
    }
    FSwitches Switches(CommandLine);
    FGameTestWorld Game(Map, FString());
    Game.Tick(30);
    int32 Frame = 0;
    for (auto _ : State)
    {
        if (Frame % (2 * FramesEachWay) == 0)
        {
            Game.Release(EKeys::A);
            Game.Press(EKeys::D);
        }
        else if (Frame % (2 * FramesEachWay) == FramesEachWay)
        {
            Game.Release(EKeys::D);
            Game.Press(EKeys::A);
        }
        ++Frame;
        Game.Tick();
    }
    // Still the castle: the walk never reached the end's travel.
    State.SetLabel(*Game.World()->GetMapName());
    State.counters["Actors"] = static_cast<double>(Game.World()->GetActors().Num());
}

// From the start point, carrying the cross as though taken long ago.
void BM_CastleGameFrame_Garden(benchmark::State& State)
{
    CastleGameFrame(State, TEXT("-CastleStart=-3300"));
}
BENCHMARK(BM_CastleGameFrame_Garden)->Unit(benchmark::kMicrosecond);

void BM_CastleGameFrame_Theatre(benchmark::State& State)
{
    CastleGameFrame(State, TEXT("-CastleStart=40300"));
}
BENCHMARK(BM_CastleGameFrame_Theatre)->Unit(benchmark::kMicrosecond);
} // namespace

// The castle's start without the render: the world, the rules, the level built in StartPlay, the figure,
// the first tick, and the world torn down again.
void BM_CastleMapStart(benchmark::State& State)
{
    FString Error;
    const FMapEntry Map = FGameTestWorld::GameMap(TEXT("/Game/Maps/Castle"), Error);
    if (Map.LongName.IsEmpty())
    {
        State.SkipWithError(*Error);
        return;
    }
    for (auto _ : State)
    {
        FGameTestWorld Game(Map, FString());
        Game.Tick();
        benchmark::DoNotOptimize(Game.World());
    }
}
BENCHMARK(BM_CastleMapStart)->Unit(benchmark::kMillisecond);

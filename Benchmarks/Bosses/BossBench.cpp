// One game frame of the wheel stage with the cat fighting: the hero, two wheels, the cat with both its
// limbs at work, three eye beams and six bats.
#include "Bosses/CatBoss.h"
#include "GameTestWorld.h"
#include "Hero/HamsterPawn.h"
#include "ShapeHelpers.h"
#include "WheelStage/WheelArena.h"

#include <benchmark/benchmark.h>

namespace
{
// The cat with a third limb to fire beams from, so that the beams leave its head and paw free to attack.
class ABeamingCat : public ACatBoss
{
    DECLARE_CLASS_INTRINSIC(ABeamingCat, ACatBoss, CLASS_None, "/Script/BossBench")

public:
    int32 EyeIndex = -1;

protected:
    void BuildBody() override
    {
        Super::BuildBody();
        FBossLimb Eye;
        Eye.Root = AddPart(this, SceneRoot, TEXT("Eye"));
        Eye.RestOffset = FVector(0.0, -1700.0, 1050.0);
        EyeIndex = AddLimb(Eye);
    }
};

IMPLEMENT_CLASS_INTRINSIC(ABeamingCat)

constexpr int32 Beams = 3;
constexpr int32 Bats = 6;

// Keeps three beams sweeping across the hero and six bats in the air.
void KeepBeamsAndBats(ABeamingCat* Cat, const AHamsterPawn* Hero)
{
    int32 Active = 0;
    for (const FBossLaser& Laser : Cat->Lasers)
    {
        Active += Laser.bActive ? 1 : 0;
    }
    for (; Active < Beams; ++Active)
    {
        const FVector2D At = Hero->Position;
        Cat->FireLaser(Cat->EyeIndex, FVector(100.0 * Active, 700.0, 0.0), At - FVector2D(500.0, 0.0),
                       At + FVector2D(500.0, 0.0), 0.6f, 0.75f);
    }
    int32 Alive = 0;
    for (const FBossMinion& Bat : Cat->Minions)
    {
        Alive += Bat.bAlive ? 1 : 0;
    }
    for (; Alive < Bats; ++Alive)
    {
        Cat->SpawnMinion(FVector2D(0.0, 200.0));
    }
}
} // namespace

static void BM_CatFightFrame(benchmark::State& State)
{
    FGameTestWorld Game;
    AWheelArena* First = Game.Spawn<AWheelArena>(FVector(0, 0, 0));
    AWheelArena* Second = Game.World()->SpawnActorDeferred<AWheelArena>(AWheelArena::StaticClass(),
                                                                        FTransform(FVector(2600, 0, 0)));
    Second->bHasWater = true;
    Second->FinishSpawning(FTransform(FVector(2600, 0, 0)));
    ABeamingCat* Cat =
        Game.World()->SpawnActorDeferred<ABeamingCat>(ABeamingCat::StaticClass(), FTransform());
    Cat->Arena = First;
    Cat->FinishSpawning(FTransform());
    Cat->WakeDelay = 0.1f;
    AHamsterPawn* Hero = Game.Spawn<AHamsterPawn>();
    Game.Possess(Hero);
    // The hero takes every blow and lives, so the cat never stops attacking.
    Hero->bGodMode = true;
    Game.Press(EKeys::D);
    Game.Tick(30);
    int32 Frame = 0;
    int64 BusyFrames = 0;
    for (auto _ : State)
    {
        KeepBeamsAndBats(Cat, Hero);
        // Turn now and then so that the hero runs about the wheel's floor.
        if (++Frame % 120 == 0)
        {
            Game.Release(Frame % 240 == 0 ? EKeys::A : EKeys::D);
            Game.Press(Frame % 240 == 0 ? EKeys::D : EKeys::A);
        }
        Game.World()->Tick(LEVELTICK_All, 1.f / 60.f);
        Game.Engine()->GetInputState().BeginFrame();
        BusyFrames += Cat->GetLimbs().ContainsByPredicate([](const FBossLimb& Limb)
                                                          { return Limb.State != ELimbState::Rest; })
                          ? 1
                          : 0;
    }
    // The share of frames in which a limb was attacking: the fight really ran.
    State.counters["LimbsBusy"] = static_cast<double>(BusyFrames) / static_cast<double>(Frame);
}
BENCHMARK(BM_CatFightFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

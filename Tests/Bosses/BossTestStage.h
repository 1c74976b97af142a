#pragma once

#include "Bosses/BossBase.h"
#include "Bosses/CatBoss.h"
#include "Components/StaticMeshComponent.h"
#include "HeroTestStage.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WheelTestSupport.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

// A boss with a paw and a head shaped like the cat's, whose choice of attacks is left to the test: the test
// starts attacks, or puts a limb in a known state, and ticks the world.
class ATestBoss : public ABossBase
{
    DECLARE_CLASS_INTRINSIC(ATestBoss, ABossBase, CLASS_None, "/Script/BossTests")

public:
    static constexpr int32 Paw = 0;
    static constexpr int32 Head = 1;

    using ABossBase::AddLimb;
    using ABossBase::Limbs;
    using ABossBase::StartLimbAttack;

    // Puts the limb in State at Pos (world) for a long while, StateTime into it, and wakes the boss.
    void Hold(int32 Index, ELimbState State, const FVector& Pos, float StateTime = 0.f)
    {
        FBossLimb& Limb = Limbs[Index];
        Limb.State = State;
        Limb.StateTime = StateTime;
        Limb.StateDuration = 100.f;
        Limb.Pos = Pos;
        Limb.StrikeFrom = Pos;
        Mode = EBossMode::Fighting;
    }

    // Every phase change the framework announced.
    TArray<int32> PhaseChanges;

protected:
    void BuildBody() override;
    void OnPhaseChanged(int32 NewPhase) override { PhaseChanges.Add(NewPhase); }
};

// The cat, with its choice of attacks open to the test at an anger the test gives.
class ATestCat : public ACatBoss
{
    DECLARE_CLASS_INTRINSIC(ATestCat, ACatBoss, CLASS_None, "/Script/BossTests")

public:
    using ABossBase::Limbs;
    using ACatBoss::ChooseAttack;
    using ACatBoss::StartPawSlam;
    using ACatBoss::StartPawSweep;
};

// A wheel at the origin with a boss in it (its Arena set before it builds its body), and usually the hero,
// standing at the bottom of the wheel. Frames of 1/64 s keep the sums of frame times exact.
class FBossStage : public FHeroStage
{
public:
    static constexpr float Step = 1.f / 64.f;

    explicit FBossStage(const TCHAR* GameMode = TEXT("GameModeBase")) : FHeroStage(GameMode) { AddWheel(); }

    // The wheel tuned before it builds, such as a wheel with water.
    explicit FBossStage(const std::function<void(AWheelArena&)>& TuneWheel) : FHeroStage(TEXT("GameModeBase"))
    {
        Wheel = SpawnWheel(Game.World(), FVector::ZeroVector, TuneWheel);
        EXPECT_NE(Wheel, nullptr);
    }

    template <class T>
    T* AddBoss(const FVector& Location = FVector::ZeroVector)
    {
        T* Boss = Game.World()->SpawnActorDeferred<T>(T::StaticClass(), FTransform(Location));
        EXPECT_NE(Boss, nullptr);
        Boss->Arena = Wheel;
        Boss->FinishSpawning(FTransform(Location));
        return Boss;
    }

    // The hero joins, finds the wheel and the bosses on its first frame and lands on the floor.
    void StartWithHero()
    {
        Start();
        Settle();
    }

    void Run(int32 Frames) { Tick(Frames, Step); }

    // Steps until Done holds, at most MaxFrames; false when it never did.
    template <class F>
    bool RunUntil(F Done, int32 MaxFrames = 1000)
    {
        for (int32 Frame = 0; Frame < MaxFrames; ++Frame)
        {
            if (Done())
            {
                return true;
            }
            Run(1);
        }
        return Done();
    }

    // The sounds played since the stage began, by asset path.
    TArray<FPlayedSound> SoundsOf(const TCHAR* Asset) const
    {
        TArray<FPlayedSound> Found;
        for (const FPlayedSound& Sound : Game.Engine()->GetSoundLog())
        {
            if (Sound.Asset == Asset)
            {
                Found.Add(Sound);
            }
        }
        return Found;
    }
};

inline const TCHAR* const RoarPath = TEXT("/Game/Sounds/Boss_roar.Boss_roar");

inline FLinearColor ColorOf(const UStaticMeshComponent* Shape)
{
    const UMaterialInstanceDynamic* Material =
        Shape ? Cast<UMaterialInstanceDynamic>(Shape->GetMaterial(0)) : nullptr;
    return Material ? Material->K2_GetVectorParameterValue(FName(TEXT("Color")))
                    : FLinearColor(-1.f, -1.f, -1.f, -1.f);
}

inline bool IsFinite(const FVector& V)
{
    return std::isfinite(V.X) && std::isfinite(V.Y) && std::isfinite(V.Z);
}

inline bool IsFinite(const FTransform& T)
{
    const FQuat Q = T.GetRotation();
    return IsFinite(T.GetLocation()) && IsFinite(T.GetScale3D()) && std::isfinite(Q.X) &&
           std::isfinite(Q.Y) && std::isfinite(Q.Z) && std::isfinite(Q.W);
}

// The Windows C runtime's rand, written out from its rule, to know the game's draws in advance.
struct FReferenceRand
{
    explicit FReferenceRand(uint32 Seed) : State(Seed) {}

    int32 Next()
    {
        State = State * 214013u + 2531011u;
        return static_cast<int32>((State >> 16) & 0x7fff);
    }
    float FRand() { return static_cast<float>(Next()) / 32767.f; }
    float Range(float Min, float Max) { return Min + (Max - Min) * FRand(); }

    uint32 State;
};

#pragma once

#include "BossTestStage.h"
#include "Bosses/TwinCatBoss.h"
#include "HAL/PlatformRand.h"

// The twin's limbs by index, in the order it builds them.
namespace TwinLimb
{
inline constexpr int32 HeadL = 0;
inline constexpr int32 HeadR = 1;
inline constexpr int32 PawL = 2;
inline constexpr int32 PawR = 3;
inline constexpr int32 Lion = 4;
} // namespace TwinLimb

// The twin, with its own operations open to the test.
class ATestTwin : public ATwinCatBoss
{
    DECLARE_CLASS_INTRINSIC(ATestTwin, ATwinCatBoss, CLASS_None, "/Script/BossTests")

public:
    using ABossBase::Limbs;
    using ATwinCatBoss::ChooseTwinHeadAttack;
    using ATwinCatBoss::EnterLionForm;
    using ATwinCatBoss::OnPhaseChanged;
    using ATwinCatBoss::SetLimbActive;

    // Fighting in the given phase at full health, in the form the transitions before it leave.
    void Enter(int32 NewPhase)
    {
        Mode = EBossMode::Fighting;
        for (int32 Change = 1; Change <= NewPhase; ++Change)
        {
            OnPhaseChanged(Change);
        }
        Phase = NewPhase;
        Health = PhaseMaxHealth[NewPhase];
    }

    // Every limb home at rest, no beam in flight and no bat alive.
    void CalmDown()
    {
        for (FBossLimb& Limb : Limbs)
        {
            Limb.State = ELimbState::Rest;
            Limb.StateTime = 0.f;
            Limb.RepeatCount = 0;
            Limb.Pos = GetLimbRestLocation(Limb);
        }
        for (FBossLaser& Laser : Lasers)
        {
            Laser.bActive = false;
        }
        for (FBossMinion& Minion : Minions)
        {
            Minion.bAlive = false;
        }
    }

    // Keeps the limb busy in a state that does nothing for a long while.
    void Busy(int32 Index, ELimbState State = ELimbState::Linger)
    {
        Limbs[Index].State = State;
        Limbs[Index].StateTime = 0.f;
        Limbs[Index].StateDuration = 100.f;
    }
};

// The stage's wheel (radius 800 at the origin) with the twin in it and the hero, who stands where the test
// puts it: its own frame does not run, so every choice aims at a known point and the hero draws nothing.
// The wheel ticks before the boss and draws two numbers every frame (the jitter of its camera).
class FTwinStage : public FBossStage
{
public:
    static constexpr int32 WheelDrawsPerFrame = 2;

    FTwinStage() = default;
    explicit FTwinStage(const std::function<void(AWheelArena&)>& TuneWheel) : FBossStage(TuneWheel) {}

    ATestTwin* StartWithStillHero(const FVector2D& HeroAt = FVector2D(0.0, FloorZ))
    {
        Twin = AddBoss<ATestTwin>();
        StartWithHero();
        Hero->SetActorTickEnabled(false);
        TArray<UActorComponent*> Parts;
        Hero->GetComponents(Parts);
        for (UActorComponent* Part : Parts)
        {
            Part->SetComponentTickEnabled(false);
        }
        Hero->Position = HeroAt;
        Hero->Velocity = FVector2D(0.0, 0.0);
        return Twin;
    }

    // Seeds the game's rand and the reference with it, and skips the wheel's draws of the coming frame.
    FReferenceRand SeedFrame(uint32 Seed)
    {
        FPlatformRand::Seed(Seed);
        FReferenceRand Rand(Seed);
        for (int32 Draw = 0; Draw < WheelDrawsPerFrame; ++Draw)
        {
            Rand.Next();
        }
        return Rand;
    }

    ATestTwin* Twin = nullptr;
};

// Whether the component and everything under it show, each by its own flag.
inline bool AllShown(const USceneComponent* Root, bool bShown)
{
    TArray<USceneComponent*> Under;
    Root->GetChildrenComponents(true, Under);
    Under.Add(const_cast<USceneComponent*>(Root));
    for (const USceneComponent* Component : Under)
    {
        if (Component->IsVisible() != bShown)
        {
            ADD_FAILURE() << *Component->GetName() << (bShown ? " is hidden" : " shows");
            return false;
        }
    }
    return true;
}

// How many static-mesh shapes the component holds, itself included.
inline int32 ShapesUnder(const USceneComponent* Root)
{
    TArray<USceneComponent*> Under;
    Root->GetChildrenComponents(true, Under);
    Under.Add(const_cast<USceneComponent*>(Root));
    int32 Shapes = 0;
    for (const USceneComponent* Component : Under)
    {
        Shapes += Cast<UStaticMeshComponent>(Component) ? 1 : 0;
    }
    return Shapes;
}

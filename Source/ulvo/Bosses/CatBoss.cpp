// The cat's fight: its pace, its choice of slams, sweeps and bites, and its second phase.
#include "Bosses/CatBoss.h"

#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "Kismet/KismetMathLibrary.h"
#include "ShapeHelpers.h"

using GameMath::FRand;
using GameMath::RandRange;

namespace
{
const FLinearColor DarkFur(0.2f, 0.16f, 0.2f, 1.f);

// A follow-up bite comes this long after the slam's telegraph time.
constexpr float FollowUpBiteGap = 0.3f;
constexpr float FollowUpBiteTelegraph = 1.1f;
constexpr float BiteTelegraph = 1.2f;
constexpr float SweepTelegraph = 1.15f;
// The pause is drawn around its calm-to-angry value.
constexpr float IdleSpreadMin = 0.8f;
constexpr float IdleSpreadMax = 1.2f;

// First phase: the share of sweeps grows with anger; past this anger a slam may strike twice.
constexpr float SweepShareCalm = 0.25f;
constexpr float SweepShareGrowth = 0.3f;
constexpr float RepeatAngerFrom = 0.35f;
// Second phase, thresholds in order: bite, sweep, slam combo, then slam with a bite.
constexpr float BiteShare = 0.35f;
constexpr float SweepShareUpTo = 0.55f;
constexpr float ComboShareUpTo = 0.8f;

// A sweep runs between this far above the wheel's bottom and this share of the radius above its centre.
constexpr double SweepLowestAboveBottom = 70.0;
constexpr double SweepHighestShare = 0.3;
} // namespace

ACatBoss::ACatBoss()
{
    TelegraphTimeCalm = 0.85f;
    TelegraphTimeAngry = 0.5f;
    IdleTimeCalm = 1.6f;
    IdleTimeAngry = 0.6f;
    Phase2SpeedFactor = 0.6f;
    PhaseMaxHealth.Reset();
    PhaseMaxHealth.Add(100.f);
    PhaseMaxHealth.Add(100.f);
}

FString ACatBoss::GetBossName() const
{
    return Phase < 1 ? TEXT("THE CAT") : TEXT("THE CAT  -  FURIOUS");
}

void ACatBoss::Think(float DeltaSeconds)
{
    ChooseAttack(DeltaSeconds, GetAnger());
}

void ACatBoss::ChooseAttack(float DeltaSeconds, float Anger)
{
    const float Speed = Phase < 1 ? 1.f : Phase2SpeedFactor;
    const float TelegraphTime =
        (TelegraphTimeCalm + (TelegraphTimeAngry - TelegraphTimeCalm) * Anger) * Speed;
    if (PendingBiteTimer > 0.f)
    {
        StartFollowUpBite(DeltaSeconds, TelegraphTime);
        return;
    }
    // The pause runs only while both limbs are home.
    if (!IsLimbFree(PawIndex) || !IsLimbFree(HeadIndex))
    {
        return;
    }
    IdleTimer -= DeltaSeconds;
    if (IdleTimer > 0.f)
    {
        return;
    }
    const float Spread = RandRange(IdleSpreadMin, IdleSpreadMax);
    IdleTimer = Spread * (IdleTimeCalm + (IdleTimeAngry - IdleTimeCalm) * Anger) * Speed;
    const float Roll = FRand();
    if (Phase < 1)
    {
        ChooseFirstPhaseAttack(Roll, Anger, TelegraphTime);
    }
    else
    {
        ChooseSecondPhaseAttack(Roll, TelegraphTime);
    }
}

void ACatBoss::StartFollowUpBite(float DeltaSeconds, float TelegraphTime)
{
    // The pause does not run on this tick, and a bite whose head is busy is dropped.
    PendingBiteTimer -= DeltaSeconds;
    if (PendingBiteTimer > 0.f || !IsLimbFree(HeadIndex))
    {
        return;
    }
    StartLimbAttack(HeadIndex, ELimbAttack::Bite, GetTargetPoint(), TelegraphTime * FollowUpBiteTelegraph,
                    1.f, 0);
}

void ACatBoss::ChooseFirstPhaseAttack(float Roll, float Anger, float TelegraphTime)
{
    // Only the paw: more sweeps as the cat gets angry, and slams that may strike twice.
    if (Roll < SweepShareCalm + SweepShareGrowth * Anger)
    {
        StartPawSweep(TelegraphTime);
        return;
    }
    int32 Repeats = 0;
    if (Anger > RepeatAngerFrom)
    {
        const float RepeatRoll = FRand();
        if (RepeatRoll < Anger)
        {
            Repeats = 1;
        }
    }
    StartPawSlam(TelegraphTime, Repeats);
}

void ACatBoss::ChooseSecondPhaseAttack(float Roll, float TelegraphTime)
{
    if (Roll < BiteShare)
    {
        StartBite(TelegraphTime * BiteTelegraph);
    }
    else if (Roll < SweepShareUpTo)
    {
        StartPawSweep(TelegraphTime);
    }
    else if (Roll < ComboShareUpTo)
    {
        const int32 Repeats = UKismetMathLibrary::RandomIntegerInRange(1, 2);
        StartPawSlam(TelegraphTime, Repeats);
    }
    else
    {
        StartPawSlam(TelegraphTime, 0);
        PendingBiteTimer = TelegraphTime + FollowUpBiteGap;
    }
}

void ACatBoss::StartBite(float TelegraphTime)
{
    StartLimbAttack(HeadIndex, ELimbAttack::Bite, GetTargetPoint(), TelegraphTime, 1.f, 0);
}

void ACatBoss::StartPawSlam(float TelegraphTime, int32 Repeats)
{
    // From the hero's side; the paw's mirrored rest keeps it there afterwards.
    const FVector2D Aim = GetTargetPoint();
    const float Side = Aim.X > GetArenaCenter().X ? 1.f : -1.f;
    StartLimbAttack(PawIndex, ELimbAttack::Slam, Aim, TelegraphTime, Side, Repeats);
}

void ACatBoss::StartPawSweep(float TelegraphTime)
{
    // At the hero's height within the wheel, from the side away from the hero.
    const FVector2D Target = GetTargetPoint();
    const FVector Center = GetArenaCenter();
    const double Radius = GetArenaRadius();
    const double Lowest = Center.Z - Radius + SweepLowestAboveBottom;
    const double Highest = Center.Z + SweepHighestShare * Radius;
    const FVector2D Aim(Center.X, FMath::Max(FMath::Min(Target.Y, Highest), Lowest));
    const float Side = Target.X > Center.X ? -1.f : 1.f;
    StartLimbAttack(PawIndex, ELimbAttack::Sweep, Aim, TelegraphTime * SweepTelegraph, Side, 0);
}

void ACatBoss::OnPhaseChanged(int32 NewPhase)
{
    if (NewPhase < 1)
    {
        return;
    }
    for (UStaticMeshComponent* Part : FurParts)
    {
        SetShapeColor(Part, DarkFur);
    }
    // The framework recolours the head from its flash colour every frame.
    if (Limbs.IsValidIndex(HeadIndex))
    {
        Limbs[HeadIndex].FlashColor = DarkFur;
    }
}

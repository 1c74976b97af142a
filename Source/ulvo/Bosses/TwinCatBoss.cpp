// The twin's fight: its pace, the two-headed cat's and the lion's choice of attacks, the grab of the rim,
// and the change of form between phases.
#include "Bosses/TwinCatBoss.h"

#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "Kismet/KismetMathLibrary.h"
#include "WheelStage/WheelArena.h"

using GameMath::FRand;
using GameMath::RandRange;

namespace
{
// Telegraphs are shorter with anger and in the last phase.
constexpr float TelegraphAngerShare = 0.25f;
constexpr float LastPhaseTelegraph = 0.85f;
// How many limbs (all beams together count as one) may be busy before the boss waits; and how long.
constexpr int32 BusyCapCalm = 2;
constexpr int32 BusyCapAngry = 3;
constexpr int32 BusyCapLastPhase = 4;
constexpr float AngryFrom = 0.5f;
constexpr float BusyWait = 0.1f;
// The pause between choices: shorter with anger, and shorter for the lion.
constexpr float TwinPauseAngerShare = 0.4f;
constexpr float LionPauseScale = 0.75f;
constexpr float LionPauseAngerShare = 0.3f;

// The two-headed cat's choice, thresholds in order: side bite, slam combo, slam with a flanking bite,
// double sweep, then double bite.
constexpr float SideBiteUpTo = 0.25f;
constexpr float TwinComboUpTo = 0.45f;
constexpr float FlankingBiteUpTo = 0.65f;
constexpr float DoubleSweepUpTo = 0.82f;
constexpr float SideBiteTelegraph = 1.1f;
constexpr float SideBiteSpread = 120.f;
constexpr float FlankingBiteMin = 320.f;
constexpr float FlankingBiteMax = 450.f;
constexpr float FlankingBiteDelay = 0.25f;
constexpr float DoubleSweepTelegraph = 1.2f;
constexpr float SecondSweepDelay = 0.35f;
constexpr double SecondSweepAbove = 280.0;
constexpr double DoubleSweepHighestShare = 0.35;
constexpr float SecondBiteDelay = 0.4f;
constexpr float SecondBiteSpread = 250.f;
// Sweeps run at least this far above the wheel's bottom.
constexpr double SweepLowestAboveBottom = 70.0;
constexpr int32 ComboRepeatsMax = 2;

// The lion's choice, thresholds in order: bite, slam combo, far sweep, then twin lasers (with a slam too
// above the last threshold).
constexpr float LionBiteUpTo = 0.25f;
constexpr float LionComboUpTo = 0.45f;
constexpr float FarSweepUpTo = 0.6f;
constexpr float LaserSlamFrom = 0.85f;
constexpr float LionBiteTelegraph = 1.15f;
constexpr float FarSweepTelegraph = 1.2f;
constexpr double FarSweepHighestShare = 0.3;
// Both beams aim this far to one side of the hero and sweep across it, from the lion's eyes.
constexpr double LaserReach = 700.0;
constexpr double LaserSlamBeyond = 300.0;
constexpr double LowerBeamAbove = 10.0;
constexpr double UpperBeamAbove = 40.0;
constexpr float LaserDelay = 0.6f;
constexpr float LaserSweepTime = 0.75f;
constexpr float LaserSlamTelegraph = 0.9f;
// The eyes of the lion head, whose shapes are built at 1.1 and its beams placed at 2.2 times (140, 320, 40).
const FVector LeftEyeBeam(-308.0, 704.0, 88.0);
const FVector RightEyeBeam(308.0, 704.0, 88.0);

// Bats come in threes, below the lion head and inside the wheel, while fewer than two are alive.
constexpr int32 SummonWhileFewerThan = 2;
constexpr double BatSpacing = 120.0;
constexpr double BatsBelowHead = 300.0;
constexpr double BatsSideShare = 0.5;
constexpr double BatsLowestShare = 0.2;
constexpr double BatsHighestShare = 0.6;
constexpr float SummonShake = 12.f;

// The grab: the paws clamp the rim on both sides, just behind the play plane, and change the spin now
// and then; some changes hold the wheel still.
constexpr double GripBeyondRim = 90.0;
constexpr double GripDepth = -120.0;
constexpr float FirstSpinChange = 0.6f;
constexpr float SpinChangeMin = 1.f;
constexpr float SpinChangeMax = 2.2f;
constexpr float HoldStillBelow = 0.15f;
constexpr float SpinChangeShake = 8.f;
constexpr float GrabShake = 15.f;
constexpr float MinStateTime = 0.01f;

// The feral lion.
constexpr float FeralHitRadius = 560.f;
const FLinearColor FeralLionColor(0.3f, 0.01f, 0.03f, 1.f);
constexpr float FeralPawScale = 1.25f;
constexpr float FeralPawHitRadius = 185.f;
constexpr float FeralArmThickness = 2.8f;
const FVector FeralWingScale(13.0, 0.4, 20.0);
constexpr float FirstGrabDelay = 1.5f;
constexpr float LionSummonDelay = 3.f;

// A coin flip: heads when trunc(2 x FRand), kept at most 1, is 1.
bool FlipCoin()
{
    return FMath::Min(FMath::TruncToInt(2.f * FRand()), 1) == 1;
}
} // namespace

ATwinCatBoss::ATwinCatBoss()
{
    TelegraphMin = 0.35f;
    TelegraphMax = 0.75f;
    ThinkMin = 0.4f;
    ThinkMax = 1.1f;
    SummonCooldown = 9.f;
    Phase2WaterRiseMultiplier = 1.3f;
    FeralScale = 1.3f;
    GrabDuration = 7.f;
    GrabCooldown = 5.f;
    GrabSpinMin = 1.2f;
    GrabSpinMax = 2.8f;
    PhaseMaxHealth.Reset();
    PhaseMaxHealth.Add(140.f);
    PhaseMaxHealth.Add(160.f);
    PhaseMaxHealth.Add(180.f);
    StunTime = 1.4f;
    SlamWheelKick = 1.f;
    PhaseTransitionTime = 3.5f;
}

FString ATwinCatBoss::GetBossName() const
{
    if (Phase <= 0)
    {
        return TEXT("CERBERCAT, THE TWIN-HEADED");
    }
    return Phase == 1 ? TEXT("NOSFERATU, THE VAMPIRE LION-CAT") : TEXT("NOSFERATU UNLEASHED");
}

float ATwinCatBoss::RollTelegraphTime()
{
    const float Time = RandRange(TelegraphMin, TelegraphMax);
    return Time * (1.f - TelegraphAngerShare * GetAnger()) * (Phase >= 2 ? LastPhaseTelegraph : 1.f);
}

int32 ATwinCatBoss::PickPaw(float Side) const
{
    const int32 Near = Side > 0.f ? PawRIndex : PawLIndex;
    const int32 Far = Side > 0.f ? PawLIndex : PawRIndex;
    return IsLimbFree(Near) ? Near : (IsLimbFree(Far) ? Far : INDEX_NONE);
}

int32 ATwinCatBoss::PickHead(float Side) const
{
    const int32 Near = Side > 0.f ? HeadRIndex : HeadLIndex;
    const int32 Far = Side > 0.f ? HeadLIndex : HeadRIndex;
    return IsLimbFree(Near) ? Near : (IsLimbFree(Far) ? Far : INDEX_NONE);
}

float ATwinCatBoss::HeroSideOf(const FVector2D& Target) const
{
    return Target.X > GetArenaCenter().X ? 1.f : -1.f;
}

void ATwinCatBoss::Think(float DeltaSeconds)
{
    ThinkTimer -= DeltaSeconds;
    SummonTimer -= DeltaSeconds;
    if (Phase >= 2)
    {
        UpdateGrab(DeltaSeconds);
    }
    if (ThinkTimer > 0.f)
    {
        return;
    }
    const float Anger = GetAnger();
    const int32 BusyCap = Phase >= 2 ? BusyCapLastPhase : (Anger > AngryFrom ? BusyCapAngry : BusyCapCalm);
    if (CountBusy() >= BusyCap)
    {
        ThinkTimer = BusyWait;
        return;
    }
    if (Phase == 0)
    {
        ChooseTwinHeadAttack();
    }
    else
    {
        ChooseLionCatAttack();
    }
    // Drawn after the choice, even when the choice started nothing.
    const float PauseScale =
        Phase == 0 ? 1.f - TwinPauseAngerShare * Anger : LionPauseScale - LionPauseAngerShare * Anger;
    const float Pause = RandRange(ThinkMin, ThinkMax);
    ThinkTimer = Pause * PauseScale;
}

int32 ATwinCatBoss::CountBusy() const
{
    int32 Busy = 0;
    for (const FBossLimb& Limb : Limbs)
    {
        Busy += Limb.bActive && Limb.State != ELimbState::Rest ? 1 : 0;
    }
    // All beams in flight count once.
    if (Lasers.ContainsByPredicate([](const FBossLaser& Laser) { return Laser.bActive; }))
    {
        ++Busy;
    }
    return Busy;
}

void ATwinCatBoss::ChooseTwinHeadAttack()
{
    const FVector2D Target = GetTargetPoint();
    const float HeroSide = HeroSideOf(Target);
    const float Roll = FRand();
    if (Roll < SideBiteUpTo)
    {
        StartSideBite(Target, HeroSide);
    }
    else if (Roll < TwinComboUpTo)
    {
        StartSlamCombo(Target, HeroSide);
    }
    else if (Roll < FlankingBiteUpTo)
    {
        StartSlamWithFlankingBite(Target, HeroSide);
    }
    else if (Roll < DoubleSweepUpTo)
    {
        StartDoubleSweep(Target);
    }
    else
    {
        StartDoubleBite(Target);
    }
}

void ATwinCatBoss::StartSideBite(const FVector2D& Target, float HeroSide)
{
    // The head is picked before anything is drawn, so with both heads busy nothing is drawn at all; then
    // the telegraph is drawn, then the aim's offset.
    const int32 Head = PickHead(HeroSide);
    if (Head == INDEX_NONE)
    {
        return;
    }
    const float Telegraph = RollTelegraphTime() * SideBiteTelegraph;
    const float Offset = RandRange(-SideBiteSpread, SideBiteSpread);
    StartLimbAttack(Head, ELimbAttack::Bite, FVector2D(Target.X + Offset, Target.Y), Telegraph, 1.f, 0);
}

void ATwinCatBoss::StartSlamCombo(const FVector2D& Target, float HeroSide)
{
    const int32 Paw = PickPaw(HeroSide);
    if (Paw == INDEX_NONE)
    {
        return;
    }
    const int32 Repeats = UKismetMathLibrary::RandomIntegerInRange(0, ComboRepeatsMax);
    const float Telegraph = RollTelegraphTime();
    StartLimbAttack(Paw, ELimbAttack::Slam, Target, Telegraph, Limbs[Paw].Side, Repeats);
}

void ATwinCatBoss::StartSlamWithFlankingBite(const FVector2D& Target, float HeroSide)
{
    // The paw from the hero's side, the head from the other; they start independently of each other.
    const int32 Paw = PickPaw(HeroSide);
    const int32 Head = PickHead(-HeroSide);
    const float Telegraph = RollTelegraphTime();
    if (Paw != INDEX_NONE)
    {
        StartLimbAttack(Paw, ELimbAttack::Slam, Target, Telegraph, Limbs[Paw].Side, 0);
    }
    if (Head == INDEX_NONE)
    {
        return;
    }
    // Drawn only for a head that will bite: first the coin for the side of the hero, then the distance.
    const bool bRight = FlipCoin();
    const float Distance = RandRange(FlankingBiteMin, FlankingBiteMax);
    const float Offset = bRight ? Distance : -Distance;
    StartLimbAttack(Head, ELimbAttack::Bite, FVector2D(Target.X + Offset, Target.Y),
                    Telegraph + FlankingBiteDelay, 1.f, 0);
}

void ATwinCatBoss::StartDoubleSweep(const FVector2D& Target)
{
    // Both paws cross the wheel from opposite sides, one at the hero's height and one above it.
    if (!IsLimbFree(PawLIndex) || !IsLimbFree(PawRIndex))
    {
        return;
    }
    const float Telegraph = RollTelegraphTime() * DoubleSweepTelegraph;
    const FVector Center = GetArenaCenter();
    const double Radius = GetArenaRadius();
    const double Lowest = Center.Z - Radius + SweepLowestAboveBottom;
    const double Highest = Center.Z + DoubleSweepHighestShare * Radius;
    const double AtHero = FMath::Clamp(Target.Y, Lowest, Highest);
    const double Above = FMath::Clamp(Target.Y + SecondSweepAbove, Lowest, Highest);
    const bool bLeftAtHero = FlipCoin();
    StartLimbAttack(PawLIndex, ELimbAttack::Sweep, FVector2D(Center.X, bLeftAtHero ? AtHero : Above),
                    Telegraph, -1.f, 0);
    StartLimbAttack(PawRIndex, ELimbAttack::Sweep, FVector2D(Center.X, bLeftAtHero ? Above : AtHero),
                    Telegraph + SecondSweepDelay, 1.f, 0);
}

void ATwinCatBoss::StartDoubleBite(const FVector2D& Target)
{
    const float Telegraph = RollTelegraphTime();
    if (IsLimbFree(HeadLIndex))
    {
        StartLimbAttack(HeadLIndex, ELimbAttack::Bite, Target, Telegraph, 1.f, 0);
    }
    if (!IsLimbFree(HeadRIndex))
    {
        return;
    }
    const float Offset = RandRange(-SecondBiteSpread, SecondBiteSpread);
    StartLimbAttack(HeadRIndex, ELimbAttack::Bite, FVector2D(Target.X + Offset, Target.Y),
                    Telegraph + SecondBiteDelay, 1.f, 0);
}

void ATwinCatBoss::ChooseLionCatAttack()
{
    // A summon that is due takes the place of an attack.
    if (TrySummonBats())
    {
        return;
    }
    const FVector2D Target = GetTargetPoint();
    const float HeroSide = HeroSideOf(Target);
    const float Roll = FRand();
    if (Roll < LionBiteUpTo)
    {
        StartLionBite(Target);
    }
    else if (Roll < LionComboUpTo)
    {
        StartSlamCombo(Target, HeroSide);
    }
    else if (Roll < FarSweepUpTo)
    {
        StartFarSweep(Target, HeroSide);
    }
    else
    {
        FireTwinLasers(Target, HeroSide, Roll);
    }
}

bool ATwinCatBoss::TrySummonBats()
{
    int32 Alive = 0;
    for (const FBossMinion& Minion : Minions)
    {
        Alive += Minion.bAlive ? 1 : 0;
    }
    if (SummonTimer > 0.f || Alive >= SummonWhileFewerThan)
    {
        return false;
    }
    SummonTimer = SummonCooldown;
    const FVector Center = GetArenaCenter();
    const double Radius = GetArenaRadius();
    const FVector Lion = Limbs.IsValidIndex(LionHeadIndex) ? Limbs[LionHeadIndex].Pos : Center;
    const double X =
        FMath::Clamp(Lion.X, Center.X - BatsSideShare * Radius, Center.X + BatsSideShare * Radius);
    const double Z = FMath::Clamp(Lion.Z - BatsBelowHead, Center.Z - BatsLowestShare * Radius,
                                  Center.Z + BatsHighestShare * Radius);
    SpawnMinion(FVector2D(X - BatSpacing, Z));
    SpawnMinion(FVector2D(X, Z));
    SpawnMinion(FVector2D(X + BatSpacing, Z));
    ShakeArena(SummonShake);
    return true;
}

void ATwinCatBoss::StartLionBite(const FVector2D& Target)
{
    if (!IsLimbFree(LionHeadIndex))
    {
        return;
    }
    StartLimbAttack(LionHeadIndex, ELimbAttack::Bite, Target, RollTelegraphTime() * LionBiteTelegraph, 1.f,
                    0);
}

void ATwinCatBoss::StartFarSweep(const FVector2D& Target, float HeroSide)
{
    // The paw away from the hero comes first.
    const int32 Paw = PickPaw(-HeroSide);
    if (Paw == INDEX_NONE)
    {
        return;
    }
    const FVector Center = GetArenaCenter();
    const double Radius = GetArenaRadius();
    const double Height = FMath::Clamp(Target.Y, Center.Z - Radius + SweepLowestAboveBottom,
                                       Center.Z + FarSweepHighestShare * Radius);
    StartLimbAttack(Paw, ELimbAttack::Sweep, FVector2D(Center.X, Height),
                    RollTelegraphTime() * FarSweepTelegraph, Limbs[Paw].Side, 0);
}

void ATwinCatBoss::FireTwinLasers(const FVector2D& Target, float HeroSide, float Roll)
{
    if (!IsLimbFree(LionHeadIndex))
    {
        return;
    }
    // Both beams aim to one side of the hero, then sweep across it the same way, 30 apart in height.
    const bool bHeads = FlipCoin();
    const double Sweep = bHeads ? LaserReach : -LaserReach;
    const double Beyond = bHeads ? LaserSlamBeyond : -LaserSlamBeyond;
    FireLaser(LionHeadIndex, LeftEyeBeam, FVector2D(Target.X - Sweep, Target.Y + LowerBeamAbove),
              FVector2D(Target.X + Sweep, Target.Y + LowerBeamAbove), LaserDelay, LaserSweepTime);
    FireLaser(LionHeadIndex, RightEyeBeam, FVector2D(Target.X - Sweep, Target.Y + UpperBeamAbove),
              FVector2D(Target.X + Sweep, Target.Y + UpperBeamAbove), LaserDelay, LaserSweepTime);
    if (!(Roll > LaserSlamFrom))
    {
        return;
    }
    // A slam beyond the hero on the side where the beams end.
    const int32 Paw = PickPaw(HeroSide);
    if (Paw != INDEX_NONE)
    {
        StartLimbAttack(Paw, ELimbAttack::Slam, FVector2D(Target.X + Beyond, Target.Y), LaserSlamTelegraph,
                        Limbs[Paw].Side, 0);
    }
}

void ATwinCatBoss::UpdateGrab(float DeltaSeconds)
{
    GrabTimer -= DeltaSeconds;
    if (IsGrabbing())
    {
        SpinChangeTimer -= DeltaSeconds;
        if (SpinChangeTimer <= 0.f)
        {
            ChangeGrabSpin();
        }
        return;
    }
    if (GrabTimer <= 0.f && IsLimbFree(PawLIndex) && IsLimbFree(PawRIndex))
    {
        StartRimGrab();
    }
}

void ATwinCatBoss::ChangeGrabSpin()
{
    // Four draws in this order: the time to the next change, the direction, the speed, and whether the
    // wheel is held still instead.
    SpinChangeTimer = RandRange(SpinChangeMin, SpinChangeMax);
    const float Sign = FlipCoin() ? 1.f : -1.f;
    const float Speed = RandRange(GrabSpinMin, GrabSpinMax);
    const float HoldRoll = FRand();
    GrabSpinSpeed = HoldRoll >= HoldStillBelow ? Sign * Speed : 0.f;
    ShakeArena(SpinChangeShake);
}

void ATwinCatBoss::StartRimGrab()
{
    const FVector Center = GetArenaCenter();
    const double Reach = GetArenaRadius() + GripBeyondRim;
    StartGrab(PawLIndex, FVector(Center.X - Reach, Center.Y + GripDepth, Center.Z), GrabDuration);
    StartGrab(PawRIndex, FVector(Center.X + Reach, Center.Y + GripDepth, Center.Z), GrabDuration);
    // The grab starts holding the wheel and changes the spin soon after.
    SpinChangeTimer = FirstSpinChange;
    GrabSpinSpeed = 0.f;
    GrabTimer = GrabCooldown + GrabDuration;
    ShakeArena(GrabShake);
}

void ATwinCatBoss::StartGrab(int32 LimbIndex, const FVector& Target, float Duration)
{
    if (!IsLimbFree(LimbIndex) || Mode != EBossMode::Fighting)
    {
        return;
    }
    FBossLimb& Limb = Limbs[LimbIndex];
    Limb.RepeatCount = 0;
    Limb.StrikeFrom = Limb.Pos;
    Limb.State = ELimbState::Grab;
    Limb.StateTime = 0.f;
    // A grab of no length still lasts one short state, so its progress never divides by zero.
    Limb.StateDuration = FMath::Max(Duration, MinStateTime);
    Limb.StrikeTo = Target;
}

void ATwinCatBoss::SetLimbActive(int32 LimbIndex, bool bActive)
{
    if (!Limbs.IsValidIndex(LimbIndex))
    {
        return;
    }
    FBossLimb& Limb = Limbs[LimbIndex];
    Limb.bActive = bActive;
    if (Limb.Root)
    {
        Limb.Root->SetVisibility(bActive, true);
    }
    if (Limb.Arm)
    {
        Limb.Arm->SetVisibility(bActive);
    }
    if (!bActive)
    {
        Limb.State = ELimbState::Rest;
        if (Limb.Ring)
        {
            Limb.Ring->SetVisibility(false);
        }
        if (Limb.Bar)
        {
            Limb.Bar->SetVisibility(false);
        }
    }
    Limb.Pos = GetLimbRestLocation(Limb);
}

void ATwinCatBoss::EnterLionForm()
{
    if (bLionForm)
    {
        return;
    }
    SetLimbActive(HeadLIndex, false);
    SetLimbActive(HeadRIndex, false);
    SetLimbActive(LionHeadIndex, true);
    for (UStaticMeshComponent* Extra : LionExtras)
    {
        if (Extra)
        {
            Extra->SetVisibility(true);
        }
    }
    // Showing the lion head showed everything under it, the horns too: they wait for the feral lion.
    ShowFeralParts();
    bLionForm = true;
}

void ATwinCatBoss::ShowFeralParts()
{
    if (FeralRoot)
    {
        const bool bLionShows = Limbs.IsValidIndex(LionHeadIndex) && Limbs[LionHeadIndex].bActive;
        FeralRoot->SetVisibility(bFeral && bLionShows, true);
    }
}

void ATwinCatBoss::OnPhaseChanged(int32 NewPhase)
{
    if (NewPhase >= 1)
    {
        EnterLionForm();
        SummonTimer = LionSummonDelay;
    }
    if (NewPhase == 1 && Arena && Mode != EBossMode::Defeated)
    {
        Arena->WaterRiseRate *= Phase2WaterRiseMultiplier;
    }
    if (NewPhase >= 2)
    {
        MakeFeral();
    }
}

void ATwinCatBoss::MakeFeral()
{
    // The end state of the second transformation, also when a transition did not play it.
    if (Limbs.IsValidIndex(LionHeadIndex))
    {
        FBossLimb& Lion = Limbs[LionHeadIndex];
        Lion.BaseScale = FeralScale;
        Lion.Scale = FeralScale;
        Lion.HitRadius = FeralHitRadius;
        Lion.FlashColor = FeralLionColor;
    }
    for (const int32 PawIndex : {PawLIndex, PawRIndex})
    {
        if (Limbs.IsValidIndex(PawIndex))
        {
            // The scale follows at rest.
            FBossLimb& Paw = Limbs[PawIndex];
            Paw.BaseScale = FeralPawScale;
            Paw.HitRadius = FeralPawHitRadius;
            Paw.ArmThickness = FeralArmThickness;
        }
    }
    for (UStaticMeshComponent* Wing : LionExtras)
    {
        if (Wing)
        {
            Wing->SetRelativeScale3D(FeralWingScale);
        }
    }
    bFeral = true;
    ShowFeralParts();
    GrabTimer = FirstGrabDelay;
}

// Bat minions: they hover above the hero, wind up, dive, recover, and can be stunned and killed.
#include "Bosses/BossBase.h"
#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/KismetMathLibrary.h"
#include "ShapeHelpers.h"

#include <cmath>

using GameMath::RandRange;

namespace
{
// This caps the records, not just the living bats. SpawnMinion reuses a dead record before adding
// one, so with six bats alive a further spawn is silently dropped.
constexpr int32 MaxMinions = 6;
// UpdateMinion divides by the state's duration, so a rolled hover time is never allowed down to
// zero, whatever its range is tuned to.
constexpr float MinStateTime = 0.01f;
constexpr float MinionDyingTime = 0.35f;

// Launch.
constexpr float LaunchSpeedXMin = -400.f;
constexpr float LaunchSpeedXMax = 400.f;
constexpr float LaunchSpeedZMin = -200.f;
constexpr float LaunchSpeedZMax = 300.f;
constexpr float HoverOffsetMin = 150.f;
constexpr float HoverOffsetMax = 320.f;
constexpr float FirstHoverMin = 1.2f;
constexpr float FirstHoverMax = 2.2f;

// Hover above the hero, easing toward the spot.
constexpr double HoverHeight = 230.0;
// Wanted speed is this rate times the distance, up to HoverMaxSpeed: 100 units away gives 300, and
// from about 217 units on the cap of 650 holds.
constexpr double HoverApproachRate = 3.0;
constexpr double HoverMaxSpeed = 650.0;
constexpr float HoverSteer = 4.f;
// Wind up, trembling and slowing down; then dive at the hero.
constexpr float WindupTime = 0.45f;
// Over the whole wind-up this leaves exp(-6 * 0.45), about 7% of the speed, so the bat nearly
// stands still before it dives.
constexpr float WindupDamping = 6.f;
constexpr float WindupTremble = 6.f;
// Nothing damps a dive, so it covers up to 1500 * 0.45 = 675 units unless a hit or the rim cuts it
// short.
constexpr double DiveSpeed = 1500.0;
constexpr float DiveTime = 0.45f;
// A parried dive bounces the bat back and up.
constexpr float ParryFlash = 0.15f;
constexpr double ParryBounce = 600.0;
constexpr double ParryLift = 300.0;
constexpr float StunnedTime = 1.3f;
constexpr float RecoverTime = 0.7f;
constexpr float RecoverDamping = 3.f;
constexpr float NextHoverMin = 0.9f;
constexpr float NextHoverMax = 1.8f;
constexpr double StunnedFall = 1500.0;
constexpr float StunRecoveredHover = 1.f;
constexpr float DyingDamping = 4.f;
// The rim keeps the bats in, this far inside the bat's own radius.
constexpr double RimMargin = 10.0;

// Looks.
constexpr double FlightDepth = 30.0;
// Keeps a dying bat's scale above zero, since a zero scale cannot be inverted.
constexpr float LeastScale = 0.01f;
constexpr float WingFlap = 0.7f;
constexpr float WingBeatRate = 28.f;
const FLinearColor BatColor(0.15f, 0.05f, 0.2f, 1.f);
const FLinearColor WingColor(0.08f, 0.02f, 0.1f, 1.f);
const FLinearColor EyeColor(4.f, 0.2f, 0.1f, 1.f);
const FLinearColor FangColor(1.f, 1.f, 1.f, 1.f);
const FLinearColor FlashColor(3.f, 3.f, 3.f, 1.f);
const FLinearColor WindupBlinkColor(1.f, 0.1f, 0.1f, 1.f);
const FLinearColor StunnedColor(0.3f, 0.9f, 1.f, 1.f);
// The wind-up blinks red at 10 Hz.
constexpr float WindupBlinkPeriod = 0.1f;
constexpr float WindupBlinkOn = 0.05f;

// The tolerance is compared with the squared length, so vectors shorter than about 0.0001 give
// zero instead of a division by almost nothing.
FVector2D UnitOrZero(const FVector2D& V)
{
    return V.GetSafeNormal(1e-8);
}
} // namespace

// Revives a dead record together with its components, or builds a new one while there is room.
// DiveDir and bHitResolved may keep old values here because the wind-up sets both before a dive
// reads them.
void ABossBase::SpawnMinion(const FVector2D& At)
{
    FBossMinion* Minion = Minions.FindByPredicate([](const FBossMinion& Record) { return !Record.bAlive; });
    if (!Minion)
    {
        if (Minions.Num() >= MaxMinions)
        {
            return;
        }
        // Adding can move the whole array, so no reference to another bat may be held across a
        // call to SpawnMinion.
        Minion = &Minions.AddDefaulted_GetRef();
        BuildMinion(*Minion);
    }
    Minion->bAlive = true;
    // Two parried dives kill a bat: the first leaves 1 and stuns it, the second leaves 0 and
    // starts its death.
    Minion->HP = 2;
    Minion->Position = At;
    const float LaunchX = RandRange(LaunchSpeedXMin, LaunchSpeedXMax);
    const float LaunchZ = RandRange(LaunchSpeedZMin, LaunchSpeedZMax);
    Minion->Velocity = FVector2D(LaunchX, LaunchZ);
    Minion->HoverOffsetX = RollHoverOffset();
    // Undoes the hiding from the record's last death, children included. The shrunken scale is put
    // right by the next PlaceMinion.
    Minion->Root->SetVisibility(true, true);
    Minion->Flash = 0.f;
    const float FirstHover = RandRange(FirstHoverMin, FirstHoverMax);
    EnterMinionState(*Minion, EMinionState::Hover, FMath::Max(FirstHover, MinStateTime));
}

float ABossBase::RollHoverOffset()
{
    const float Side = FMath::TruncToInt(2.f * GameMath::FRand()) >= 1 ? 1.f : -1.f;
    const float Offset = RandRange(HoverOffsetMin, HoverOffsetMax);
    return Side * Offset;
}

// Change state through here so that the clock restarts with it; a stale StateTime would end the
// new state at once. Duration must be above zero because progress is StateTime divided by it.
void ABossBase::EnterMinionState(FBossMinion& Minion, EMinionState State, float Duration)
{
    Minion.State = State;
    Minion.StateTime = 0.f;
    Minion.StateDuration = Duration;
}

// The bat stays bAlive while it shrinks, so it is still updated and its record cannot be reused
// until the dying time has run out.
void ABossBase::StartMinionDying(FBossMinion& Minion)
{
    EnterMinionState(Minion, EMinionState::Dying, MinionDyingTime);
}

// Runs once for each record, since revived bats keep their parts. Only the root, the body and the
// wing pivots are remembered, because those alone are moved, hidden or recoloured later.
void ABossBase::BuildMinion(FBossMinion& Minion)
{
    const FQuat PointingDown(FVector(1.0, 0.0, 0.0), GameMath::Pi);
    USceneComponent* Root = AddPart(this, SceneRoot);
    Minion.Root = Root;
    Minion.Body = AddShape(this, Root, SphereMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
                           FVector(0.95, 0.8, 0.85), BatColor);
    for (const double S : {-1.0, 1.0})
    {
        AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(22.0 * S, 0.0, 45.0), FQuat::Identity,
                 FVector(0.25, 0.2, 0.35), BatColor);
    }
    for (const double S : {-1.0, 1.0})
    {
        AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(16.0 * S, 38.0, 8.0), FQuat::Identity,
                 FVector(0.14), EyeColor);
    }
    for (const double S : {-1.0, 1.0})
    {
        AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(8.0 * S, 40.0, -20.0), PointingDown,
                 FVector(0.06, 0.06, 0.15), FangColor);
    }
    FHitResult Hit;
    for (const double S : {-1.0, 1.0})
    {
        USceneComponent* Pivot = AddPart(this, Root, TEXT("WingPivot"));
        // The pivot sits at the shoulder and the wing is offset outward from it, so turning the
        // pivot swings the wing instead of spinning it about its own middle.
        Pivot->K2_SetRelativeLocation(FVector(30.0 * S, -5.0, 10.0), false, Hit, false);
        AddShape(this, Pivot, CubeMesh, ShapeMaterial, FVector(45.0 * S, 0.0, 0.0), FQuat::Identity,
                 FVector(0.9, 0.05, 0.4), WingColor);
        (S < 0.0 ? Minion.WingL : Minion.WingR) = Pivot;
    }
}

// Without a hero the bats circle through their states around the arena's centre, and their dives
// hit nobody.
void ABossBase::UpdateMinions(float DeltaSeconds)
{
    const FVector Center = GetArenaCenter();
    const FVector2D HeroPoint = Player ? Player->Position : FVector2D(Center.X, Center.Z);
    // By index: a parried dive may deal damage, which walks the bats again.
    for (int32 Index = 0; Index < Minions.Num(); ++Index)
    {
        UpdateMinion(Minions[Index], HeroPoint, DeltaSeconds);
    }
}

// The order matters: the state sets the velocity, the velocity moves the bat, the rim corrects the
// result, and only then is it drawn. Placing it earlier would show bats outside the wheel.
void ABossBase::UpdateMinion(FBossMinion& Minion, const FVector2D& HeroPoint, float DeltaSeconds)
{
    if (!Minion.bAlive)
    {
        Minion.Root->SetVisibility(false, true);
        return;
    }
    Minion.StateTime += DeltaSeconds;
    // It runs on below zero without harm, as ColorMinion only asks whether it is positive.
    Minion.Flash -= DeltaSeconds;
    const float Progress = FMath::Clamp(Minion.StateTime / Minion.StateDuration, 0.f, 1.f);
    // The tremble comes back as a separate drawing offset, so it never builds up in Position or
    // disturbs the dive's aim.
    const FVector2D Jitter = StepMinionState(Minion, HeroPoint, Progress, DeltaSeconds);
    Minion.Position += Minion.Velocity * DeltaSeconds;
    KeepMinionInWheel(Minion);
    PlaceMinion(Minion, Jitter);
    ColorMinion(Minion);
    // Dying may have ended during this very call; hiding the bat now spares one more frame of its
    // smallest size.
    if (!Minion.bAlive)
    {
        Minion.Root->SetVisibility(false, true);
    }
}

FVector2D ABossBase::StepMinionState(FBossMinion& Minion, const FVector2D& HeroPoint, float Progress,
                                     float DeltaSeconds)
{
    const bool bFinished = Progress >= 1.f;
    FVector2D Jitter(0.0, 0.0);
    switch (Minion.State)
    {
    case EMinionState::Hover:
    {
        const FVector2D Spot(HeroPoint.X + Minion.HoverOffsetX, HeroPoint.Y + HoverHeight);
        const FVector2D ToSpot = Spot - Minion.Position;
        const double Speed = FMath::Min(HoverApproachRate * ToSpot.Size(), HoverMaxSpeed);
        Minion.Velocity = UKismetMathLibrary::Vector2DInterpTo(Minion.Velocity, UnitOrZero(ToSpot) * Speed,
                                                               DeltaSeconds, HoverSteer);
        if (bFinished)
        {
            EnterMinionState(Minion, EMinionState::Windup, WindupTime);
        }
        break;
    }
    case EMinionState::Windup:
    {
        // The exponential makes the slowing independent of frame rate: two half steps multiply to
        // the same factor as one whole step.
        Minion.Velocity *= std::exp(-WindupDamping * DeltaSeconds);
        const float JitterX = RandRange(-WindupTremble, WindupTremble);
        const float JitterZ = RandRange(-WindupTremble, WindupTremble);
        Jitter = FVector2D(JitterX, JitterZ);
        if (bFinished)
        {
            // The aim is fixed at this moment and not corrected in flight, so the hero can step
            // out of the dive's path.
            Minion.DiveDir = UnitOrZero(HeroPoint - Minion.Position);
            Minion.bHitResolved = false;
            Minion.Velocity = Minion.DiveDir * DiveSpeed;
            EnterMinionState(Minion, EMinionState::Dive, DiveTime);
        }
        break;
    }
    case EMinionState::Dive:
        UpdateDivingMinion(Minion, Progress);
        break;
    case EMinionState::Recover:
        Minion.Velocity *= std::exp(-RecoverDamping * DeltaSeconds);
        if (bFinished)
        {
            Minion.HoverOffsetX = RollHoverOffset();
            const float Hover = RandRange(NextHoverMin, NextHoverMax);
            EnterMinionState(Minion, EMinionState::Hover, FMath::Max(Hover, MinStateTime));
        }
        break;
    case EMinionState::Stunned:
        // It falls.
        Minion.Velocity.Y -= StunnedFall * DeltaSeconds;
        if (bFinished)
        {
            // The old HoverOffsetX is kept here, while a bat coming out of Recover rolls a new
            // one.
            EnterMinionState(Minion, EMinionState::Hover, StunRecoveredHover);
        }
        break;
    case EMinionState::Dying:
        Minion.Velocity *= std::exp(-DyingDamping * DeltaSeconds);
        if (bFinished)
        {
            Minion.bAlive = false;
        }
        break;
    }
    return Jitter;
}

// Contact is judged before the time limit, and a parry or a hurt returns early; otherwise a dive
// ending on the same tick would replace Stunned or Dying with Recover. An ignored hit leaves the
// dive going, and contact is tested again next tick.
void ABossBase::UpdateDivingMinion(FBossMinion& Minion, float Progress)
{
    // Tests the position before this tick's move, at single points along the path; at 60 frames a
    // second these lie 25 units apart.
    if (!Minion.bHitResolved && Player &&
        FVector2D::Distance(Player->Position, Minion.Position) < Player->BodyRadius + MinionRadius)
    {
        switch (Player->ReceiveAttack(Minion.Position, Minion.Velocity))
        {
        case EPawHitResult::Parried:
            Minion.HP -= 1;
            Minion.Flash = ParryFlash;
            // Back along the dive, plus a fixed lift: a dive straight down, (0, -1), bounces up at
            // 300 + 600 = 900.
            Minion.Velocity =
                FVector2D(-ParryBounce * Minion.DiveDir.X, ParryLift - ParryBounce * Minion.DiveDir.Y);
            if (Minion.HP > 0)
            {
                EnterMinionState(Minion, EMinionState::Stunned, StunnedTime);
            }
            else
            {
                StartMinionDying(Minion);
            }
            return;
        case EPawHitResult::Hurt:
            Minion.bHitResolved = true;
            EnterMinionState(Minion, EMinionState::Recover, RecoverTime);
            return;
        case EPawHitResult::Ignored:
            break;
        }
    }
    if (Progress >= 1.f)
    {
        EnterMinionState(Minion, EMinionState::Recover, RecoverTime);
    }
}

// Pulls a bat beyond the limit straight back toward the centre: at distance 500 with a limit of
// 400, its offset is multiplied by 0.8.
void ABossBase::KeepMinionInWheel(FBossMinion& Minion)
{
    const FVector Center3 = GetArenaCenter();
    const FVector2D Center(Center3.X, Center3.Z);
    const double Limit = GetArenaRadius() - MinionRadius - RimMargin;
    const FVector2D FromCenter = Minion.Position - Center;
    const double Distance = FromCenter.Size();
    // A bat exactly at the centre has no direction to be put back along (only a tiny wheel reaches it).
    if (Distance > Limit && Distance > 0.0)
    {
        Minion.Position = Center + FromCenter * (Limit / Distance);
        // The direction is kept, so a bat pressing outward is halved again each tick: 1500, 750,
        // 375.
        Minion.Velocity *= 0.5;
    }
}

// The fight is flat: Position's X and Y become world X and Z, and depth stays constant.
void ABossBase::PlaceMinion(FBossMinion& Minion, const FVector2D& Jitter)
{
    FHitResult Hit;
    Minion.Root->K2_SetWorldLocation(
        FVector(Minion.Position.X + Jitter.X, FlightDepth, Minion.Position.Y + Jitter.Y), false, Hit, false);
    // A dying bat shrinks away.
    const float Shrink = Minion.State == EMinionState::Dying
                             ? 1.f - FMath::Clamp(Minion.StateTime / Minion.StateDuration, 0.f, 1.f)
                             : 1.f;
    Minion.Root->SetWorldScale3D(FVector(FMath::Max(Shrink, LeastScale)));
    // The hover offset doubles as a phase, so bats with different offsets do not beat in step.
    const float Flap = WingFlap * FMath::Sin(WingBeatRate * Clock + Minion.HoverOffsetX);
    const FVector Axis(0.0, 1.0, 0.0);
    Minion.WingL->K2_SetRelativeLocationAndRotation(Minion.WingL->GetRelativeLocation(),
                                                    FQuat(Axis, Flap).Rotator(), false, Hit, false);
    // The wings lie on opposite sides of the body, so opposite angles raise and lower them
    // together.
    Minion.WingR->K2_SetRelativeLocationAndRotation(Minion.WingR->GetRelativeLocation(),
                                                    FQuat(Axis, -Flap).Rotator(), false, Hit, false);
}

// The flash outranks the state: a parried bat is white for 0.15 seconds and only then shows its
// stunned colour. Ears and wings keep their own colours.
void ABossBase::ColorMinion(FBossMinion& Minion)
{
    FLinearColor Color = BatColor;
    if (Minion.Flash > 0.f)
    {
        Color = FlashColor;
    }
    else if (Minion.State == EMinionState::Windup)
    {
        Color = FMath::Fmod(Clock, WindupBlinkPeriod) < WindupBlinkOn ? WindupBlinkColor : BatColor;
    }
    else if (Minion.State == EMinionState::Stunned)
    {
        Color = StunnedColor;
    }
    SetShapeColor(Minion.Body, Color);
}

// The limbs' attack state machine, their strikes against the hero, and the hero's whip against them.
#include "Bosses/BossBase.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/KismetMathLibrary.h"
#include "WheelStage/WheelArena.h"

namespace
{
// No state may last zero time.
constexpr float MinStateTime = 0.01f;
// A combo's repeats wind up faster than its first strike.
constexpr float RepeatTelegraphFactor = 0.6f;

// Rest: a slow bob whose phase differs with the rest x; a beaten boss's limbs sink away instead.
constexpr float RestBobHeight = 30.f;
constexpr float RestBobRate = 1.7f;
constexpr float RestBobPhasePerUnit = 0.01f;
constexpr float RestEaseSpeed = 4.f;
constexpr float RestJawEaseSpeed = 6.f;
constexpr float RestScaleEaseSpeed = 5.f;
const FVector DefeatedSink(0.0, -300.0, -900.0);
constexpr float DefeatedEaseSpeed = 1.5f;

// Telegraph: where each attack winds up, and how long its aim follows the hero.
constexpr float TelegraphEaseSpeed = 10.f;
constexpr double SlamWindupDepth = -650.0;
constexpr double SlamWindupHeight = 450.0;
constexpr float SlamAimFollows = 0.6f;
constexpr double SweepWindupBeyondRim = 350.0;
constexpr double BiteLean = 0.4;
constexpr double BiteRearDepth = -200.0;
constexpr double BiteRearHeight = 250.0;
constexpr float BiteAimFollows = 0.5f;

// Strike.
constexpr float SlamStrikeTime = 0.1f;
constexpr float SweepStrikeTime = 0.55f;
constexpr float BiteStrikeTime = 0.16f;
constexpr double BiteReachDepth = -350.0;
// The jaw starts closing, and the bite can hurt, this far into the strike.
constexpr float BiteJawClosesFrom = 0.75f;
constexpr float BiteHitsFrom = 0.8f;
// Slams and sweeps meet the hero only this near the play plane.
constexpr double StrikeHitDepth = 150.0;
constexpr float SlamShake = 20.f;
constexpr float BiteShake = 25.f;

// Linger and retract.
constexpr float LingerAfterHit = 0.2f;
constexpr float SlamLingerBeforeRepeat = 0.25f;
constexpr float SlamLinger = 0.75f;
constexpr float BiteLinger = 0.6f;
constexpr float SweepRetractTime = 0.4f;
constexpr float RetractTime = 0.45f;
constexpr float RetractJawEaseSpeed = 8.f;
constexpr float RetractScaleEaseSpeed = 6.f;
constexpr float StunRetractTime = 0.5f;
constexpr float GrabRetractTime = 0.5f;

// Stunned: a fast sideways shiver with the mouth ajar.
constexpr double StunShiver = 8.0;
constexpr float StunShiverRate = 40.f;
constexpr float StunnedJawOpen = 0.3f;

// Grab: the paw rides the rim's motion with a wobble.
constexpr double GrabWobble = 40.0;
constexpr float GrabWobbleRate = 6.f;
constexpr float GrabEaseSpeed = 8.f;

// A parried strike.
constexpr float ParryFlash = 0.15f;

// The whip.
constexpr float WhipFlash = 0.12f;
constexpr float LimbHitCooldown = 0.15f;
constexpr float RetractStillHittable = 0.15f;
constexpr double HeadWhipDepth = 600.0;
constexpr double LimbWhipDepth = 250.0;
constexpr float MinionHitCooldown = 0.1f;
constexpr double MinionKnockSpeed = 700.0;
constexpr double MinionKnockLift = 300.0;
constexpr float MinionRecoverTime = 0.6f;

float Smoothstep(float A)
{
    return (3.f - 2.f * A) * A * A;
}

FVector2D InPlane(const FVector& Point)
{
    return FVector2D(Point.X, Point.Z);
}
} // namespace

void ABossBase::StartLimbAttack(int32 LimbIndex, ELimbAttack Attack, const FVector2D& AimPoint,
                                float TelegraphTime, float Side, int32 Repeats)
{
    if (!IsLimbFree(LimbIndex) || Mode != EBossMode::Fighting)
    {
        return;
    }
    FBossLimb& Limb = Limbs[LimbIndex];
    Limb.Attack = Attack;
    Limb.RepeatCount = Repeats;
    Limb.Side = Side;
    Limb.Aim = AimPoint;
    Limb.RepeatTelegraph = RepeatTelegraphFactor * TelegraphTime;
    EnterLimbState(Limb, ELimbState::Telegraph, TelegraphTime > MinStateTime ? TelegraphTime : MinStateTime);
}

void ABossBase::EnterLimbState(FBossLimb& Limb, ELimbState State, float Duration)
{
    Limb.State = State;
    Limb.StateDuration = Duration;
    Limb.StrikeFrom = Limb.Pos;
    Limb.StateTime = 0.f;
}

void ABossBase::UpdateLimb(FBossLimb& Limb, float DeltaSeconds)
{
    Limb.StateTime += DeltaSeconds;
    // A zero duration gives 0/0, which the clamp turns into 1: the state is simply finished.
    const float Progress = FMath::Clamp(Limb.StateTime / Limb.StateDuration, 0.f, 1.f);
    const FVector Rest = GetLimbRestLocation(Limb);
    switch (Limb.State)
    {
    case ELimbState::Rest:
        UpdateRestingLimb(Limb, Rest, DeltaSeconds);
        break;
    case ELimbState::Telegraph:
        UpdateTelegraph(Limb, Rest, Progress, DeltaSeconds);
        break;
    case ELimbState::Strike:
        UpdateStrike(Limb, Progress);
        break;
    case ELimbState::Linger:
        UpdateLinger(Limb, Progress);
        break;
    case ELimbState::Retract:
        UpdateRetract(Limb, Rest, Progress, DeltaSeconds);
        break;
    case ELimbState::Stunned:
        UpdateStunned(Limb, Progress);
        break;
    case ELimbState::Grab:
        UpdateGrabbing(Limb, Progress, DeltaSeconds);
        break;
    }
}

void ABossBase::UpdateRestingLimb(FBossLimb& Limb, const FVector& Rest, float DeltaSeconds)
{
    FVector Target = Rest;
    float Speed = RestEaseSpeed;
    if (Mode == EBossMode::Defeated)
    {
        Target = Rest + DefeatedSink;
        Speed = DefeatedEaseSpeed;
    }
    else
    {
        Target.Z += RestBobHeight * FMath::Sin(RestBobRate * Clock + RestBobPhasePerUnit * float(Rest.X));
    }
    Limb.Pos = UKismetMathLibrary::VInterpTo(Limb.Pos, Target, DeltaSeconds, Speed);
    Limb.JawOpen = UKismetMathLibrary::FInterpTo(Limb.JawOpen, 0.f, DeltaSeconds, RestJawEaseSpeed);
    Limb.Scale = UKismetMathLibrary::FInterpTo(Limb.Scale, Limb.BaseScale, DeltaSeconds, RestScaleEaseSpeed);
}

void ABossBase::UpdateTelegraph(FBossLimb& Limb, const FVector& Rest, float Progress, float DeltaSeconds)
{
    FVector Target = Limb.Pos;
    switch (Limb.Attack)
    {
    case ELimbAttack::Slam:
        // Raised behind the play plane above the aim, which follows the hero until it commits.
        if (Progress < SlamAimFollows)
        {
            Limb.Aim = GetTargetPoint();
        }
        Target = FVector(Limb.Aim.X, SlamWindupDepth, Limb.Aim.Y + SlamWindupHeight);
        break;
    case ELimbAttack::Sweep:
        // Outside the wheel on its side, at the height it will sweep.
        Target = FVector(GetArenaCenter().X + (GetArenaRadius() + SweepWindupBeyondRim) * Limb.Side, 0.0,
                         Limb.Aim.Y);
        break;
    case ELimbAttack::Bite:
        // Leaning toward the aim and rearing up, the mouth opening with the wind-up.
        if (Progress < BiteAimFollows)
        {
            Limb.Aim = GetTargetPoint();
        }
        Target = FVector(Rest.X + BiteLean * (Limb.Aim.X - Rest.X), Rest.Y + BiteRearDepth,
                         Rest.Z + BiteRearHeight);
        Limb.JawOpen = Progress;
        break;
    }
    Limb.Pos = UKismetMathLibrary::VInterpTo(Limb.Pos, Target, DeltaSeconds, TelegraphEaseSpeed);
    if (Progress >= 1.f)
    {
        BeginStrike(Limb);
    }
}

void ABossBase::BeginStrike(FBossLimb& Limb)
{
    Limb.bHitResolved = false;
    Limb.bHitLanded = false;
    switch (Limb.Attack)
    {
    case ELimbAttack::Slam:
        EnterLimbState(Limb, ELimbState::Strike, SlamStrikeTime);
        Limb.StrikeTo = FVector(Limb.Aim.X, 0.0, Limb.Aim.Y);
        break;
    case ELimbAttack::Sweep:
        // Across to the other side of the wheel.
        EnterLimbState(Limb, ELimbState::Strike, SweepStrikeTime);
        Limb.StrikeTo = FVector(GetArenaCenter().X - (GetArenaRadius() + SweepWindupBeyondRim) * Limb.Side,
                                0.0, Limb.Aim.Y);
        break;
    case ELimbAttack::Bite:
        EnterLimbState(Limb, ELimbState::Strike, BiteStrikeTime);
        Limb.StrikeTo = FVector(Limb.Aim.X, BiteReachDepth, Limb.Aim.Y);
        break;
    }
}

void ABossBase::UpdateStrike(FBossLimb& Limb, float Progress)
{
    // A sweep keeps its speed; slams and bites accelerate into the hit.
    const float Travel = Limb.Attack == ELimbAttack::Sweep ? Progress : Progress * Progress;
    Limb.Pos = Limb.StrikeFrom + (Limb.StrikeTo - Limb.StrikeFrom) * Travel;
    if (Limb.Attack == ELimbAttack::Bite)
    {
        Limb.Scale = Limb.BaseScale * (1.f + (Limb.BiteScale - 1.f) * Progress);
        Limb.JawOpen = Progress < BiteJawClosesFrom ? 1.f : 4.f * (1.f - Progress);
        if (Progress >= BiteHitsFrom)
        {
            CheckLimbHitsPlayer(Limb);
        }
    }
    else if (FMath::Abs(Limb.Pos.Y) < StrikeHitDepth)
    {
        CheckLimbHitsPlayer(Limb);
    }
    // A parry has already moved the limb on.
    if (Limb.State != ELimbState::Strike || Progress < 1.f)
    {
        return;
    }
    FinishStrike(Limb);
}

void ABossBase::FinishStrike(FBossLimb& Limb)
{
    switch (Limb.Attack)
    {
    case ELimbAttack::Slam:
    {
        ShakeArena(SlamShake);
        KickWheel();
        const float Linger =
            Limb.bHitLanded ? LingerAfterHit : (Limb.RepeatCount > 0 ? SlamLingerBeforeRepeat : SlamLinger);
        EnterLimbState(Limb, ELimbState::Linger, Linger);
        break;
    }
    case ELimbAttack::Bite:
        ShakeArena(BiteShake);
        EnterLimbState(Limb, ELimbState::Linger, Limb.bHitLanded ? LingerAfterHit : BiteLinger);
        break;
    case ELimbAttack::Sweep:
        // A sweep never lingers and never repeats.
        EnterLimbState(Limb, ELimbState::Retract, SweepRetractTime);
        break;
    }
}

void ABossBase::KickWheel()
{
    const float Sign = FMath::TruncToInt(2.f * GameMath::FRand()) >= 1 ? 1.f : -1.f;
    if (!Arena || Arena->bSeekingDoor || Arena->bLocked)
    {
        return;
    }
    const float Kick = (1.f + GetAnger()) * SlamWheelKick * Sign;
    Arena->AngularVelocity =
        FMath::Clamp(Arena->AngularVelocity + Kick, -Arena->MaxAngularSpeed, Arena->MaxAngularSpeed);
}

void ABossBase::UpdateLinger(FBossLimb& Limb, float Progress)
{
    if (Progress < 1.f)
    {
        return;
    }
    if (Limb.RepeatCount > 0 && Mode == EBossMode::Fighting)
    {
        // The same attack from the same side, aimed afresh.
        --Limb.RepeatCount;
        Limb.Aim = GetTargetPoint();
        EnterLimbState(Limb, ELimbState::Telegraph, FMath::Max(Limb.RepeatTelegraph, MinStateTime));
        return;
    }
    EnterLimbState(Limb, ELimbState::Retract, RetractTime);
}

void ABossBase::UpdateRetract(FBossLimb& Limb, const FVector& Rest, float Progress, float DeltaSeconds)
{
    // Home along a smoothstep, even while the rest point bobs or moves.
    Limb.Pos = Limb.StrikeFrom + (Rest - Limb.StrikeFrom) * Smoothstep(Progress);
    Limb.JawOpen = UKismetMathLibrary::FInterpTo(Limb.JawOpen, 0.f, DeltaSeconds, RetractJawEaseSpeed);
    Limb.Scale =
        UKismetMathLibrary::FInterpTo(Limb.Scale, Limb.BaseScale, DeltaSeconds, RetractScaleEaseSpeed);
    if (Progress >= 1.f)
    {
        EnterLimbState(Limb, ELimbState::Rest, 1.f);
    }
}

void ABossBase::UpdateStunned(FBossLimb& Limb, float Progress)
{
    Limb.Pos = FVector(Limb.StrikeFrom.X + StunShiver * FMath::Sin(StunShiverRate * Clock), Limb.StrikeFrom.Y,
                       Limb.StrikeFrom.Z);
    Limb.JawOpen = StunnedJawOpen;
    if (Progress >= 1.f)
    {
        // Retracts from the place of the parry, not from the last shiver.
        Limb.Pos = Limb.StrikeFrom;
        Limb.State = ELimbState::Retract;
        Limb.StateDuration = StunRetractTime;
        Limb.StateTime = 0.f;
    }
}

void ABossBase::UpdateGrabbing(FBossLimb& Limb, float Progress, float DeltaSeconds)
{
    const FVector Grip(Limb.StrikeTo.X, Limb.StrikeTo.Y,
                       Limb.StrikeTo.Z +
                           GrabWobble * FMath::Sin(GrabWobbleRate * Clock + float(Limb.StrikeTo.X)));
    Limb.Pos = UKismetMathLibrary::VInterpTo(Limb.Pos, Grip, DeltaSeconds, GrabEaseSpeed);
    if (Progress >= 1.f || Mode != EBossMode::Fighting)
    {
        EnterLimbState(Limb, ELimbState::Retract, GrabRetractTime);
    }
}

void ABossBase::CheckLimbHitsPlayer(FBossLimb& Limb)
{
    if (Limb.bHitResolved || !Player)
    {
        return;
    }
    const FVector2D Point = InPlane(Limb.Pos);
    if (FVector2D::Distance(Point, Player->Position) > Player->BodyRadius + Limb.HitRadius)
    {
        return;
    }
    switch (Player->ReceiveAttack(Point, Limb.Velocity))
    {
    case EPawHitResult::Parried:
        Limb.bHitResolved = true;
        Limb.Flash = ParryFlash;
        Limb.RepeatCount = 0;
        TakeBossDamage(ParryDamage);
        // A parry that ends the phase or the fight has already sent the limb home.
        if (Mode == EBossMode::Fighting)
        {
            // A paw is pinned in the play plane; a head keeps its depth.
            if (!Limb.bIsHead)
            {
                Limb.Pos.Y = 0.0;
            }
            EnterLimbState(Limb, ELimbState::Stunned, FMath::Max(StunTime, MinStateTime));
        }
        break;
    case EPawHitResult::Hurt:
        Limb.bHitResolved = true;
        Limb.bHitLanded = true;
        break;
    case EPawHitResult::Ignored:
        // Tried again on the next tick of the same strike.
        break;
    }
}

bool ABossBase::TryWhipHit(const FVector2D& Tip, float Radius)
{
    if (Mode != EBossMode::Fighting || HitCooldown > 0.f)
    {
        return false;
    }
    return TryWhipLimbs(Tip, Radius) || TryWhipMinions(Tip, Radius);
}

bool ABossBase::TryWhipLimbs(const FVector2D& Tip, float Radius)
{
    for (int32 Index = 0; Index < Limbs.Num(); ++Index)
    {
        FBossLimb& Limb = Limbs[Index];
        const bool bVulnerable =
            Limb.bActive && (Limb.State == ELimbState::Linger || Limb.State == ELimbState::Stunned ||
                             Limb.State == ELimbState::Grab ||
                             (Limb.State == ELimbState::Retract && Limb.StateTime < RetractStillHittable));
        if (!bVulnerable || FMath::Abs(Limb.Pos.Y) > (Limb.bIsHead ? HeadWhipDepth : LimbWhipDepth))
        {
            continue;
        }
        const float Reach = (Limb.bIsHead ? Limb.Scale : 1.f) * Limb.HitRadius + Radius;
        if (FVector2D::Distance(InPlane(Limb.Pos), Tip) > Reach)
        {
            continue;
        }
        Limb.Flash = WhipFlash;
        HitCooldown = LimbHitCooldown;
        TakeBossDamage(Limb.State == ELimbState::Stunned ? StunnedWhipDamage : WhipDamage);
        return true;
    }
    return false;
}

bool ABossBase::TryWhipMinions(const FVector2D& Tip, float Radius)
{
    for (FBossMinion& Minion : Minions)
    {
        if (!Minion.bAlive || Minion.State == EMinionState::Dying ||
            FVector2D::Distance(Minion.Position, Tip) > Radius + MinionRadius)
        {
            continue;
        }
        Minion.Flash = WhipFlash;
        Minion.HP -= Minion.State == EMinionState::Stunned ? 2 : 1;
        HitCooldown = MinionHitCooldown;
        // Knocked away from the hero and up.
        const FVector Center = GetArenaCenter();
        const FVector2D From = Player ? Player->Position : FVector2D(Center.X, Center.Z);
        const FVector2D Away = (Minion.Position - From).GetSafeNormal(1e-8);
        Minion.Velocity = FVector2D(MinionKnockSpeed * Away.X, MinionKnockSpeed * Away.Y + MinionKnockLift);
        if (Minion.HP < 1)
        {
            StartMinionDying(Minion);
        }
        else
        {
            EnterMinionState(Minion, EMinionState::Recover, MinionRecoverTime);
        }
        return true;
    }
    return false;
}

// How the hero is hurt, how an open parry window answers an attack, and breath under water.
#include "GameMath.h"
#include "Hero/CrossComponent.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/WheelArena.h"

using GameMath::CenterInPlane;

namespace
{
constexpr float ParryFlashTime = 0.3f;
constexpr float ParryInvulnTime = 0.4f;
// The parry bounces the hero away from the attacker, with a lift.
constexpr double ParryBounceSpeed = 500.0;
constexpr double ParryBounceLift = 400.0;
constexpr float ParryShake = 18.f;
constexpr float ParryHitStop = 0.12f;
const FLinearColor ParryBurstColor(1.f, 0.95f, 0.6f, 1.f);
constexpr float ParryBurstStrength = 1.f;
constexpr float ParryBurstDuration = 0.5f;
constexpr int32 ParrySparks = 60;

const FLinearColor HurtBurstColor(1.f, 0.1f, 0.05f, 1.f);
constexpr float HurtBurstStrength = 0.9f;
constexpr float HurtBurstDuration = 0.6f;
constexpr int32 HurtSparks = 55;
// A knockback always lifts the hero at least this much, and keeps a share of the attacker's motion.
constexpr double KnockbackMinLift = 0.6;
constexpr double KnockbackCarry = 0.25;
constexpr float HurtShake = 25.f;
constexpr float HurtHitStop = 0.07f;

// Breath comes back faster than it goes.
constexpr float BreathRefillRate = 1.5f;
// Water this shallow or less is no water.
constexpr float MinWaterLevel = 1.f;
} // namespace

EPawHitResult AHamsterPawn::ReceiveAttack(FVector2D SourcePos, FVector2D SourceVel)
{
    if (bDead)
    {
        return EPawHitResult::Ignored;
    }
    // An open window parries even through invulnerability and god mode.
    if (ParryTimer > 0.f)
    {
        AnswerWithParry(SourcePos);
        return EPawHitResult::Parried;
    }
    if (InvulnTimer > 0.f || bGodMode)
    {
        return EPawHitResult::Ignored;
    }
    TakeHit(SourcePos, SourceVel, true);
    return EPawHitResult::Hurt;
}

void AHamsterPawn::AnswerWithParry(FVector2D SourcePos)
{
    // The window closes at once, and a new parry may follow.
    ParryTimer = 0.f;
    ParryCooldownTimer = 0.f;
    ParryFlashTimer = ParryFlashTime;
    InvulnTimer = FMath::Max(InvulnTimer, ParryInvulnTime);
    // Bounced away from the attacker, whatever its own motion, with a lift.
    const FVector2D Away = (Position - SourcePos).GetSafeNormal(1e-8);
    Velocity = FVector2D(ParryBounceSpeed * Away.X, ParryBounceSpeed * Away.Y + ParryBounceLift);
    bGrounded = false;
    ShowMessage(TEXT("PARRY!"));
    FlashCross(ParryBurstColor, ParryBurstStrength, ParryBurstDuration, ParrySparks);
    ShakeCurrentArena(ParryShake);
    RequestHitStop(ParryHitStop);
}

void AHamsterPawn::TakeHit(FVector2D SourcePos, FVector2D SourceVel, bool bKnockback)
{
    if (bGodMode)
    {
        return;
    }
    if (HurtSound)
    {
        UGameplayStatics::PlaySound2D(this, HurtSound, 1.f, 1.f, 0.f, nullptr, nullptr, true);
    }
    Hearts = FMath::Max(Hearts - 1, 0);
    FlashCross(HurtBurstColor, HurtBurstStrength, HurtBurstDuration, HurtSparks);
    InvulnTimer = HurtInvulnTime;
    HurtTimer = HurtInvulnTime;
    if (bKnockback)
    {
        KnockBack(SourcePos, SourceVel);
    }
    ShakeCurrentArena(HurtShake);
    RequestHitStop(HurtHitStop);
    if (Hearts > 0)
    {
        ShowMessage(TEXT("OUCH!"));
    }
    else
    {
        bDead = true;
        ShowMessage(TEXT("SQUISHED..."));
    }
}

void AHamsterPawn::KnockBack(FVector2D SourcePos, FVector2D SourceVel)
{
    // Away from the source and always somewhat upward: a hit from straight below sends the hero straight up.
    FVector2D Away = (Position - SourcePos).GetSafeNormal(1e-8);
    Away.Y = FMath::Max(Away.Y, KnockbackMinLift);
    Away = Away.GetSafeNormal(1e-8);
    Velocity = Away * KnockbackSpeed + SourceVel * KnockbackCarry;
    bGrounded = false;
    bJumpCutArmed = false;
    // A hit cuts a dash off.
    DashTimer = 0.f;
}

void AHamsterPawn::FlashCross(const FLinearColor& Color, float Strength, float Duration, int32 Sparks)
{
    if (!Cross)
    {
        return;
    }
    Cross->BurstColor = Color;
    Cross->BurstStrength = Strength;
    Cross->BurstTime = 0.f;
    Cross->BurstDuration = Duration;
    Cross->Burst(Sparks);
}

void AHamsterPawn::UpdateBreath(float DeltaSeconds)
{
    const bool bCanBreathe = SenseWater();
    if (bInWater && !bGodMode)
    {
        Breath -= DeltaSeconds;
    }
    else if (bCanBreathe)
    {
        DrownTimer = 0.f;
        Breath = FMath::Min(Breath + BreathRefillRate * DeltaSeconds, MaxBreath);
    }
    UpdateDrowning(DeltaSeconds);
}

bool AHamsterPawn::SenseWater()
{
    // In water when the centre is below the surface; breathing only with the whole body above it.
    bInWater = false;
    if (!CurrentArena || !CurrentArena->bHasWater || !(CurrentArena->WaterLevel > MinWaterLevel))
    {
        return true;
    }
    const float Surface =
        static_cast<float>(CenterInPlane(CurrentArena).Y - CurrentArena->Radius + CurrentArena->WaterLevel);
    bInWater = Surface > Position.Y;
    return Position.Y - BodyRadius > Surface;
}

// Breath stays below 0 for a while after surfacing. The refill resets DrownTimer every frame meanwhile,
// so a drowning hit lands whenever the hurt from the last one has run out, until the breath is back
// above 0.
void AHamsterPawn::UpdateDrowning(float DeltaSeconds)
{
    if (Breath > 0.f || bDead)
    {
        return;
    }
    DrownTimer -= DeltaSeconds;
    if (DrownTimer > 0.f)
    {
        return;
    }
    DrownTimer = DrownDamageInterval;
    // A hurt hero skips this drowning hit; the next one comes after the interval.
    if (HurtTimer > 0.f)
    {
        return;
    }
    TakeHit(Position, FVector2D(0.0, 0.0), false);
    // The last heart shows "SQUISHED..." instead.
    if (!bDead)
    {
        ShowMessage(TEXT("DROWNING!"));
    }
}

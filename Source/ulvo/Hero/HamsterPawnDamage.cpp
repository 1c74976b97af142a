// How the hero is hurt, how an open parry window answers an attack, and breath under water.
#include "Hero/CrossComponent.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/HamsterGameMode.h"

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
    if (!(ParryTimer > 0.f))
    {
        if (InvulnTimer > 0.f || bGodMode)
        {
            return EPawHitResult::Ignored;
        }
        TakeHit(SourcePos, SourceVel, true);
        return EPawHitResult::Hurt;
    }

    // An open window parries even through invulnerability, and closes at once; a new parry may follow.
    ParryTimer = 0.f;
    ParryCooldownTimer = 0.f;
    ParryFlashTimer = ParryFlashTime;
    InvulnTimer = FMath::Max(InvulnTimer, ParryInvulnTime);
    const FVector2D Away = (Position - SourcePos).GetSafeNormal(1e-8);
    Velocity = FVector2D(ParryBounceSpeed * Away.X, ParryBounceSpeed * Away.Y + ParryBounceLift);
    bGrounded = false;
    ShowMessage(TEXT("PARRY!"));
    if (Cross)
    {
        Cross->BurstColor = ParryBurstColor;
        Cross->BurstStrength = ParryBurstStrength;
        Cross->BurstTime = 0.f;
        Cross->BurstDuration = ParryBurstDuration;
        Cross->Burst(ParrySparks);
    }
    if (CurrentArena)
    {
        CurrentArena->Shake = FMath::Max(CurrentArena->Shake, ParryShake);
    }
    if (AHamsterGameMode* Mode = GetHamsterGameMode())
    {
        Mode->HitStop(ParryHitStop);
    }
    return EPawHitResult::Parried;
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
    if (Cross)
    {
        Cross->BurstColor = HurtBurstColor;
        Cross->BurstStrength = HurtBurstStrength;
        Cross->BurstTime = 0.f;
        Cross->BurstDuration = HurtBurstDuration;
        Cross->Burst(HurtSparks);
    }
    InvulnTimer = HurtInvulnTime;
    HurtTimer = HurtInvulnTime;

    if (bKnockback)
    {
        // Away from the source and always somewhat upward: a hit from straight below sends the hero straight
        // up.
        FVector2D Away = (Position - SourcePos).GetSafeNormal(1e-8);
        Away.Y = FMath::Max(Away.Y, KnockbackMinLift);
        Away = Away.GetSafeNormal(1e-8);
        Velocity = Away * KnockbackSpeed + SourceVel * KnockbackCarry;
        bGrounded = false;
        bJumpCutArmed = false;
        DashTimer = 0.f;
    }

    if (CurrentArena)
    {
        CurrentArena->Shake = FMath::Max(CurrentArena->Shake, HurtShake);
    }
    if (AHamsterGameMode* Mode = GetHamsterGameMode())
    {
        Mode->HitStop(HurtHitStop);
    }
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

void AHamsterPawn::UpdateBreath(float DeltaSeconds)
{
    const float H = DeltaSeconds;

    // In water when the centre is below the surface; breathing only with the whole body above it.
    bool bCanBreathe = true;
    bInWater = false;
    if (CurrentArena && CurrentArena->bHasWater && CurrentArena->WaterLevel > MinWaterLevel)
    {
        const float Surface =
            static_cast<float>(ArenaCenter(CurrentArena).Y - CurrentArena->Radius + CurrentArena->WaterLevel);
        bInWater = Surface > Position.Y;
        bCanBreathe = Position.Y - BodyRadius > Surface;
    }

    if (bInWater && !bGodMode)
    {
        Breath -= H;
    }
    else if (bCanBreathe)
    {
        DrownTimer = 0.f;
        Breath = FMath::Min(Breath + BreathRefillRate * H, MaxBreath);
    }

    // Breath may stay below 0 for a while after surfacing, but a hero who can breathe does not drown.
    if (Breath > 0.f || bDead || bCanBreathe)
    {
        return;
    }
    DrownTimer -= H;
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
    if (!bDead)
    {
        ShowMessage(TEXT("DROWNING!"));
    }
}

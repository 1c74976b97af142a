// The hero's timers and the actions that start each frame: jump, paddle, jump cut, dash, whip, parry.
#include "Bosses/BossBase.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/HamsterGameMode.h"

#include <cstdlib>

namespace
{
constexpr float WaterJumpScale = 0.75f;
// Share of the jump speed that kicks the wheel underfoot back.
constexpr float JumpWheelKick = 0.25f;
constexpr float JumpStretch = -0.35f;
constexpr float PaddleStretch = -0.25f;

constexpr float WhipVolume = 0.8f;
constexpr float WhipPitchMin = 0.95f;
constexpr float WhipPitchSpread = 0.1f;
// The tip sits this far beyond 80 % of the whip, and this far above the body centre.
constexpr float WhipTipLead = 40.f;
constexpr float WhipTipReach = 0.8f;
constexpr double WhipTipLift = 15.0;
constexpr float WhipHitShake = 6.f;
constexpr float WhipHitStop = 0.05f;
} // namespace

void AHamsterPawn::UpdateActions(float DeltaSeconds)
{
    const float H = DeltaSeconds;
    for (float* Timer : {&CoyoteTimer, &JumpBufferTimer, &DashTimer, &DashCooldownTimer, &WhipTimer,
                         &WhipCooldownTimer, &ParryTimer, &ParryCooldownTimer, &ParryFlashTimer, &InvulnTimer,
                         &HurtTimer, &PaddleCooldownTimer, &MessageTimer})
    {
        *Timer -= H;
    }

    if (bGrounded)
    {
        CoyoteTimer = CoyoteTime;
    }
    if (bJumpPressed)
    {
        JumpBufferTimer = JumpBufferTime;
    }
    // The facing is frozen while the whip is out.
    if (MoveAxis != 0.f && !(WhipTimer > 0.f))
    {
        Facing = MoveAxis > 0.f ? 1.f : -1.f;
    }

    if (JumpBufferTimer > 0.f && CoyoteTimer > 0.f && !(DashTimer > 0.f))
    {
        // Straight up on flat ground, leaning halfway toward the normal on a slope. The last ground
        // contact decides, so a coyote jump still pushes the wheel the hero just left.
        const FVector2D Direction = (GroundNormal + FVector2D(0.0, 1.0)).GetSafeNormal(1e-8);
        const float AlongJump = static_cast<float>(Velocity | Direction);
        if (AlongJump < 0.f)
        {
            Velocity -= Direction * AlongJump;
        }
        const float Speed = bInWater ? JumpSpeed * WaterJumpScale : JumpSpeed;
        Velocity += Direction * Speed;
        if (GroundArena)
        {
            GroundArena->ApplyImpulse(Position - GroundNormal * BodyRadius,
                                      Direction * (-JumpWheelKick * JumpSpeed));
        }
        bGrounded = false;
        bJumpCutArmed = true;
        CoyoteTimer = 0.f;
        JumpBufferTimer = 0.f;
        Squash = JumpStretch;
    }
    else if (bInWater && JumpBufferTimer > 0.f && !(PaddleCooldownTimer > 0.f) && !(DashTimer > 0.f))
    {
        PaddleCooldownTimer = PaddleCooldown;
        JumpBufferTimer = 0.f;
        Squash = PaddleStretch;
        Velocity.Y = FMath::Max(static_cast<double>(PaddleSpeed), Velocity.Y);
    }

    if (bJumpCutArmed && !bJumpHeld && Velocity.Y > 0.0)
    {
        bJumpCutArmed = false;
        Velocity.Y *= JumpCutMultiplier;
    }
    if (Velocity.Y <= 0.0)
    {
        bJumpCutArmed = false;
    }

    if (bDashPressed && !(DashCooldownTimer > 0.f))
    {
        InvulnTimer = FMath::Max(DashInvulnTime, InvulnTimer);
        DashTimer = DashTime;
        DashCooldownTimer = DashCooldown;
        Velocity = FVector2D(Facing * DashSpeed, 0.0);
        bJumpCutArmed = false;
    }

    if (bWhipPressed && !(WhipCooldownTimer > 0.f))
    {
        WhipTimer = WhipTime;
        WhipCooldownTimer = WhipCooldown;
        bWhipHitDone = false;
        if (AttackSound)
        {
            const float Pitch =
                WhipPitchMin + WhipPitchSpread * static_cast<float>(rand() & 0x7fff) / 32767.f;
            UGameplayStatics::PlaySound2D(this, AttackSound, WhipVolume, Pitch, 0.f, nullptr, nullptr, true);
        }
    }

    // Tested on every frame of the swing until a boss takes the hit; a hurt hero cannot hit.
    if (WhipTimer > 0.f && !bWhipHitDone && !(HurtTimer > 0.f))
    {
        const float TipOffset = Facing * (WhipTipReach * WhipRange + WhipTipLead);
        const FVector2D Tip(Position.X + TipOffset, Position.Y + WhipTipLift);
        for (ABossBase* Boss : Bosses)
        {
            if (Boss && Boss->TryWhipHit(Tip, WhipHitRadius))
            {
                bWhipHitDone = true;
                if (CurrentArena)
                {
                    CurrentArena->Shake = FMath::Max(CurrentArena->Shake, WhipHitShake);
                }
                if (AHamsterGameMode* Mode = GetHamsterGameMode())
                {
                    Mode->HitStop(WhipHitStop);
                }
                break;
            }
        }
    }

    if (bParryPressed && !(ParryCooldownTimer > 0.f))
    {
        ParryTimer = ParryWindow;
        ParryCooldownTimer = ParryCooldown;
    }
}

// The hero's timers and the actions that start each frame: jump, paddle, jump cut, dash, whip, parry.
#include "Bosses/BossBase.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "WheelStage/WheelArena.h"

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
    CountDownTimers(DeltaSeconds);
    RefreshJumpWindows();
    UpdateFacing();
    if (!TryJump())
    {
        TryPaddle();
    }
    CutJump();
    TryDash();
    TryStartWhip();
    TestWhipHit();
    TryStartParry();
}

void AHamsterPawn::CountDownTimers(float DeltaSeconds)
{
    // None is clamped at 0; a timer "runs" while above 0.
    for (float* Timer : {&CoyoteTimer, &JumpBufferTimer, &DashTimer, &DashCooldownTimer, &WhipTimer,
                         &WhipCooldownTimer, &ParryTimer, &ParryCooldownTimer, &ParryFlashTimer, &InvulnTimer,
                         &HurtTimer, &PaddleCooldownTimer, &MessageTimer})
    {
        *Timer -= DeltaSeconds;
    }
}

void AHamsterPawn::RefreshJumpWindows()
{
    // Grounded as the last substep of the previous frame left it.
    if (bGrounded)
    {
        CoyoteTimer = CoyoteTime;
    }
    if (bJumpPressed)
    {
        JumpBufferTimer = JumpBufferTime;
    }
}

void AHamsterPawn::UpdateFacing()
{
    // The facing is frozen while the whip is out.
    if (MoveAxis != 0.f && !(WhipTimer > 0.f))
    {
        Facing = MoveAxis > 0.f ? 1.f : -1.f;
    }
}

bool AHamsterPawn::TryJump()
{
    if (!(JumpBufferTimer > 0.f && CoyoteTimer > 0.f && !(DashTimer > 0.f)))
    {
        return false;
    }
    // Straight up on flat ground, leaning halfway toward the normal on a slope. The last ground contact
    // decides, so a coyote jump still pushes the wheel the hero just left.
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
    return true;
}

void AHamsterPawn::TryPaddle()
{
    // A buffered press that cannot jump is a stroke in water; it neither arms the jump cut nor pushes a
    // wheel.
    if (!(bInWater && JumpBufferTimer > 0.f && !(PaddleCooldownTimer > 0.f) && !(DashTimer > 0.f)))
    {
        return;
    }
    PaddleCooldownTimer = PaddleCooldown;
    JumpBufferTimer = 0.f;
    Squash = PaddleStretch;
    Velocity.Y = FMath::Max(static_cast<double>(PaddleSpeed), Velocity.Y);
}

void AHamsterPawn::CutJump()
{
    // Once per jump, when the key is let go while rising.
    if (bJumpCutArmed && !bJumpHeld && Velocity.Y > 0.0)
    {
        bJumpCutArmed = false;
        Velocity.Y *= JumpCutMultiplier;
    }
    if (Velocity.Y <= 0.0)
    {
        bJumpCutArmed = false;
    }
}

void AHamsterPawn::TryDash()
{
    if (!bDashPressed || DashCooldownTimer > 0.f)
    {
        return;
    }
    InvulnTimer = FMath::Max(DashInvulnTime, InvulnTimer);
    DashTimer = DashTime;
    DashCooldownTimer = DashCooldown;
    Velocity = FVector2D(Facing * DashSpeed, 0.0);
    bJumpCutArmed = false;
}

void AHamsterPawn::TryStartWhip()
{
    if (!bWhipPressed || WhipCooldownTimer > 0.f)
    {
        return;
    }
    WhipTimer = WhipTime;
    WhipCooldownTimer = WhipCooldown;
    bWhipHitDone = false;
    if (AttackSound)
    {
        const float Pitch = WhipPitchMin + WhipPitchSpread * GameMath::FRand();
        UGameplayStatics::PlaySound2D(this, AttackSound, WhipVolume, Pitch, 0.f, nullptr, nullptr, true);
    }
}

void AHamsterPawn::TestWhipHit()
{
    // Tested on every frame of the swing until a boss takes the hit; a hurt hero cannot hit.
    if (!(WhipTimer > 0.f) || bWhipHitDone || HurtTimer > 0.f)
    {
        return;
    }
    const float TipOffset = Facing * (WhipTipReach * WhipRange + WhipTipLead);
    const FVector2D Tip(Position.X + TipOffset, Position.Y + WhipTipLift);
    for (ABossBase* Boss : Bosses)
    {
        if (Boss && Boss->TryWhipHit(Tip, WhipHitRadius))
        {
            bWhipHitDone = true;
            ShakeCurrentArena(WhipHitShake);
            RequestHitStop(WhipHitStop);
            return;
        }
    }
}

void AHamsterPawn::TryStartParry()
{
    if (!bParryPressed || ParryCooldownTimer > 0.f)
    {
        return;
    }
    ParryTimer = ParryWindow;
    ParryCooldownTimer = ParryCooldown;
}

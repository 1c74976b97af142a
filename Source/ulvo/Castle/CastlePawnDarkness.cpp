#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"

namespace
{
constexpr float KnockbackKeep = 0.3f;
constexpr double KnockbackSpeed = 650.0;
constexpr double KnockbackRise = 600.0;
constexpr float HitSquash = 0.3f;
constexpr float HitWallCooldown = 0.4f;
constexpr float BlackoutSeconds = 1.1f;
} // namespace

void ACastlePawn::TakeEnemyHit(const FVector2D& From)
{
    if (InvulnTimer > 0.f || bBlackout || !bStarted || bLaunching)
    {
        return;
    }
    const int32 HitsBefore = Hits;
    Hits += 1;
    bWallRiding = false;
    bHurtClipRequest = true;
    InvulnTimer = InvulnSeconds;
    HurtPulse = 1.f;
    HealTimer = 0.f;
    WallCooldown = HitWallCooldown;
    // Away from the source; one straight above or below pushes right.
    const double Away = From.X > CastlePos.X ? -KnockbackSpeed : KnockbackSpeed;
    CastleVel.X = KnockbackKeep * CastleVel.X + Away;
    CastleVel.Y = KnockbackRise;
    Squash = HitSquash;
    if (Hits >= HitsToBlackout)
    {
        BeginBlackout();
        return;
    }
    if (HitsBefore == 0)
    {
        SetStoryText(TEXT("Dim is the Pleroma, clearing its throat."), 5.f);
    }
    else
    {
        SetStoryText(TEXT("Do not look at the dark. It is being looked at by something older, and prefers "
                          "not to share."),
                     6.5f);
    }
}

void ACastlePawn::BeginBlackout()
{
    if (bBlackout)
    {
        return;
    }
    bBlackout = true;
    Hits = 0;
    bWallRiding = false;
    BlackoutTimer = BlackoutSeconds;
    SetStoryText(TEXT("Ogdoad."), 3.f);
}

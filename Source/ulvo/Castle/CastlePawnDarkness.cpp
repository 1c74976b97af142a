/*
 * Hits, falls and doors all end up as darkness here, and a blackout ends in a respawn. An enemy
 * hit or a fall leads to BeginBlackout, whose timer UpdateDarkness counts down before it calls
 * RespawnAtCheckpoint. ReachCheckpoints and RunDoorTransit decide where that respawn happens.
 * Darkness dims the level's lights while PainAmount separately drives the camera's post-process.
 * Level is used without a check in several of these methods, so it must be set before they run.
 */
#include "Camera/CameraComponent.h"
#include "Castle/CastleLevel.h"
#include "Castle/CastlePawn.h"
#include "Castle/CastleProp.h"
#include "EngineUtils.h"

namespace
{
constexpr float KnockbackKeep = 0.3f;
constexpr double HitKnockbackSpeed = 650.0;
constexpr double KnockbackRise = 600.0;
constexpr float HitSquash = 0.3f;
constexpr float HitWallCooldown = 0.4f;
constexpr float BlackoutSeconds = 1.1f;
} // namespace

void ACastlePawn::TakeEnemyHit(const FVector2D& From)
{
    // An ignored hit has no effect at all: no knockback, no count and no renewed invulnerability.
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
    // Each hit restarts the wait for healing, so HealHits needs a full RecoverSeconds without a
    // hit.
    HealTimer = 0.f;
    WallCooldown = HitWallCooldown;
    // Away from the source; one straight above or below pushes right.
    const double Away = From.X > CastlePos.X ? -HitKnockbackSpeed : HitKnockbackSpeed;
    // Running right at 1000 into an enemy on the right gives 0.3 * 1000 - 650 = -350. The upward
    // speed below replaces the old one, so a falling pawn is thrown just as high.
    CastleVel.X = KnockbackKeep * CastleVel.X + Away;
    CastleVel.Y = KnockbackRise;
    Squash = HitSquash;
    // BeginBlackout zeroes Hits and sets its own story text; returning here keeps the texts below
    // from replacing it.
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
    // A second call during a blackout would set the timer back to its full length and put off the
    // respawn.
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

namespace
{
constexpr float RespawnInvulnSeconds = 1.5f;
// Darkness after the first hit, and how much each further hit short of the blackout adds.
constexpr float FirstHitDarkness = 0.3f;
constexpr float LaterHitsDarkness = 0.45f;
constexpr float MaxHitDarkness = 0.85f;
// Without the cross the castle stays this dark, darker still while the ceremony runs.
constexpr float CrosslessDarkness = 0.82f;
constexpr float CeremonyDarkness = 0.93f;
// Easing rates of the darkness: into a blackout, the slow dawn after the cross, and otherwise.
constexpr float BlackoutEase = 7.f;
constexpr float DawnEase = 0.9f;
constexpr float DawnSeconds = 4.f;
constexpr float NormalEase = 2.5f;
// How strongly pain greys, fringes, vignettes and grains the picture.
constexpr float PainDesaturation = 0.85f;
constexpr float PainFringe = 5.f;
constexpr float PainVignette = 2.2f;
constexpr float VignetteWithCross = 0.3f;
constexpr float VignetteWithoutCross = 0.75f;
constexpr float PainGrain = 0.8f;
constexpr float BaseGrain = 0.12f;
// A door fades the picture out at this rate and ignores the pawn for a while after.
constexpr float DoorFadeRate = 7.f;
constexpr float DoorCooldownSeconds = 1.5f;
// In the finale, whose floor lies far above the rest, a fall kills higher up.
constexpr float FinaleX = 35000.f;
constexpr float FinaleFallDeathZ = 1900.f;
} // namespace

void ACastlePawn::RespawnAtCheckpoint()
{
    CastlePos = RespawnPoint;
    CastleVel = FVector2D(0.0, 0.0);
    // Straight onto the wheel or off it: no lift, no squash.
    bRiding = bRespawnRiding;
    bCharging = false;
    ChargeAmount = 0.f;
    bWallRiding = false;
    bGrounded = false;
    Hits = 0;
    InvulnTimer = RespawnInvulnSeconds;
    bBlackout = false;
    // The side camera jumps to the respawn point instead of easing across the level.
    bSnapCamera = true;
    OfferWheelPickupsAgain();
}

void ACastlePawn::OfferWheelPickupsAgain()
{
    // The wheels ahead are there to be taken again; those behind stay taken.
    for (TActorIterator<ACastleWheelPickup> It(GetWorld()); It; ++It)
    {
        const USceneComponent* Root = It->GetRootComponent();
        if (Root && Root->GetComponentLocation().X > RespawnPoint.X)
        {
            It->OfferAgain();
        }
    }
}

void ACastlePawn::HealHits(float DeltaSeconds)
{
    if (Hits <= 0 || bBlackout)
    {
        return;
    }
    HealTimer += DeltaSeconds;
    // At most one hit heals per update, and time beyond RecoverSeconds is dropped rather than
    // carried over.
    if (HealTimer >= RecoverSeconds)
    {
        HealTimer = 0.f;
        Hits -= 1;
    }
}

float ACastlePawn::DarknessTarget() const
{
    if (Hits < 1)
    {
        return 0.f;
    }
    // With HitsToBlackout at 4 each later hit adds 0.45 / 2 = 0.225, so the hits give 0.3, 0.525
    // and 0.75. The lower bound of 1 avoids dividing by zero when two hits black out.
    const float PerHit = LaterHitsDarkness / FMath::Max(HitsToBlackout - 2, 1);
    return FMath::Clamp(FirstHitDarkness + PerHit * (Hits - 1), 0.f, MaxHitDarkness);
}

void ACastlePawn::UpdateDarkness(float DeltaSeconds)
{
    float Target = DarknessTarget();
    // Taken before the missing cross raises Target, so that darkness dims the lights without
    // greying the picture as pain does.
    const float PainTarget = bBlackout ? 1.f : Target;
    if (!bHasCross)
    {
        Target = FMath::Max(Target, bCeremony ? CeremonyDarkness : CrosslessDarkness);
    }
    if (bBlackout)
    {
        BlackoutTimer -= DeltaSeconds;
        if (BlackoutTimer <= 0.f)
        {
            // This clears bBlackout, so the rates chosen below are already the normal ones, while
            // both targets stay at 1 until the next update.
            RespawnAtCheckpoint();
        }
        Target = 1.f;
    }
    if (bHasCross)
    {
        CrossTime += DeltaSeconds;
    }
    float Rate = NormalEase;
    if (bBlackout)
    {
        Rate = BlackoutEase;
    }
    else if (bHasCross && CrossTime < DawnSeconds)
    {
        Rate = DawnEase;
    }
    if ((Target - Darkness) * (Target - Darkness) >= 1e-8f)
    {
        // The clamp keeps a long frame from overshooting: a rate of 7 over 0.2 s would be 1.4 and
        // lands on the target instead.
        Darkness += FMath::Clamp(Rate * DeltaSeconds, 0.f, 1.f) * (Target - Darkness);
    }
    Level->DimLights(Darkness);
    if ((PainTarget - PainAmount) * (PainTarget - PainAmount) >= 1e-8f)
    {
        const float PainRate = bBlackout ? BlackoutEase : NormalEase;
        PainAmount += FMath::Clamp(PainRate * DeltaSeconds, 0.f, 1.f) * (PainTarget - PainAmount);
    }
    ApplyPainPostProcess();
}

void ACastlePawn::ApplyPainPostProcess()
{
    if (!Camera)
    {
        return;
    }
    FPostProcessSettings& Settings = Camera->PostProcessSettings;
    const float Pain = PainAmount;
    const float Saturation = 1.f - PainDesaturation * Pain;
    // The engine ignores a post-process value unless its override flag is set.
    Settings.bOverride_ColorSaturation = true;
    Settings.ColorSaturation = FVector4(Saturation, Saturation, Saturation, 1.f);
    Settings.bOverride_SceneFringeIntensity = true;
    Settings.SceneFringeIntensity = PainFringe * Pain;
    Settings.bOverride_VignetteIntensity = true;
    Settings.VignetteIntensity = PainVignette * Pain + (bHasCross ? VignetteWithCross : VignetteWithoutCross);
    Settings.bOverride_GrainIntensity = true;
    Settings.GrainIntensity = PainGrain * Pain + BaseGrain;
}

void ACastlePawn::RunDoorTransit(float DeltaSeconds)
{
    DoorTransitTimer -= DeltaSeconds;
    if ((1.f - Darkness) * (1.f - Darkness) >= 1e-8f)
    {
        Darkness += FMath::Clamp(DoorFadeRate * DeltaSeconds, 0.f, 1.f) * (1.f - Darkness);
    }
    else
    {
        Darkness = 1.f;
    }
    Level->DimLights(Darkness);
    // The timer alone decides when the pawn moves, however far the fade has come.
    if (DoorTransitTimer > 0.f)
    {
        return;
    }
    bDoorTransit = false;
    CastlePos = DoorDestination;
    // The destination replaces the checkpoint even when it lies further left, so a later blackout
    // returns the pawn to this side of the door.
    RespawnPoint = DoorDestination;
    bRespawnRiding = false;
    DoorCooldown = DoorCooldownSeconds;
    CastleVel = FVector2D(0.0, 0.0);
    bGrounded = false;
    bSnapCamera = true;
}

void ACastlePawn::CheckFallDeath()
{
    const float KillZ = static_cast<float>(CastlePos.X) >= FinaleX ? FinaleFallDeathZ : Level->FallDeathZ;
    if (CastlePos.Y < KillZ)
    {
        BeginBlackout();
    }
}

void ACastlePawn::ReachCheckpoints()
{
    for (int32 Index = 0; Index < Level->Checkpoints.Num(); ++Index)
    {
        const FVector2D& Checkpoint = Level->Checkpoints[Index];
        // Only X counts, not height. The strict comparison keeps the furthest checkpoint passed,
        // whatever their order: with points at 1000 and 5000 and the pawn at 6000, 5000 wins, and
        // walking back does not undo it.
        if (CastlePos.X >= Checkpoint.X && Checkpoint.X > RespawnPoint.X)
        {
            RespawnPoint = Checkpoint;
            // A checkpoint without an entry in CheckpointWheel respawns the pawn on foot.
            bRespawnRiding = Level->CheckpointWheel.IsValidIndex(Index) && Level->CheckpointWheel[Index];
        }
    }
}

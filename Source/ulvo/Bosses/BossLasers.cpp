// Eye beams, and the threat level that sums up every imminent attack for the hero's cross.
#include "Bosses/BossBase.h"
#include "Components/StaticMeshComponent.h"
#include "Hero/HamsterPawn.h"
#include "ShapeHelpers.h"

namespace
{
const FLinearColor AimingColor(0.8f, 0.05f, 0.05f, 1.f);
const FLinearColor SweepingColor(4.f, 0.2f, 0.1f, 1.f);
const FLinearColor OrbColor(5.f, 2.f, 0.5f, 1.f);
constexpr double OrbBuiltScale = 1.5;

// A thin aiming line, then a thick burning beam.
constexpr float AimingThickness = 0.04f;
constexpr float SweepingThickness = 0.35f;
// The orb throbs quickly around this share of the burn radius.
constexpr float OrbScalePerRadius = 0.018f;
constexpr float OrbThrobPerRadius = 0.004f;
constexpr float OrbThrobRate = 50.f;
constexpr double BeamPush = 600.0;

// A bat winding up counts for less than a limb or a beam about to strike.
constexpr float MinionThreatShare = 0.7f;
constexpr float LeastThreat = 0.01f;

} // namespace

void ABossBase::FireLaser(int32 LimbIndex, const FVector& LocalOffset, const FVector2D& Start,
                          const FVector2D& End, float Delay, float SweepTime)
{
    // The limb need not be free: both eyes of one head may fire together.
    if (!Limbs.IsValidIndex(LimbIndex) || Mode != EBossMode::Fighting)
    {
        return;
    }
    FBossLaser* Laser = Lasers.FindByPredicate([](const FBossLaser& Record) { return !Record.bActive; });
    if (!Laser)
    {
        Laser = &Lasers.AddDefaulted_GetRef();
        Laser->BeamMesh = AddShape(this, SceneRoot, CubeMesh, ShapeMaterial, FVector::ZeroVector,
                                   FQuat::Identity, FVector::OneVector, SweepingColor);
        Laser->OrbMesh = AddShape(this, SceneRoot, SphereMesh, ShapeMaterial, FVector::ZeroVector,
                                  FQuat::Identity, FVector(OrbBuiltScale), OrbColor);
    }
    Laser->bHitResolved = false;
    Laser->bActive = true;
    Laser->LimbIndex = LimbIndex;
    Laser->LocalOffset = LocalOffset;
    Laser->Start = Start;
    Laser->End = End;
    Laser->Timer = 0.f;
    Laser->Delay = Delay;
    Laser->SweepTime = SweepTime;
}

void ABossBase::UpdateLasers(float DeltaSeconds)
{
    // By index: a parried beam deals damage, which walks the beams again.
    for (int32 Index = 0; Index < Lasers.Num(); ++Index)
    {
        UpdateLaser(Lasers[Index], DeltaSeconds);
    }
}

void ABossBase::UpdateLaser(FBossLaser& Laser, float DeltaSeconds)
{
    if (!Laser.bActive || !Limbs.IsValidIndex(Laser.LimbIndex))
    {
        Laser.bActive = false;
        Laser.BeamMesh->SetVisibility(false, true);
        Laser.OrbMesh->SetVisibility(false, true);
        return;
    }
    Laser.Timer += DeltaSeconds;
    const bool bAiming = Laser.Timer < Laser.Delay;
    // A zero sweep time gives 0/0 at the first sweeping tick, which the clamp turns into the end point.
    const float Sweep = bAiming ? 0.f : FMath::Clamp((Laser.Timer - Laser.Delay) / Laser.SweepTime, 0.f, 1.f);
    const FVector2D Target = Laser.Start + (Laser.End - Laser.Start) * Sweep;
    PlaceBeam(Laser, GetLaserOrigin(Laser), Target, bAiming);
    PlaceOrb(Laser, Target);

    if (!bAiming && !Laser.bHitResolved && Player &&
        FVector2D::Distance(Player->Position, Target) < Player->BodyRadius + LaserBurnRadius)
    {
        const FVector2D Push = (Laser.End - Laser.Start).GetSafeNormal(1e-8) * BeamPush;
        switch (Player->ReceiveAttack(Target, Push))
        {
        case EPawHitResult::Parried:
            Laser.bActive = false;
            TakeBossDamage(LaserParryDamage);
            return;
        case EPawHitResult::Hurt:
            // A beam hurts at most once.
            Laser.bHitResolved = true;
            break;
        case EPawHitResult::Ignored:
            break;
        }
    }
    if (Laser.Timer >= Laser.Delay + Laser.SweepTime || !Limbs[Laser.LimbIndex].bActive ||
        Mode != EBossMode::Fighting)
    {
        // The meshes go on the next tick.
        Laser.bActive = false;
    }
}

FVector ABossBase::GetLaserOrigin(const FBossLaser& Laser) const
{
    // From the eye or mouth of a moving, scaling limb.
    const FBossLimb& Limb = Limbs[Laser.LimbIndex];
    const FTransform RootTransform = Limb.Root ? Limb.Root->GetComponentTransform()
                                               : FTransform(FQuat::Identity, Limb.Pos, FVector(Limb.Scale));
    return RootTransform.TransformPosition(Laser.LocalOffset);
}

void ABossBase::PlaceBeam(FBossLaser& Laser, const FVector& Origin, const FVector2D& Target, bool bAiming)
{
    // The beam ends in the play plane. A beam of no length has no direction: it keeps the zero rotation
    // and a zero length.
    const FVector Beam(Target.X - Origin.X, 0.0 - Origin.Y, Target.Y - Origin.Z);
    const double Thickness = bAiming ? AimingThickness : SweepingThickness;
    UStaticMeshComponent* Mesh = Laser.BeamMesh;
    Mesh->SetVisibility(true, true);
    FHitResult Hit;
    Mesh->K2_SetWorldLocationAndRotation(Origin + Beam * 0.5, Beam.Rotation(), false, Hit, false);
    Mesh->SetWorldScale3D(FVector(Beam.Size() * 0.01, Thickness, Thickness));
    SetShapeColor(Mesh, bAiming ? AimingColor : SweepingColor);
    Laser.OrbMesh->SetVisibility(!bAiming, true);
}

void ABossBase::PlaceOrb(FBossLaser& Laser, const FVector2D& Target)
{
    FHitResult Hit;
    Laser.OrbMesh->K2_SetWorldLocation(FVector(Target.X, 0.0, Target.Y), false, Hit, false);
    const float Scale =
        (OrbScalePerRadius + OrbThrobPerRadius * FMath::Sin(OrbThrobRate * Clock)) * LaserBurnRadius;
    Laser.OrbMesh->SetWorldScale3D(FVector(Scale));
}

float ABossBase::GetThreatLevel() const
{
    if (Mode != EBossMode::Fighting)
    {
        return 0.f;
    }
    // Any imminent attack counts at least a little, and more as its wind-up runs out.
    float Threat = 0.f;
    for (const FBossLimb& Limb : Limbs)
    {
        if (Limb.bActive && Limb.State == ELimbState::Telegraph)
        {
            Threat = FMath::Max(Threat, FMath::Clamp(Limb.StateTime / Limb.StateDuration, LeastThreat, 1.f));
        }
    }
    for (const FBossLaser& Laser : Lasers)
    {
        if (Laser.bActive && Laser.Timer < Laser.Delay)
        {
            Threat = FMath::Max(Threat, FMath::Clamp(Laser.Timer / Laser.Delay, LeastThreat, 1.f));
        }
    }
    for (const FBossMinion& Minion : Minions)
    {
        if (Minion.bAlive && Minion.State == EMinionState::Windup)
        {
            Threat =
                FMath::Max(Threat, MinionThreatShare * FMath::Clamp(Minion.StateTime / Minion.StateDuration,
                                                                    LeastThreat, 1.f));
        }
    }
    return Threat;
}

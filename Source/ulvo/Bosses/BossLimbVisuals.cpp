// The components that show a limb: its root and jaw, the stretched arm, the flash, and the red markers
// where a telegraphed attack will land.
#include "Bosses/BossBase.h"
#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "ShapeHelpers.h"

#include <cmath>

namespace
{
const FLinearColor MarkerColor(0.9f, 0.05f, 0.05f, 1.f);
const FLinearColor FlashColor(3.f, 3.f, 3.f, 1.f);
const FLinearColor StunBlinkColor(0.3f, 0.9f, 1.f, 1.f);
const FVector RingBuiltScale(3.0, 3.0, 0.02);
const FVector BarBuiltScale(1.0, 0.02, 0.5);

// An arm this short has no direction to point along.
constexpr double ShortestArm = 1.0;
// A stunned limb blinks cyan at 5 Hz.
constexpr float StunBlinkPeriod = 0.2f;
constexpr float StunBlinkOn = 0.1f;
// The markers stand just behind the play plane.
constexpr double MarkerDepth = -110.0;
constexpr double MarkerFlatScale = 0.02;
constexpr float MarkerThrobRate = 30.f;
// Ring scale per unit of hit radius: (1.6 - 0.6 p) x (0.017 + 0.003 s), shrinking to 5/8 as the
// telegraph p runs out and throbbing with s.
constexpr float RingStartScale = 0.0272f;
constexpr float RingStartThrob = 0.0048f;
constexpr float RingShrink = 0.0102f;
constexpr float RingShrinkThrob = 0.0018f;
// The bar spans the wheel; its height per unit of hit radius throbs the same way.
constexpr double BarWidthPerRadius = 0.02;
constexpr float BarHeightScale = 0.00595f;
constexpr float BarHeightThrob = 0.00105f;

} // namespace

int32 ABossBase::AddLimb(const FBossLimb& Template)
{
    FBossLimb Limb = Template;
    if (Limb.ArmThickness > 0.f)
    {
        Limb.Arm = AddShape(this, SceneRoot, CubeMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
                            FVector::OneVector, Limb.ArmColor);
    }
    Limb.Ring = AddShape(this, SceneRoot, CylinderMesh, ShapeMaterial, FVector::ZeroVector,
                         GameMath::QuarterTurnAboutX(), RingBuiltScale, MarkerColor);
    Limb.Ring->SetVisibility(false);
    Limb.Bar = AddShape(this, SceneRoot, CubeMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
                        BarBuiltScale, MarkerColor);
    Limb.Bar->SetVisibility(false);
    if (Limb.Jaw)
    {
        Limb.JawRestLocation = Limb.Jaw->GetRelativeLocation();
    }
    const int32 Index = Limbs.Add(Limb);
    FBossLimb& Added = Limbs[Index];
    Added.Pos = GetLimbRestLocation(Added);
    if (!Added.bActive)
    {
        if (Added.Root)
        {
            Added.Root->SetVisibility(false, true);
        }
        if (Added.Arm)
        {
            Added.Arm->SetVisibility(false, true);
        }
        Added.State = ELimbState::Rest;
        Added.Ring->SetVisibility(false, true);
        Added.Bar->SetVisibility(false, true);
        Added.Pos = GetLimbRestLocation(Added);
    }
    return Index;
}

void ABossBase::UpdateLimbMeshes(FBossLimb& Limb)
{
    // A limb without a pivot has nothing to show.
    if (!Limb.Root)
    {
        return;
    }
    const FVector RootLocation = Limb.Pos + Limb.VisualOffset;
    FHitResult Hit;
    Limb.Root->K2_SetWorldLocation(RootLocation, false, Hit, false);
    Limb.Root->SetRelativeScale3D(FVector(Limb.Scale));
    if (Limb.Jaw)
    {
        const FVector JawLocation(Limb.JawRestLocation.X, Limb.JawRestLocation.Y,
                                  Limb.JawRestLocation.Z - Limb.JawOpen * Limb.JawDrop);
        Limb.Jaw->K2_SetRelativeLocation(JawLocation, false, Hit, false);
    }
    PlaceArm(Limb, RootLocation);
    ColorFlashMesh(Limb);
    PlaceMarkers(Limb);
}

FVector ABossBase::GetArmAnchor(const FBossLimb& Limb, double RootX) const
{
    // A mirrored anchor follows the side of the centre the root is on now.
    const FVector Center = GetArenaCenter();
    const double Mirror = Limb.bMirrorAnchor && RootX < Center.X ? -1.0 : 1.0;
    return FVector(Center.X + Limb.ArmAnchor.X * Mirror, Center.Y + Limb.ArmAnchor.Y,
                   Center.Z + Limb.ArmAnchor.Z);
}

void ABossBase::PlaceArm(FBossLimb& Limb, const FVector& RootLocation)
{
    if (!Limb.Arm)
    {
        return;
    }
    // The unit cube spans exactly from the anchor to the root.
    const FVector Anchor = GetArmAnchor(Limb, RootLocation.X);
    const FVector Span = RootLocation - Anchor;
    const double Length = Span.Size();
    if (!(Length > ShortestArm))
    {
        return;
    }
    FHitResult Hit;
    Limb.Arm->K2_SetWorldLocationAndRotation(Anchor + Span * 0.5, Span.Rotation(), false, Hit, false);
    Limb.Arm->SetWorldScale3D(FVector(Length * 0.01, Limb.ArmThickness, Limb.ArmThickness));
}

void ABossBase::ColorFlashMesh(FBossLimb& Limb)
{
    if (!Limb.FlashMesh)
    {
        return;
    }
    FLinearColor Color = Limb.FlashColor;
    if (Limb.Flash > 0.f)
    {
        Color = FlashColor;
    }
    else if (Limb.State == ELimbState::Stunned && FMath::Fmod(Clock, StunBlinkPeriod) < StunBlinkOn)
    {
        Color = StunBlinkColor;
    }
    SetShapeColor(Limb.FlashMesh, Color);
}

void ABossBase::PlaceMarkers(FBossLimb& Limb)
{
    const bool bTelegraphing = Limb.State == ELimbState::Telegraph && Mode == EBossMode::Fighting;
    const bool bShowsRing = bTelegraphing && Limb.Attack != ELimbAttack::Sweep;
    const bool bShowsBar = bTelegraphing && Limb.Attack == ELimbAttack::Sweep;
    Limb.Ring->SetVisibility(bShowsRing);
    Limb.Bar->SetVisibility(bShowsBar);
    if (!bShowsRing && !bShowsBar)
    {
        return;
    }
    const float Progress = FMath::Clamp(Limb.StateTime / Limb.StateDuration, 0.f, 1.f);
    const float Throb = FMath::Sin(MarkerThrobRate * Clock);
    FHitResult Hit;
    if (bShowsRing)
    {
        const double Size = Limb.HitRadius * (RingStartScale + RingStartThrob * Throb -
                                              Progress * (RingShrink + RingShrinkThrob * Throb));
        Limb.Ring->K2_SetWorldLocation(FVector(Limb.Aim.X, MarkerDepth, Limb.Aim.Y), false, Hit, false);
        Limb.Ring->SetWorldScale3D(FVector(Size, Size, MarkerFlatScale));
        return;
    }
    Limb.Bar->K2_SetWorldLocation(FVector(GetArenaCenter().X, MarkerDepth, Limb.Aim.Y), false, Hit, false);
    Limb.Bar->SetWorldScale3D(FVector(GetArenaRadius() * BarWidthPerRadius, MarkerFlatScale,
                                      Limb.HitRadius * (BarHeightScale + BarHeightThrob * Throb)));
}

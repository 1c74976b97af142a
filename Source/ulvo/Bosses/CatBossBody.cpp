// The cat's body of shapes, seen from the front behind the wheel, and the moods of its eyes and head.
#include "Bosses/CatBoss.h"

#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "ShapeHelpers.h"

using GameMath::AboutY;
using GameMath::HalfTurnAboutX;
using GameMath::RandRange;

namespace
{
const FLinearColor Fur(0.33f, 0.35f, 0.42f, 1.f);
const FLinearColor White(0.95f, 0.95f, 0.93f, 1.f);
const FLinearColor Pink(1.f, 0.55f, 0.65f, 1.f);
const FLinearColor MouthRed(0.35f, 0.02f, 0.04f, 1.f);
const FLinearColor EyeGreen(0.75f, 0.95f, 0.2f, 1.f);
const FLinearColor PupilBlack(0.01f, 0.01f, 0.01f, 1.f);
// The eyes glow red before an attack, and turn orange in the second phase.
const FLinearColor EyeThreat(2.f, 0.16f, 0.06f, 1.f);
const FLinearColor EyeFurious(1.f, 0.45f, 0.05f, 1.f);

// The fully open eye. ColorEyes scales only its height, starting from this value each frame so
// that the narrowing does not compound.
const FVector EyeScale(2.6, 1.0, 3.0);
// The openings are shares of the full height: 0.08 of 3.0 leaves a slit of 0.24.
constexpr float EyeDefeated = 0.08f;
constexpr float EyeStunned = 0.4f;
constexpr float EyeFuriousOpening = 0.7f;

// The head roars through a phase transition, ducks while the paw winds up and shudders at a hit.
constexpr float RoarJawOpensIn = 3.f;
constexpr float RoarShakeX = 40.f;
constexpr float RoarShakeZ = 25.f;
// Reached gradually as the paw's telegraph runs: halfway through it the head is 30 units down.
constexpr double DuckDepth = 60.0;
constexpr float HitShudder = 50.f;
} // namespace

// Builds the shapes first and registers the limbs from them, which yields HeadIndex and PawIndex
// for the fight code. Fur-coloured parts are gathered in FurParts on the way, for the second phase
// to darken.
void ACatBoss::BuildBody()
{
    // Must come before the first AddFurShape, or the list would lose shapes just added.
    FurParts.Reset();
    // The torso hangs on the scene root rather than on HeadRoot, so it stays put when the head
    // bites, ducks or shakes.
    AddFurShape(SceneRoot, SphereMesh, FVector(0.0, -2100.0, -350.0), FQuat::Identity,
                FVector(26.0, 16.0, 18.0));
    USceneComponent* HeadRoot = AddPart(this, SceneRoot, TEXT("HeadRoot"));
    UStaticMeshComponent* Head =
        AddFurShape(HeadRoot, SphereMesh, FVector::ZeroVector, FQuat::Identity, FVector(15.0, 13.0, 12.0));
    for (const double S : {-1.0, 1.0})
    {
        BuildEars(HeadRoot, S);
        BuildFace(HeadRoot, S);
    }
    AddShape(this, HeadRoot, SphereMesh, ShapeMaterial, FVector(0.0, 680.0, -90.0), FQuat::Identity,
             FVector(1.1, 0.6, 0.7), Pink);
    AddShape(this, HeadRoot, SphereMesh, ShapeMaterial, FVector(0.0, 470.0, -300.0), FQuat::Identity,
             FVector(4.4, 1.6, 2.6), MouthRed);
    USceneComponent* Jaw = BuildJaw(HeadRoot);
    BuildEyes(HeadRoot);
    // The limb record takes the head sphere and the jaw as pointers, so both have to exist by now.
    AddHeadLimb(HeadRoot, Head, Jaw);
    BuildPaw();
    // The first attack comes this long after the cat starts fighting.
    IdleTimer = 1.5f;
}

// A part that should darken in the second phase has to be made here; one made with plain AddShape
// keeps its colour unless it is added to FurParts by hand.
UStaticMeshComponent* ACatBoss::AddFurShape(USceneComponent* Parent, UStaticMesh* Mesh,
                                            const FVector& Location, const FQuat& Rotation,
                                            const FVector& Scale)
{
    UStaticMeshComponent* Shape = AddShape(this, Parent, Mesh, ShapeMaterial, Location, Rotation, Scale, Fur);
    FurParts.Add(Shape);
    return Shape;
}

// Side is -1 or 1 and mirrors both the place and the tilt, so one set of numbers serves both ears.
// The pink inner ear stays out of FurParts.
void ACatBoss::BuildEars(USceneComponent* HeadRoot, double Side)
{
    AddFurShape(HeadRoot, ConeMesh, FVector(470.0 * Side, 0.0, 520.0), AboutY(0.35 * Side),
                FVector(4.2, 3.0, 5.0));
    AddShape(this, HeadRoot, ConeMesh, ShapeMaterial, FVector(465.0 * Side, 160.0, 500.0),
             AboutY(0.35 * Side), FVector(2.4, 1.0, 3.2), Pink);
}

void ACatBoss::BuildFace(USceneComponent* HeadRoot, double Side)
{
    AddShape(this, HeadRoot, SphereMesh, ShapeMaterial, FVector(120.0 * Side, 560.0, -200.0), FQuat::Identity,
             FVector(2.8, 1.8, 2.1), White);
    // These teeth belong to the head, not to the jaw, so they stay up when the mouth opens.
    AddShape(this, HeadRoot, ConeMesh, ShapeMaterial, FVector(150.0 * Side, 640.0, -300.0), HalfTurnAboutX(),
             FVector(0.5, 0.5, 1.3), White);
    // The three whiskers sit at heights -170, -210 and -250 with tilts of -0.15, 0 and 0.15, which
    // spreads them like a fan; Side mirrors it on the other cheek.
    for (int32 J = 0; J < 3; ++J)
    {
        AddShape(this, HeadRoot, CubeMesh, ShapeMaterial, FVector(480.0 * Side, 640.0, -170.0 - 40.0 * J),
                 AboutY((0.15 * J - 0.15) * Side), FVector(5.0, 0.03, 0.04), White);
    }
}

USceneComponent* ACatBoss::BuildJaw(USceneComponent* HeadRoot)
{
    // The jaw is a part of its own so that the limb can move it apart from the head. The lower
    // teeth are its children and travel with it.
    USceneComponent* Jaw = AddPart(this, HeadRoot, TEXT("Jaw"));
    FHitResult Hit;
    Jaw->K2_SetRelativeLocation(FVector(0.0, 520.0, -330.0), false, Hit, false);
    AddFurShape(Jaw, SphereMesh, FVector::ZeroVector, FQuat::Identity, FVector(4.2, 1.8, 1.5));
    for (const double S : {-1.0, 1.0})
    {
        AddShape(this, Jaw, ConeMesh, ShapeMaterial, FVector(130.0 * S, 80.0, 70.0), FQuat::Identity,
                 FVector(0.4, 0.4, 0.9), White);
    }
    return Jaw;
}

void ACatBoss::BuildEyes(USceneComponent* HeadRoot)
{
    LeftEye = AddShape(this, HeadRoot, SphereMesh, ShapeMaterial, FVector(-280.0, 620.0, 80.0),
                       FQuat::Identity, EyeScale, EyeGreen);
    RightEye = AddShape(this, HeadRoot, SphereMesh, ShapeMaterial, FVector(280.0, 620.0, 80.0),
                        FQuat::Identity, EyeScale, EyeGreen);
    // The pupils are the eyes' children and narrow with them.
    for (UStaticMeshComponent* Eye : {LeftEye.Get(), RightEye.Get()})
    {
        // Place and size are relative to the eye: a height of 0.8 under an eye scaled 3.0 comes to
        // 2.4, and it shrinks as the eye closes.
        AddShape(this, Eye, SphereMesh, ShapeMaterial, FVector(0.0, 45.0, 0.0), FQuat::Identity,
                 FVector(0.22, 0.5, 0.8), PupilBlack);
    }
}

// FlashColor is the head's normal colour as well, since the head is repainted from it every frame.
// Darkening the mesh alone would not last, so OnPhaseChanged replaces this value too.
void ACatBoss::AddHeadLimb(USceneComponent* HeadRoot, UStaticMeshComponent* HeadSphere, USceneComponent* Jaw)
{
    FBossLimb Head;
    Head.Root = HeadRoot;
    Head.FlashMesh = HeadSphere;
    Head.Jaw = Jaw;
    Head.FlashColor = Fur;
    Head.RestOffset = FVector(0.0, -1500.0, 1050.0);
    Head.HitRadius = 380.f;
    Head.BiteScale = 0.45f;
    Head.JawDrop = 170.f;
    Head.bIsHead = true;
    HeadIndex = AddLimb(Head);
}

// The paw and its pads are made with plain AddShape and stay white and pink in the second phase;
// only the arm behind them is fur.
void ACatBoss::BuildPaw()
{
    USceneComponent* PawRoot = AddPart(this, SceneRoot, TEXT("PawRoot"));
    UStaticMeshComponent* Paw = AddShape(this, PawRoot, SphereMesh, ShapeMaterial, FVector::ZeroVector,
                                         FQuat::Identity, FVector(3.2, 2.6, 2.6), White);
    AddShape(this, PawRoot, SphereMesh, ShapeMaterial, FVector(0.0, 125.0, -30.0), FQuat::Identity,
             FVector(1.1, 0.3, 0.9), Pink);
    for (const FVector& Toe :
         {FVector(-85.0, 115.0, 65.0), FVector(0.0, 120.0, 95.0), FVector(85.0, 115.0, 65.0)})
    {
        AddShape(this, PawRoot, SphereMesh, ShapeMaterial, Toe, FQuat::Identity, FVector(0.5, 0.3, 0.5),
                 Pink);
    }

    FBossLimb Limb;
    Limb.Root = PawRoot;
    Limb.FlashMesh = Paw;
    Limb.FlashColor = White;
    Limb.ArmColor = Fur;
    // The rest beside the wheel follows the side the paw last attacked from.
    Limb.RestOffset = FVector(GetArenaRadius() + 250.0, -900.0, 650.0);
    Limb.bMirrorRest = true;
    Limb.ArmAnchor = FVector(650.0, -1600.0, 250.0);
    Limb.bMirrorAnchor = true;
    Limb.ArmThickness = 2.2f;
    Limb.HitRadius = 150.f;
    // The local Limb never sets an arm, so the arm is looked up below in the stored record,
    // through this index.
    PawIndex = AddLimb(Limb);
    // The arm darkens with the fur.
    if (UStaticMeshComponent* Arm = Limbs[PawIndex].Arm)
    {
        FurParts.Add(Arm);
    }
}

// MoveHead indexes the head limb without a check of its own, so nothing may run before that limb
// is registered.
void ACatBoss::UpdateVisuals(float DeltaSeconds)
{
    if (!Limbs.IsValidIndex(HeadIndex))
    {
        return;
    }
    ColorEyes();
    MoveHead();
}

// Colour and opening are chosen separately and can combine: a furious cat about to strike has red
// eyes open to 0.7, a height of 2.1. Defeat outranks a stun, so a beaten cat's eyes stay almost
// shut.
void ACatBoss::ColorEyes()
{
    FLinearColor Color = Phase >= 1 ? EyeFurious : EyeGreen;
    if (GetThreatLevel() > 0.f || Mode == EBossMode::PhaseTransition)
    {
        Color = EyeThreat;
    }
    float Opening = Phase >= 1 ? EyeFuriousOpening : 1.f;
    if (Mode == EBossMode::Defeated)
    {
        Opening = EyeDefeated;
    }
    else if (Limbs.ContainsByPredicate([](const FBossLimb& Limb)
                                       { return Limb.bActive && Limb.State == ELimbState::Stunned; }))
    {
        Opening = EyeStunned;
    }
    for (UStaticMeshComponent* Eye : {LeftEye.Get(), RightEye.Get()})
    {
        if (Eye)
        {
            SetShapeColor(Eye, Color);
            Eye->SetRelativeScale3D(FVector(EyeScale.X, EyeScale.Y, EyeScale.Z * Opening));
        }
    }
}

// The roar overwrites the whole offset, the duck sets only its height, and the shudder adds to X.
// The shudder therefore comes last; placed earlier, it would be wiped out by the roar.
void ACatBoss::MoveHead()
{
    FBossLimb& Head = Limbs[HeadIndex];
    // This pointer and the Head reference point into the Limbs array, so no limb may be added
    // while they are in use.
    const FBossLimb* Paw = Limbs.IsValidIndex(PawIndex) ? &Limbs[PawIndex] : nullptr;
    if (Mode == EBossMode::PhaseTransition)
    {
        // A roar: the mouth opens within the first third and the head shakes.
        const float Progress = FMath::Clamp(TransitionTimer / TransitionDuration, 0.f, 1.f);
        // At progress 0.2 the jaw is 0.6 open; from one third on it is held at 1.
        Head.JawOpen = FMath::Min(RoarJawOpensIn * Progress, 1.f);
        const float ShakeZ = RandRange(-RoarShakeZ, RoarShakeZ);
        const float ShakeX = RandRange(-RoarShakeX, RoarShakeX);
        Head.VisualOffset = FVector(ShakeX, 0.0, ShakeZ);
    }
    else if (Paw && Head.State == ELimbState::Rest && Paw->State == ELimbState::Telegraph)
    {
        // The head ducks while the paw winds up.
        Head.VisualOffset.Z = -DuckDepth * FMath::Clamp(Paw->StateTime / Paw->StateDuration, 0.f, 1.f);
    }
    // A hit on either limb shakes the head, so a struck paw shows in the face as well.
    if (Head.Flash > 0.f || (Paw && Paw->Flash > 0.f))
    {
        Head.VisualOffset.X += RandRange(-HitShudder, HitShudder);
    }
}

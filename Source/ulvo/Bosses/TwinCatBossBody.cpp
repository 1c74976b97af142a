// The twin's body of shapes: a dark body far behind the wheel, two cat heads on long necks, two white
// paws with claws, and the lion head with its mane, hidden wings and feral horns; and its looks: the eyes'
// moods, the heads merging into the lion and the lion turning feral.
#include "Bosses/TwinCatBoss.h"

#include "Components/StaticMeshComponent.h"
#include "GameMath.h"
#include "ShapeHelpers.h"

#include <cmath>

using GameMath::AboutY;
using GameMath::HalfTurnAboutX;
using GameMath::RandRange;

namespace
{
const FLinearColor BodyDark(0.18f, 0.16f, 0.2f, 1.f);
const FLinearColor WingColor(0.1f, 0.02f, 0.12f, 1.f);
const FLinearColor White(0.95f, 0.95f, 0.93f, 1.f);
const FLinearColor Pink(1.f, 0.55f, 0.65f, 1.f);
const FLinearColor MouthRed(0.35f, 0.02f, 0.04f, 1.f);
const FLinearColor ClawColor(0.9f, 0.9f, 0.85f, 1.f);
const FLinearColor Bone(0.85f, 0.8f, 0.68f, 1.f);
const FLinearColor LionBrow(0.04f, 0.02f, 0.03f, 1.f);
const FLinearColor ManeRed(0.32f, 0.06f, 0.04f, 1.f);
// Each component, the alpha too, is LionFur times 1.6: 0.22 x 1.6 = 0.352, 0.05 x 1.6 = 0.08 and
// 0.07 x 1.6 = 0.112. A new fur colour needs this recomputed by hand.
const FLinearColor LionCheek(0.352f, 0.08f, 0.112f, 1.6f);
const FLinearColor PupilBlack(0.01f, 0.01f, 0.01f, 1.f);

// The three heads: the left one dark with yellow eyes, the right one pale with red eyes, the lion
// blood-red with glowing eyes.
const FLinearColor LeftFur(0.06f, 0.05f, 0.08f, 1.f);
const FLinearColor LeftEyes(1.f, 0.85f, 0.1f, 1.f);
const FLinearColor RightFur(0.8f, 0.77f, 0.72f, 1.f);
const FLinearColor RightEyes(1.5f, 0.08f, 0.05f, 1.f);
// TurnFeral starts its darkening from these three channels written out as literals, so a change
// here must be repeated there or the head jumps in colour when the transition starts.
const FLinearColor LionFur(0.22f, 0.05f, 0.07f, 1.f);
const FLinearColor LionEyeColor(4.f, 0.15f, 0.05f, 1.f);
constexpr float TwinHeadScale = 0.65f;
constexpr float LionHeadScale = 1.1f;

// Limb tuning. The rest offsets and anchors are relative to the wheel's centre, the left one first.
const FVector TwinHeadRest(620.0, -1500.0, 1000.0);
const FVector NeckAnchor(350.0, -2200.0, -100.0);
constexpr float NeckThickness = 3.5f;
constexpr float TwinHeadHitRadius = 300.f;
constexpr float TwinBiteScale = 0.6f;
// The cat's jaw drop of 170, at the heads' scale.
constexpr float TwinJawDrop = 110.5f;
// X is measured outward from the rim, not from the centre: AddPaw adds the arena radius to it
// before mirroring. Y and Z are offsets from the centre.
const FVector PawRest(250.0, -900.0, 600.0);
const FVector PawAnchor(700.0, -1700.0, 150.0);
constexpr float PawArmThickness = 2.2f;
constexpr float PawHitRadius = 150.f;
const FVector LionRest(0.0, -1700.0, 1050.0);
constexpr float LionHitRadius = 480.f;
constexpr float LionBiteScale = 0.4f;
constexpr float LionJawDrop = 242.f;

// An even count keeps red and black alternating all the way round: the last cone, 21, is black and
// meets the red cone 0.
constexpr int32 ManeCones = 22;
constexpr double ManeRadius = 820.0;
// Matches LionHeadScale. The horns and spikes hang under the lion's root, whose head shapes have
// that scale built into them, so both values must change together.
constexpr double FeralPartsScale = 1.1;

// The eyes: yellow and red on the cat heads, glowing hot before an attack, narrowed when a limb is stunned
// and nearly shut while asleep or beaten. The lion's burn brighter once feral.
const FLinearColor TwinEyesHot(4.f, 0.15f, 0.05f, 1.f);
const FLinearColor LionEyesFeral(6.f, 2.f, 0.6f, 1.f);
constexpr float LionEyesHotFactor = 1.5f;
// These are the scales BuildHeadEyes gives the eyes, with the head's scale multiplied in: (2.6,
// 1.0, 3.0) x 0.65 here and (2.6, 1.0, 2.2) x 1.1 for the lion. ColorEyes writes them over the
// built ones, so a resize in one place alone is lost or shows as a jump.
const FVector TwinEyeScale(1.69, 0.65, 1.95);
const FVector LionEyeScale(2.86, 1.1, 2.42);
constexpr float EyeShut = 0.08f;
constexpr float EyeStunned = 0.4f;

// The first transformation: the cat heads roar and shake, then slide together to the lion's place,
// shrinking, and the lion appears small at 75 % and grows to full size.
constexpr float MergeFrom = 0.35f;
// Tied to MergeFrom and LionAppearsAt: (0.75 - 0.35) x 2.5 = 1, so the slide ends just as the lion
// appears. Moving either moment needs a new rate.
constexpr float MergeRate = 2.5f;
constexpr float MergedShrink = 0.5f;
constexpr float LionAppearsAt = 0.75f;
// One over the time left after LionAppearsAt: (1 - 0.75) x 4 = 1, so the lion reaches full size
// exactly at the end of the transition.
constexpr float LionGrowRate = 4.f;
constexpr float LionFirstScale = 0.4f;
constexpr float FormChangeShake = 45.f;
constexpr float HeadShakeX = 50.f;
constexpr float HeadShakeZ = 25.f;
constexpr float LionShakeX = 30.f;
constexpr float LionShakeZ = 20.f;
// The second: the lion grows, shakes and darkens; the horns come out halfway; the paws swell.
constexpr float FeralPartsAt = 0.5f;
constexpr float FeralShakeX = 60.f;
constexpr float FeralShakeZ = 35.f;
constexpr float PawShakeZ = 30.f;
// Ends at 1 + 0.25 = 1.25, the FeralPawScale that MakeFeral then sets as the base scale, so the
// paws do not jump when the phase changes.
constexpr float FeralPawGrowth = 0.25f;
} // namespace

void ATwinCatBoss::BuildBody()
{
    // The builders below append to these lists, so they are emptied first; otherwise a second
    // build would keep the old components and shift the eye indices that ColorEyes relies on.
    TwinEyes.Reset();
    LionEyes.Reset();
    LionExtras.Reset();
    FeralRoot = nullptr;
    bLionForm = false;
    bFeral = false;
    AddShape(this, SceneRoot, SphereMesh, ShapeMaterial, FVector(0.0, -2300.0, -300.0), FQuat::Identity,
             FVector(30.0, 16.0, 18.0), BodyDark);
    BuildWings();
    // The left head goes first because its two eyes must take places 0 and 1 in TwinEyes;
    // ColorEyes tells the heads apart by index alone.
    AddTwinHead(true);
    AddTwinHead(false);
    AddPaw(true);
    AddPaw(false);
    AddLionHead();
}

void ATwinCatBoss::BuildWings()
{
    // Bat wings far behind the body, out of sight until the lion comes.
    for (const double S : {-1.0, 1.0})
    {
        UStaticMeshComponent* Wing =
            AddShape(this, SceneRoot, ConeMesh, ShapeMaterial, FVector(1700.0 * S, -2700.0, 700.0),
                     AboutY(1.0 * S), FVector(10.0, 0.4, 16.0), WingColor);
        // The wings hang from SceneRoot, not from the lion head, so hiding or showing that head
        // does not reach them. EnterLionForm shows them through LionExtras, and MakeFeral enlarges
        // them through the same list.
        Wing->SetVisibility(false);
        LionExtras.Add(Wing);
    }
}

void ATwinCatBoss::AddTwinHead(bool bLeft)
{
    const double S = bLeft ? -1.0 : 1.0;
    const FLinearColor& Fur = bLeft ? LeftFur : RightFur;
    FBossLimb Head;
    UStaticMeshComponent* HeadSphere = nullptr;
    USceneComponent* Jaw = nullptr;
    Head.Root = BuildCatHead(bLeft ? TEXT("HeadL") : TEXT("HeadR"), Fur, bLeft ? LeftEyes : RightEyes,
                             TwinHeadScale, false, HeadSphere, Jaw, TwinEyes);
    Head.FlashMesh = HeadSphere;
    Head.Jaw = Jaw;
    Head.FlashColor = Fur;
    Head.ArmColor = Fur;
    // Mirrored in X by S: the left head rests at (-620, -1500, 1000) from the centre, the right
    // one at (620, -1500, 1000). The neck's anchor is mirrored the same way.
    Head.RestOffset = FVector(TwinHeadRest.X * S, TwinHeadRest.Y, TwinHeadRest.Z);
    Head.ArmAnchor = FVector(NeckAnchor.X * S, NeckAnchor.Y, NeckAnchor.Z);
    Head.ArmThickness = NeckThickness;
    Head.HitRadius = TwinHeadHitRadius;
    Head.BiteScale = TwinBiteScale;
    Head.JawDrop = TwinJawDrop;
    Head.bIsHead = true;
    // Both heads keep the default side (only a sweep reads it), so the side cannot tell them apart: the
    // first head built is the left one.
    const int32 Index = AddLimb(Head);
    (bLeft ? HeadLIndex : HeadRIndex) = Index;
}

void ATwinCatBoss::AddPaw(bool bLeft)
{
    const double S = bLeft ? -1.0 : 1.0;
    USceneComponent* PawRoot = AddPart(this, SceneRoot, bLeft ? TEXT("PawL") : TEXT("PawR"));
    UStaticMeshComponent* Paw = AddShape(this, PawRoot, SphereMesh, ShapeMaterial, FVector::ZeroVector,
                                         FQuat::Identity, FVector(3.2, 2.6, 2.6), White);
    AddShape(this, PawRoot, SphereMesh, ShapeMaterial, FVector(0.0, 125.0, -30.0), FQuat::Identity,
             FVector(1.1, 0.3, 0.9), Pink);
    for (const double T : {-1.0, 0.0, 1.0})
    {
        // The middle toe sits higher than its neighbours, 95 against 65, which gives the pads an
        // arc.
        AddShape(this, PawRoot, SphereMesh, ShapeMaterial, FVector(85.0 * T, 115.0, T == 0.0 ? 95.0 : 65.0),
                 FQuat::Identity, FVector(0.5, 0.3, 0.5), Pink);
        AddShape(this, PawRoot, ConeMesh, ShapeMaterial, FVector(85.0 * T, 60.0, -140.0), HalfTurnAboutX(),
                 FVector(0.3, 0.3, 0.8), ClawColor);
    }

    FBossLimb Limb;
    Limb.Root = PawRoot;
    Limb.FlashMesh = Paw;
    Limb.FlashColor = White;
    Limb.ArmColor = BodyDark;
    // The radius is added before the mirroring, so both paws rest 250 outside the rim whatever the
    // wheel's size: at a radius of 1000 they would stand at X -1250 and 1250.
    Limb.RestOffset = FVector((GetArenaRadius() + PawRest.X) * S, PawRest.Y, PawRest.Z);
    Limb.ArmAnchor = FVector(PawAnchor.X * S, PawAnchor.Y, PawAnchor.Z);
    Limb.ArmThickness = PawArmThickness;
    Limb.HitRadius = PawHitRadius;
    // Unlike the heads, a paw needs its true side: the slams and the far sweep pass it on to
    // StartLimbAttack, and the index below is filed by it.
    Limb.Side = float(S);
    const int32 Index = AddLimb(Limb);
    (Limb.Side < 0.f ? PawLIndex : PawRIndex) = Index;
}

void ATwinCatBoss::AddLionHead()
{
    FBossLimb Lion;
    UStaticMeshComponent* HeadSphere = nullptr;
    USceneComponent* Jaw = nullptr;
    Lion.Root =
        BuildCatHead(TEXT("LionHead"), LionFur, LionEyeColor, LionHeadScale, true, HeadSphere, Jaw, LionEyes);
    Lion.FlashMesh = HeadSphere;
    Lion.Jaw = Jaw;
    Lion.FlashColor = LionFur;
    Lion.RestOffset = LionRest;
    Lion.HitRadius = LionHitRadius;
    Lion.BiteScale = LionBiteScale;
    Lion.JawDrop = LionJawDrop;
    Lion.bIsHead = true;
    // Added asleep: hidden with everything under it until the lion form.
    Lion.bActive = false;
    // The index must be stored for the lion to take part at all: the attacks, EnterLionForm and
    // both transformations reach the head through it.
    LionHeadIndex = AddLimb(Lion);
    BuildFeralParts(Lion.Root);
}

void ATwinCatBoss::BuildFeralParts(USceneComponent* LionRoot)
{
    // A child of the lion's root, so the parts move and scale with the head. It also means that
    // showing the head with its children shows them too, which is why EnterLionForm calls
    // ShowFeralParts afterwards.
    FeralRoot = AddPart(this, LionRoot, TEXT("FeralRoot"));
    for (const double S : {-1.0, 1.0})
    {
        AddShape(this, FeralRoot, ConeMesh, ShapeMaterial, FVector(330.0 * S, 150.0, 720.0) * FeralPartsScale,
                 AboutY(0.45 * S), FVector(1.6, 1.6, 6.5) * FeralPartsScale, Bone);
        // Spikes fan out from the mane, tips outward, on the side of S.
        for (const double I : {-1.0, 0.0, 1.0})
        {
            // The angle of a spike in the XZ plane, in radians, with half a turn added on the
            // left. For S = 1 and I = 1, B is 0.35: the spike sits at about (714, 250, 111) before
            // scaling, and HalfPi - B lays its tip along the same direction.
            const double B = 0.35 * I + (S < 0.0 ? GameMath::Pi : 0.0);
            AddShape(this, FeralRoot, ConeMesh, ShapeMaterial,
                     FVector(760.0 * std::cos(B), 250.0, 760.0 * std::sin(B) - 150.0) * FeralPartsScale,
                     AboutY(GameMath::HalfPi - B), FVector(1.2, 1.2, 4.0) * FeralPartsScale, Bone);
        }
    }
    // Made after the lion head was hidden, so hidden here in their own right.
    FeralRoot->SetVisibility(false, true);
}

USceneComponent* ATwinCatBoss::BuildCatHead(FName Name, const FLinearColor& FurColor,
                                            const FLinearColor& EyeColor, float Scale, bool bLion,
                                            UStaticMeshComponent*& FlashMesh, USceneComponent*& Jaw,
                                            TArray<TObjectPtr<UStaticMeshComponent>>& EyeList)
{
    // The head's size goes into the offset and scale of the shapes, and the root's own scale is
    // left alone here. A shape added to a head must multiply both by F, or it drifts out of place
    // on the other head size.
    const double F = Scale;
    USceneComponent* Root = AddPart(this, SceneRoot, Name);
    if (bLion)
    {
        BuildMane(Root, Scale);
    }
    // This sphere is handed back through FlashMesh and becomes the limb's flash mesh; the mane,
    // ears and face are separate shapes beside it under the same root.
    FlashMesh = AddShape(this, Root, SphereMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
                         FVector(15.0, 13.0, 12.0) * F, FurColor);
    for (const double S : {-1.0, 1.0})
    {
        if (bLion)
        {
            BuildLionEarsAndFace(Root, Scale, S, FurColor);
        }
        else
        {
            BuildCatEarsAndFace(Root, Scale, S, FurColor);
        }
    }
    AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(0.0, 680.0, -90.0) * F, FQuat::Identity,
             FVector(1.1, 0.6, 0.7) * F, bLion ? LionBrow : Pink);
    AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(0.0, 470.0, -300.0) * F, FQuat::Identity,
             FVector(4.4, 1.6, 2.6) * F, MouthRed);
    Jaw = BuildHeadJaw(Root, Scale, FurColor);
    BuildHeadEyes(Root, Scale, bLion, EyeColor, EyeList);
    return Root;
}

void ATwinCatBoss::BuildMane(USceneComponent* Root, float Scale)
{
    // A ring of cones behind the head, tips outward, red and black in turn.
    const double F = Scale;
    for (int32 I = 0; I < ManeCones; ++I)
    {
        // The leading 2.0 makes the whole product double, so dividing by the integer count loses
        // nothing: one step is about 16.4 degrees. Cone 0 points along +X, and HalfPi - A turns
        // the upright cone to match.
        const double A = 2.0 * GameMath::Pi * I / ManeCones;
        AddShape(this, Root, ConeMesh, ShapeMaterial,
                 FVector(ManeRadius * F * std::cos(A), -150.0 * F, ManeRadius * F * std::sin(A)),
                 AboutY(GameMath::HalfPi - A), FVector(3.4, 2.0, 5.5) * F, I % 2 == 0 ? ManeRed : LionBrow);
    }
}

void ATwinCatBoss::BuildCatEarsAndFace(USceneComponent* Root, float Scale, double Side,
                                       const FLinearColor& FurColor)
{
    const double F = Scale;
    const double S = Side;
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(470.0 * S, 0.0, 520.0) * F, AboutY(0.35 * S),
             FVector(4.2, 3.0, 5.0) * F, FurColor);
    // The inner ear is a smaller cone set 160 further forward, so it shows in front of the fur
    // instead of being buried in it.
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(465.0 * S, 160.0, 500.0) * F, AboutY(0.35 * S),
             FVector(2.4, 1.0, 3.2) * F, Pink);
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(150.0 * S, 640.0, -300.0) * F, HalfTurnAboutX(),
             FVector(0.5, 0.5, 1.3) * F, White);
    for (int32 J = 0; J < 3; ++J)
    {
        // Three thin whiskers at heights -170, -210 and -250, tilted by -0.15, 0 and 0.15 radians.
        // Multiplying the tilt by S mirrors it, so on both cheeks the upper one rises outward and
        // the lower one droops.
        AddShape(this, Root, CubeMesh, ShapeMaterial, FVector(480.0 * S, 640.0, -170.0 - 40.0 * J) * F,
                 AboutY((0.15 * J - 0.15) * S), FVector(5.0, 0.03, 0.04) * F, White);
    }
    AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(120.0 * S, 560.0, -200.0) * F, FQuat::Identity,
             FVector(2.8, 1.8, 2.1) * F, White);
}

void ATwinCatBoss::BuildLionEarsAndFace(USceneComponent* Root, float Scale, double Side,
                                        const FLinearColor& FurColor)
{
    // Taller ears, heavy brows over the eyes and long fangs.
    const double F = Scale;
    const double S = Side;
    // The two ear cones share one tilt, as do those of the cat; change both together or the inner
    // ear leaves the outer one.
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(430.0 * S, 0.0, 600.0) * F, AboutY(0.25 * S),
             FVector(3.0, 2.0, 7.5) * F, FurColor);
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(425.0 * S, 120.0, 580.0) * F, AboutY(0.25 * S),
             FVector(1.6, 1.0, 5.0) * F, MouthRed);
    AddShape(this, Root, CubeMesh, ShapeMaterial, FVector(280.0 * S, 640.0, 260.0) * F, AboutY(0.35 * S),
             FVector(3.6, 0.6, 0.7) * F, LionBrow);
    AddShape(this, Root, ConeMesh, ShapeMaterial, FVector(150.0 * S, 650.0, -380.0) * F, HalfTurnAboutX(),
             FVector(0.7, 0.7, 3.0) * F, White);
    AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(120.0 * S, 560.0, -200.0) * F, FQuat::Identity,
             FVector(2.8, 1.8, 2.1) * F, LionCheek);
}

USceneComponent* ATwinCatBoss::BuildHeadJaw(USceneComponent* Root, float Scale, const FLinearColor& FurColor)
{
    const double F = Scale;
    USceneComponent* Jaw = AddPart(this, Root, TEXT("Jaw"));
    FHitResult Hit;
    // The pivot is placed before its shapes are added, and they use offsets from it, so chin and
    // teeth follow when the jaw moves. For the lion it lies at (0, 572, -363). No sweep is made,
    // so Hit is just a required argument.
    Jaw->K2_SetRelativeLocation(FVector(0.0, 520.0, -330.0) * F, false, Hit, false);
    AddShape(this, Jaw, SphereMesh, ShapeMaterial, FVector::ZeroVector, FQuat::Identity,
             FVector(4.2, 1.8, 1.5) * F, FurColor);
    for (const double S : {-1.0, 1.0})
    {
        // These cones are left upright, so the lower teeth point up toward the fangs, which are
        // turned over.
        AddShape(this, Jaw, ConeMesh, ShapeMaterial, FVector(130.0 * S, 80.0, 70.0) * F, FQuat::Identity,
                 FVector(0.4, 0.4, 0.9) * F, White);
    }
    return Jaw;
}

void ATwinCatBoss::BuildHeadEyes(USceneComponent* Root, float Scale, bool bLion, const FLinearColor& EyeColor,
                                 TArray<TObjectPtr<UStaticMeshComponent>>& EyeList)
{
    const double F = Scale;
    for (const double S : {-1.0, 1.0})
    {
        // The lion's beams start from offsets in TwinCatBoss.cpp that repeat this X and Z at its
        // scale: 280 x 1.1 = 308 and 80 x 1.1 = 88. Eyes moved here leave the beams behind until
        // those constants follow.
        UStaticMeshComponent* Eye =
            AddShape(this, Root, SphereMesh, ShapeMaterial, FVector(280.0 * S, 620.0, 80.0) * F,
                     FQuat::Identity, FVector(2.6, 1.0, bLion ? 2.2 : 3.0) * F, EyeColor);
        // The pupil is the eye's child: it narrows with the eye, whatever the head's size.
        AddShape(this, Eye, SphereMesh, ShapeMaterial, FVector(0.0, 45.0, 0.0), FQuat::Identity,
                 FVector(0.22, 0.5, 0.8), PupilBlack);
        EyeList.Add(Eye);
    }
}

void ATwinCatBoss::UpdateVisuals(float DeltaSeconds)
{
    // Runs in all modes, before the early return, since the eyes must also shut while dormant or
    // defeated and narrow during a stun.
    ColorEyes();
    if (Mode != EBossMode::PhaseTransition)
    {
        return;
    }
    // Progress runs from 0 to 1; the clamp holds it at 1 if the last step carries the timer past
    // the duration, so the scales below do not overshoot.
    const float Progress = FMath::Clamp(TransitionTimer / TransitionDuration, 0.f, 1.f);
    // Phase still holds the form being left while the transition plays: 0 turns into the lion, 1
    // into the feral lion. OnPhaseChanged then sets the lasting state.
    if (Phase == 0)
    {
        MergeHeadsIntoLion(Progress);
    }
    else if (Phase == 1)
    {
        TurnFeral(Progress);
    }
}

void ATwinCatBoss::ColorEyes()
{
    // Heat sets the colour and Opening the height, independently: a threatening boss with one
    // stunned limb has hot eyes that are narrowed.
    const bool bHot = GetThreatLevel() > 0.f || Mode == EBossMode::PhaseTransition;
    float Opening = 1.f;
    // Sleep and defeat win over a stun. One stunned active limb, a paw included, narrows the eyes
    // of all heads: a cat eye goes from 1.95 high to 0.78, or to 0.156 when shut.
    if (Mode == EBossMode::Dormant || Mode == EBossMode::Defeated)
    {
        Opening = EyeShut;
    }
    else if (Limbs.ContainsByPredicate([](const FBossLimb& Limb)
                                       { return Limb.bActive && Limb.State == ELimbState::Stunned; }))
    {
        Opening = EyeStunned;
    }
    for (int32 Index = 0; Index < TwinEyes.Num(); ++Index)
    {
        if (UStaticMeshComponent* Eye = TwinEyes[Index])
        {
            // The left head's two eyes come first.
            SetShapeColor(Eye, bHot ? TwinEyesHot : (Index < 2 ? LeftEyes : RightEyes));
            // Computed from the constant, not from the current scale, so repeated calls do not
            // shrink the eye further and it reopens by itself.
            Eye->SetRelativeScale3D(FVector(TwinEyeScale.X, TwinEyeScale.Y, TwinEyeScale.Z * Opening));
        }
    }
    // TurnFeral sets bFeral halfway through its transition, so the base colour switches there
    // while the eyes are hot: red goes from 4 x 1.5 = 6 to 6 x 1.5 = 9.
    const FLinearColor LionBase = bFeral ? LionEyesFeral : LionEyeColor;
    const FLinearColor LionColor = bHot ? LionBase * LionEyesHotFactor : LionBase;
    for (UStaticMeshComponent* Eye : LionEyes)
    {
        if (Eye)
        {
            SetShapeColor(Eye, LionColor);
            Eye->SetRelativeScale3D(FVector(LionEyeScale.X, LionEyeScale.Y, LionEyeScale.Z * Opening));
        }
    }
}

void ATwinCatBoss::MergeHeadsIntoLion(float Progress)
{
    const FVector LionPlace = GetArenaCenter() + LionRest;
    for (const int32 HeadIndex : {HeadLIndex, HeadRIndex})
    {
        // Once EnterLionForm has put the cat heads to sleep, they are skipped here for the rest of
        // the transition.
        if (!Limbs.IsValidIndex(HeadIndex) || !Limbs[HeadIndex].bActive)
        {
            continue;
        }
        FBossLimb& Head = Limbs[HeadIndex];
        Head.JawOpen = 1.f;
        // Drawn in separate statements because C++ does not fix the order in which arguments are
        // evaluated; this way Z is drawn before X.
        const float ShakeZ = RandRange(-HeadShakeZ, HeadShakeZ);
        const float ShakeX = RandRange(-HeadShakeX, HeadShakeX);
        // Assigned, not added, so the shake starts afresh and does not build up; the slide toward
        // the lion is added on top of it below.
        Head.VisualOffset = FVector(ShakeX, 0.0, ShakeZ);
        if (Progress > MergeFrom)
        {
            // Arrives at the lion's place, at half size, when the lion appears.
            const float Merge = FMath::Clamp((Progress - MergeFrom) * MergeRate, 0.f, 1.f);
            // Head.Pos itself stays put and just the drawn offset moves. At progress 0.55 Merge is
            // 0.2 x 2.5 = 0.5: the head is drawn halfway to the lion's place at scale 0.75.
            Head.VisualOffset += (LionPlace - Head.Pos) * Merge;
            Head.Scale = 1.f - MergedShrink * Merge;
        }
    }
    // EnterLionForm sets bLionForm, so the swap and its shake happen once. If the transition never
    // gets this far, OnPhaseChanged still makes the swap, without this shake.
    if (Progress >= LionAppearsAt && !bLionForm)
    {
        EnterLionForm();
        ShakeArena(FormChangeShake);
    }
    // Tested after the swap, not as its alternative, so the lion is already small in the update
    // that reveals it. At progress 0.875 its scale is 0.4 + 0.6 x 0.5 = 0.7.
    if (bLionForm && Limbs.IsValidIndex(LionHeadIndex))
    {
        FBossLimb& Lion = Limbs[LionHeadIndex];
        Lion.JawOpen = 1.f;
        Lion.Scale = LionFirstScale + (1.f - LionFirstScale) *
                                          FMath::Clamp((Progress - LionAppearsAt) * LionGrowRate, 0.f, 1.f);
        const float ShakeZ = RandRange(-LionShakeZ, LionShakeZ);
        const float ShakeX = RandRange(-LionShakeX, LionShakeX);
        Lion.VisualOffset = FVector(ShakeX, 0.0, ShakeZ);
    }
}

void ATwinCatBoss::TurnFeral(float Progress)
{
    // A smoothstep, flat at both ends, so growth starts and stops gently: progress 0.25 gives
    // about 0.16, 0.5 gives 0.5 and 1 gives 1.
    const float Growth = Progress * Progress * (3.f - 2.f * Progress);
    if (Limbs.IsValidIndex(LionHeadIndex))
    {
        FBossLimb& Lion = Limbs[LionHeadIndex];
        Lion.JawOpen = 1.f;
        // Grows from 1 to FeralScale, the value MakeFeral then stores as the base scale, so an
        // edited FeralScale still joins up. The colour below likewise ends on FeralLionColor,
        // (0.3, 0.01, 0.03).
        Lion.Scale = 1.f + (FeralScale - 1.f) * Growth;
        const float ShakeZ = RandRange(-FeralShakeZ, FeralShakeZ);
        const float ShakeX = RandRange(-FeralShakeX, FeralShakeX);
        Lion.VisualOffset = FVector(ShakeX, 0.0, ShakeZ);
        // Darkens toward the feral lion's colour.
        Lion.FlashColor =
            FLinearColor(0.22f + 0.08f * Growth, 0.05f - 0.04f * Growth, 0.07f - 0.04f * Growth, 1.f);
    }
    if (Progress > FeralPartsAt && !bFeral)
    {
        // Set before ShowFeralParts, which reads it and would otherwise keep the horns hidden. It
        // also bars this block from running again, so the arena shakes once.
        bFeral = true;
        ShowFeralParts();
        ShakeArena(FormChangeShake);
    }
    for (const int32 PawIndex : {PawLIndex, PawRIndex})
    {
        if (Limbs.IsValidIndex(PawIndex))
        {
            FBossLimb& Paw = Limbs[PawIndex];
            const float ShakeZ = RandRange(-PawShakeZ, PawShakeZ);
            Paw.VisualOffset = FVector(0.0, 0.0, ShakeZ);
            Paw.Scale = 1.f + FeralPawGrowth * Growth;
        }
    }
}

/*
 * Draws a figure made of many small spheres, with rising motes and a point light, that trails the
 * castle pawn once it has the cross. BeginPlay sets up one instanced mesh component per class,
 * turns the point table into particles and motes, and adds an instance for each. Tick then
 * advances the shared state (Anchor, Excite, Morph, FigureTime), builds a frame that maps flat
 * figure coordinates into the world, fills InstanceTransforms and uploads them class by class.
 * ClassComps, ClassMIDs and InstanceTransforms are indexed by class, and ParticleTerms by
 * particle, so they must be filled in matching order.
 */
#include "Castle/Abraxas.h"

#include "Camera/PlayerCameraManager.h"
#include "Castle/CastlePawn.h"
#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/KismetMathLibrary.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
using namespace AbraxasLayout;

// Both the particle and body materials are tinted through this vector parameter, so a replacement
// material needs one of the same name.
const FName ColorParameter(TEXT("Color"));
const TCHAR* const ShowcaseSwitch = TEXT("AbraxasShowcase");
const TCHAR* const ShowcaseShotFormat = TEXT("HighResShot 1280x720 filename=AbraxasShowcase_%d");

// Longest step in seconds that one tick may advance the animation. Below 20 frames per second the
// figure slows down instead of jumping.
constexpr float MaxStep = 0.05f;
constexpr float TwoPi = 6.28318548f;
constexpr float Pi = 3.14159265f;

const FLinearColor ClassColors[ClassCount] = {
    FLinearColor(0.04f, 0.017f, 0.001f, 1.f), FLinearColor(0.02f, 0.005f, 0.07f, 1.f),
    FLinearColor(0.0004f, 0.0005f, 0.003f, 1.f), FLinearColor(0.05f, 0.35f, 0.09f, 1.f),
    FLinearColor(0.1f, 0.07f, 0.03f, 1.f)};
// Class 2 is drawn over by the others.
constexpr int32 SortPriorities[ClassCount] = {5, 6, -5, 8, 9};

// Gathering: a fifth of the way per second since the cross was taken.
constexpr float AssemblyRate = 0.2f;
// A story line fades in over 0.6 s and out over its last 1.2 s.
constexpr float TalkFadeIn = 1.66666663f;
// These two are reciprocals of the fade times (1 / 0.6 and 1 / 1.2), so TalkOf can multiply
// instead of divide.
constexpr float TalkFadeOut = 0.833333313f;
constexpr float TalkingAbove = 0.01f;

// The figure hovers behind and above the hero, closer in the dark.
constexpr float BehindHero = 330.f;
// This and AboveHeroDarkLower are 65% of the offsets they reduce, so at Darkness 1 the figure
// keeps 35% of its distance: 115.5 behind and 105 above.
constexpr float BehindHeroDarkCloser = 214.499985f;
constexpr float AboveHero = 300.f;
constexpr float AboveHeroDarkLower = 195.f;
constexpr float FollowSpeed = 4.f;
constexpr double FigureDepth = -140.0;

constexpr float HurtExcite = 1.6f;
constexpr float TalkingExcite = 0.1f;
constexpr float RestingExcite = 0.3f;
constexpr float ExciteSpeed = 3.f;

constexpr float MorphSeconds = 1.4f;
// Must stay 1 / MorphSeconds; UpdateMorph reads the inverse, so changing the seconds alone has no
// effect there.
constexpr float MorphInverse = 0.714285731f;
constexpr float MorphGapMin = 24.f;
constexpr float MorphGapRange = 16.f;
constexpr float MorphGapRate = 0.37f;
// The cross forms this far to the right of the figure's centre, in figure units.
constexpr double CrossOffsetX = 120.0;

constexpr float BaseScale = 0.5f;
constexpr float DarkScale = 0.15f;
constexpr float SpeechAbove = 40.f;
constexpr float SpeechPerScale = 120.f;

constexpr float ShowcaseScale = 0.28f;
constexpr double ShowcaseDistance = 650.0;
constexpr float ShowcaseShotTimes[] = {7.f, 11.f};

// The points at the start lie on an ellipse this wide and high, centred this far to the left.
constexpr double ScatterWidth = 500.0;
constexpr double ScatterHeight = 450.0;
constexpr double ScatterLeft = 300.0;
constexpr float DepthSpread = 0.4f;
// Floor for instance scales, so that a particle not yet gathered, or a mote at the start of its
// life, never gets a degenerate zero scale.
constexpr float MinInstanceScale = 0.003f;

constexpr float MoteDrift = 4.f;
constexpr float MoteDriftRate = 1.3f;
constexpr float MoteRise = 9.f;
constexpr float MoteScale = 0.04f;
constexpr float MoteJitter = 12.f;

// Applied along world axes, not the frame's: 150 units towards negative Y from the figure's origin
// and 40 up.
const FVector GlowOffset(0.0, -150.0, 40.0);
constexpr float GlowIntensity = 1200.f;
constexpr float GlowDarkIntensity = 5000.f;
constexpr float DarkBrightening = 1.2f;

// The cross's targets: 22 points up the upright and 22 along the crossbar, alternating.
constexpr double UprightStep = 8.63636398;
constexpr double UprightBottom = -85.0;
constexpr double CrossbarStep = 3.81818175;
constexpr double CrossbarLeft = -42.0;
constexpr double CrossbarHeight = 62.0;

// Even indices go up the upright and odd ones along the crossbar. Index 0 gives (0, -85), index 1
// gives (-42, 62), and index 42 is step 21 of the upright, about (0, 96.4).
FVector2D CrossTarget(int32 Index)
{
    const int32 Step = Index / 2;
    return Index % 2 == 0 ? FVector2D(0.0, UprightStep * Step + UprightBottom)
                          : FVector2D(CrossbarStep * Step + CrossbarLeft, CrossbarHeight);
}

// For components made at run time. The caller still has to attach and register the result, and set
// its mesh and sort priority, as MakeClassComponents does.
UInstancedStaticMeshComponent* MakeInstancedComponent(AActor* Owner, FName Name)
{
    UInstancedStaticMeshComponent* Component = NewObject<UInstancedStaticMeshComponent>(Owner, Name);
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Component->SetCastShadow(false);
    Component->bAffectDynamicIndirectLighting = false;
    return Component;
}

// Constructor counterpart of MakeInstancedComponent, for default subobjects, which the engine
// registers together with the actor.
void ConfigureDefaultComponent(UInstancedStaticMeshComponent* Component, USceneComponent* Root,
                               int32 Priority)
{
    Component->SetupAttachment(Root);
    Component->SetMobility(EComponentMobility::Movable);
    Component->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    Component->SetCastShadow(false);
    Component->bAffectDynamicIndirectLighting = false;
    Component->SetTranslucentSortPriority(Priority);
}
} // namespace

AAbraxas::AAbraxas()
{
    PrimaryActorTick.bCanEverTick = true;

    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("Root"));
    SceneRoot->SetMobility(EComponentMobility::Movable);
    RootComponent = SceneRoot;

    Particles = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("Particles"));
    ConfigureDefaultComponent(Particles, SceneRoot, SortPriorities[0]);
    Body = CreateDefaultSubobject<UInstancedStaticMeshComponent>(TEXT("Body"));
    ConfigureDefaultComponent(Body, SceneRoot, SortPriorities[BodyClass]);

    Glow = CreateDefaultSubobject<UPointLightComponent>(TEXT("Glow"));
    Glow->SetupAttachment(SceneRoot);
    Glow->SetMobility(EComponentMobility::Movable);
    Glow->SetLightColor(FLinearColor(1.f, 0.72f, 0.3f, 1.f), true);
    // Starting value; UpdateGlow sets the intensity anew on each tick that shows the figure.
    Glow->SetIntensity(1500.f);
    Glow->SetAttenuationRadius(450.f);
    Glow->SetCastShadows(false);

    MID = nullptr;
    BodyMID = nullptr;
    PawnRef = nullptr;
}

// An index outside the table, negative or too large, falls back to the last class's colour instead
// of reading past the array.
FLinearColor AAbraxas::GetClassColor(int32 Class)
{
    return Class >= 0 && Class < ClassCount - 1 ? ClassColors[Class] : ClassColors[ClassCount - 1];
}

// The order of the last three calls matters: AddInstances needs the components from
// MakeClassComponents and the lists from BuildParticles.
void AAbraxas::BeginPlay()
{
    Super::BeginPlay();
    UStaticMesh* Sphere = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    Particles->SetStaticMesh(Sphere);
    UMaterialInterface* ParticleMaterial =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_AbraxasParticle2.M_AbraxasParticle2"));
    if (!ParticleMaterial)
    {
        ParticleMaterial = LoadObject<UMaterialInterface>(
            nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    }
    UMaterialInterface* BodyMaterial =
        LoadObject<UMaterialInterface>(nullptr, TEXT("/Game/Trip/M_AbraxasBody.M_AbraxasBody"));
    // A missing body material falls back to whatever the particles ended up with, which may itself
    // be the engine's basic shape material.
    if (!BodyMaterial)
    {
        BodyMaterial = ParticleMaterial;
    }
    bShowcase = UKismetSystemLibrary::ParseParam(UKismetSystemLibrary::GetCommandLine(), ShowcaseSwitch);

    MakeClassComponents(Sphere, ParticleMaterial, BodyMaterial);
    BuildParticles();
    AddInstances();
}

// Fills ClassComps and ClassMIDs so that the array index equals the class. AddInstances,
// UploadInstances and TintClasses rely on that, so an entry must be added for each class even when
// it has no material instance.
void AAbraxas::MakeClassComponents(UStaticMesh* Sphere, UMaterialInterface* ParticleMaterial,
                                   UMaterialInterface* BodyMaterial)
{
    ClassComps.Empty();
    ClassMIDs.Empty();
    for (int32 Class = 0; Class < ClassCount; ++Class)
    {
        // Two classes reuse the components created in the constructor; the others get a component
        // made here.
        UInstancedStaticMeshComponent* Component = Class == 0           ? Particles
                                                   : Class == BodyClass ? Body
                                                                        : nullptr;
        if (!Component)
        {
            Component = MakeInstancedComponent(this, FName(*FString::Printf(TEXT("Class%d"), Class)));
            Component->SetupAttachment(SceneRoot);
            // A component created with NewObject after construction is not drawn until it is
            // registered.
            Component->RegisterComponent();
            AddInstanceComponent(Component);
        }
        Component->SetStaticMesh(Sphere);
        Component->SetTranslucentSortPriority(SortPriorities[Class]);
        UMaterialInterface* Material = Class == BodyClass ? BodyMaterial : ParticleMaterial;
        UMaterialInstanceDynamic* Instance =
            Material ? UMaterialInstanceDynamic::Create(Material, this) : nullptr;
        if (Instance)
        {
            Instance->SetVectorParameterValue(ColorParameter, GetClassColor(Class));
            Component->SetMaterial(0, Instance);
        }
        ClassComps.Add(Component);
        // May be null when no material was loaded; it is added anyway to keep the index aligned,
        // and TintClasses skips it.
        ClassMIDs.Add(Instance);
    }
}

// Builds the particles from the point table, assigns the cross targets and spawns the motes. The
// fixed seed gives the same phases, rates and depths on each run, as long as the order of the
// draws below stays the same.
void AAbraxas::BuildParticles()
{
    const TArray<FAbraxasPoint>& Points = AbraxasPoints();
    FRandomStream Stream(1337);
    ParticleList.Reset();
    ParticleList.Reserve(Points.Num());
    int32 CrossCandidates = 0;
    for (const FAbraxasPoint& Point : Points)
    {
        FAbraxasParticle Particle;
        // The cross position starts as the home position and is replaced below for the particles
        // that are picked.
        Particle.HomeX = Particle.CrossX = Point.X;
        Particle.HomeY = Particle.CrossY = Point.Y;
        Particle.Phase = TwoPi * Stream.GetFraction();
        Particle.Rate = 0.6f + 1.4f * Stream.GetFraction();
        Particle.Wobble = 0.4f + 0.9f * Stream.GetFraction();
        Particle.Depth = 30.f * (Stream.GetFraction() - 0.5f);
        Particle.Size = Point.Size;
        Particle.Sway = Point.Sway;
        Particle.Class = Point.Class;
        ParticleList.Add(Particle);
        CrossCandidates += Point.Class == 0 || Point.Class == 1 ? 1 : 0;
    }

    // The cross takes its points evenly from those of classes 0 and 1, in list order.
    int32 Candidate = 0;
    int32 Target = 0;
    for (FAbraxasParticle& Particle : ParticleList)
    {
        if (Particle.Class != 0 && Particle.Class != 1)
        {
            continue;
        }
        // Target number n goes to candidate n * CrossCandidates / CrossPointCount. With 440
        // candidates and 44 targets, for example, candidates 0, 10, 20 and so on are picked. There
        // must be at least as many candidates as targets, because the equality test needs a
        // different candidate for each one. The 64-bit product avoids overflow.
        if (Target < CrossPointCount &&
            Candidate == static_cast<int32>(static_cast<int64>(Target) * CrossCandidates / CrossPointCount))
        {
            const FVector2D Cross = CrossTarget(Target++);
            Particle.bCross = true;
            Particle.CrossX = Cross.X;
            Particle.CrossY = Cross.Y;
        }
        ++Candidate;
    }
    UpdateParticleTerms();

    MoteList.Reset();
    MoteList.SetNum(MoteCount);
    for (FAbraxasMote& Mote : MoteList)
    {
        // Random ages at the start spread the motes over their life cycles, so they don't all
        // swell and vanish together.
        RespawnMote(Mote, true);
    }
}

// Puts the mote within 6 figure units, on each axis, of a randomly chosen point of the figure,
// with a lifetime of 2.5 to 5.5 seconds. The point table must not be empty.
void AAbraxas::RespawnMote(FAbraxasMote& Mote, bool bRandomAge)
{
    const TArray<FAbraxasPoint>& Points = AbraxasPoints();
    // The minimum keeps the row valid should the float product round up to the number of points.
    const int32 Row =
        FMath::Min(static_cast<int32>(Points.Num() * MoteStream.GetFraction()), Points.Num() - 1);
    Mote.Y = Points[Row].Y + MoteJitter * MoteStream.GetFraction() - 0.5f * MoteJitter;
    Mote.X = Points[Row].X + MoteJitter * MoteStream.GetFraction() - 0.5f * MoteJitter;
    Mote.Lifetime = 2.5f + 3.f * MoteStream.GetFraction();
    Mote.Age = bRandomAge ? MoteStream.GetFraction() * Mote.Lifetime : 0.f;
    Mote.Phase = TwoPi * MoteStream.GetFraction();
}

// Adds one identity transform per instance, to the component and to InstanceTransforms alike, so
// that Particle.Instance is a valid index into both. Motes follow the last class's own particles,
// and PlaceMotes finds them by counting back from the end; adding them first would break both
// lookups.
void AAbraxas::AddInstances()
{
    for (TArray<FTransform>& Transforms : InstanceTransforms)
    {
        Transforms.Reset();
    }
    for (FAbraxasParticle& Particle : ParticleList)
    {
        Particle.Instance = ClassComps[Particle.Class]->AddInstance(FTransform::Identity, false);
        InstanceTransforms[Particle.Class].Add(FTransform::Identity);
    }
    UInstancedStaticMeshComponent* MoteComponent = ClassComps[ClassCount - 1];
    for (int32 Mote = 0; Mote < MoteList.Num(); ++Mote)
    {
        MoteComponent->AddInstance(FTransform::Identity, false);
        InstanceTransforms[ClassCount - 1].Add(FTransform::Identity);
    }
}

void AAbraxas::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    // There is nothing to place before BeginPlay has added the instances. An empty class 0 also
    // counts as not ready.
    if (ParticleList.IsEmpty() || InstanceTransforms[0].IsEmpty())
    {
        return;
    }
    // Takes the first castle pawn found and keeps it; until one exists the search repeats on each
    // tick.
    if (!PawnRef)
    {
        for (TActorIterator<ACastlePawn> It(GetWorld()); It; ++It)
        {
            PawnRef = *It;
            break;
        }
        if (!PawnRef)
        {
            return;
        }
    }
    const ACastlePawn& Pawn = *PawnRef;
    const float H = FMath::Min(DeltaSeconds, MaxStep);
    // Runs on even while the figure is hidden, so the waves don't start from zero when the cross
    // is taken.
    FigureTime += H;
    if (!ShowWithCross(Pawn))
    {
        return;
    }
    const float Assembly = AssemblyOf(Pawn);
    const bool bTalking = TalkOf(Pawn) > TalkingAbove;
    // Anchor, Excite and Morph must be updated before FrameFor and PlaceParticles read them, and
    // both Place calls must finish before UploadInstances sends the transforms.
    FollowHero(Pawn, H);
    UpdateExcite(Pawn, bTalking, H);
    UpdateMorph(H);
    FFrame Frame = FrameFor(Pawn);
    if (bShowcase)
    {
        // Comes after FrameFor because it overrides the frame. SpeechPoint has been set by then
        // and stays at the anchor beside the hero.
        RunShowcase(Frame, H);
    }
    PlaceParticles(Frame, Assembly);
    PlaceMotes(Frame, Assembly, H);
    UploadInstances();
    UpdateGlow(Frame, Pawn.Darkness);
    TintClasses(Pawn.Darkness);
}

// Returns whether the rest of the tick should run. Without the cross, the components and the light
// are hidden and nothing is placed or uploaded.
bool AAbraxas::ShowWithCross(const ACastlePawn& Pawn)
{
    if (!Pawn.bHasCross)
    {
        for (UInstancedStaticMeshComponent* Component : ClassComps)
        {
            Component->SetVisibility(false, true);
        }
        Glow->SetVisibility(false, true);
        return false;
    }
    if (!bShown)
    {
        for (UInstancedStaticMeshComponent* Component : ClassComps)
        {
            Component->SetVisibility(true, true);
        }
        Glow->SetVisibility(true, true);
        bShown = true;
        // Makes FollowHero jump straight to the hero rather than glide in from an old anchor.
        bAnchorInit = false;
    }
    return true;
}

// Cubic ease-out of the gathering: fast at first, then settling. At CrossTime 2.5, A is 0.5 and
// the result is 1 - 0.125 = 0.875; from 5 seconds on it stays 1.
float AAbraxas::AssemblyOf(const ACastlePawn& Pawn)
{
    const float A = FMath::Clamp(AssemblyRate * Pawn.CrossTime, 0.f, 1.f);
    return 1.f - (1.f - A) * (1.f - A) * (1.f - A);
}

// StoryTextTime is treated as the time left, so duration minus time is the time elapsed. The
// smaller of the two ramps wins: with a duration of 5 and 4.7 left, fade-in gives 0.5 and fade-out
// about 3.9, so the result is 0.5.
float AAbraxas::TalkOf(const ACastlePawn& Pawn)
{
    if (Pawn.StoryTextTime <= 0.f)
    {
        return 0.f;
    }
    return FMath::Clamp(FMath::Min((Pawn.StoryTextDuration - Pawn.StoryTextTime) * TalkFadeIn,
                                   Pawn.StoryTextTime * TalkFadeOut),
                        0.f, 1.f);
}

// Anchor is a 2D point whose Y is world height. Multiplying by Facing puts the figure on the other
// side when the hero turns, and the interpolation makes it glide there, covering 20% of the
// remaining way in a 0.05 s step.
void AAbraxas::FollowHero(const ACastlePawn& Pawn, float DeltaSeconds)
{
    const float D = Pawn.Darkness;
    const float F = Pawn.Facing;
    const FVector2D Target(Pawn.CastlePos.X - (BehindHero * F - BehindHeroDarkCloser * F * D),
                           Pawn.CastlePos.Y + AboveHero - AboveHeroDarkLower * D);
    if (!bAnchorInit)
    {
        Anchor = Target;
        bAnchorInit = true;
        return;
    }
    Anchor = UKismetMathLibrary::Vector2DInterpTo(Anchor, Target, DeltaSeconds, FollowSpeed);
}

void AAbraxas::UpdateExcite(const ACastlePawn& Pawn, bool bTalking, float DeltaSeconds)
{
    const float Target = HurtExcite * Pawn.HurtPulse + (bTalking ? TalkingExcite : RestingExcite);
    Excite = UKismetMathLibrary::FInterpTo(Excite, Target, DeltaSeconds, ExciteSpeed);
}

// MorphTimer counts down the gap between morphs. Below zero it measures the morph itself: at -0.7,
// M is 0.5 and Morph peaks at 1, and after 1.4 seconds it is back at 0.
void AAbraxas::UpdateMorph(float DeltaSeconds)
{
    MorphTimer -= DeltaSeconds;
    if (MorphTimer >= 0.f)
    {
        Morph = 0.f;
        return;
    }
    const float M = -MorphTimer * MorphInverse;
    if (M < 1.f)
    {
        Morph = std::sin(Pi * M);
        return;
    }
    Morph = 0.f;
    // The fractional part of the running time stands in for a random number, giving gaps from 24
    // up to 40 seconds. At FigureTime 10 the cycle is 3.7, so the next gap is 24 + 16 * 0.7 = 35.2
    // seconds.
    const float Cycle = MorphGapRate * FigureTime;
    MorphTimer = MorphGapMin + MorphGapRange * (Cycle - std::floor(Cycle));
}

// Maps figure X to world X and figure Y to world Z, at a fixed depth. The scale runs from 0.5 in
// the light to 0.65 at Darkness 1. It also refreshes SpeechPoint, which rises with the scale: 100
// units above the anchor at 0.5.
AAbraxas::FFrame AAbraxas::FrameFor(const ACastlePawn& Pawn)
{
    FFrame Frame;
    Frame.Scale = BaseScale + DarkScale * Pawn.Darkness;
    Frame.Origin = FVector(Anchor.X, FigureDepth, Anchor.Y);
    Frame.Right = FVector(1.0, 0.0, 0.0);
    Frame.Up = FVector(0.0, 0.0, 1.0);
    Frame.Back = FVector(0.0, 1.0, 0.0);
    SpeechPoint = FVector(Anchor.X, FigureDepth, Anchor.Y + SpeechAbove + SpeechPerScale * Frame.Scale);
    return Frame;
}

// Places the figure 650 units in front of the camera, turned to face it, and takes one screenshot
// as each listed time passes. The clock advances by capped steps, and only while there is a player
// controller.
void AAbraxas::RunShowcase(FFrame& Frame, float DeltaSeconds)
{
    Frame.Scale = ShowcaseScale;
    APlayerController* Player = GetWorld() ? GetWorld()->GetFirstPlayerController() : nullptr;
    if (!Player)
    {
        return;
    }
    if (const APlayerCameraManager* Camera = Player->PlayerCameraManager)
    {
        const FQuat View = Camera->GetCameraRotation().Quaternion();
        const FVector Forward = View.GetForwardVector();
        Frame.Origin = Camera->GetCameraLocation() + ShowcaseDistance * Forward;
        Frame.Right = View.GetAxisY().GetSafeNormal();
        Frame.Up = View.GetAxisZ().GetSafeNormal();
        Frame.Back = Forward;
    }
    ShowcaseTime += DeltaSeconds;
    if (ShowcaseShotIndex < static_cast<int32>(std::size(ShowcaseShotTimes)) &&
        ShowcaseTime > ShowcaseShotTimes[ShowcaseShotIndex])
    {
        UKismetSystemLibrary::ExecuteConsoleCommand(
            this, FString::Printf(ShowcaseShotFormat, ShowcaseShotIndex), Player);
        // Moving on to the next entry keeps a shot from being taken again on the following ticks.
        ++ShowcaseShotIndex;
    }
}

// Class 3 pulses in unison between 0.75 and 1.75 times its size. The last class flickers between
// 0.3 and 1.3, offset by each particle's phase. Other classes keep their size.
float AAbraxas::SizeFactor(int32 Class, float Phase) const
{
    if (Class == 3)
    {
        return 0.5f * std::sin(1.6f * FigureTime) + 1.25f;
    }
    if (Class == ClassCount - 1)
    {
        return 0.5f * std::sin(4.f * FigureTime + Phase) + 0.8f;
    }
    return 1.f;
}

// Computes the parts of a particle's motion that don't change over time, so PlaceParticles needn't
// repeat the square root and the scatter trigonometry per frame.
AAbraxas::FParticleTerms AAbraxas::TermsOf(const FAbraxasParticle& Particle)
{
    const double HX = Particle.HomeX;
    const double HY = Particle.HomeY;
    FParticleTerms Terms;
    const double LengthSquared = HX * HX + HY * HY;
    const double Length = std::sqrt(LengthSquared);
    // A point at the figure's centre has no outward direction; it gets zero, which avoids dividing
    // by zero and leaves it unmoved by a burst.
    Terms.UX = LengthSquared > 1e-8 ? HX / Length : 0.0;
    Terms.UY = LengthSquared > 1e-8 ? HY / Length : 0.0;
    Terms.SwayPhaseX = static_cast<float>(0.045 * HY + 0.02 * HX);
    Terms.SwayPhaseY = static_cast<float>(0.05 * HX + 1.7);
    Terms.ScatterX = ScatterWidth * std::cos(Particle.Phase) - ScatterLeft;
    Terms.ScatterY = ScatterHeight * std::sin(Particle.Phase);
    Terms.Depth = DepthSpread * Particle.Depth;
    return Terms;
}

void AAbraxas::UpdateParticleTerms()
{
    ParticleTerms.Reset();
    for (const FAbraxasParticle& Particle : ParticleList)
    {
        ParticleTerms.Add(TermsOf(Particle));
    }
}

void AAbraxas::PlaceParticles(const FFrame& Frame, float Assembly)
{
    // This catches a change in the number of particles only. Code that edits a home position,
    // phase or depth in place has to call UpdateParticleTerms itself.
    if (ParticleTerms.Num() != ParticleList.Num())
    {
        UpdateParticleTerms();
    }
    const float Amp = 1.2f * Excite + 0.5f;
    // Pushes particles outwards only when Excite exceeds 0.7, which resting or talking alone
    // doesn't reach. At Excite 1.9 the burst is 48, and a particle with Wobble 1 moves out by 72
    // figure units.
    const float Burst = 40.f * FMath::Max(Excite - 0.7f, 0.f);
    const float T = FigureTime;
    const double Scatter = 1.0 - Assembly;
    for (int32 Index = 0; Index < ParticleList.Num(); ++Index)
    {
        const FAbraxasParticle& Particle = ParticleList[Index];
        const FParticleTerms& Terms = ParticleTerms[Index];
        const double HX = Particle.HomeX;
        const double HY = Particle.HomeY;
        double PX = HX;
        double PY = HY;
        if (Particle.bCross)
        {
            // Morph 0 leaves the particle at home and 1 puts it on the cross. With home X -20,
            // cross X 0 and Morph 0.5, PX is -20 + 140 * 0.5 = 50.
            PX = HX + (Particle.CrossX + CrossOffsetX - HX) * Morph;
            PY = HY + (Particle.CrossY - HY) * Morph;
        }
        const float Sway = (2.5f * Excite + 1.5f) * Particle.Sway;
        const float Wobble = Particle.Wobble * Amp;
        const float Reach = Burst * (Particle.Wobble + 0.5f);
        // The waves in single precision: a figure unit is half a world unit, far above its rounding.
        double LX = PX + Terms.UX * Reach + Wobble * std::sin(T * Particle.Rate + Particle.Phase) +
                    Sway * std::sin(1.1f * T + Terms.SwayPhaseX);
        double LY = PY + Terms.UY * Reach +
                    Wobble * std::cos(0.9f * T * Particle.Rate + 1.3f * Particle.Phase) +
                    0.6 * Sway * std::sin(0.8f * T + Terms.SwayPhaseY);
        // The scatter offset is added to the moving position and shrinks to nothing as Assembly
        // reaches 1, so the particles swirl while they gather.
        if (Scatter > 0.0)
        {
            LX += Terms.ScatterX * Scatter;
            LY += Terms.ScatterY * Scatter;
        }
        const double DP = Terms.Depth;
        const FVector World =
            Frame.Origin + Frame.Scale * (LX * Frame.Right + DP * Frame.Back + LY * Frame.Up);
        const float Scale =
            FMath::Max(Assembly * Particle.Size * SizeFactor(Particle.Class, Particle.Phase) * Frame.Scale,
                       MinInstanceScale);
        FTransform& Transform = InstanceTransforms[Particle.Class][Particle.Instance];
        Transform.SetComponents(FQuat::Identity, World, FVector(Scale));
    }
}

// Ages, respawns and places the motes. They drift sideways and rise 9 figure units per second from
// their spawn point, and take no part in the morph or the scatter.
void AAbraxas::PlaceMotes(const FFrame& Frame, float Assembly, float DeltaSeconds)
{
    TArray<FTransform>& Transforms = InstanceTransforms[ClassCount - 1];
    // The motes are the last entries of this class. With 30 particles and 100 motes, First is 30.
    const int32 First = Transforms.Num() - MoteList.Num();
    for (int32 Index = 0; Index < MoteList.Num(); ++Index)
    {
        FAbraxasMote& Mote = MoteList[Index];
        Mote.Age += DeltaSeconds;
        if (Mote.Age >= Mote.Lifetime)
        {
            RespawnMote(Mote, false);
        }
        const double MX = Mote.X + MoteDrift * std::sin(MoteDriftRate * Mote.Age + Mote.Phase);
        const double MY = Mote.Y + MoteRise * Mote.Age;
        const FVector World = Frame.Origin + Frame.Scale * (MX * Frame.Right + MY * Frame.Up);
        // The half sine makes a mote grow from nothing, peak at half its life and shrink away, so
        // its respawn elsewhere isn't seen as a jump.
        const float Scale = FMath::Max(
            MoteScale * std::sin(Pi * Mote.Age / Mote.Lifetime) * Frame.Scale * Assembly, MinInstanceScale);
        Transforms[First + Index].SetComponents(FQuat::Identity, World, FVector(Scale));
    }
}

// Sends each class in one batch. The transforms are in world space, because the Place methods work
// from the frame's origin and not from the actor, which stays where it is.
void AAbraxas::UploadInstances()
{
    for (int32 Class = 0; Class < ClassComps.Num(); ++Class)
    {
        ClassComps[Class]->BatchUpdateInstancesTransforms(0, InstanceTransforms[Class], true, true, true);
    }
}

// Brightens the light in the dark, from 1200 up to 6200 at Darkness 1.
void AAbraxas::UpdateGlow(const FFrame& Frame, float Darkness)
{
    FHitResult Hit;
    Glow->K2_SetWorldLocation(Frame.Origin + GlowOffset, false, Hit, false);
    Glow->SetIntensity(GlowIntensity + GlowDarkIntensity * Darkness);
}

// Starts from the base colour on each call, so the brightening doesn't build up over frames; at
// Darkness 1 the colour is multiplied by 2.2. The body class keeps the colour set in
// MakeClassComponents.
void AAbraxas::TintClasses(float Darkness)
{
    for (int32 Class = 0; Class < ClassMIDs.Num(); ++Class)
    {
        if (Class != BodyClass && ClassMIDs[Class])
        {
            ClassMIDs[Class]->SetVectorParameterValue(ColorParameter, GetClassColor(Class) *
                                                                          (1.f + DarkBrightening * Darkness));
        }
    }
}

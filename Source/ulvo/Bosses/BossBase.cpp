// The boss's frame, its modes and health, and the queries the hero, the HUD and the stage rules read.
#include "Bosses/BossBase.h"

#include "Components/SceneComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameMath.h"
#include "Hero/HamsterPawn.h"
#include "Kismet/GameplayStatics.h"
#include "Materials/MaterialInterface.h"
#include "Sound/SoundBase.h"
#include "UObject/ConstructorHelpers.h"
#include "WheelStage/WheelArena.h"

#include <cmath>

namespace
{
// A long frame slows the fight down instead of skipping through states.
constexpr float MaxFrameTime = 0.05f;
// Used twice: the constructor seeds the phase table with it, and BeginPlay puts it back if the
// table was emptied in the editor.
constexpr float DefaultPhaseHealth = 100.f;
constexpr float DefaultArenaRadius = 800.f;

// The wheel trembles on every quarter second of a phase transition.
constexpr float TransitionShakePeriod = 0.25f;
// These amounts go through ShakeArena, which keeps the larger of the old and new shake, so they
// are floors and do not add up.
constexpr float TransitionShake = 10.f;
constexpr float NextPhaseShake = 35.f;
constexpr float DefeatShake = 40.f;

// Ordinary hits roar at most this often (boss time).
constexpr float RoarInterval = 0.2f;
constexpr float RoarVolume = 0.9f;
constexpr float RoarPitchMin = 0.9f;
constexpr float RoarPitchSpread = 0.25f;
constexpr float NextPhaseRoarVolume = 1.6f;
constexpr float NextPhaseRoarPitch = 0.65f;
constexpr float DefeatRoarVolume = 1.3f;
constexpr float DefeatRoarPitch = 0.8f;

// Every limb still busy when health runs out eases home in this time.
constexpr float CalmRetractTime = 0.5f;
} // namespace

ABossBase::ABossBase()
{
    PrimaryActorTick.bCanEverTick = true;
    PrimaryActorTick.TickGroup = TG_PrePhysics;

    PhaseMaxHealth.Add(DefaultPhaseHealth);
    ParryDamage = 8.f;
    WhipDamage = 4.f;
    StunnedWhipDamage = 8.f;
    LaserParryDamage = 3.f;
    StunTime = 1.8f;
    SlamWheelKick = 0.8f;
    PhaseTransitionTime = 3.f;
    LaserBurnRadius = 75.f;
    MinionRadius = 55.f;

    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
    SetRootComponent(SceneRoot);

    // The finders are static, so the assets are looked up once, when the first boss is
    // constructed. ConstructorHelpers may only be used inside a constructor.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeFinder(TEXT("/Engine/BasicShapes/Cube.Cube"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> SphereFinder(
        TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CylinderFinder(
        TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> ConeFinder(TEXT("/Engine/BasicShapes/Cone.Cone"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> MaterialFinder(
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    static ConstructorHelpers::FObjectFinder<USoundBase> RoarFinder(TEXT("/Game/Sounds/Boss_roar.Boss_roar"));
    CubeMesh = CubeFinder.Object;
    SphereMesh = SphereFinder.Object;
    CylinderMesh = CylinderFinder.Object;
    ConeMesh = ConeFinder.Object;
    ShapeMaterial = MaterialFinder.Object;
    PainSound = RoarFinder.Object;
}

void ABossBase::BeginPlay()
{
    Super::BeginPlay();
    // The table is editable and may arrive empty; indexing entry 0 below needs at least one phase.
    if (PhaseMaxHealth.Num() == 0)
    {
        PhaseMaxHealth.Add(DefaultPhaseHealth);
    }
    Health = PhaseMaxHealth[0];
    // BuildBody appends limbs through AddLimb, so it must start from an empty array or the indices
    // a subclass relies on would shift.
    Limbs.Reset();
    Lasers.Reset();
    Minions.Reset();
    BuildBody();
}

void ABossBase::OnConstruction(const FTransform& Transform)
{
    Super::OnConstruction(Transform);
    const UWorld* World = GetWorld();
    // In a game world BeginPlay builds the body; building it here too would create its components
    // twice.
    if (!World || World->IsGameWorld())
    {
        return;
    }
    // An editor preview: the body in its rest pose.
    Limbs.Reset();
    BuildBody();
    for (FBossLimb& Limb : Limbs)
    {
        if (Limb.bActive)
        {
            UpdateLimbMeshes(Limb);
        }
    }
}

void ABossBase::Tick(float DeltaSeconds)
{
    Super::Tick(DeltaSeconds);
    FindPlayer();
    // A 0.2 s hitch counts as 0.05 s. Everything below uses this clamped step, so Clock, timers
    // and movement stay in step with each other.
    const float Dt = FMath::Min(DeltaSeconds, MaxFrameTime);
    HitCooldown -= Dt;
    Clock += Dt;
    // Runs before the mode is tested, so a boss whose delay runs out can already think in this
    // tick.
    UpdateWake(Dt);
    if (Mode == EBossMode::Fighting && Player && !Player->bDead)
    {
        Think(Dt);
    }
    else if (Mode == EBossMode::PhaseTransition)
    {
        UpdatePhaseTransition(Dt);
    }
    // Limbs, beams and bats advance in every mode, so limbs sent home by CalmEverything still
    // finish their retreat after a defeat or during a transition.
    UpdateLimbs(Dt);
    UpdateLasers(Dt);
    UpdateMinions(Dt);
    // Comes after the limbs' update so the wheel gets this tick's grab state, not the last one's.
    HandOffGrab();
    // Must stay between the limbs' update and PlaceLimbs: offsets written here are used by
    // PlaceLimbs and then cleared.
    UpdateVisuals(Dt);
    PlaceLimbs();
}

void ABossBase::FindPlayer()
{
    // Looked up every tick until found; a player pawn of another class does not count.
    if (!Player)
    {
        Player = Cast<AHamsterPawn>(UGameplayStatics::GetPlayerPawn(this, 0));
    }
}

void ABossBase::UpdateWake(float DeltaSeconds)
{
    // Only a positive delay counts down. Setting it to exactly 0 does not wake the boss.
    if (!(WakeDelay > 0.f))
    {
        return;
    }
    WakeDelay -= DeltaSeconds;
    if (!(WakeDelay > 0.f))
    {
        WakeDelay = -1.f;
        // A beaten boss stays beaten, whatever a late wake-up asks.
        if (Mode != EBossMode::Defeated)
        {
            Mode = EBossMode::Fighting;
        }
    }
}

void ABossBase::UpdatePhaseTransition(float DeltaSeconds)
{
    // Stops at the last phase; the outer Max turns the -1 of an empty table into 0.
    const int32 Next = FMath::Max(FMath::Min(Phase + 1, PhaseMaxHealth.Num() - 1), 0);
    TransitionTimer += DeltaSeconds;
    // A zero-length transition gives 0/0 here, which the clamp turns into 1: full health at once.
    const float F = FMath::Clamp(TransitionTimer / TransitionDuration, 0.f, 1.f);
    // Smoothstep refill: slow at both ends. Toward 100 health, F = 0.25 gives 2.5 * 0.0625 * 100 =
    // 15.6, and F = 0.5 gives 50.
    Health = (3.f - 2.f * F) * F * F * PhaseHealth(Next);
    // True on the tick in which Clock passes a multiple of the period. Going from 0.49 to 0.51
    // leaves a remainder of 0.01, below the step of 0.02; the next tick's 0.03 is not.
    if (Arena && FMath::Fmod(Clock, TransitionShakePeriod) < DeltaSeconds)
    {
        ShakeArena(TransitionShake);
    }
    if (TransitionTimer >= TransitionDuration)
    {
        // Phase, health and mode are all set before the hook, so an override sees the new phase
        // fully in force.
        Phase = Next;
        Health = PhaseHealth(Next);
        Mode = EBossMode::Fighting;
        OnPhaseChanged(Next);
    }
}

void ABossBase::UpdateLimbs(float DeltaSeconds)
{
    // By index: a limb's update may deal damage, which walks every limb again.
    for (int32 Index = 0; Index < Limbs.Num(); ++Index)
    {
        FBossLimb& Limb = Limbs[Index];
        if (!Limb.bActive)
        {
            continue;
        }
        const FVector Before = Limb.Pos;
        UpdateLimb(Limb, DeltaSeconds);
        // Measured from the distance actually moved, so it holds for any state: 30 units in 0.02 s
        // is 1500 units/s. A zero step gives zero instead of a division by zero.
        Limb.Velocity = DeltaSeconds > 0.f ? FVector2D((Limb.Pos.X - Before.X) / DeltaSeconds,
                                                       (Limb.Pos.Z - Before.Z) / DeltaSeconds)
                                           : FVector2D(0.0, 0.0);
        Limb.Flash -= DeltaSeconds;
    }
}

void ABossBase::HandOffGrab()
{
    // The wheel follows the grab every tick and is let go once when it ends.
    const bool bGrabbing = Mode == EBossMode::Fighting && IsGrabbing();
    // Writes while grabbing and once more on the tick after it ends; otherwise the wheel's drive
    // is left alone. Leaving the Fighting mode also counts as letting go.
    if (Arena && (bGrabbing || bGrabbing != bWasGrabbing))
    {
        Arena->DrivenTargetSpeed = GrabSpinSpeed;
        Arena->bDriven = bGrabbing;
    }
    bWasGrabbing = bGrabbing;
}

void ABossBase::PlaceLimbs()
{
    for (FBossLimb& Limb : Limbs)
    {
        if (Limb.bActive)
        {
            UpdateLimbMeshes(Limb);
        }
        // Cleared for inactive limbs too, so an old offset cannot show up when one is activated
        // later.
        Limb.VisualOffset = FVector::ZeroVector;
    }
}

void ABossBase::TakeBossDamage(float Amount)
{
    // Also stops a second hit in the same tick from restarting the transition that the first one
    // began.
    if (Mode != EBossMode::Fighting)
    {
        return;
    }
    Health = FMath::Max(Health - Amount, 0.f);
    if (Health > 0.f)
    {
        RoarOnHit();
        return;
    }
    CalmEverything();
    TransitionTimer = 0.f;
    // With three phases, running out in phase 0 or 1 starts a refill; in phase 2 it is the defeat.
    if (Phase < PhaseMaxHealth.Num() - 1)
    {
        // Copied at the start, so changing PhaseTransitionTime midway does not affect a running
        // transition.
        TransitionDuration = PhaseTransitionTime;
        Mode = EBossMode::PhaseTransition;
        ShakeArena(NextPhaseShake);
        PlayPainSound(NextPhaseRoarVolume, NextPhaseRoarPitch);
        LastPainTime = Clock;
    }
    else
    {
        Mode = EBossMode::Defeated;
        ShakeArena(DefeatShake);
        PlayPainSound(DefeatRoarVolume, DefeatRoarPitch);
    }
}

void ABossBase::RoarOnHit()
{
    // Hits at 1.0, 1.1 and 1.3 roar, stay silent and roar: silent hits do not move LastPainTime.
    // Its start value of -10 lets the very first hit roar.
    if (!PainSound || !(Clock - LastPainTime > RoarInterval))
    {
        return;
    }
    LastPainTime = Clock;
    const float Pitch = RoarPitchMin + RoarPitchSpread * GameMath::FRand();
    PlayPainSound(RoarVolume, Pitch);
}

void ABossBase::CalmEverything()
{
    // Only states and flags change here, never the arrays' sizes: callers may be walking them.
    for (FBossLimb& Limb : Limbs)
    {
        // Cleared even for resting limbs, so no leftover combo strike follows.
        Limb.RepeatCount = 0;
        if (Limb.bActive && Limb.State != ELimbState::Rest)
        {
            EnterLimbState(Limb, ELimbState::Retract, CalmRetractTime);
        }
    }
    for (FBossLaser& Laser : Lasers)
    {
        Laser.bActive = false;
    }
    for (FBossMinion& Minion : Minions)
    {
        // A bat already dying is skipped, or its death would start over.
        if (Minion.bAlive && Minion.State != EMinionState::Dying)
        {
            StartMinionDying(Minion);
        }
    }
}

void ABossBase::PlayPainSound(float Volume, float Pitch)
{
    if (PainSound)
    {
        UGameplayStatics::PlaySound2D(this, PainSound, Volume, Pitch);
    }
}

float ABossBase::PhaseHealth(int32 PhaseIndex) const
{
    return PhaseMaxHealth.IsValidIndex(PhaseIndex) ? PhaseMaxHealth[PhaseIndex] : 0.f;
}

FString ABossBase::GetBossName() const
{
    return TEXT("BOSS");
}

// The hooks have empty bodies instead of being pure virtual because the engine creates a default
// object even of an abstract class.
void ABossBase::BuildBody() {}

void ABossBase::Think(float DeltaSeconds) {}

void ABossBase::OnPhaseChanged(int32 NewPhase) {}

void ABossBase::UpdateVisuals(float DeltaSeconds) {}

bool ABossBase::IsLimbFree(int32 LimbIndex) const
{
    if (!Limbs.IsValidIndex(LimbIndex))
    {
        return false;
    }
    const FBossLimb& Limb = Limbs[LimbIndex];
    if (!Limb.bActive || Limb.State != ELimbState::Rest)
    {
        return false;
    }
    // A resting limb may still be firing a beam, whose origin is tied to the limb's root; a new
    // attack would drag that origin along.
    for (const FBossLaser& Laser : Lasers)
    {
        if (Laser.bActive && Laser.LimbIndex == LimbIndex)
        {
            return false;
        }
    }
    return true;
}

FVector ABossBase::GetLimbRestLocation(const FBossLimb& Limb) const
{
    // With bMirrorRest and a Side of -1, a rest offset of 600 in x becomes -600; depth and height
    // stay as they are.
    const double MirrorX = Limb.bMirrorRest ? Limb.Side : 1.0;
    return GetArenaCenter() + FVector(Limb.RestOffset.X * MirrorX, Limb.RestOffset.Y, Limb.RestOffset.Z);
}

FVector2D ABossBase::GetTargetPoint() const
{
    if (Player)
    {
        return Player->Position;
    }
    const FVector Center = GetArenaCenter();
    return FVector2D(Center.X, Center.Z);
}

float ABossBase::GetHealthFraction() const
{
    if (PhaseMaxHealth.Num() == 0)
    {
        return 0.f;
    }
    // While the bar refills it is measured against the phase to come.
    const int32 Shown =
        Mode == EBossMode::PhaseTransition ? FMath::Min(Phase + 1, PhaseMaxHealth.Num() - 1) : Phase;
    const float Max = PhaseHealth(Shown);
    // A phase with zero or negative full health shows an empty bar instead of dividing by it.
    if (!(Max > 0.f))
    {
        return 0.f;
    }
    return FMath::Clamp(Health / Max, 0.f, 1.f);
}

float ABossBase::GetAnger() const
{
    // During a phase transition this falls from 1 back to 0 as the health refills.
    return 1.f - GetHealthFraction();
}

bool ABossBase::IsGrabbing() const
{
    for (const FBossLimb& Limb : Limbs)
    {
        if (Limb.bActive && Limb.State == ELimbState::Grab)
        {
            return true;
        }
    }
    return false;
}

FVector ABossBase::GetArenaCenter() const
{
    if (Arena && Arena->GetRootComponent())
    {
        return Arena->GetRootComponent()->GetComponentLocation();
    }
    // A wheel without a root counts as standing at the origin; the boss's own root is used only
    // when there is no wheel.
    if (Arena)
    {
        return FVector::ZeroVector;
    }
    const USceneComponent* OwnRoot = GetRootComponent();
    return OwnRoot ? OwnRoot->GetComponentLocation() : FVector::ZeroVector;
}

float ABossBase::GetArenaRadius() const
{
    return Arena ? Arena->Radius : DefaultArenaRadius;
}

void ABossBase::ShakeArena(float Amount)
{
    if (Arena)
    {
        // A shake of 35 stays 35 when 10 is asked for, so a weak tremble never cuts a strong one
        // short.
        Arena->Shake = FMath::Max(Arena->Shake, Amount);
    }
}

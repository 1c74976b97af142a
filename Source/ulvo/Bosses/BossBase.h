#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "BossBase.generated.h"

class AHamsterGameMode;
class AHamsterPawn;
class AWheelArena;
class UMaterialInterface;
class USceneComponent;
class USoundBase;
class UStaticMesh;
class UStaticMeshComponent;

UENUM()
enum class EBossMode : uint8
{
    Dormant,
    Fighting,
    PhaseTransition,
    Defeated
};

UENUM()
enum class ELimbState : uint8
{
    Rest,
    Telegraph,
    Strike,
    Linger,
    Retract,
    Stunned,
    Grab
};

UENUM()
enum class ELimbAttack : uint8
{
    Slam,
    Sweep,
    Bite
};

// A bat's states.
enum class EMinionState : uint8
{
    Hover,
    Windup,
    Dive,
    Recover,
    Stunned,
    Dying
};

// One head or paw of a boss: simulated as a point with a scale, a jaw opening and a flash, and shown by the
// components it points at. Positions are world positions; (x, z) vectors are in the play plane.
USTRUCT()
struct FBossLimb
{
    GENERATED_BODY()

    // The pivot placed and scaled every frame.
    UPROPERTY()
    TObjectPtr<USceneComponent> Root;
    // Its "Color" shows the limb's colour, flash and stun blink.
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> FlashMesh;
    // Lowered as the mouth opens; may be null.
    UPROPERTY()
    TObjectPtr<USceneComponent> Jaw;
    // Stretched from the anchor to the root; may be null.
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> Arm;
    // Target disc of a telegraphed slam or bite.
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> Ring;
    // Target bar of a telegraphed sweep.
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> Bar;

    // Tuning, filled by the boss before AddLimb.
    FLinearColor FlashColor = FLinearColor(1.f, 1.f, 1.f, 1.f);
    FLinearColor ArmColor = FLinearColor(0.5f, 0.5f, 0.5f, 1.f);
    // Relative to the arena centre; x follows Side when bMirrorRest.
    FVector RestOffset = FVector::ZeroVector;
    // Relative to the arena centre; x follows the root's side of the centre when bMirrorAnchor.
    FVector ArmAnchor = FVector::ZeroVector;
    // Cross scale of the arm; 0 means no arm.
    float ArmThickness = 0.f;
    // Contact radius of strikes and whip hits, and the size of the telegraph markers.
    float HitRadius = 150.f;
    // Root scale factor reached at the end of a bite.
    float BiteScale = 0.5f;
    float JawDrop = 150.f;
    // A head keeps its depth when stunned and is reached by the whip deeper and by its scale.
    bool bIsHead = false;
    bool bMirrorRest = false;
    bool bMirrorAnchor = false;
    // Inactive limbs are hidden, never updated and never free.
    bool bActive = true;

    // The attack state machine.
    ELimbState State = ELimbState::Rest;
    ELimbAttack Attack = ELimbAttack::Slam;
    float StateTime = 0.f;
    float StateDuration = 1.f;
    FVector Pos = FVector::ZeroVector;
    // Where the current state began.
    FVector StrikeFrom = FVector::ZeroVector;
    // The end of a strike, or the grip point of a grab.
    FVector StrikeTo = FVector::ZeroVector;
    FVector2D Aim = FVector2D(0.0, 0.0);
    // Of the root over the last tick, (x, z); handed to the hero with a strike.
    FVector2D Velocity = FVector2D(0.0, 0.0);
    // The side a sweep winds up on, and of a mirrored rest.
    float Side = 1.f;
    // Extra strikes left in a combo.
    int32 RepeatCount = 0;
    float RepeatTelegraph = 0.4f;
    bool bHitResolved = false;
    bool bHitLanded = false;

    // Looks.
    float Flash = 0.f;
    float JawOpen = 0.f;
    float Scale = 1.f;
    float BaseScale = 1.f;
    // Added to the root for one frame (shakes), then cleared.
    FVector VisualOffset = FVector::ZeroVector;
    FVector JawRestLocation = FVector::ZeroVector;
};

// An eye beam: a thin aiming line, then a burning point swept along a segment of the play plane.
struct FBossLaser
{
    int32 LimbIndex = 0;
    // The origin in the limb root's local space.
    FVector LocalOffset = FVector::ZeroVector;
    // First and last target points, (x, z).
    FVector2D Start = FVector2D(0.0, 0.0);
    FVector2D End = FVector2D(0.0, 0.0);
    float Timer = 0.f;
    float Delay = 0.5f;
    float SweepTime = 0.5f;
    bool bHitResolved = false;
    bool bActive = false;
    // Owned by the boss actor.
    UStaticMeshComponent* BeamMesh = nullptr;
    UStaticMeshComponent* OrbMesh = nullptr;
};

// A bat minion. Dead records stay for reuse with their components.
struct FBossMinion
{
    bool bAlive = false;
    EMinionState State = EMinionState::Hover;
    // (x, z).
    FVector2D Position = FVector2D(0.0, 0.0);
    FVector2D Velocity = FVector2D(0.0, 0.0);
    FVector2D DiveDir = FVector2D(0.0, 0.0);
    float StateTime = 0.f;
    float StateDuration = 1.f;
    // Offset from the hero while hovering, and the phase of the wing beat.
    float HoverOffsetX = 200.f;
    float Flash = 0.f;
    int32 HP = 2;
    bool bHitResolved = false;
    // Owned by the boss actor.
    USceneComponent* Root = nullptr;
    UStaticMeshComponent* Body = nullptr;
    USceneComponent* WingL = nullptr;
    USceneComponent* WingR = nullptr;
};

// A boss of the wheel stage: it lives in one wheel and fights the hero with limbs that rest beside the
// wheel, telegraph, strike through the play plane and come back, and with eye beams and bats. A subclass
// supplies the body, the choice of attacks, the reaction to a new phase and its cosmetics.
//
// C and R below are the arena centre (the wheel's root, else the boss's own root, else the origin) and the
// arena radius (the wheel's Radius, else 800).
UCLASS(Abstract)
class ABossBase : public AActor
{
    GENERATED_BODY()

    // The stage rules put a boss that a restart skips straight into its beaten pose.
    friend class AHamsterGameMode;

public:
    ABossBase();

    void BeginPlay() override;
    void OnConstruction(const FTransform& Transform) override;
    void Tick(float DeltaSeconds) override;

    // The name the HUD shows.
    virtual FString GetBossName() const;

    // Called by the hero for each boss while its whip is out: tests the tip (x, z) with the whip's radius
    // against the vulnerable limbs, then the bats; takes the damage itself and answers true on a hit.
    bool TryWhipHit(const FVector2D& Tip, float Radius);

    // Starts an eye beam from a limb's root (LocalOffset in its local space) aimed at Start for Delay
    // seconds, then swept to End in SweepTime seconds.
    void FireLaser(int32 LimbIndex, const FVector& LocalOffset, const FVector2D& Start, const FVector2D& End,
                   float Delay, float SweepTime);
    // Releases a bat at the point (x, z); at most six live at once.
    void SpawnMinion(const FVector2D& At);
    // 0 to 1: how close the nearest imminent attack is. The hero's cross pulses with it.
    float GetThreatLevel() const;

    void TakeBossDamage(float Amount);
    // A valid, active limb at rest that fires no beam.
    bool IsLimbFree(int32 LimbIndex) const;
    FVector GetLimbRestLocation(const FBossLimb& Limb) const;
    // The hero's position, else the arena centre; (x, z).
    FVector2D GetTargetPoint() const;
    // The share of the current phase's health left; measured against the coming phase while it refills.
    float GetHealthFraction() const;
    // The share of the current phase's health already lost.
    float GetAnger() const;
    bool IsGrabbing() const;
    // The HUD reads the limbs' states.
    const TArray<FBossLimb>& GetLimbs() const { return Limbs; }

    // Full health of each phase; its length is the number of phases.
    UPROPERTY(EditAnywhere)
    TArray<float> PhaseMaxHealth;
    UPROPERTY(EditAnywhere)
    float ParryDamage;
    UPROPERTY(EditAnywhere)
    float WhipDamage;
    UPROPERTY(EditAnywhere)
    float StunnedWhipDamage;
    UPROPERTY(EditAnywhere)
    float LaserParryDamage;
    UPROPERTY(EditAnywhere)
    float StunTime;
    // Spin in rad/s a finished slam adds to the wheel, times 1 + anger.
    UPROPERTY(EditAnywhere)
    float SlamWheelKick;
    // Length of the health refill between phases.
    UPROPERTY(EditAnywhere)
    float PhaseTransitionTime;
    // Added to the hero's radius for a beam's hit; also sizes the orb.
    UPROPERTY(EditAnywhere)
    float LaserBurnRadius;
    UPROPERTY(EditAnywhere)
    float MinionRadius;
    // The wheel the boss belongs to.
    UPROPERTY(EditInstanceOnly)
    TObjectPtr<AWheelArena> Arena;

    // Run-time state.
    EBossMode Mode = EBossMode::Dormant;
    int32 Phase = 0;
    float Health = 100.f;
    float TransitionTimer = 0.f;
    float TransitionDuration = 1.f;
    // Sum of the clamped frame times; drives bobbing, blinking and every sine motion.
    float Clock = 0.f;
    TArray<FBossLaser> Lasers;
    TArray<FBossMinion> Minions;
    // While positive, counts down; running out makes the boss fight.
    float WakeDelay = -1.f;
    // Whip hits are refused while positive.
    float HitCooldown = 0.f;
    // Spin handed to the wheel while a limb grabs.
    float GrabSpinSpeed = 0.f;
    bool bWasGrabbing = false;
    // Clock of the last roar.
    float LastPainTime = -10.f;

protected:
    // Builds the body and adds the limbs with AddLimb.
    virtual void BuildBody();
    // The choice of attacks; runs only while fighting a living hero.
    virtual void Think(float DeltaSeconds);
    // When a phase transition ends.
    virtual void OnPhaseChanged(int32 NewPhase);
    // Cosmetics after the limbs moved and before their shapes are placed, such as shakes written into the
    // limbs' VisualOffset.
    virtual void UpdateVisuals(float DeltaSeconds);

    // Limbs (BossLimbs.cpp).
    void StartLimbAttack(int32 LimbIndex, ELimbAttack Attack, const FVector2D& AimPoint, float TelegraphTime,
                         float Side, int32 Repeats);
    void UpdateLimb(FBossLimb& Limb, float DeltaSeconds);
    void CheckLimbHitsPlayer(FBossLimb& Limb);

    // Lasers and bats (BossLasers.cpp, BossMinions.cpp).
    void UpdateLasers(float DeltaSeconds);
    void UpdateMinions(float DeltaSeconds);

    // Limb shapes (BossLimbVisuals.cpp).
    // Registers a limb whose Root, FlashMesh and Jaw the boss has built, adds its arm and telegraph markers
    // and places it at rest; returns its index.
    int32 AddLimb(const FBossLimb& Template);
    void UpdateLimbMeshes(FBossLimb& Limb);

    // The arena centre and radius.
    FVector GetArenaCenter() const;
    float GetArenaRadius() const;
    // Raises the wheel's shake to at least Amount; nothing without a wheel.
    void ShakeArena(float Amount);

    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> SceneRoot;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CylinderMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> ConeMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMaterial;
    UPROPERTY(Transient)
    TArray<FBossLimb> Limbs;
    UPROPERTY()
    TObjectPtr<AHamsterPawn> Player;
    UPROPERTY()
    TObjectPtr<USoundBase> PainSound;

private:
    // The steps of the frame.
    void FindPlayer();
    void UpdateWake(float DeltaSeconds);
    void UpdatePhaseTransition(float DeltaSeconds);
    void UpdateLimbs(float DeltaSeconds);
    void HandOffGrab();
    void PlaceLimbs();

    // Damage.
    void RoarOnHit();
    void CalmEverything();
    void PlayPainSound(float Volume, float Pitch);
    // Full health of a phase; 0 for an index outside the table.
    float PhaseHealth(int32 PhaseIndex) const;

    // Limb states (BossLimbs.cpp).
    void EnterLimbState(FBossLimb& Limb, ELimbState State, float Duration);
    void UpdateRestingLimb(FBossLimb& Limb, const FVector& Rest, float DeltaSeconds);
    void UpdateTelegraph(FBossLimb& Limb, const FVector& Rest, float Progress, float DeltaSeconds);
    void BeginStrike(FBossLimb& Limb);
    void UpdateStrike(FBossLimb& Limb, float Progress);
    void FinishStrike(FBossLimb& Limb);
    void KickWheel();
    void UpdateLinger(FBossLimb& Limb, float Progress);
    void UpdateRetract(FBossLimb& Limb, const FVector& Rest, float Progress, float DeltaSeconds);
    void UpdateStunned(FBossLimb& Limb, float Progress);
    void UpdateGrabbing(FBossLimb& Limb, float Progress, float DeltaSeconds);
    bool TryWhipLimbs(const FVector2D& Tip, float Radius);
    bool TryWhipMinions(const FVector2D& Tip, float Radius);

    // Lasers and bats.
    void UpdateLaser(FBossLaser& Laser, float DeltaSeconds);
    FVector GetLaserOrigin(const FBossLaser& Laser) const;
    void PlaceBeam(FBossLaser& Laser, const FVector& Origin, const FVector2D& Target, bool bAiming);
    void PlaceOrb(FBossLaser& Laser, const FVector2D& Target);
    void BuildMinion(FBossMinion& Minion);
    static void EnterMinionState(FBossMinion& Minion, EMinionState State, float Duration);
    static void StartMinionDying(FBossMinion& Minion);
    void UpdateMinion(FBossMinion& Minion, const FVector2D& HeroPoint, float DeltaSeconds);
    // The state step of a bat; returns the tremble offset of a winding-up bat.
    FVector2D StepMinionState(FBossMinion& Minion, const FVector2D& HeroPoint, float Progress,
                              float DeltaSeconds);
    void UpdateDivingMinion(FBossMinion& Minion, float Progress);
    void KeepMinionInWheel(FBossMinion& Minion);
    void PlaceMinion(FBossMinion& Minion, const FVector2D& Jitter);
    void ColorMinion(FBossMinion& Minion);
    // A hovering offset of random side and size.
    static float RollHoverOffset();

    // Limb shapes.
    FVector GetArmAnchor(const FBossLimb& Limb, double RootX) const;
    void PlaceArm(FBossLimb& Limb, const FVector& RootLocation);
    void ColorFlashMesh(FBossLimb& Limb);
    void PlaceMarkers(FBossLimb& Limb);
};

#pragma once

#include "ArenaTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Pawn.h"

#include "HamsterPawn.generated.h"

class ABossBase;
class ACameraActor;
class AHamsterGameMode;
class APlayerController;
class AWheelArena;
class UCrossComponent;
class UMaterialInterface;
class USceneComponent;
class USoundBase;
class UStaticMesh;
class UStaticMeshComponent;

// The hero's answer to an attack that reaches it.
UENUM()
enum class EPawHitResult : uint8
{
    Ignored,
    Parried,
    Hurt
};

// The hero: a circle of BodyRadius living in the X/Z plane, running inside the turning wheels. It moves by
// its own integration, pushes the wheels it touches, and is the base of every pawn of the game.
UCLASS(config = Game)
class AHamsterPawn : public APawn
{
    GENERATED_BODY()

public:
    AHamsterPawn();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Called by the bosses' limbs, lasers and bats once they touch the hero.
    EPawHitResult ReceiveAttack(FVector2D SourcePos, FVector2D SourceVel);

    // Movement tuning.
    UPROPERTY(EditAnywhere)
    float BodyRadius;
    UPROPERTY(EditAnywhere)
    float Gravity;
    UPROPERTY(EditAnywhere)
    float RunSpeed;
    UPROPERTY(EditAnywhere)
    float GroundAccel;
    UPROPERTY(EditAnywhere)
    float GroundFriction;
    UPROPERTY(EditAnywhere)
    float AirSpeed;
    UPROPERTY(EditAnywhere)
    float AirAccel;
    UPROPERTY(EditAnywhere)
    float JumpSpeed;
    UPROPERTY(EditAnywhere)
    float JumpCutMultiplier;
    UPROPERTY(EditAnywhere)
    float CoyoteTime;
    UPROPERTY(EditAnywhere)
    float JumpBufferTime;
    UPROPERTY(EditAnywhere)
    float WalkableNormalZ;
    UPROPERTY(EditAnywhere)
    float Restitution;
    UPROPERTY(EditAnywhere)
    float BounceThreshold;
    UPROPERTY(EditAnywhere)
    float WheelImpactShare;

    // Combat tuning.
    UPROPERTY(EditAnywhere)
    float DashSpeed;
    UPROPERTY(EditAnywhere)
    float DashTime;
    UPROPERTY(EditAnywhere)
    float DashCooldown;
    UPROPERTY(EditAnywhere)
    float DashInvulnTime;
    UPROPERTY(EditAnywhere)
    float WhipTime;
    UPROPERTY(EditAnywhere)
    float WhipCooldown;
    UPROPERTY(EditAnywhere)
    float WhipRange;
    UPROPERTY(EditAnywhere)
    float WhipHitRadius;
    UPROPERTY(EditAnywhere)
    float ParryWindow;
    UPROPERTY(EditAnywhere)
    float ParryCooldown;
    UPROPERTY(EditAnywhere)
    int32 MaxHearts;
    UPROPERTY(EditAnywhere)
    float HurtInvulnTime;
    UPROPERTY(EditAnywhere)
    float KnockbackSpeed;

    // Water tuning.
    UPROPERTY(EditAnywhere)
    float MaxBreath;
    UPROPERTY(EditAnywhere)
    float DrownDamageInterval;
    UPROPERTY(EditAnywhere)
    float WaterGravityScale;
    UPROPERTY(EditAnywhere)
    float WaterDrag;
    UPROPERTY(EditAnywhere)
    float PaddleSpeed;
    UPROPERTY(EditAnywhere)
    float PaddleCooldown;
    UPROPERTY(EditAnywhere)
    float WaterRunSpeedScale;

    UPROPERTY(EditAnywhere)
    TObjectPtr<USoundBase> HurtSound;
    UPROPERTY(EditAnywhere)
    TObjectPtr<USoundBase> AttackSound;

    // The root sits at the body centre; the body shapes hang under VisualRoot, which rolls, squashes
    // and mirrors.
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> SceneRoot;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> VisualRoot;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UCrossComponent> Cross;

protected:
    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CylinderMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMaterial;
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> WhipMesh;
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> ParryRing;

private:
    // World references, collected once on the first tick that finds a wheel.
    UPROPERTY()
    TArray<TObjectPtr<AWheelArena>> Arenas;
    UPROPERTY()
    TObjectPtr<AWheelArena> CurrentArena;
    UPROPERTY()
    TObjectPtr<AWheelArena> GroundArena;
    UPROPERTY()
    TArray<TObjectPtr<ABossBase>> Bosses;
    UPROPERTY()
    TObjectPtr<AActor> CurrentViewTarget;

public:
    // Run-time state. Positions, velocities and normals are (X, Z) in the play plane; timers count down
    // by the clamped frame time, may go below 0, and "run" while above 0.
    TArray<FArenaBridge> Floors;
    bool bInitialized = false;
    bool bInWater = false;
    // Seconds of air left; not clamped below 0.
    float Breath = 3.f;
    float DrownTimer = 0.f;
    float PaddleCooldownTimer = 0.f;
    FVector2D Position = FVector2D(0.0, 0.0);
    FVector2D Velocity = FVector2D(0.0, 0.0);
    bool bGrounded = false;
    FVector2D GroundNormal = FVector2D(0.0, 1.0);
    float Facing = 1.f;
    bool bJumpCutArmed = false;
    float MoveAxis = 0.f;
    bool bJumpHeld = false;
    bool bJumpPressed = false;
    bool bDashPressed = false;
    bool bWhipPressed = false;
    bool bParryPressed = false;
    float CoyoteTimer = 0.f;
    float JumpBufferTimer = 0.f;
    float DashTimer = 0.f;
    float DashCooldownTimer = 0.f;
    float WhipTimer = 0.f;
    float WhipCooldownTimer = 0.f;
    bool bWhipHitDone = false;
    float ParryTimer = 0.f;
    float ParryCooldownTimer = 0.f;
    float ParryFlashTimer = 0.f;
    float InvulnTimer = 0.f;
    float HurtTimer = 0.f;
    int32 Hearts = 5;
    bool bDead = false;
    bool bGodMode = false;
    float Squash = 0.f;
    float BodyRoll = 0.f;
    FString Message;
    float MessageTimer = 0.f;

protected:
    // Each step of the frame is a function of its own, so that a pawn deriving from this one can reuse a
    // step in a frame of its own.

    // Frame, world references and input (HamsterPawn.cpp).
    bool EnsureWorldRefs();
    void CollectWorldRefs(const AHamsterGameMode* Mode);
    FVector2D ChooseStartPoint(const AHamsterGameMode* Mode) const;
    // The wheel whose disc holds Point; null between wheels.
    AWheelArena* FindArenaAround(const FVector2D& Point) const;
    void ReadInput(float DeltaSeconds);
    void ClearInput();
    // Retry and start over; true when one of them restarted the level.
    bool ReadRestartKeys(APlayerController* Controller);
    void ReadGodModeKey(const APlayerController* Controller);
    void ReadMoveAxis(const APlayerController* Controller);
    void ReadActionKeys(const APlayerController* Controller);
    // StepPhysics in equal substeps of the clamped frame time.
    void IntegrateMovement(float DeltaSeconds);
    void MoveActorToPosition();

    // Shared by the steps.
    void ShowMessage(const FString& Text);
    AHamsterGameMode* GetHamsterGameMode() const;
    // Raises the shake of the wheel around the body centre to at least Amount.
    void ShakeCurrentArena(float Amount);
    // A hit-stop of the wheel-stage rules; nothing without them.
    void RequestHitStop(float Seconds);

    // Actions (HamsterPawnActions.cpp): UpdateActions runs them in this order.
    void UpdateActions(float DeltaSeconds);
    void CountDownTimers(float DeltaSeconds);
    void RefreshJumpWindows();
    void UpdateFacing();
    // True when the jump started; the paddle stroke is tried only otherwise.
    bool TryJump();
    void TryPaddle();
    void CutJump();
    void TryDash();
    void TryStartWhip();
    void TestWhipHit();
    void TryStartParry();

    // Movement and collision (HamsterPawnMovement.cpp): StepPhysics steers, moves, then resolves.
    void StepPhysics(float DeltaSeconds);
    void Steer(float DeltaSeconds);
    void ApplyGravityAndDrag(float DeltaSeconds);
    void SteerOnGround(float DeltaSeconds);
    void SteerInAir(float DeltaSeconds);
    void MoveBody(float DeltaSeconds);
    void ResolveContacts();
    void AnswerContact(const FArenaContact& Contact);
    void CollideWithArenas(FVector2D& InOutPosition, TArray<FArenaContact>& Contacts);
    void CollideWithFloors(FVector2D& InOutPosition, TArray<FArenaContact>& Contacts) const;

    // Damage, parry and breath (HamsterPawnDamage.cpp).
    void AnswerWithParry(FVector2D SourcePos);
    void TakeHit(FVector2D SourcePos, FVector2D SourceVel, bool bKnockback);
    void KnockBack(FVector2D SourcePos, FVector2D SourceVel);
    void FlashCross(const FLinearColor& Color, float Strength, float Duration, int32 Sparks);
    void UpdateBreath(float DeltaSeconds);
    // Sets bInWater from the current wheel's water; true when the whole body is above the surface.
    bool SenseWater();
    void UpdateDrowning(float DeltaSeconds);

    // View and body (HamsterPawnView.cpp).
    void BuildPawnVisuals();
    void AnimateBody(float DeltaSeconds);
    void RollWithGround(float DeltaSeconds);
    void RelaxSquash(float DeltaSeconds);
    void PoseVisualRoot();
    // Blinks the body while hurt; true while it shows.
    bool UpdateHurtBlink();
    void ShowWhip(bool bBodyVisible);
    void ShowParryDisc();
    void UpdateView();
    AActor* ChooseViewTarget();
    void FollowWithTravelCamera(ACameraActor* TravelCamera);
    void ApplyViewTarget(APlayerController* Controller, AActor* Target);
};

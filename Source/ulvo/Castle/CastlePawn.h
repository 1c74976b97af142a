#pragma once

#include "Castle/CastleLevel.h"
#include "CoreMinimal.h"
#include "TripRoom/TripTestPawn.h"

#include "CastlePawn.generated.h"

class ACastleLevel;
class APlayerController;
class USceneComponent;

// The charged launch's spiral path through the air and depth: the world point at parameter T (0 at
// Start, 1 at the far end of the castle's middle section) for a path that starts at Start (x, z). Outside
// [0, 1] it gives the end points. The castle hero flies it and the spiral sculpture draws it.
FVector ArcPoint(float T, const FVector2D& Start);
// The unit direction of that path at T, from a short chord around it (one-sided near the ends).
FVector ArcTangent(float T, const FVector2D& Start);

// The castle's hero: the hero's tuning, body pivot and cross and the trip pawn's side camera and sprite,
// but a frame of its own. It walks and jumps through the castle's rotated boxes, rides a wheel fast
// enough to run up walls and ram the gate, charges a launch along the spiral path, is darkened rather
// than hurt by hits and blacks out on the last one, receives the cross in a short ceremony, and ends the
// castle by travelling to the wheel stage. The castle's props, enemies, figure, rain and theatre read and
// write its public state directly.
UCLASS(config = Game)
class ACastlePawn : public ATripTestPawn
{
    GENERATED_BODY()

public:
    ACastlePawn();

    void BeginPlay() override;
    void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
    void Tick(float DeltaSeconds) override;

    // A hit from an enemy at From (x, z): knocked away from it, darker, and blacked out on the last one.
    void TakeEnemyHit(const FVector2D& From);
    // Leaves the wheel behind as a tumbling wheel and hops off; nothing when not riding.
    void DropWheel();
    // The launch may be charged here and now: riding on the ground in the launch zone.
    bool CanCharge() const;
    // The story text's opacity: it fades in over 0.6 s and out over its last 1.2 s.
    float GetStoryTextAlpha() const;

    // The ride.
    UPROPERTY(EditAnywhere)
    float WheelRadius;
    UPROPERTY(EditAnywhere)
    float WheelMaxSpeed;
    UPROPERTY(EditAnywhere)
    float WheelAccel;
    UPROPERTY(EditAnywhere)
    float WheelFriction;
    UPROPERTY(EditAnywhere)
    float WheelBrake;
    UPROPERTY(EditAnywhere)
    float WheelJump;
    UPROPERTY(EditAnywhere)
    float WallEntrySpeed;
    UPROPERTY(EditAnywhere)
    float WallDecay;
    UPROPERTY(EditAnywhere)
    float WallMinSpeed;

    // Hits and their forgiveness.
    UPROPERTY(EditAnywhere)
    int32 HitsToBlackout;
    UPROPERTY(EditAnywhere)
    float InvulnSeconds;
    UPROPERTY(EditAnywhere)
    float RecoverSeconds;

private:
    // Found on the first tick and kept.
    UPROPERTY()
    TObjectPtr<ACastleLevel> Level;
    // The ride wheel's pivot, shown only while riding.
    UPROPERTY()
    TObjectPtr<USceneComponent> WheelRoot;

public:
    // Run-time state, public to the castle's props, enemies, figure, rain and theatre. Positions and
    // velocities are (x, z) in the play plane; the pawn is a circle of BodyRadius on foot and of
    // WheelRadius while riding, centred on CastlePos either way.

    // Body and motion.
    FVector2D CastlePos = FVector2D(0.0, 0.0);
    FVector2D CastleVel = FVector2D(0.0, 0.0);
    bool bRiding = false;
    bool bGrounded = false;
    FVector2D GroundNormal = FVector2D(0.0, 1.0);
    // +1 right, -1 left; the castle's own, the parents' are left alone.
    float Facing = 1.f;
    float CastleCoyoteTimer = 0.f;
    float CastleJumpBufferTimer = 0.f;
    bool bCastleJumpCutArmed = false;
    bool bWallRiding = false;
    // Points away from the ridden wall.
    FVector2D WallNormal = FVector2D(-1.0, 0.0);
    float WallSpeed = 0.f;
    float WallLostTime = 0.f;
    float WallCooldown = 0.f;
    // Above 0 flattens the body, below 0 stretches it.
    float Squash = 0.f;

    // Hits, darkness and doors.
    int32 Hits = 0;
    float InvulnTimer = 0.f;
    float Darkness = 0.f;
    float HurtPulse = 0.f;
    float HealTimer = 0.f;
    float BlackoutTimer = 0.f;
    bool bBlackout = false;
    float PainAmount = 0.f;
    bool bDoorTransit = false;
    float DoorTransitTimer = 0.f;
    float DoorCooldown = 0.f;
    FVector2D DoorDestination = FVector2D(0.0, 0.0);
    FVector2D RespawnPoint = FVector2D(0.0, 0.0);
    bool bRespawnRiding = false;

    // The theatre.
    float CameraExtraDistance = 0.f;
    float CameraExtraHeight = 0.f;
    bool bInTheatre = false;
    bool bSeated = false;
    float SeatBlend = 0.f;

    // Story texts and the end.
    int32 NextNarration = 0;
    FString StoryText;
    float StoryTextTime = 0.f;
    float StoryTextDuration = 1.f;
    bool bReachedEnd = false;
    float EndTravelTimer = 0.f;

    // The cross, its ceremony and the flashes.
    bool bHasCross = false;
    float CrossTime = 0.f;
    bool bCeremony = false;
    bool bCeremonyFlashDone = false;
    // Undilated seconds since the ceremony began; -1 before it.
    float CeremonyTime = -1.f;
    FVector2D CeremonyTarget = FVector2D(0.0, 0.0);
    float CeremonyBlend = 0.f;
    float LetterboxAmount = 0.f;
    float FlashAmount = 0.f;
    float LightningFlash = 0.f;
    float SlowMoTimer = 0.f;
    float HorosTextTimer = -1.f;

    // The charge and the launch.
    bool bCharging = false;
    float ChargeAmount = 0.f;
    bool bLaunching = false;
    float LaunchT = 0.f;
    float LaunchEndT = 1.f;
    float LaunchSpeed = 0.f;
    FVector2D LaunchOrigin = FVector2D(0.0, 0.0);
    // The actor's world Y during and after a flight.
    float LaunchDepth = 0.f;
    float LaunchCamBlend = 0.f;
    FVector ChaseCamLocation = FVector::ZeroVector;
    FRotator ChaseCamRotation = FRotator::ZeroRotator;
    bool bChaseCamInit = false;

    // Switches, the demonstration and the visuals.
    bool bDevControls = false;
    bool bStarted = false;
    bool bCastleDemo = false;
    float DemoTime = 0.f;
    int32 DemoShotIndex = 0;
    float WheelSpin = 0.f;
    // The plain sprite's frame clock, when the sheet is missing.
    float CastleFrameTime = 0.f;
    bool bSheetSprite = false;
    int32 CurrentClip = -1;
    int32 QueuedClip = -1;
    // Frames played of the current clip.
    float ClipTime = 0.f;
    bool bClipOneShot = false;
    bool bHurtClipRequest = false;
    // The previous update's states, for the clips' edges.
    bool bWasGrounded = true;
    bool bWasBlackout = false;
    bool bWasSeated = false;
    bool bWasFlashDone = false;
    bool bWasReaching = false;
    float LowestAirVz = 0.f;
    float IdleAltTimer = 0.f;
    int32 PrevHits = 0;
    float SheetSize = 250.f;

protected:
    // Every frame moves the pawn in this many equal steps, each colliding with the level.
    static constexpr int32 MovementSubsteps = 4;

    // The keys of one frame, as the later steps of the frame may still change them.
    struct FCastleInput
    {
        float Axis = 0.f;
        bool bJumpHeld = false;
        bool bJumpPressed = false;
        bool bChargeHeld = false;
        bool bWheelPressed = false;
        bool bSeatPressed = false;
    };

    // Frame, set-up and keys (CastlePawn.cpp).
    void FirstTickSetup();
    void StartAtCastleStart(float StartX);
    // False when a restart key reloaded the level: the rest of the frame is skipped.
    bool ReadCastleKeys(FCastleInput& Input);
    void UpdateSeat(float DeltaSeconds, FCastleInput& Input);
    void CountDownTimers(float DeltaSeconds);
    // The control, movement and launch of a frame that is neither blacked out nor in a door transit,
    // or the transit; false when the end's travel has begun and the rest of the frame is skipped.
    bool RunControlAndMovement(float DeltaSeconds, FCastleInput& Input);
    void PlaceActor();
    APlayerController* GetPlayerController() const;
    // The story line the HUD shows, replacing the one showing.
    void SetStoryText(const TCHAR* Text, float Seconds);
    // Undilated: the frame time as real time measures it, whatever the slow motion.
    float UndilatedTime(float DeltaSeconds) const;
    // Shows the cross and starts the sparks; the castle keeps it put away until it is given.
    void ShowCross(bool bShow);
    // The hero carries the cross from now on, shown in its paw.
    void GiveCross();
    void RemoveCrossPickups();

    // Movement (CastlePawnMovement.cpp).
    void ApplyControl(float DeltaSeconds, FCastleInput& Input);
    void LeaveWall(FCastleInput& Input);
    void Jump();
    void StepMovement(float Dt, float Axis);
    void RideWall(float Dt);
    void SteerOnGround(float Dt, float Axis);
    void SteerInAir(float Dt, float Axis);
    // One contact of a substep; false when the contact is skipped entirely (the gate rammed open).
    bool AnswerContact(const FCastleContact& Contact, double& BestGroundZ, bool& bTouchingWall);
    // After the contacts of a substep on the wall: still on it, or past its top.
    void FollowWall(float Dt, bool bTouchingWall);
    void SetRiding(bool bRide);
    // The wheel left behind by DropWheel, tumbling away from where the pawn rode it.
    void SpawnWheelDebris();
    float CurrentRadius() const { return bRiding ? WheelRadius : BodyRadius; }
    // The contacts of the last substep, kept to spare an allocation per substep.
    TArray<FCastleContact> Contacts;

    // Charge and launch (CastlePawnLaunch.cpp).
    void UpdateCharge(float DeltaSeconds, FCastleInput& Input);
    void StartLaunch(float Charge);
    void FlyLaunch(float DeltaSeconds);
    void EaseLaunchCamera(float DeltaSeconds);

    // Hits, darkness, blackout and doors (CastlePawnDarkness.cpp).
    void BeginBlackout();
    void RespawnAtCheckpoint();
    void OfferWheelPickupsAgain();
    void HealHits(float DeltaSeconds);
    void UpdateDarkness(float DeltaSeconds);
    float DarknessTarget() const;
    void ApplyPainPostProcess();
    void RunDoorTransit(float DeltaSeconds);
    void CheckFallDeath();
    void ReachCheckpoints();

    // Ceremony, story texts, end and demonstration (CastlePawnStory.cpp).
    void RunCeremonyClock(float Undilated);
    void CeremonyFlash();
    void BlendCeremonyFraming(float DeltaSeconds, float Undilated);
    void WalkToCross(FCastleInput& Input);
    void RunDemo(float DeltaSeconds, FCastleInput& Input);
    void ReadNarration();
    // True when the end's travel has begun: the rest of the frame is skipped.
    bool UpdateEnd(float DeltaSeconds);

    // Sprite sheet and ride wheel (CastlePawnVisuals.cpp).
    void SetUpSheetSprite();
    void BuildRideWheel();
    void AddHeroLight();
    void UpdateVisuals(float Dt);
    void SpinRideWheel(float Dt, float ScaleX, float ScaleZ);
    void PoseBody(bool bHidden, float ScaleX, float ScaleZ, float SeatShrink);
    void AnimatePlainSprite(float Dt);
    void AnimateSheet(float Dt);
    // The clip the motion calls for, and how fast a looping one plays.
    int32 BaseClip(float& SpeedFactor) const;
    // True when an event started a clip in this update.
    bool StartEventClip(bool bReach);
    void ChooseNextClip(int32 Base);
    void AdvanceClip(float Dt, float SpeedFactor);
    void PlayEventClip(int32 Clip);
    void SwitchClip(int32 Clip, int32 Queued);
    void PoseCross(int32 Frame);

    // Camera (CastlePawnCamera.cpp).
    void UpdateCamera(float Dt);
    FVector SideCameraTarget() const;
    void EaseSideCamera(float Dt);
    FVector FrameCeremony(const FVector& Side) const;
    void ChaseLaunch(float Dt, FVector& Location, FRotator& Rotation);
    void ShakeWithCharge(FVector& Location) const;
    void WidenWithSpeed(float Dt);
};

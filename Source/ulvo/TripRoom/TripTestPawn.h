#pragma once

#include "CoreMinimal.h"
#include "Hero/HamsterPawn.h"

#include "TripTestPawn.generated.h"

class APlayerController;
class UCameraComponent;
class UFractalTripComponent;
class UMaterialInstanceDynamic;
class UStaticMeshComponent;

// The hero of the trip room: the hero's tuning, body pivot and cross, but a walk of its own on one flat
// floor between two walls, a flat animated sprite for a body and a side camera of its own. It carries
// the fractal trip, spins and lifts with it, and teleports at its peak when the trip asks. Two switches
// make it a screenshot demonstration of the trip ("TripDemo") or of the cross's threat pulse
// ("CrossDemo"). The castle's hero builds on it.
UCLASS(config = Game)
class ATripTestPawn : public AHamsterPawn
{
    GENERATED_BODY()

public:
    ATripTestPawn();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Bound to the trip's peak: a trip of any Kind but 0 puts the body at Location, at rest.
    void OnTripPeak(uint8 Kind, const FVector& Location);

    // The body centre rests at FloorZ + BodyRadius and stays within the walls at -WallX and +WallX.
    UPROPERTY(EditAnywhere)
    float FloorZ;
    UPROPERTY(EditAnywhere)
    float WallX;
    // How far in front of the play plane the camera stands.
    UPROPERTY(EditAnywhere)
    float CameraDistance;

    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UCameraComponent> Camera;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UFractalTripComponent> Trip;

protected:
    // The flat body and its material (scalar "Frame"); null when the sprite assets are missing.
    UPROPERTY()
    TObjectPtr<UStaticMeshComponent> Sprite;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> SpriteMID;

public:
    // Run-time state. Positions and velocities are (X, Z) in the play plane.
    // Sprite frames so far, not wrapped.
    float SpriteFrameTime = 0.f;
    // The sprite's size unit.
    float SpriteHeight = 170.f;
    float SpriteFps = 24.f;
    FVector2D RoomPos = FVector2D(0.0, 0.0);
    FVector2D RoomVel = FVector2D(0.0, 0.0);
    bool bRoomGrounded = false;
    // A jump is rising and may still be cut short.
    bool bJumpRising = false;
    // The room's own facing and squash; the hero's are left alone.
    float Facing = 1.f;
    float Squash = 0.f;
    // The next camera update jumps to its target instead of easing there.
    bool bSnapCamera = true;
    FVector CameraLocation = FVector::ZeroVector;
    // Seconds into a threat-pulse test; -1 while none runs.
    float ThreatTestTime = -1.f;
    bool bCrossDemo = false;
    float CrossDemoTime = 0.f;
    int32 CrossShotIndex = 0;
    bool bTripDemo = false;
    float TripDemoTime = 0.f;
    int32 TripShotIndex = 0;

protected:
    // The keys of one frame.
    struct FRoomInput
    {
        float Axis = 0.f;
        bool bJumpHeld = false;
        bool bJumpPressed = false;
    };

    // False when the plane mesh or the sprite material is missing; the hero's spheres then stay.
    bool BuildSprite();
    void ShowHelpLine() const;

    // The frame's steps (TripTestPawn.cpp), in the order Tick runs them.
    void RunTripDemo(float DeltaSeconds);
    void RunCrossDemo(float DeltaSeconds);
    void RunThreatTest(float DeltaSeconds);
    // False when the player left or restarted the level: the rest of the frame is skipped.
    bool ReadRoomKeys(FRoomInput& Input);
    void Steer(float DeltaSeconds, FRoomInput& Input);
    void JumpAndCut(const FRoomInput& Input);
    void MoveInRoom(float DeltaSeconds);
    void MoveActorToRoomPos();
    void PoseBody(float DeltaSeconds);
    void AnimateSprite(float DeltaSeconds);
    void FollowWithCamera(float DeltaSeconds);

    // The camera's place for the body at RoomPos.
    FVector CameraTarget() const;
    void PlaceCamera();
    float RestHeight() const { return FloorZ + BodyRadius; }
    // A demonstration's shot: the command for Shot goes to the player, if there is one.
    void RequestShot(const TCHAR* Format, int32 Shot) const;
};

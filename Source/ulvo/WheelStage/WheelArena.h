#pragma once

#include "ArenaTypes.h"
#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "WheelArena.generated.h"

class UCameraComponent;
class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;
class UWorld;

// One inner platform of a wheel, fixed in the wheel's own frame.
USTRUCT()
struct FWheelPlatform
{
    GENERATED_BODY()

    // Wheel-local angle of the centre, counter-clockwise from +X.
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float AngleDegrees = 0.f;

    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float DistanceFromCenter = 500.f;

    // Along the tangent of the circle through the centre.
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float Width = 300.f;

    // Along the radius.
    UPROPERTY(EditAnywhere, BlueprintReadWrite)
    float Thickness = 40.f;
};

// A giant wheel standing in the play plane, turning about Y. The hero runs inside its rim and pushes it,
// bosses kick and drive it, and the stage rules turn it until its door gap faces the exit.
UCLASS()
class AWheelArena : public AActor
{
    GENERATED_BODY()

public:
    AWheelArena();

    void BeginPlay() override;
    void OnConstruction(const FTransform& Transform) override;
    void Tick(float DeltaSeconds) override;

    // Changes the spin by a linear impulse (x, z) applied at the world point (x, z).
    void ApplyImpulse(const FVector2D& Point, const FVector2D& Impulse);
    // Turns the wheel so that the middle of its door gap faces the world angle Degrees.
    void SetDoorAngle(float Degrees, bool bInstant);

    // Moves the circle out of the rim and the platforms (two passes), appending one contact per push.
    void CollideCircle(FVector2D& Pos, float CircleRadius, TArray<FArenaContact>& Contacts);
    // True when the circle touched the platform: Pos is moved and Contact's normal and point are filled.
    bool CollidePlatform(const FWheelPlatform& Platform, FVector2D& Pos, float CircleRadius,
                         FArenaContact& Contact) const;

    // Makes the rim, disc, spokes, axle, platforms, legs and water shapes from the current tuning.
    void BuildWheel();
    // Raises or drains the water and lays its shapes out as a level pool.
    void UpdateWater(float DeltaSeconds);

    // The world's wheels from left to right by the X of their roots (a wheel without a root counts as
    // x = 0); wheels at equal x come in either order. Out is emptied first; empty without a world.
    static void GatherArenasByX(UWorld* World, TArray<AWheelArena*>& Out);
    // The walkable box from A's door to B's door, both at their built orientation, level with the edge
    // of A's gap. False, with Out untouched, without both wheels or when B's door is not right of A's.
    static bool ComputeBridge(const AWheelArena* A, const AWheelArena* B, FArenaBridge& Out);

    // Inner radius of the rim: the circle the hero runs on.
    UPROPERTY(EditAnywhere)
    float Radius;

    UPROPERTY(EditAnywhere)
    float RimThickness;

    // Extent along Y.
    UPROPERTY(EditAnywhere)
    float Depth;

    // An impulse is divided by InertiaFactor x Radius squared.
    UPROPERTY(EditAnywhere)
    float InertiaFactor;

    // Per second, for free spin.
    UPROPERTY(EditAnywhere)
    float AngularDamping;

    // Bounds every spin change except the door seek, in rad/s.
    UPROPERTY(EditAnywhere)
    float MaxAngularSpeed;

    UPROPERTY(EditAnywhere)
    TArray<FWheelPlatform> Platforms;

    // Wheel-local angle of the middle of the door gap; at Angle 0 the gap faces this world angle.
    UPROPERTY(EditAnywhere)
    float DoorCenterDegrees;

    UPROPERTY(EditAnywhere)
    float DoorHalfWidthDegrees;

    UPROPERTY(EditAnywhere)
    bool bHasWater;

    // Above the bottom of the rim's inner circle.
    UPROPERTY(EditAnywhere)
    float WaterMaxHeight;

    // Units per second.
    UPROPERTY(EditAnywhere)
    float WaterRiseRate;

    // Units per second for each rad/s of spin.
    UPROPERTY(EditAnywhere)
    float WaterDrainPerSpin;

    UPROPERTY(EditAnywhere)
    float CameraDistance;

    UPROPERTY(EditAnywhere)
    float CameraFOV;

    // Wheel rotation in radians, wrapped to [-pi, pi]: a wheel-local angle phi lies at world angle phi +
    // Angle.
    float Angle = 0.f;
    // Rad/s, counter-clockwise positive.
    float AngularVelocity = 0.f;
    // Camera shake amplitude in units; others raise it, the wheel decays it.
    float Shake = 0.f;
    // The camera's relative location before shake.
    FVector CameraBase = FVector::ZeroVector;
    // The built scale of each door segment, in the order of DoorSegments.
    TArray<FVector> DoorBaseScales;
    bool bSeekingDoor = false;
    bool bLocked = false;
    float DoorTargetAngle = 0.f;
    bool bDoorOpen = false;
    // 0 is the closed look, 1 the open look.
    float DoorOpenBlend = 0.f;
    // A boss grab drives the spin toward DrivenTargetSpeed.
    bool bDriven = false;
    float DrivenTargetSpeed = 0.f;
    bool bWaterRising = false;
    bool bWaterDraining = false;
    // Above the bottom of the rim's inner circle.
    float WaterLevel = 0.f;

protected:
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> SceneRoot;

    // Everything under it turns with the wheel.
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<USceneComponent> WheelRoot;

    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UCameraComponent> Camera;

    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;

    UPROPERTY()
    TObjectPtr<UStaticMesh> CylinderMesh;

    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMaterial;

    // The rim segments in the door gap, which vanish as the door opens.
    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> DoorSegments;

    UPROPERTY(Transient)
    TArray<TObjectPtr<UStaticMeshComponent>> WaterSlices;

    UPROPERTY(Transient)
    TObjectPtr<UStaticMeshComponent> WaterSurface;

private:
    float ChooseSpin(float DeltaSeconds);
    float SeekDoorSpin(float DeltaSeconds);
    void TurnWheelRoot();
    void PlaceCamera();
    void UpdateDoorLook(float DeltaSeconds);
    void DecayShake(float DeltaSeconds);
    void JitterCamera();
    void CollideRim(const FVector2D& Center, FVector2D& Pos, float CircleRadius,
                    TArray<FArenaContact>& Contacts);
    void CollidePlatforms(const FVector2D& Center, FVector2D& Pos, float CircleRadius,
                          TArray<FArenaContact>& Contacts);
    void BuildRim();
    void BuildHub();
    void BuildPlatforms();
    void BuildLegs();
    void BuildWater();
    void ChangeWaterLevel(float DeltaSeconds);
    void LayOutWaterSlices(bool bShows);
    void LayOutWaterSurface(bool bShows);
};

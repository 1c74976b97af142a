#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "SpawnHelpers.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "CastleLevel.generated.h"

class ULightComponent;
class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

// One box of the castle's collision world, turned by Angle in the play plane (counter-clockwise as the
// camera sees it). Half extents are along the box's own axes.
struct FCastleSolid
{
    double CenterX = 0.0;
    double CenterZ = 0.0;
    double HalfX = 0.0;
    double HalfZ = 0.0;
    float Angle = 0.f;
    // The wheel may ride up this box's vertical faces.
    bool bRideable = false;
    // -1 for ordinary geometry, else the barrier the box belongs to.
    int32 BarrierId = -1;
    // Cleared when its barrier opens; inactive boxes neither push nor carry anything.
    bool bActive = true;
    // The visible cube, hidden when the barrier opens.
    TWeakObjectPtr<UStaticMeshComponent> Shape;
};

// An active solid's top face with its corners worked out, for asking about many columns in one frame.
struct FCastleTopFace
{
    double CenterX = 0.0;
    // Columns farther than this from CenterX miss the face.
    double Reach = 0.0;
    double LeftX = 0.0;
    double LeftZ = 0.0;
    double RightX = 0.0;
    double RightZ = 0.0;
};

// One solid a circle touched: the world normal points out of the solid toward the circle.
struct FCastleContact
{
    double NormalX = 0.0;
    double NormalZ = 0.0;
    bool bRideable = false;
    int32 BarrierId = -1;
};

// A line the narrator speaks once the hero's x reaches TriggerX.
struct FCastleNarration
{
    float TriggerX = 0.f;
    FString Text;
    float Seconds = 0.f;
};

// The castle as one actor: its collision world of rotated boxes, the start point, checkpoints, launch
// zone, narration and limits the castle pawn reads, the barriers that plates and the rammed gate open,
// and the lights that the hero's darkness dims. It never ticks; everything here runs on calls.
UCLASS()
class ACastleLevel : public AActor
{
    GENERATED_BODY()

public:
    // What SurfaceHeightAt answers over a column with no solid.
    static constexpr float NoSurfaceHeight = -100000.f;

    ACastleLevel();

    // Pushes the circle out of every active solid in turn, moving Pos in place so that each solid sees
    // where the earlier ones left it, and appends one contact per solid touched. True when it appended
    // any; Contacts is never emptied.
    bool CollideCircle(FVector2D& Pos, float Radius, TArray<FCastleContact>& Contacts) const;
    // The highest top face of an active solid above the column x = X, or NoSurfaceHeight.
    float SurfaceHeightAt(float X) const;
    // Replaces Faces with the top faces of the active solids that may lie above a column in [MinX, MaxX],
    // in solid order; SurfaceHeightAmong over them answers as SurfaceHeightAt for any x in that range.
    void GatherTopFaces(float MinX, float MaxX, TArray<FCastleTopFace>& Faces) const;
    static float SurfaceHeightAmong(const TArray<FCastleTopFace>& Faces, float X);

    // One more plate of the barrier is pressed; the barrier opens once all of its plates are.
    void PressPlate(int32 BarrierId);
    // Opens the barrier for good: its solids stop colliding and their shapes hide.
    void OpenBarrier(int32 BarrierId);
    // Every registered light at its base intensity, dimmed by up to 92 % as Amount goes to 1.
    void DimLights(float Amount);

    // The basic cube, cylinder and sphere and their material, for the shapes the level builds.
    void LoadShapeAssets();
    // A floor (or wall, or barrier) box from (X0, Z0) to (X1, Z1), 500 deep, with its cube.
    void AddFloor(float X0, float X1, float Z0, float Z1, const FLinearColor& Color, bool bRideable = false,
                  int32 BarrierId = -1);
    // A slab whose top face runs from (X0, Z0) to (X1, Z1), Thickness below it, with its cube.
    void AddRamp(float X0, float Z0, float X1, float Z1, float Thickness, const FLinearColor& Color);
    // A point light of the world, shadowless; a dimmable one joins the darkness.
    void AddLight(const FVector& Location, const FLinearColor& Color, float Intensity, float Radius,
                  bool bDimmable);
    // A directional light of the world; the darkness dims every sun.
    void AddSun(const FRotator& Rotation, float Intensity, const FLinearColor& Color, bool bCastShadows,
                int32 ForwardShadingPriority);

    // Builds the whole castle once: the garden, the climb through the outer wall, the hall of windows,
    // the gate and launch terrace, the landing hall, the finale and the end room, with every prop,
    // enemy, checkpoint and narration line. Later calls of any builder do nothing.
    void BuildLevel();
    // Builds the small hall once: three invisible boxes to stand in, for maps that bring their own look.
    void BuildCandleHall();

    // The pieces the builders place, one call per table row.
    // A wheel on its brass pedestal; the pedestal stands even when the wheel could not be spawned.
    void AddWheelPickup(float X, float Z);
    // A plate of the barrier lying on the floor top Z. A plate of a barrier the level has no box of is
    // left out, uncounted.
    void AddPlate(float X, float Z, int32 BarrierId);
    // A line due once the hero reaches TriggerX. A line due before the last one would break the order the
    // hero reads them in, so it is left out.
    void AddNarration(float TriggerX, const FString& Text, float Seconds);
    // A teleport door standing on the floor FloorZ at X. A destination above a column with no solid at all
    // would drop the hero into the void, so such a door is left out.
    void AddRoomDoor(float X, float FloorZ, const FVector2D& Destination, const FLinearColor& Color);
    void AddCheckpoint(const FVector2D& Point, bool bRiding);

    // Where the pawn starts; a builder sets it to its first checkpoint.
    FVector2D StartPos = FVector2D(-3300.0, 60.0);
    // Respawn points (x, z) in ascending x, and beside each whether the hero respawns riding the wheel.
    TArray<FVector2D> Checkpoints;
    TArray<bool> CheckpointWheel;
    // The charged launch may start from x in [LaunchZoneMinX, LaunchZoneMaxX].
    double LaunchZoneMinX = 16450.0;
    double LaunchZoneMaxX = 17450.0;
    // In ascending trigger order.
    TArray<FCastleNarration> Narration;
    // A pawn centre below this dies.
    float FallDeathZ = -700.f;
    // Reaching this x ends the castle.
    float EndX = 22700.f;
    // The horizontal wheel speed that rams the gate open.
    float GateSmashSpeed = 1500.f;
    // The collision world, resolved in this order.
    TArray<FCastleSolid> Solids;
    // The lights DimLights scales, and beside each its undimmed intensity.
    TArray<TWeakObjectPtr<ULightComponent>> DimmableLights;
    TArray<float> DimmableLightBase;
    // Barrier id to the number of its plates, and to how many presses it has had.
    TMap<int32, int32> PlatesInBarrier;
    TMap<int32, int32> PressedInBarrier;
    TSet<int32> OpenBarriers;
    // A builder has run; every builder returns at once when set.
    bool bBuilt = false;

protected:
    UPROPERTY(VisibleAnywhere)
    USceneComponent* SceneRoot;

    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;

    UPROPERTY()
    TObjectPtr<UStaticMesh> CylinderMesh;

    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;

    UPROPERTY()
    TObjectPtr<UMaterialInterface> ShapeMat;

private:
    // BuildLevel's sections, in the order it runs them.
    void BuildStrip();
    void SpawnDecor();
    void AddCastleProps();
    void AddCastleDecor();
    void AddCheckpoints();
    void BuildFinale();
    void AddEnemies();
    void AddNarrations();
    // A closed room of the finale: floor slab, walls, ceiling, back panel, lamp and checkpoint.
    void AddRoom(float X, float Width);
    // A decorative basic shape under the root, turned by nothing.
    UStaticMeshComponent* AddDecor(UStaticMesh* Mesh, const FVector& Location, const FVector& Scale,
                                   const FLinearColor& Color);
    // Spawns a castle actor at Location, always; null when the world refused.
    template <class T>
    T* SpawnPiece(const FVector& Location);

    // Registers a light with the darkness at the intensity it has undimmed.
    void AddDimmableLight(ULightComponent* Light, float BaseIntensity);
};

template <class T>
T* ACastleLevel::SpawnPiece(const FVector& Location)
{
    UWorld* World = GetWorld();
    return World ? World->SpawnActor<T>(T::StaticClass(), Location, FRotator::ZeroRotator, AlwaysSpawn())
                 : nullptr;
}

#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "CastleWatchers.generated.h"

class ACastleLevel;
class ACastlePawn;
class APlayerController;
class UMaterialInstanceDynamic;
class UMaterialInterface;
class UPointLightComponent;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

// One ghostly spectator: its pivot stands at the base position and bobs, leans and animates from there.
// Plane and MID are null when the ghost material or the plane mesh is missing and the ghost is made of
// spheres instead.
struct FWatcherGhost
{
    USceneComponent* Pivot = nullptr;
    UStaticMeshComponent* Plane = nullptr;
    UMaterialInstanceDynamic* MID = nullptr;
    double BaseX = 0.0;
    double BaseY = 0.0;
    double BaseZ = 0.0;
    float Phase = 0.f;
    // A factor on the sprite's frame speed.
    float FrameRate = 0.f;
};

// A wheel that turns at a constant rate, in radians per second.
struct FWheelSpinner
{
    USceneComponent* Pivot = nullptr;
    float Rate = 0.f;
};

// One flame of a brazier; Size is its base scale times 100.
struct FBrazierFlame
{
    UStaticMeshComponent* Flame = nullptr;
    float Phase = 0.f;
    float Size = 0.f;
};

// The castle's finale: a floating island under a night sky, a lit screen between two pillars with a
// looping shadow play, seven ghostly spectators, turning cogs, braziers and a puppet stage that re-enacts
// the play. Built once from basic shapes by InitWatchers; it plays only while the hero is in the room,
// and tells the hero so. The switch "WatchDemo" scripts a visit with screenshots, then quits.
UCLASS()
class ACastleWatchers : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleWatchers();

    void Tick(float DeltaSeconds) override;

    // Builds the whole room for the span X .. X + Width; called once, right after the spawn.
    void InitWatchers(ACastleLevel* InLevel, float X, float Width);

    // The projector light in front of the screen.
    UPointLightComponent* GetScreenLight() const { return ScreenLight; }

private:
    UPROPERTY()
    TObjectPtr<ACastleLevel> Level;
    UPROPERTY()
    TObjectPtr<UStaticMesh> CubeMesh;
    UPROPERTY()
    TObjectPtr<UStaticMesh> SphereMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> Mat;
    UPROPERTY()
    TObjectPtr<UStaticMesh> PlaneMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInterface> GhostMat;
    UPROPERTY()
    TObjectPtr<UPointLightComponent> ScreenLight;

public:
    // The room span.
    float RoomX = 0.f;
    float RoomWidth = 0.f;
    // Runs only while the hero is in the room and is never reset: all flicker and bobbing.
    float TheatreTime = 0.f;

    // The shadow play: the screen, the picture's pivot, the silhouette hero and its parts, the door's
    // hinge and the lit doorway behind it.
    UStaticMeshComponent* Screen = nullptr;
    USceneComponent* ShadowRoot = nullptr;
    USceneComponent* ShadowHero = nullptr;
    USceneComponent* ShadowArm = nullptr;
    UStaticMeshComponent* ShadowHead = nullptr;
    UStaticMeshComponent* ShadowBody = nullptr;
    UStaticMeshComponent* ShadowRearLeg = nullptr;
    UStaticMeshComponent* ShadowFrontLeg = nullptr;
    UStaticMeshComponent* ShadowOrb = nullptr;
    USceneComponent* ShadowDoor = nullptr;
    UStaticMeshComponent* DoorLight = nullptr;
    // Time within the play's loop.
    float ShowTime = 0.f;

    // In the order they were built.
    TArray<FWatcherGhost> Ghosts;
    TArray<FWheelSpinner> Spinners;
    TArray<FBrazierFlame> Flames;
    TArray<UPointLightComponent*> FireLights;

    // The puppet stage, hidden while the hero sits: the puppet's cart and arm, the prop door's hinge and
    // the small wheel that rolls with the cart.
    USceneComponent* StageRoot = nullptr;
    USceneComponent* PuppetRoot = nullptr;
    USceneComponent* PuppetArm = nullptr;
    USceneComponent* PropDoor = nullptr;
    USceneComponent* SmallWheel = nullptr;
    float SmallWheelAngle = 0.f;
    float LastShadowX = 0.f;

    // The scripted visit.
    bool bWatchDemo = false;
    float DemoTime = 0.f;
    int32 DemoStep = 0;
    int32 ShotIndex = 0;

    // The length of the shadow play's loop, in seconds.
    static constexpr float ShowLength = 14.f;
    // How far beyond the room's ends the hero still counts as inside.
    static constexpr float RoomMargin = 400.f;

private:
    // The builders, in the order InitWatchers runs them.
    void BuildIsland();
    void BuildSky();
    void BuildScreen();
    void BuildAudience();
    void BuildStage();

    UPointLightComponent* AddPointLight(const FVector& Location, const FLinearColor& Color, float Intensity,
                                        float Radius);
    USceneComponent* AddPivot(const FVector& Location, USceneComponent* Parent);
    // A shadowless shape of the basic material under Parent (the root when null).
    UStaticMeshComponent* AddTheatreShape(UStaticMesh* Mesh, const FVector& Location, const FVector& Scale,
                                          const FLinearColor& Color, USceneComponent* Parent = nullptr,
                                          const FQuat& Rotation = FQuat::Identity);
    // A toothed wheel with four spokes and a hub; it joins the spinners unless SpinRate is 0.
    USceneComponent* BuildWheelRing(const FVector& Centre, float Radius, int32 Count, float SpinRate,
                                    const FLinearColor& Color, USceneComponent* Parent);
    void BuildBrazier(float X, float Y);
    void PoseSilhouette(float X, float Bob, float ArmAngle, float Crouch, float WalkPhase);

    // The tick's steps, in order.
    void RunDemo(ACastlePawn* Pawn, float DeltaSeconds);
    void UpdateShadowPlay(float DeltaSeconds);
    void UpdateAudience(ACastlePawn* Pawn, const FVector2D& PawnPos, float DeltaSeconds);
    void UpdateStage(float DeltaSeconds, float ShadowX, float DoorScale);
    // The demo step DemoStep, whose time has come.
    void RunDemoStep(ACastlePawn* Pawn);
    void TakeScreenshot();
    // Says once that the visit has no player to take screenshots and quit through.
    void LogNoPlayer();

    // Whether the visit's wait for the hero, and for a player to quit through, has been logged.
    bool bLoggedWaitForHero = false;
    bool bLoggedWaitForPlayer = false;
    // The demo's player controller this tick, if any.
    APlayerController* DemoPlayer = nullptr;
};

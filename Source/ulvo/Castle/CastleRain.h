#pragma once

#include "Castle/CastleLevel.h"
#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "CastleRain.generated.h"

class ACastleLevel;
class ACastlePawn;
class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;

// One rain drop, falling for ever through its own column around the camera.
struct FRainDrop
{
    // Spread across the view, 0..1.
    float U = 0.f;
    // Where in its fall cycle the drop started, 0..1.
    float Phase = 0.f;
    // The drop shows only while the rain's intensity is at least this.
    float Threshold = 0.f;
    // 650 to 3750: the drop's depth behind the camera, the height of its column and its size.
    float Speed = 0.f;
    // Its height on the previous tick; 1e9 when it was hidden.
    float LastZ = 1e9f;
};

// A droplet thrown up where a drop hit a floor or the hero.
struct FRainSplash
{
    double X = 0.0;
    double Y = 0.0;
    double Z = 0.0;
    double VX = 0.0;
    double VY = 0.0;
    double VZ = 0.0;
    float Age = 99.f;
    float Life = 0.3f;
};

// The castle's weather: slanted streaks falling around the camera, splashing on the level's floors and
// on the hero's head, and lightning that brightens them and that the pawn carries to the HUD. How hard
// it rains depends on the hero's x. Everything is drawn by two instanced meshes rewritten in world
// space every tick, so the actor's own location plays no part.
UCLASS()
class ACastleRain : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleRain();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // The strength of the rain over x, 0..1, that the intensity eases toward.
    static float StrengthAt(float X);

protected:
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UInstancedStaticMeshComponent> Streaks;
    UPROPERTY(VisibleAnywhere)
    TObjectPtr<UInstancedStaticMeshComponent> SplashMesh;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> MID;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> SplashMID;
    UPROPERTY()
    TObjectPtr<ACastleLevel> Level;

public:
    // Run-time state.
    TArray<FRainDrop> Drops;
    // World transforms of the streaks, in drop order.
    TArray<FTransform> StreakTransforms;
    // A ring of splashes; the oldest slot is reused whether or not it is still alive.
    TArray<FRainSplash> Splashes;
    TArray<FTransform> SplashTransforms;
    int32 NextSplash = 0;
    // The rain's clock, on the clamped frame time.
    float RainTime = 0.f;
    // The eased strength, 0..1.
    float Intensity = 1.f;
    // Seconds of heavy rain until the next lightning.
    float NextFlash = 4.f;
    // Seconds since the current lightning began; -1 when there is none.
    float FlashTime = -1.f;

private:
    // Where the hero's head or wheel keeps the rain off, for this tick.
    struct FShelter
    {
        double X = 0.0;
        double Top = 0.0;
        double HalfWidth = 0.0;
    };

    void BuildStreaks();
    void BuildSplashes();
    // The tick's steps, in order.
    void EaseIntensity(float HeroX, float DeltaSeconds);
    float UpdateLightning(float DeltaSeconds);
    void FindLevel();
    void UpdateDrops(const ACastlePawn& Pawn, const FVector& Camera);
    // The floors above which this tick's drops can fall, into Floors.
    void GatherFloors(double CameraX);
    void UpdateSplashes(float DeltaSeconds);

    // A streak hidden at the camera, where the near plane clips it.
    void ParkStreak(int32 Index, const FVector& Camera);
    void StartSplash(int32 DropIndex, double X, double Y, double FloorZ, double CameraZ);
    float FloorUnder(double X, double Y, const FShelter& Shelter) const;

    TArray<FCastleTopFace> Floors;
};

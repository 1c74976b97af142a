#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"
#include "UObject/WeakObjectPtrTemplates.h"

#include "CastleGardenScenery.generated.h"

class UMaterialInterface;
class UStaticMesh;

// A layer that drifts sideways about its resting x.
struct FGardenSway
{
    TWeakObjectPtr<USceneComponent> Component;
    float BaseX = 0.f;
    float Amplitude = 0.f;
    // Radians per second.
    float Rate = 0.f;
    float Phase = 0.f;
};

// The backdrop of the castle's starting garden: a night sky of graded bands, drifting haze and mist, a
// far skyline of towers with spires and lit windows, hedges and bushes, and in front of the play plane a
// black iron fence with rose bushes, hidden while the cross ceremony plays so that it does not block the
// hero. It stands at the origin, so its relative coordinates are world coordinates.
UCLASS()
class ACastleGardenScenery : public ACastleProp
{
    GENERATED_BODY()

public:
    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // Run-time state.
    // Seven haze layers, then three of mist.
    TArray<FGardenSway> SwayItems;
    // The fence and the rose bushes.
    TArray<TWeakObjectPtr<USceneComponent>> Foreground;
    // The visibility last given to the foreground.
    bool bForegroundVisible = true;
    // The sway's clock, on the frame time as it comes.
    float GardenTime = 0.f;

private:
    // The meshes and materials the shapes are made of; the glow falls back to the basic material.
    struct FKit
    {
        UStaticMesh* Cube = nullptr;
        UStaticMesh* Cylinder = nullptr;
        UStaticMesh* Sphere = nullptr;
        UStaticMesh* Cone = nullptr;
        UMaterialInterface* Basic = nullptr;
        UMaterialInterface* Glow = nullptr;
    };

    // The layers, back to front.
    void BuildSky(const FKit& Kit);
    void BuildSkyline(const FKit& Kit);
    void BuildHedges(const FKit& Kit);
    void BuildFence(const FKit& Kit);
    void BuildRoseBushes(const FKit& Kit);

    USceneComponent* Add(UStaticMesh* Mesh, UMaterialInterface* Material, const FVector& Location,
                         const FVector& Scale, const FLinearColor& Color);
    void AddSway(USceneComponent* Component, float BaseX, float Amplitude, float Rate, float Phase);
    void AddForeground(UStaticMesh* Mesh, UMaterialInterface* Material, const FVector& Location,
                       const FVector& Scale, const FLinearColor& Color);

    // The tick's steps.
    void ShowForegroundOutsideCeremony();
    void Sway();
};

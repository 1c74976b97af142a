#pragma once

#include "Castle/CastleProp.h"
#include "CoreMinimal.h"

#include "NyaculaEyes.generated.h"

class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;

// One particle of an eye, in eye space: X across from -1 to 1, Z up.
struct FEyePoint
{
    double X = 0.0;
    double Z = 0.0;
    float Size = 0.f;
};

// A pair of giant cat eyes made of glowing particles, hanging in the far night sky over the starting
// garden and watching the hero. They pulse red, glow brighter and faster while the cross ceremony builds,
// close their lids the moment the hero holds the cross, fade over the next two seconds and are gone for
// good. Placed from the camera every frame, so they keep their size on screen however far it pulls back.
UCLASS()
class ANyaculaEyes : public ACastleProp
{
    GENERATED_BODY()

public:
    ANyaculaEyes();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    static constexpr int32 LidPairs = 70;
    static constexpr int32 IrisCandidates = 150;
    static constexpr int32 RimPoints = 40;

protected:
    // Every particle of both eyes.
    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Particles;
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> MID;

public:
    // Run-time state.
    // One eye's particles; both eyes draw the same list.
    TArray<FEyePoint> Points;
    // The left eye's instances, then the right eye's.
    TArray<FTransform> InstanceTransforms;
    // The pulse's clock, on the frame time as it comes.
    float EyeTime = 0.f;

protected:
    void BuildPoints();
    void AddInstances();
    // The glow and the particles' places for the camera at CameraLocation.
    void Tint(float Fade, float Glow);
    void PlaceEyes(const FVector& CameraLocation, float Fade, float Lid);
};

#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"

#include "CastleProp.generated.h"

class ACastlePawn;
class UCrossComponent;
class UInstancedStaticMeshComponent;
class UMaterialInstanceDynamic;
class UPointLightComponent;
class USceneComponent;
class UStaticMeshComponent;

// A small hamster wheel of the given radius made of shapes under Parent: a rim of 18 overlapping
// segments, three bars through the middle for six spokes, and a ball at the hub, which it returns.
UStaticMeshComponent* BuildWheelVisual(AActor* Owner, USceneComponent* Parent, float Radius);

// The base of every prop the castle places, the enemies apart: a ticking actor with a movable root that
// finds the castle's hero by itself on first need and keeps it.
UCLASS()
class ACastleProp : public AActor
{
    GENERATED_BODY()

public:
    ACastleProp();

    // The hero, found once among the world's actors and then kept; null while there is none, and then
    // the next call searches again.
    ACastlePawn* GetPawn();

protected:
    UPROPERTY(VisibleAnywhere)
    USceneComponent* SceneRoot;

    UPROPERTY()
    TObjectPtr<ACastlePawn> PawnRef;
};

// A glowing hamster wheel on a pedestal. The hero mounts it by touching it; it then hides until a
// respawn left of it offers it again.
UCLASS()
class ACastleWheelPickup : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleWheelPickup();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    // The pickup's radius: the hero mounts it when its body overlaps a wheel of this size.
    static constexpr float PickupRadius = 84.f;

protected:
    UPROPERTY(VisibleAnywhere)
    UPointLightComponent* Glow;

    // Spins and bobs; made at BeginPlay.
    UPROPERTY(Instanced)
    USceneComponent* WheelRoot;

public:
    // Taken by the hero: hidden and idle until the hero's respawn offers it again.
    bool bTaken = false;
    // Seconds of animation, standing still while taken.
    float AnimTime = 0.f;

    UPointLightComponent* GetGlow() const { return Glow; }
    // Available again: shown, glowing and mountable.
    void OfferAgain();

private:
    void Animate(float DeltaSeconds);
    void MountIfTouched();
};

// An invisible box that takes the wheel away from a rider inside it.
UCLASS()
class ACastleDismountZone : public ACastleProp
{
    GENERATED_BODY()

public:
    void Tick(float DeltaSeconds) override;

    // Half size of the box about the actor's (x, z).
    double HalfX = 150.0;
    double HalfZ = 300.0;
    // Only a rider on the ground is dismounted: one flying over passes.
    bool bRequireGrounded = false;
};

// A dropped wheel: it hops up, falls through everything while it tumbles, and is gone after a few
// seconds. The hero sets it going when it leaves the wheel.
UCLASS()
class ACastleWheelDebris : public ACastleProp
{
    GENERATED_BODY()

public:
    void Tick(float DeltaSeconds) override;

    // How long a dropped wheel lasts.
    static constexpr float Lifetime = 3.5f;

    // Hangs the shapes of a wheel of this radius on a new WheelRoot; the debris moves from then on.
    void MakeWheel(float Radius);

protected:
    // The wheel's shapes hang here; without it the debris stays put.
    UPROPERTY(Instanced)
    USceneComponent* WheelRoot = nullptr;

public:
    // (x, z) and its velocity.
    FVector2D Pos = FVector2D(0.0, 0.0);
    FVector2D Vel = FVector2D(0.0, 0.0);
    float Age = 0.f;
    // Radians per second about +Y (positive turns it clockwise as the camera sees it).
    float Spin = 0.f;
};

// The cross waiting in the castle garden before the hero owns one: it bobs and glows in a ring of
// motes. When the hero comes near it starts the hero's cross ceremony, gathers its motes, swells its
// light and flies into the hero's paw; once the hero carries it, it flashes, blows its motes away and
// is gone 1.6 s later.
UCLASS()
class ACastleCrossPickup : public ACastleProp
{
    GENERATED_BODY()

public:
    ACastleCrossPickup();

    void BeginPlay() override;
    void Tick(float DeltaSeconds) override;

    static constexpr int32 MoteCount = 44;

    UPROPERTY(VisibleAnywhere)
    UPointLightComponent* Glow;

    UPROPERTY(VisibleAnywhere)
    UInstancedStaticMeshComponent* Motes;

protected:
    UPROPERTY()
    UMaterialInstanceDynamic* MoteMID = nullptr;

    // The cross mesh's "Glow".
    UPROPERTY()
    UMaterialInstanceDynamic* CrossMID = nullptr;

    // The cross's shapes hang here; made at BeginPlay.
    UPROPERTY()
    USceneComponent* Visual = nullptr;

public:
    // The pickup's own glow and sparks, apart from the hero's cross.
    UPROPERTY(VisibleAnywhere)
    UCrossComponent* Sparks;

    // The bob's and glow's clock.
    float PickupTime = 0.f;
    // The hero came near and the ceremony began.
    bool bCollected = false;
    // Where the cross rests: the actor's location at BeginPlay.
    FVector BasePos = FVector::ZeroVector;
    // One world transform per mote.
    TArray<FTransform> MoteTransforms;

    USceneComponent* GetVisual() const { return Visual; }
    UMaterialInstanceDynamic* GetCrossMID() const { return CrossMID; }
    UMaterialInstanceDynamic* GetMoteMID() const { return MoteMID; }

private:
    void MakeCrossVisual();
    void MakeMotes();
    // Starts the hero's ceremony once it comes within reach.
    void StartCeremonyWhenNear(ACastlePawn* Pawn);
    // Where the cross is this tick and how bright its light.
    FVector PlaceIdle(float& Light) const;
    FVector PlaceInCeremony(float CeremonyTime, const FVector2D& Hand, float& Light);
    FVector PlaceCarried(const FVector2D& Hand, float SinceGiven, float& Light);
    // Gather runs 0..1 as the ceremony draws the motes in; Scatter is the time since the cross was
    // given, once it is carried.
    void UpdateMotes(const FVector& Location, float Gather, float Scatter, bool bCarried);
};

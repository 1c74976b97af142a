#pragma once

#include "Components/ActorComponent.h"
#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UObject/SoftObjectPtr.h"

#include "FractalTripComponent.generated.h"

class UCameraComponent;
class UMaterialInstanceDynamic;
class UMaterialInterface;

// Kind 0 is a plain trip; any other Kind asks the listener to move the hero to Location unseen.
DECLARE_MULTICAST_DELEGATE_TwoParams(FOnTripPeak, uint8, const FVector&);
DECLARE_MULTICAST_DELEGATE(FOnTripEnded);

// The full-screen trip: a post-process fractal on a camera that ramps up until it covers the screen,
// holds, and ramps down again. At full cover it tells its listeners, who may teleport the hero unseen;
// once it has faded it leaves the camera. A trip always runs its course, with or without a material to
// show.
UCLASS()
class UFractalTripComponent : public UActorComponent
{
    GENERATED_BODY()

public:
    enum : uint8
    {
        Idle,
        RampUp,
        Hold,
        RampDown
    };

    UFractalTripComponent();

    void TickComponent(float DeltaTime, ELevelTick TickType,
                       FActorComponentTickFunction* ThisTickFunction) override;

    // Starts a trip unless one is running; false when refused. Kind and Location go to OnTripPeak.
    bool StartTrip(uint8 Kind, const FVector& Location);
    bool IsTripping() const { return Phase != Idle; }

    UPROPERTY(EditAnywhere)
    TSoftObjectPtr<UMaterialInterface> TripMaterial;
    UPROPERTY(EditAnywhere)
    float RampUpTime;
    UPROPERTY(EditAnywhere)
    float HoldTime;
    UPROPERTY(EditAnywhere)
    float RampDownTime;

private:
    // Set by the owner, else the owner's first camera, found on a start.
    UPROPERTY()
    TObjectPtr<UCameraComponent> Camera;
    // Made once from TripMaterial and put back on the camera by every later trip.
    UPROPERTY()
    TObjectPtr<UMaterialInstanceDynamic> MID;

public:
    FOnTripPeak OnTripPeak;
    FOnTripEnded OnTripEnded;
    uint8 Phase = Idle;
    float PhaseTime = 0.f;
    // The envelope, 0..1.
    float Intensity = 0.f;
    // The material's clock: runs faster at full strength, and carries on from trip to trip.
    float TripTime = 0.f;
    uint8 TripKind = 0;
    FVector TripLocation = FVector::ZeroVector;

    void SetCamera(UCameraComponent* InCamera) { Camera = InCamera; }
    UCameraComponent* GetCamera() const { return Camera; }
    UMaterialInstanceDynamic* GetMaterialInstance() const { return MID; }

protected:
    // The tick's steps, in order.
    // True when the trip ended in this tick.
    bool AdvanceEnvelope(float DeltaSeconds);
    void ShowEnvelope();
    void TakeOffCamera();

    // A start's steps: each false when there is nothing to show the trip with.
    bool FindCamera();
    bool MakeMaterialInstance();
    void PutOnCamera();
};

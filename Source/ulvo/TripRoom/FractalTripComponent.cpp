#include "TripRoom/FractalTripComponent.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/Actor.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Materials/MaterialInterface.h"

namespace
{
const TCHAR* const FractalMaterialPath = TEXT("/Game/Trip/M_PP_Fractal.M_PP_Fractal");
const FName IntensityParameter(TEXT("Intensity"));
const FName TripTimeParameter(TEXT("TripTime"));

// A ramp of no length still ends at its end value instead of dividing by zero.
constexpr float MinRampTime = 0.0001f;
// The material's clock runs at this rate with the effect off, and this much faster at full strength.
constexpr float IdleClockRate = 0.4f;
constexpr float ClockRatePerIntensity = 2.5f;
constexpr float FullWeight = 1.f;

// Both ramps ease in and out.
float Ramp(float Time, float Duration)
{
    return FMath::SmoothStep(0.f, 1.f, Time / FMath::Max(Duration, MinRampTime));
}
} // namespace

UFractalTripComponent::UFractalTripComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    TripMaterial = FSoftObjectPath(FractalMaterialPath);
    RampUpTime = 0.9f;
    HoldTime = 0.8f;
    RampDownTime = 1.f;
}

bool UFractalTripComponent::StartTrip(uint8 Kind, const FVector& Location)
{
    if (Phase != Idle)
    {
        return false;
    }
    TripKind = Kind;
    TripLocation = Location;
    Phase = RampUp;
    PhaseTime = 0.f;
    // From here the trip runs whatever follows; it only may have nothing to show.
    if (FindCamera() && MakeMaterialInstance())
    {
        PutOnCamera();
    }
    return true;
}

bool UFractalTripComponent::FindCamera()
{
    if (!Camera)
    {
        const AActor* Owner = GetOwner();
        Camera = Owner ? Cast<UCameraComponent>(Owner->GetComponentByClass(UCameraComponent::StaticClass()))
                       : nullptr;
    }
    return Camera != nullptr;
}

bool UFractalTripComponent::MakeMaterialInstance()
{
    if (MID)
    {
        return true;
    }
    UObject* Object = TripMaterial.Get();
    if (!Object && !TripMaterial.IsNull())
    {
        Object = TripMaterial.LoadSynchronous();
    }
    if (UMaterialInterface* Material = Cast<UMaterialInterface>(Object))
    {
        MID = UMaterialInstanceDynamic::Create(Material, this);
    }
    return MID != nullptr;
}

void UFractalTripComponent::PutOnCamera()
{
    // Once only, however often a trip starts: an entry already there just takes the full weight.
    Camera->AddOrUpdateBlendable(MID, FullWeight);
}

void UFractalTripComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (Phase == Idle)
    {
        return;
    }
    const bool bEnded = AdvanceEnvelope(DeltaTime);
    TripTime += (ClockRatePerIntensity * Intensity + IdleClockRate) * DeltaTime;
    ShowEnvelope();
    if (bEnded)
    {
        TakeOffCamera();
        OnTripEnded.Broadcast();
    }
}

bool UFractalTripComponent::AdvanceEnvelope(float DeltaSeconds)
{
    // A phase ends on the first tick its time reaches its length; the next starts from 0 in that tick.
    PhaseTime += DeltaSeconds;
    switch (Phase)
    {
    case RampUp:
        Intensity = Ramp(PhaseTime, RampUpTime);
        if (PhaseTime >= RampUpTime)
        {
            Phase = Hold;
            PhaseTime = 0.f;
            Intensity = 1.f;
            // The screen is covered: the listener may move the hero unseen.
            OnTripPeak.Broadcast(TripKind, TripLocation);
        }
        return false;
    case Hold:
        Intensity = 1.f;
        if (PhaseTime >= HoldTime)
        {
            Phase = RampDown;
            PhaseTime = 0.f;
        }
        return false;
    case RampDown:
        Intensity = 1.f - Ramp(PhaseTime, RampDownTime);
        if (PhaseTime >= RampDownTime)
        {
            Phase = Idle;
            Intensity = 0.f;
            return true;
        }
        return false;
    default:
        return false;
    }
}

void UFractalTripComponent::ShowEnvelope()
{
    if (MID)
    {
        MID->SetScalarParameterValue(IntensityParameter, Intensity);
        MID->SetScalarParameterValue(TripTimeParameter, TripTime);
    }
}

void UFractalTripComponent::TakeOffCamera()
{
    if (Camera && MID)
    {
        Camera->RemoveBlendable(MID);
    }
}

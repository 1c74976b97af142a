#pragma once

#include "Components/InstancedStaticMeshComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "GameTestWorld.h"
#include "Hero/CrossComponent.h"
#include "Hero/SecretMarker.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "WheelTestSupport.h"

#include <cmath>
#include <gtest/gtest.h>

// An actor that carries nothing but a cross at its root, as the castle's cross pickup carries one of its
// own: the cross without a hero moving it about.
class ACrossCarrier : public AActor
{
    DECLARE_CLASS_INTRINSIC(ACrossCarrier, AActor, CLASS_None, "/Script/CrossTests")

public:
    ACrossCarrier();

    UCrossComponent* Cross = nullptr;
};

// The parts the cross makes at BeginPlay, reached the way the editor and the world dump reach them.
struct FCrossParts
{
    explicit FCrossParts(UCrossComponent* Cross)
        : Glow(ReflectedMember<TObjectPtr<UStaticMeshComponent>>(Cross, TEXT("Glow"))),
          GlowMID(ReflectedMember<TObjectPtr<UMaterialInstanceDynamic>>(Cross, TEXT("GlowMID"))),
          CrossQuad(ReflectedMember<TObjectPtr<UStaticMeshComponent>>(Cross, TEXT("CrossQuad"))),
          CrossMID(ReflectedMember<TObjectPtr<UMaterialInstanceDynamic>>(Cross, TEXT("CrossMID"))),
          SparkMesh(ReflectedMember<TObjectPtr<UInstancedStaticMeshComponent>>(Cross, TEXT("SparkMesh"))),
          SparkMID(ReflectedMember<TObjectPtr<UMaterialInstanceDynamic>>(Cross, TEXT("SparkMID"))),
          Light(ReflectedMember<TObjectPtr<UPointLightComponent>>(Cross, TEXT("Light")))
    {
    }

    float GlowScalar(const TCHAR* Name) const { return GlowMID->K2_GetScalarParameterValue(FName(Name)); }
    FLinearColor GlowColor() const { return GlowMID->K2_GetVectorParameterValue(FName(TEXT("Color"))); }

    UStaticMeshComponent* Glow;
    UMaterialInstanceDynamic* GlowMID;
    UStaticMeshComponent* CrossQuad;
    UMaterialInstanceDynamic* CrossMID;
    UInstancedStaticMeshComponent* SparkMesh;
    UMaterialInstanceDynamic* SparkMID;
    UPointLightComponent* Light;
};

// A world with one cross carrier, stepped in frames of 1/64 s so that sums of frame times stay exact.
class FCrossStage
{
public:
    static constexpr float Step = 1.f / 64.f;

    explicit FCrossStage(const FVector& Location = FVector::ZeroVector)
        : Carrier(Game.Spawn<ACrossCarrier>(Location)), Cross(Carrier->Cross), Parts(Cross)
    {
    }

    void Run(int32 Frames = 1, float DeltaSeconds = Step) { Game.Tick(Frames, DeltaSeconds); }

    // Writes a source straight into the map, as the trip room writes its threat: already at Amplitude, so
    // that one frame of Rate x Step later its wave stands at the phase wanted.
    FCrossPulse& Hold(const TCHAR* Key, ECrossWave Wave, float Amplitude, float Rate,
                      const FLinearColor& Color = FLinearColor::White)
    {
        FCrossPulse& Pulse = Cross->Pulses.FindOrAdd(FName(Key));
        Pulse.Amplitude = Amplitude;
        Pulse.TargetAmplitude = Amplitude;
        Pulse.Rate = Rate;
        Pulse.Phase = 0.f;
        Pulse.Color = Color;
        Pulse.Wave = Wave;
        Pulse.bRefreshed = true;
        return Pulse;
    }

    ASecretMarker* AddMarker(const FVector& Location, float SenseRadius = 700.f)
    {
        ASecretMarker* Marker = Game.Spawn<ASecretMarker>(Location);
        EXPECT_NE(Marker, nullptr);
        Marker->SenseRadius = SenseRadius;
        return Marker;
    }

    FGameTestWorld Game;
    ACrossCarrier* Carrier;
    UCrossComponent* Cross;
    FCrossParts Parts;
};

// A linear channel as the light stores it: 8-bit sRGB (IEC 61966-2-1), rounded.
inline int SRGBByte(float Linear)
{
    const double C = Linear <= 0.f ? 0.0 : (Linear >= 1.f ? 1.0 : Linear);
    const double Encoded = C <= 0.0031308 ? 12.92 * C : 1.055 * std::pow(C, 1.0 / 2.4) - 0.055;
    return static_cast<int>(std::lround(Encoded * 255.0));
}

// The light's colour is the cross colour through the 8-bit sRGB conversion, to within one step.
inline void ExpectLightColor(const UPointLightComponent* Light, const FLinearColor& Expected)
{
    EXPECT_NEAR(Light->LightColor.R, SRGBByte(Expected.R), 1);
    EXPECT_NEAR(Light->LightColor.G, SRGBByte(Expected.G), 1);
    EXPECT_NEAR(Light->LightColor.B, SRGBByte(Expected.B), 1);
}

inline void ExpectColorNear(const FLinearColor& Actual, const FLinearColor& Expected, float Tolerance = 1e-5f)
{
    EXPECT_NEAR(Actual.R, Expected.R, Tolerance);
    EXPECT_NEAR(Actual.G, Expected.G, Tolerance);
    EXPECT_NEAR(Actual.B, Expected.B, Tolerance);
    EXPECT_NEAR(Actual.A, Expected.A, Tolerance);
}

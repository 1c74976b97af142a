#include "GameMath.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"

#include <cmath>
#include <cstdlib>

namespace GameMath
{
namespace
{
// Beyond this no angle of play can reach; only a broken input would, and stepping by whole turns from
// there would never end.
constexpr float WrapLoopLimit = 1.0e6f;
// rand's low 15 bits, and their largest value.
constexpr int RandMask = 0x7fff;
constexpr float RandMax = 32767.f;
} // namespace

float WrapAngle(float Radians)
{
    if (!std::isfinite(Radians))
    {
        return 0.f;
    }
    if (FMath::Abs(Radians) > WrapLoopLimit)
    {
        Radians = std::remainder(Radians, TwoPi);
    }
    while (Radians > Pi)
    {
        Radians -= TwoPi;
    }
    while (Radians < -Pi)
    {
        Radians += TwoPi;
    }
    return Radians;
}

FQuat InPlaneRotation(float Phi)
{
    return FQuat(FVector(0.0, 1.0, 0.0), -Phi);
}

FVector RootLocation(const AActor* Actor)
{
    const USceneComponent* Root = Actor ? Actor->GetRootComponent() : nullptr;
    return Root ? Root->GetComponentLocation() : FVector::ZeroVector;
}

FVector2D CenterInPlane(const AActor* Actor)
{
    const FVector Location = RootLocation(Actor);
    return FVector2D(Location.X, Location.Z);
}

float FRand()
{
    return static_cast<float>(rand() & RandMask) / RandMax;
}

float RandRange(float Min, float Max)
{
    return Min + (Max - Min) * FRand();
}
} // namespace GameMath

#include "Hero/CrossComponent.h"

#include <cstdlib>

namespace
{
// Uniform in [Min, Max] from the C library's rand.
float RandomIn(float Min, float Max)
{
    return Min + (Max - Min) * static_cast<float>(rand() & 0x7fff) / 32767.f;
}
} // namespace

UCrossComponent::UCrossComponent()
{
    SparkSize = 24.f;
    SparkSpeed = 320.f;
    SparkSpread = 1.f;
}

void UCrossComponent::Burst(int32 Count)
{
    if (Count <= 0)
    {
        return;
    }
    const FVector Origin = GetComponentLocation();
    for (int32 Index = 0; Index < Count && Sparks.Num() < MaxSparks; ++Index)
    {
        // Mostly upward, a little toward the camera. The draws are made one by one, in this order.
        const float DirX = RandomIn(-1.f, 1.f);
        const float DirY = RandomIn(0.f, 0.4f);
        const float DirZ = RandomIn(-0.2f, 1.f);
        FVector Direction(DirX, DirY, DirZ);
        Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction / Direction.Size();
        const float SpeedFactor = RandomIn(0.35f, 1.f);
        const float OffsetX = RandomIn(-22.f, 22.f);
        const float OffsetY = RandomIn(4.f, 16.f);
        const float OffsetZ = RandomIn(-22.f, 28.f);

        FCrossSpark Spark;
        Spark.Location = Origin + FVector(OffsetX, OffsetY, OffsetZ) * SparkSpread;
        Spark.Velocity = Direction * (SparkSpeed * SpeedFactor);
        Spark.Lifetime = RandomIn(0.45f, 1.1f);
        Spark.Size = SparkSize * RandomIn(0.5f, 1.2f);
        Spark.Age = 0.f;
        Sparks.Add(Spark);
    }
}

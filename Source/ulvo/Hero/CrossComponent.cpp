#include "Hero/CrossComponent.h"

#include "GameMath.h"

using GameMath::RandRange;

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
        const float DirX = RandRange(-1.f, 1.f);
        const float DirY = RandRange(0.f, 0.4f);
        const float DirZ = RandRange(-0.2f, 1.f);
        FVector Direction(DirX, DirY, DirZ);
        Direction = Direction.SizeSquared() < 1e-8 ? FVector::ZeroVector : Direction / Direction.Size();
        const float SpeedFactor = RandRange(0.35f, 1.f);
        const float OffsetX = RandRange(-22.f, 22.f);
        const float OffsetY = RandRange(4.f, 16.f);
        const float OffsetZ = RandRange(-22.f, 28.f);

        FCrossSpark Spark;
        Spark.Location = Origin + FVector(OffsetX, OffsetY, OffsetZ) * SparkSpread;
        Spark.Velocity = Direction * (SparkSpeed * SpeedFactor);
        Spark.Lifetime = RandRange(0.45f, 1.1f);
        Spark.Size = SparkSize * RandRange(0.5f, 1.2f);
        Spark.Age = 0.f;
        Sparks.Add(Spark);
    }
}

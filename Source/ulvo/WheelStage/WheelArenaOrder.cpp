#include "Algo/Sort.h"
#include "EngineUtils.h"
#include "GameMath.h"
#include "WheelStage/WheelArena.h"

namespace
{
// How far the bridge reaches into each door gap past its edge, and how thick it is.
constexpr double BridgeOverlap = 10.0;
constexpr double BridgeThickness = 80.0;
} // namespace

void AWheelArena::GatherArenasByX(UWorld* World, TArray<AWheelArena*>& Out)
{
    Out.Reset();
    if (!World)
    {
        return;
    }
    for (TActorIterator<AWheelArena> It(World); It; ++It)
    {
        Out.Add(*It);
    }
    Algo::Sort(Out, [](const AWheelArena* Left, const AWheelArena* Right)
               { return GameMath::CenterInPlane(Left).X < GameMath::CenterInPlane(Right).X; });
}

bool AWheelArena::ComputeBridge(const AWheelArena* A, const AWheelArena* B, FArenaBridge& Out)
{
    if (!A || !B)
    {
        return false;
    }
    // The clockwise edge of A's gap and the counter-clockwise edge of B's, where the stage locks the doors.
    const float EdgeA = GameMath::DegreesToRadians(A->DoorCenterDegrees - A->DoorHalfWidthDegrees);
    const float EdgeB = GameMath::DegreesToRadians(B->DoorCenterDegrees + B->DoorHalfWidthDegrees);
    const FVector2D CenterA = GameMath::CenterInPlane(A);
    const FVector2D CenterB = GameMath::CenterInPlane(B);
    // The offsets along the rim are single precision; the sums with the centres are not.
    const float Left = static_cast<float>(CenterA.X + double(FMath::Cos(EdgeA) * A->Radius) - BridgeOverlap);
    const float Right = static_cast<float>(CenterB.X + double(FMath::Cos(EdgeB) * B->Radius) + BridgeOverlap);
    if (!(Right > Left))
    {
        return false;
    }
    const float Top = static_cast<float>(CenterA.Y + double(FMath::Sin(EdgeA) * A->Radius));
    Out.MinX = Left;
    Out.MinZ = Top - BridgeThickness;
    Out.MaxX = Right;
    Out.MaxZ = Top;
    return true;
}

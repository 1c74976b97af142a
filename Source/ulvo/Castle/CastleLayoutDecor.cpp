// What the castle shows besides its solids: the starting garden, and the pad, banners, pillars, walls,
// columns, merlons, windows, altar and torches along the strip. None of it collides.
#include "Castle/CastleLayoutPalette.h"
#include "Castle/CastleLevel.h"

#include "Castle/CastleGardenScenery.h"
#include "Castle/CastleProp.h"
#include "Castle/NyaculaEyes.h"
#include "ShapeHelpers.h"

#include <cmath>

using namespace CastlePalette;

namespace
{
// The fractional part, in single precision: it varies the trees and columns without a random stream.
float Frac(float A)
{
    return A - std::floor(A);
}

const FLinearColor BannerColors[] = {
    {0.7f, 0.08f, 0.2f, 1.f}, {0.45f, 0.2f, 0.75f, 1.f}, {0.9f, 0.7f, 0.2f, 1.f}, {0.1f, 0.5f, 0.55f, 1.f}};
const FLinearColor WindowColors[] = {
    {0.7f, 0.08f, 0.2f, 1.f}, {0.1f, 0.5f, 0.55f, 1.f}, {0.9f, 0.7f, 0.2f, 1.f}, {0.45f, 0.2f, 0.75f, 1.f}};

const float TorchXs[] = {100,  1200,  2500,  3800,  5000,  6200,  8000,
                         9300, 10300, 11400, 12600, 13400, 15200, 16000};

// Garden torches burn low, terrace torches high, the rest at the battlements and halls.
float TorchHeight(float X)
{
    if (X < 3000.f)
    {
        return 300.f;
    }
    return X > 14000.f ? 3300.f : 1700.f;
}
} // namespace

UStaticMeshComponent* ACastleLevel::AddDecor(UStaticMesh* Mesh, const FVector& Location, const FVector& Scale,
                                             const FLinearColor& Color)
{
    return AddShape(this, SceneRoot, Mesh, ShapeMat, Location, FQuat::Identity, Scale, Color);
}

void ACastleLevel::SpawnDecor()
{
    // Moonlight the darkness leaves alone: the garden stays lit when the castle darkens.
    for (float X = -3300.f; X < 0.f; X += 800.f)
    {
        AddLight(FVector(X, -650.0, 1300.0), FLinearColor(0.45f, 0.55f, 1.f, 1.f), 7000.f, 2400.f, false);
    }
    SpawnPiece<ACastleGardenScenery>(FVector::ZeroVector);

    for (int32 I = 0; I <= 10; ++I)
    {
        const float F = Frac(0.618f * I);
        const float X = 90.f * F + 330.f * I - 3500.f;
        const float Y = -250.f - 160.f * (I % 3);
        const float H = 260.f * F + 320.f;
        AddDecor(CylinderMesh, FVector(X, Y, H / 2.f), FVector(0.6, 0.6, H / 100.f), GardenBlack);
        AddDecor(SphereMesh, FVector(X, Y, H + 90.f), FVector(3.f + 1.1f * F), GardenBlack);
        AddDecor(SphereMesh, FVector(X + 120.f, Y, H + 20.f), FVector(2.2), GardenBlack);
        AddDecor(SphereMesh, FVector(X - 120.f, Y, H + 30.f), FVector(2.1), GardenBlack);
    }
    for (int32 I = 0; I <= 6; ++I)
    {
        AddDecor(CubeMesh, FVector(470.f * I - 3300.f, -170.0, 110.0), FVector(3.8, 1.1, 2.2), GardenBlack);
    }
    for (float X = -3500.f; X < 0.f; X += 120.f)
    {
        AddDecor(CubeMesh, FVector(X, -120.0, 25.f + 18.f * std::sin(0.05f * X)), FVector(0.7, 0.3, 0.5),
                 GardenBlack);
    }

    const double FountainX = -1900.0;
    const double FountainY = -430.0;
    AddDecor(CylinderMesh, FVector(FountainX, FountainY, 40.0), FVector(5.6, 5.6, 0.8), GardenBlack);
    AddDecor(CylinderMesh, FVector(FountainX, FountainY, 190.0), FVector(0.9, 0.9, 2.6), GardenBlack);
    AddDecor(CylinderMesh, FVector(FountainX, FountainY, 340.0), FVector(2.4, 2.4, 0.5), GardenBlack);
    AddDecor(SphereMesh, FVector(FountainX, FountainY, 430.0), FVector(1.2), GardenBlack);

    // The cross waits in front of the fountain.
    SpawnPiece<ACastleCrossPickup>(FVector(FountainX, 0.0, 95.0));
    SpawnPiece<ANyaculaEyes>(FVector::ZeroVector);
}

void ACastleLevel::AddCastleDecor()
{
    // The launch pad on the terrace.
    AddDecor(CylinderMesh, FVector(17050.0, 0.0, 3008.0), FVector(3.0, 3.0, 0.14),
             FLinearColor(0.6f, 0.4f, 0.08f, 1.f));
    AddDecor(CylinderMesh, FVector(17050.0, 0.0, 3016.0), FVector(2.0, 2.0, 0.08),
             FLinearColor(0.7f, 0.08f, 0.1f, 1.f));
    AddLight(FVector(17050.0, 140.0, 3220.0), WarmTorch, 4500.f, 1100.f, true);

    // Banners of the landing hall, each with its red light.
    for (int32 I = 0; I <= 4; ++I)
    {
        const float X = 23200.f + 900.f * I;
        AddDecor(CubeMesh, FVector(X, -420.0, 4400.0), FVector(2.4, 0.3, 22.0), BannerColors[I % 4]);
        AddLight(FVector(X, -250.0, 3800.0), FLinearColor(1.f, 0.12f, 0.2f, 1.f), 3500.f, 1300.f, true);
    }

    // The pillars either side of the launch gap.
    AddDecor(CubeMesh, FVector(22500.0, -150.0, 2300.0), FVector(1.6, 2.0, 15.0), DarkStone);
    AddDecor(CubeMesh, FVector(17500.0, -150.0, 2300.0), FVector(1.6, 2.0, 15.0), DarkStone);

    AddDecor(CubeMesh, FVector(14000.0, -900.0, 3000.0), FVector(280.0, 0.4, 80.0), NightWall);

    for (int32 I = 0; I <= 11; ++I)
    {
        const float X = 200.f + 1450.f * I;
        const float H = 2600.f + 700.f * Frac(0.61f * I);
        AddDecor(CylinderMesh, FVector(X, -700.0, H / 2.f - 600.f), FVector(3.8, 3.8, H / 100.f),
                 NightWall * 1.6f);
        AddDecor(CylinderMesh, FVector(X, -700.0, H - 380.f), FVector(4.8, 4.8, 4.4), NightWall * 2.f);
    }

    // Merlons along the battlement walk, then along the terrace up to the gate.
    const FVector MerlonScale(1.5, 0.6, 1.6);
    for (float X = 3600.f; X < 7400.f; X += 300.f)
    {
        AddDecor(CubeMesh, FVector(X, -150.0, 1480.0), MerlonScale, DarkStone);
    }
    for (float X = 14600.f; X < 16200.f; X += 300.f)
    {
        AddDecor(CubeMesh, FVector(X, -150.0, 3080.0), MerlonScale, DarkStone);
    }

    // The garden arch.
    AddDecor(CubeMesh, FVector(-250.0, -250.0, 450.0), FVector(1.6, 1.6, 9.0), LightStone);
    AddDecor(CubeMesh, FVector(0.0, -250.0, 960.0), FVector(5.6, 1.6, 1.4), LightStone);

    // The hall of windows, each glowing in its own colour.
    for (int32 J = 0; J <= 5; ++J)
    {
        const float X = 11000.f + 420.f * J;
        const FLinearColor& Color = WindowColors[J % 4];
        AddDecor(CubeMesh, FVector(X, -420.0, 2200.0), FVector(2.2, 0.3, 15.0), Color);
        AddLight(FVector(X, -300.0, 2000.0), Color, 1500.f, 900.f, true);
    }

    // The altar panel behind the gate.
    AddDecor(CubeMesh, FVector(16300.0, -200.0, 3800.0), FVector(5.2, 1.2, 17.0), Brass);
    AddLight(FVector(16000.0, 200.0, 3700.0), FLinearColor(1.f, 0.15f, 0.2f, 1.f), 4000.f, 1400.f, true);

    for (const float X : TorchXs)
    {
        const float Z = TorchHeight(X);
        AddLight(FVector(X, 120.0, Z), WarmTorch, 1800.f, 900.f, true);
        AddDecor(CylinderMesh, FVector(X, -100.0, Z - 40.f), FVector(0.24, 0.24, 0.7), Brass);
    }
}

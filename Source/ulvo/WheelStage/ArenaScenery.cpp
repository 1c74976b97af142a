/*
 * Dresses the stage from engine basic shapes, placed in world coordinates around the wheels that
 * exist at that moment. BuildScenery gathers the wheels by X, picks a middle point for the
 * backdrop, and passes the box between the first two to the bridge builder, which adds the pillars
 * and torches. The shape builders all go through AddWorldShape, which turns a world location into
 * an offset from the actor. Wheels must therefore be in place before a build, and a second build
 * adds a second set of shapes.
 */
#include "WheelStage/ArenaScenery.h"

#include "ArenaTypes.h"
#include "Components/PointLightComponent.h"
#include "Components/SceneComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameMath.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "UObject/ConstructorHelpers.h"
#include "WheelStage/WheelArena.h"

using GameMath::RootLocation;

namespace
{
const FLinearColor WallColor(0.06f, 0.03f, 0.1f, 1.f);
const FLinearColor MoonColor(1.5f, 1.4f, 1.1f, 1.f);
const FLinearColor SpireColor(0.02f, 0.01f, 0.03f, 1.f);
const FLinearColor DeckColor(0.35f, 0.33f, 0.38f, 1.f);
const FLinearColor PillarColor(0.2f, 0.19f, 0.23f, 1.f);
const FLinearColor PostColor(0.15f, 0.1f, 0.08f, 1.f);
const FLinearColor FlameColor(6.f, 2.5f, 0.4f, 1.f);
const FLinearColor TorchLightColor(1.f, 0.6f, 0.25f, 1.f);

// Spires stand from 7400 left of the middle to 1150 * 13 - 7400 = 7550 right of it, so a change to
// the count or the spacing also shifts the row off centre.
constexpr int32 SpireCount = 14;
constexpr double SpireSpacing = 1150.0;
// One pillar per this much bridge, or so.
constexpr float PillarPitch = 300.f;
constexpr float TorchLightRadius = 1200.f;
// Posts and flames stand behind the play plane; the lights hang in front of it, toward the camera.
constexpr double TorchDepth = -110.0;
constexpr double TorchLightDepth = 150.0;

} // namespace

AArenaScenery::AArenaScenery()
{
    PrimaryActorTick.bCanEverTick = false;
    bBackdrop = true;
    bTorches = true;
    TorchBrightness = 8000.f;
    SceneRoot = CreateDefaultSubobject<USceneComponent>(TEXT("SceneRoot"));
    RootComponent = SceneRoot;

    // FObjectFinder may only be used inside a constructor. Being static, each lookup runs once,
    // for the first object of the class constructed.
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CubeFinder(TEXT("/Engine/BasicShapes/Cube.Cube"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> SphereFinder(
        TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    static ConstructorHelpers::FObjectFinder<UStaticMesh> CylinderFinder(
        TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    static ConstructorHelpers::FObjectFinder<UMaterialInterface> MaterialFinder(
        TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
    CubeMesh = CubeFinder.Object;
    SphereMesh = SphereFinder.Object;
    CylinderMesh = CylinderFinder.Object;
    ShapeMaterial = MaterialFinder.Object;
}

void AArenaScenery::BeginPlay()
{
    Super::BeginPlay();
    BuildScenery();
}

void AArenaScenery::OnConstruction(const FTransform& Transform)
{
    // The world test below keeps a play world from being built twice, here and again in BeginPlay.
    Super::OnConstruction(Transform);
    // In play, BeginPlay builds once the wheels are in place.
    if (const UWorld* World = GetWorld(); World && !World->IsGameWorld())
    {
        BuildScenery();
    }
}

void AArenaScenery::Rebuild() {}

void AArenaScenery::BuildScenery()
{
    TArray<AWheelArena*> Wheels;
    AWheelArena::GatherArenasByX(GetWorld(), Wheels);
    // Midpoint of the first two wheels, else the only wheel, else this actor's own place. Wheels
    // at X 0 and 3800 give 1900; a third wheel changes nothing.
    const FVector Middle = Wheels.Num() >= 2   ? (RootLocation(Wheels[0]) + RootLocation(Wheels[1])) / 2.0
                           : Wheels.Num() == 1 ? RootLocation(Wheels[0])
                                               : GetOrigin();
    if (bBackdrop)
    {
        BuildBackdrop(Middle);
    }
    // The backdrop can stand alone, but the bridge needs two wheels and a box that ComputeBridge
    // reports as valid.
    if (FArenaBridge Bridge; Wheels.Num() >= 2 && AWheelArena::ComputeBridge(Wheels[0], Wheels[1], Bridge))
    {
        BuildBridge(Bridge);
    }
}

void AArenaScenery::BuildBackdrop(const FVector& Middle)
{
    // The engine's cube is 100 units wide, so this wall is 22000 by 10000 and 100 thick. Its front
    // face lies at Y - 4150, behind both the moon and the spires.
    AddWorldShape(CubeMesh, FVector(Middle.X, Middle.Y - 4200.0, Middle.Z), FVector(220.0, 1.0, 100.0),
                  WallColor);
    AddWorldShape(SphereMesh, FVector(Middle.X + 900.0, Middle.Y - 4000.0, Middle.Z + 1900.0),
                  FVector(9.0, 1.0, 9.0), MoonColor);
    // |sin(1.7 i)| gives the spires a fixed irregular row of heights.
    for (int32 Index = 0; Index < SpireCount; ++Index)
    {
        const double Height = FMath::Abs(FMath::Sin(1.7f * static_cast<float>(Index)));
        // The centre rises by 1100 per unit of Height and so does half the length, so each foot
        // stays at Middle.Z - 2200. Height 0 gives a 1200 tall spire with its top at -1000, Height
        // 1 a 3400 tall one with its top at +1200. Change the two factors together or the feet
        // come apart.
        AddWorldShape(CubeMesh,
                      FVector(Middle.X + SpireSpacing * Index - 7400.0, Middle.Y - 4050.0,
                              Middle.Z + 1100.0 * Height - 1600.0),
                      FVector(6.0, 1.0, 22.0 * Height + 12.0), SpireColor);
    }
}

void AArenaScenery::BuildBridge(const FArenaBridge& Bridge)
{
    const float Length = static_cast<float>(Bridge.MaxX - Bridge.MinX);
    const double Mid = (Bridge.MinX + Bridge.MaxX) / 2.0;
    // The deck fills the walkable box exactly.
    AddWorldShape(CubeMesh, FVector(Mid, 0.0, Bridge.MaxZ - 40.0), FVector(Length * 0.01, 2.6, 0.8),
                  DeckColor);

    // Gives one pillar per full 600 units and at least one. A length of 1500 gives 5 - 0.5 = 4.5,
    // which rounds to the even 4, and half of that is 2 pillars.
    const int32 Rounded = static_cast<int32>(FMath::RoundHalfToEven(Length / PillarPitch - 0.5f));
    const int32 Pillars = FMath::Max(FMath::FloorToInt(Rounded / 2.0), 1);
    for (int32 Index = 0; Index < Pillars; ++Index)
    {
        // Each pillar stands in the middle of its equal share of the length: two over 1500 stand
        // at 375 and 1125. The 1100 tall box ends 50 below the deck's top, inside the 80 thick
        // deck, so no gap shows.
        AddWorldShape(CubeMesh,
                      FVector(Bridge.MinX + (Index + 0.5) * Length / Pillars, -40.0, Bridge.MaxZ - 600.0),
                      FVector(1.2, 2.0, 11.0), PillarColor);
    }
    if (bTorches)
    {
        // One torch in the middle and one 30 percent of the length to either side: 300, 750 and
        // 1200 along a bridge of 1500.
        for (int32 Side = -1; Side <= 1; ++Side)
        {
            BuildTorch(Mid + 0.3 * Side * Length, Bridge.MaxZ);
        }
    }
}

void AArenaScenery::BuildTorch(double X, double Top)
{
    // The post is 240 tall with its foot on the deck, and the 60 tall flame starts exactly at its
    // top. Changing the post's length means moving the flame too.
    AddWorldShape(CylinderMesh, FVector(X, TorchDepth, Top + 120.0), FVector(0.2, 0.2, 2.4), PostColor);
    AddWorldShape(SphereMesh, FVector(X, TorchDepth, Top + 270.0), FVector(0.4, 0.4, 0.6), FlameColor);
    UPointLightComponent* Light =
        AddSceneComponent<UPointLightComponent>(this, SceneRoot, FName(TEXT("Torch")));
    if (!Light)
    {
        return;
    }
    // Set relative to the actor, hence the subtraction, as in AddWorldShape.
    Light->SetRelativeLocation(FVector(X, TorchLightDepth, Top + 300.0) - GetOrigin());
    Light->SetIntensity(TorchBrightness);
    Light->SetLightColor(TorchLightColor, true);
    Light->SetAttenuationRadius(TorchLightRadius);
}

void AArenaScenery::AddWorldShape(UStaticMesh* Mesh, const FVector& At, const FVector& Scale,
                                  const FLinearColor& Color)
{
    AddShape(this, SceneRoot, Mesh, ShapeMaterial, At - GetOrigin(), FQuat::Identity, Scale, Color);
}

FVector AArenaScenery::GetOrigin() const
{
    return RootLocation(this);
}

// The operations that turn the castle's floors, ramps and lights into shapes, solids and light actors.
#include "Castle/CastleLevel.h"

#include "Components/DirectionalLightComponent.h"
#include "Components/PointLightComponent.h"
#include "Components/StaticMeshComponent.h"
#include "Engine/DirectionalLight.h"
#include "Engine/PointLight.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "GameMath.h"
#include "Materials/MaterialInterface.h"
#include "ShapeHelpers.h"
#include "SpawnHelpers.h"
#include "UObject/UObjectGlobals.h"

#include <cmath>

namespace
{
// Every box of the castle is 500 deep, centred on the play plane (mesh scales are in units of 100).
constexpr double SolidDepthScale = 5.0;
constexpr float ToMeshScale = 0.01f;
// A ramp drawn between two points this close (squared) has no direction and lies flat.
constexpr float DegenerateLengthSquared = 1e-8f;
} // namespace

// Run this before the first AddFloor or AddRamp: they hand CubeMesh and ShapeMat to AddShape as
// they stand at that moment. LoadObject leaves a pointer null when its asset is not found.
void ACastleLevel::LoadShapeAssets()
{
    CubeMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cube.Cube"));
    CylinderMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Cylinder.Cylinder"));
    SphereMesh = LoadObject<UStaticMesh>(nullptr, TEXT("/Engine/BasicShapes/Sphere.Sphere"));
    ShapeMat = LoadObject<UMaterialInterface>(
        nullptr, TEXT("/Engine/BasicShapes/BasicShapeMaterial.BasicShapeMaterial"));
}

// The corners are not sorted, so X0 must not exceed X1, nor Z0 exceed Z1: a negative half extent
// would reverse the bounds of the clamp in PushOutOfSolid.
void ACastleLevel::AddFloor(float X0, float X1, float Z0, float Z1, const FLinearColor& Color, bool bRideable,
                            int32 BarrierId)
{
    const float CenterX = (X0 + X1) * 0.5f;
    const float CenterZ = (Z0 + Z1) * 0.5f;
    // The cube is scaled by the full size, the solid below takes half of it: a floor from (0,
    // -100) to (400, 0) gets scale (4, 5, 1) and half extents 200 and 50.
    const FVector Scale((X1 - X0) * ToMeshScale, SolidDepthScale, (Z1 - Z0) * ToMeshScale);
    UStaticMeshComponent* Shape = AddShape(this, SceneRoot, CubeMesh, ShapeMat,
                                           FVector(CenterX, 0.0, CenterZ), FQuat::Identity, Scale, Color);
    // The values follow the field order of FCastleSolid. The order of the calls matters as well,
    // since CollideCircle resolves the solids in the order they were added.
    Solids.Add(
        {CenterX, CenterZ, (X1 - X0) * 0.5f, (Z1 - Z0) * 0.5f, 0.f, bRideable, BarrierId, true, Shape});
}

void ACastleLevel::AddRamp(float X0, float Z0, float X1, float Z1, float Thickness, const FLinearColor& Color)
{
    const FVector2D Span(double(X1) - X0, double(Z1) - Z0);
    const double LengthSquared = Span.X * Span.X + Span.Y * Span.Y;
    // With a zero direction the offsets below vanish and atan2 gives 0, so the slab is centred on
    // the midpoint instead of hanging under it.
    const FVector2D Along = LengthSquared > double(DegenerateLengthSquared)
                                ? Span * (1.0 / std::sqrt(LengthSquared))
                                : FVector2D(0.0, 0.0);
    // The slab hangs to the right of the direction, so a segment drawn left to right is its top face.
    const double HalfThickness = Thickness * 0.5f;
    // The centre moves half the thickness along (Along.Y, -Along.X). From (0, 0) to (300, 400)
    // with thickness 100, Along is (0.6, 0.8) and the centre (150 + 40, 200 - 30) = (190, 170).
    // Drawn right to left, the slab lies above the segment.
    const double CenterX = (double(X0) + X1) * 0.5 + HalfThickness * Along.Y;
    const double CenterZ = (double(Z0) + Z1) * 0.5 - HalfThickness * Along.X;
    const float Angle = static_cast<float>(std::atan2(Along.Y, Along.X));
    const float Length = static_cast<float>(std::sqrt(LengthSquared));

    const FVector Scale(Length * ToMeshScale, SolidDepthScale, Thickness * ToMeshScale);
    UStaticMeshComponent* Shape =
        AddShape(this, SceneRoot, CubeMesh, ShapeMat, FVector(CenterX, 0.0, CenterZ),
                 GameMath::InPlaneRotation(Angle), Scale, Color);
    Solids.Add({CenterX, CenterZ, Length * 0.5f, Thickness * 0.5f, Angle, false, -1, true, Shape});
}

void ACastleLevel::AddLight(const FVector& Location, const FLinearColor& Color, float Intensity, float Radius,
                            bool bDimmable)
{
    UWorld* World = GetWorld();
    APointLight* Actor = World ? World->SpawnActor<APointLight>(APointLight::StaticClass(), Location,
                                                                FRotator::ZeroRotator, AlwaysSpawn())
                               : nullptr;
    UPointLightComponent* Light = Actor ? Cast<UPointLightComponent>(Actor->GetLightComponent()) : nullptr;
    if (!Light)
    {
        return;
    }
    // Mobility comes first because Unreal ignores some run-time changes, the attenuation radius
    // among them, on a light that is not movable.
    Light->SetMobility(EComponentMobility::Movable);
    Light->SetLightColor(Color, true);
    Light->SetIntensity(Intensity);
    Light->SetAttenuationRadius(Radius);
    Light->SetCastShadows(false);
    if (bDimmable)
    {
        // DimLights scales this stored base, not the current intensity, so repeated calls do not
        // compound: 1000 at full darkness gives 80 each time.
        AddDimmableLight(Light, Intensity);
    }
}

void ACastleLevel::AddSun(const FRotator& Rotation, float Intensity, const FLinearColor& Color,
                          bool bCastShadows, int32 ForwardShadingPriority)
{
    UDirectionalLightComponent* Sun =
        SpawnSun(GetWorld(), Rotation, Intensity, Color, bCastShadows, ForwardShadingPriority);
    if (!Sun)
    {
        return;
    }
    // The darkness dims the suns too.
    AddDimmableLight(Sun, Intensity);
}

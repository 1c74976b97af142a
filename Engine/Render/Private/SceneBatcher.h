#pragma once

#include "MaterialTable.h"
#include "MeshLibrary.h"
#include "Render/RenderScene.h"
#include "ViewInfo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace ulvo::render
{

// Per-instance data as the surface shader reads it (attributes 3..11).
struct FInstance
{
    float Rows[3][4]; // the world transform's top three rows
    float Color[4];
    float GlowColor[4];
    float ParamsA[4];   // Glow, Intensity, CrossAmount, Phase
    float ParamsB[4];   // Opacity, Frame, TripTime, per-instance seed in [0, 1)
    float Custom[4];    // CustomData, 0
    uint32_t Lights[2]; // up to eight point-light indices, a byte each, 0xFF = none
};

// How the shapes of a batch are drawn.
enum class EShapeKind : uint8_t
{
    Solid,          // the mesh, back faces culled
    TwoSided,       // the plane
    ImpostorRound,  // a camera-facing sprite (a grown point) shaded as a sphere
    ImpostorSquare, // the same, square, for other tiny shapes
    Count
};

// One instanced draw: shapes of one material on one mesh variant, drawn the same way.
struct FBatch
{
    EMaterial Material;
    EMeshVariant Variant;
    EShapeKind Kind;
    bool bMirrored; // transforms with a negative determinant: front faces flip
    int First;      // into Instances()
    int Count;
    float MeshRadius; // impostors: bounding radius of the mesh stood in for
};

// A point light as the frame block holds it.
struct FGpuPointLight
{
    float Position[4]; // w: attenuation radius
    float Color[4];    // colour times strength
};
inline constexpr int MaxSceneLights = 128;

// Turns a scene's draw items into instanced batches: culls what is off screen or sub-pixel,
// picks the mesh detail (or an impostor) from the on-screen size, and gives lit shapes their
// nearest lights. Batches come in draw order: opaque, then additive, then translucent back to
// front.
class FSceneBatcher
{
public:
    void Build(const FRenderScene& Scene, const FViewInfo& View);

    const std::vector<FInstance>& Instances() const { return InstanceData; }
    const std::vector<FBatch>& Batches() const { return BatchList; }
    const std::vector<FGpuPointLight>& Lights() const { return LightList; }
    bool NeedsBloom() const { return bNeedsBloom; }

    // On-screen diameters (pixels) below which shapes change how they draw.
    static constexpr float CullBelowPixels = 0.3f;
    static constexpr float SphereImpostorBelowPixels = 48;
    static constexpr float SphereLowPolyBelowPixels = 140;
    static constexpr float RoundLowPolyBelowPixels = 60; // cylinders and cones
    static constexpr float SolidImpostorBelowPixels = 6;
    // Impostors stand in only for shapes scaled about evenly.
    static constexpr float MaxImpostorStretch = 1.3f;

private:
    struct FPlaced
    {
        int Item;
        float Depth;
    };
    static constexpr int KeyCount = static_cast<int>(EMaterial::Count) *
                                    static_cast<int>(EMeshVariant::Count) *
                                    static_cast<int>(EShapeKind::Count) * 2;

    void SelectLights(const FRenderScene& Scene, const FViewInfo& View);
    void PackInstance(const FDrawItem& Item, int Index, const FVec3& Centre, float Radius,
                      FInstance& Out) const;

    std::vector<FInstance> InstanceData;
    std::vector<FBatch> BatchList;
    std::vector<FGpuPointLight> LightList;
    std::vector<FVec3> LightPositions;
    std::vector<float> LightRadii;
    std::array<std::vector<FPlaced>, KeyCount> Buckets;
    bool bNeedsBloom = false;
};

} // namespace ulvo::render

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

// Per-instance data as the surface shader reads it (attributes 3..12).
struct FInstance
{
    float Rows[3][4]; // the world transform's top three rows
    float Color[4];
    float GlowColor[4];
    float ParamsA[4]; // Glow, Intensity, CrossAmount, Phase
    float ParamsB[4]; // Opacity, Frame, TripTime, per-instance seed in [0, 1)
    float Custom[4];  // CustomData, 0
    // Point lights. Shapes lit per pixel: up to eight light indices, a byte each, 0xFF = none.
    // Shapes lit per vertex and impostors: their point lighting gathered per shape, the colour in
    // 16-bit fixed point a channel (see PackedLightScale) and, for shapes lit per vertex, the
    // direction it comes from in LightDirection (its length says how much it comes from there
    // rather than from all around).
    uint32_t Lights[2];
    float LightDirection[4];
};

// How the shapes of a batch are drawn.
enum class EShapeKind : uint8_t
{
    Solid,          // the mesh, back faces culled
    SolidVertexLit, // the same, small on screen: lit per vertex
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

// The point-light model, shared with the shaders (which receive these as defines): a light is
// at half strength this far away, and fades to nothing at its radius.
inline constexpr float HalfStrengthDistance = 300;
// Impostors carry their point lighting summed per shape, each channel 16-bit fixed point.
inline constexpr float PackedLightScale = 4096;

// Turns a scene's draw items into instanced batches: culls what is off screen or sub-pixel,
// picks the mesh detail (or an impostor) from the on-screen size, and gives lit shapes their
// nearest lights. Batches come in draw order: opaque, then additive, then translucent back to
// front; within each, meshes before impostors.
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
    static constexpr float VertexLitBelowPixels = 96;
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

    void EmitBatches(const FRenderScene& Scene, EPass Pass, bool bImpostors);
    void SelectLights(const FRenderScene& Scene, const FViewInfo& View);
    void PackInstance(const FDrawItem& Item, int Index, const FVec3& Centre, float Radius, EShapeKind Kind,
                      FInstance& Out) const;
    void GatherPointLights(const FVec3& Centre, const FVec3* Normal, const uint8_t* Chosen, int Count,
                           FInstance& Out) const;

    std::vector<FInstance> InstanceData;
    std::vector<FBatch> BatchList;
    std::vector<FGpuPointLight> LightList;
    std::vector<FVec3> LightPositions;
    std::vector<float> LightRadii;
    std::vector<FVec3> LightColors; // colour times strength
    FVec3 CameraLocation;
    std::array<std::vector<FPlaced>, KeyCount> Buckets;
    bool bNeedsBloom = false;
};

} // namespace ulvo::render

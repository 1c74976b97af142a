#pragma once

#include "MeshLibrary.h"
#include "Render/MaterialLibrary.h"
#include "Render/RenderScene.h"
#include "ViewInfo.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ulvo::render
{

// Per-instance data as the surface shader reads it (attributes 3..11).
struct FInstance
{
    float Rows[3][4];   // the world transform's top three rows
    float Params[4][4]; // the material's parameters
    float Custom[4];    // CustomData, and a per-instance seed in [0, 1)
    // Point lights lit per pixel: up to eight indices a byte each, nearest first (0xFF ends the
    // list). Gathered per shape: their light at its centre, each channel 16-bit fixed point (see
    // PackedLightScale), and in LightDirection where most of it comes from, its length how much
    // it comes from there rather than from all around.
    uint32_t Lights[2];
    float LightDirection[4];
};

// How a batch's shapes take their point lights.
enum class ELightMode : uint8_t
{
    None,     // none reaches them (or the material is unlit)
    Gathered, // small on screen: gathered per shape into one light, shaded per pixel
    PerPixel, // each of the nearest lights evaluated per pixel
    Count
};

// When and how a material draws within the scene pass.
enum class EPass : uint8_t
{
    Opaque,      // depth-tested and written; cut-outs allowed
    Additive,    // light added on top, depth-tested, not written
    Translucent, // blended back to front, not written
    None         // not drawn on shapes (post-process materials)
};

EPass PassOf(EMaterialKind Kind);

// How the shapes of a batch are drawn.
enum class EShapeKind : uint8_t
{
    Mesh,        // the mesh, back faces culled
    MeshLit,     // the same lit per vertex, but for point lights taken per pixel; never a sphere,
                 // whose stand-in is lit per pixel
    TwoSided,    // the plane
    SpherePoint, // a ray-cast ellipsoid on a point sprite bounding its outline
    SphereQuad,  // the same on a quad bounding its outline, when too large for a point sprite
    SphereBox,   // the same on its bounding box (drawn by its inside faces), when it reaches the near
                 // plane
    Count
};

// One instanced draw: shapes of one material on one mesh variant, drawn the same way.
struct FBatch
{
    FMaterialId Material;
    EMeshVariant Variant; // Point for SpherePoint, Plane for SphereQuad, Cube for SphereBox
    EShapeKind Kind;
    EPass Pass;
    bool bMirrored; // transforms with a negative determinant: front faces flip
    ELightMode Lights;
    int First; // into Instances()
    int Count;
    // Lights taken per pixel: the pixels they can reach (FViewInfo::ScreenBounds). Outside them
    // the batch looks the same drawn without point lights.
    FPixelRect LightBounds;
};

// A point light as the frame block holds it, ready for PointLightFalloff's sum per pixel.
struct FGpuPointLight
{
    float Position[4]; // w: 1 / radius^2
    float Color[4];    // colour times intensity times PointLightScale; w: the core's radius^2
};
inline constexpr int MaxSceneLights = 128;

// The point-light model (FPointLight), shared with the shaders: light of intensity I and radius R
// reaches a surface facing it d away with I PointLightScale / (d^2 + (PointLightCore R)^2), times
// the window (1 - (d / R)^4)^2.
inline constexpr float PointLightScale = 80;
inline constexpr float PointLightCore = 0.5f;

// The light per unit of colour times intensity, on a surface facing it.
inline float PointLightFalloff(float DistanceSquared, float Radius)
{
    const float Q = DistanceSquared / (Radius * Radius);
    const float Window = std::clamp(1 - Q * Q, 0.0f, 1.0f);
    const float Core = PointLightCore * Radius;
    return PointLightScale * Window * Window / (DistanceSquared + Core * Core);
}

// Gathered point light travels as 16-bit fixed point a channel.
inline constexpr float PackedLightScale = 2048;

// Turns a scene's draw items into instanced batches: culls what is off screen or sub-pixel, picks
// each mesh's detail from its size on screen (or, for spheres, an exact stand-in), and gives lit
// shapes their nearest lights. Batches come in draw order: opaque, additive, then translucent
// back to front.
class FSceneBatcher
{
public:
    // bStandIns: spheres as ray-cast impostors; otherwise as meshes. MaxPointPixels: the largest
    // point sprite the driver draws.
    void Build(const FRenderScene& Scene, const FViewInfo& View, bool bStandIns, float MaxPointPixels);

    const std::vector<FInstance>& Instances() const { return InstanceData; }
    const std::vector<FBatch>& Batches() const { return BatchList; }
    const std::vector<FGpuPointLight>& Lights() const { return LightList; }
    // Something in view glows past 1 and wants bloom.
    bool NeedsBloom() const { return bNeedsBloom; }
    // Additive shapes in view, and the pixels they can cover (FViewInfo::ScreenBounds).
    bool HasAdditive() const { return !AdditiveRect.IsEmpty(); }
    const FPixelRect& AdditiveBounds() const { return AdditiveRect; }
    bool HasTranslucent() const { return bHasTranslucent; }

    // On-screen diameters (pixels) below which shapes are not drawn, and take their point lights
    // gathered per shape: across a small shape the light hardly changes, and a loop over lights
    // per pixel is what lit shading costs most. Lit meshes other than spheres are lit per vertex
    // (all but the point lights they take per pixel): across their flat faces and gentle curves
    // that looks the same, for much less, and a shape looks the same whether a light reaches it
    // or not.
    static constexpr float CullBelowPixels = 0.3f;
    static constexpr float GatherLightsBelowPixels = 96;

private:
    struct FPlaced
    {
        int Item;
        float Depth;
        uint32_t Lights[2];
        // Where the lights taken per pixel can change the shape's pixels.
        FPixelRect LightBounds;
    };
    // A shape's mesh box as placed in the world: around Centre, the unit normals of its three
    // pairs of faces and its half thickness along each.
    struct FPlacedBox
    {
        FVec3 Centre;
        FVec3 Normals[3];
        float HalfThickness[3];
        bool bValid[3];
    };
    static FPlacedBox PlaceBox(const float* World, const float (&HalfExtent)[3]);
    static bool ReachesBox(const FPlacedBox& Box, const FVec3& Centre, float Radius);

    int BucketOf(FMaterialId Material, EMeshVariant Variant, EShapeKind Kind, bool bMirrored,
                 ELightMode Lights);
    void SelectLights(const FRenderScene& Scene, const FViewInfo& View);
    bool ChooseLights(const FPlacedBox& Box, float Radius, uint32_t (&OutLights)[2]) const;
    FPixelRect LightBoundsOf(const uint32_t (&Chosen)[2], const FPixelRect& Shape) const;
    void EmitBatch(const FRenderScene& Scene, int Key);
    void PackInstance(const FDrawItem& Item, const FPlaced& Placed, ELightMode Lights, FInstance& Out) const;
    void GatherLights(const FVec3& Centre, const uint32_t (&Chosen)[2], FInstance& Out) const;

    std::vector<FInstance> InstanceData;
    std::vector<FBatch> BatchList;
    std::vector<FGpuPointLight> LightList;
    std::vector<FVec3> LightPositions;
    std::vector<float> LightRadii;
    std::vector<FVec3> LightColors; // colour times intensity
    std::vector<FPixelRect> LightScreenBounds;
    struct FCandidate
    {
        int Light;
        float Distance;
    };
    std::vector<FCandidate> Candidates;
    // One bucket per (material, variant, kind, mirrored, light mode) in use; UsedKeys lists the filled
    // ones so that empty buckets cost nothing.
    std::vector<std::vector<FPlaced>> Buckets;
    std::vector<int> UsedKeys;
    bool bNeedsBloom = false;
    bool bHasTranslucent = false;
    FPixelRect AdditiveRect;
};

} // namespace ulvo::render

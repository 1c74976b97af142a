#pragma once

// The plain-data scene the world layer hands the renderer each frame. Nothing here knows about
// actors or components: positions are engine units (centimetres) in the engine's world, which is
// left-handed with Z up. Matrices are column-major float[16] (element [Col * 4 + Row]) mapping
// column vectors: World * (x, y, z, 1).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ulvo::render
{

// Built-in meshes, in engine sizes, centred on their pivot but for the cross:
//   Cube      100 on a side.
//   Sphere    diameter 100.
//   Cylinder  diameter 100, height 100, axis Z.
//   Cone      base diameter 100, height 100, apex toward +Z.
//   Plane     100 x 100 in XY facing +Z, drawn two-sided. Texture U runs along local +X, V along
//             local -Y (the top row of a texture sits at local +Y).
//   Cross3D   a solid cross the size of a hand-held prop, 40 tall along Z standing on its pivot: a
//             4 x 4 upright bar with a 24 wide arm along X, 4 thick, crossing it 30 above the foot.
enum class EMesh : uint8_t
{
    Cube,
    Sphere,
    Cylinder,
    Cone,
    Plane,
    Cross3D,
    Count
};

// "/Engine/BasicShapes/Cube.Cube" -> Cube, ..., "/Game/Trip/SM_Cross3D.SM_Cross3D" -> Cross3D.
// Unknown -> Count.
EMesh MeshFromPath(std::string_view AssetPath);

// A material of the FMaterialLibrary (Render/MaterialLibrary.h). The engine's own are always
// there, these two at fixed ids; the game's come from its content.
using FMaterialId = uint16_t;
inline constexpr FMaterialId BasicShapeMaterialId = 0; // lit, tinted by "Color"
inline constexpr FMaterialId DefaultMaterialId = 1;    // lit, untinted grey

// A material's parameter values, laid out as its FMaterialDesc says: four vec4 slots, each vector
// parameter in a slot of its own, scalars packed into the slots after them.
inline constexpr int MaxMaterialFloats = 16;

// One shape. Items sharing mesh and material kind are drawn together in instanced calls.
struct FDrawItem
{
    EMesh Mesh = EMesh::Cube;
    FMaterialId Material = BasicShapeMaterialId;
    // Mesh-local engine units to world. A negative determinant (mirroring) is fine: the shape is
    // still lit on its outside.
    float World[16]{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float Params[MaxMaterialFloats]{1, 1, 1, 1}; // the basic shape material's defaults: "Color" white
    float CustomData[3]{1, 1, 1}; // per-instance custom data; the default of 1 is the neutral value
};

// Lights are linear colours. A point light falls off with the square of the distance d beyond a
// core of half its AttenuationRadius R, and smoothly to nothing at R: a surface facing it takes
// Intensity x 80 / (d^2 + (R / 2)^2) x (1 - (d / R)^4)^2 times its albedo (1 being what a
// directional light of Intensity pi gives). So a light's strength up close follows its reach:
// 1000 with a radius of 450 gives about 1.6 at its centre and 0.6 at 250 away; 8000 with a
// radius of 1200 about 1.8 and 1.4 at 300. Each shape takes its nearest few point lights
// (MaxPointLightsPerDraw) among the 128 nearest the camera. A little sky and ground light reaches
// everything, and a scene with no lights at all gets a soft default light from above the camera,
// so nothing is pitch black.
struct FPointLight
{
    float Position[3]{0, 0, 0};
    float Color[3]{1, 1, 1};
    float Intensity = 5000;
    float AttenuationRadius = 1000;
};
inline constexpr int MaxPointLightsPerDraw = 8;

// Intensity pi gives a surface facing the light its full albedo. Up to four are used.
struct FDirectionalLight
{
    float Direction[3]{0, 0, -1}; // the direction the light travels
    float Color[3]{1, 1, 1};
    float Intensity = 3.14159f;
};
inline constexpr int MaxDirectionalLights = 4;

// World-space text, unlit. It lies in the local Y/Z plane and faces local +X: read by a viewer on
// the +X side, the baseline runs along local -Y (the viewer's right) and glyphs stand up along
// local +Z. WorldSize is the line height in local units. The box of the text is placed against the
// local origin by HAlign (0 left edge, 1 centre, 2 right edge) and VAlign (0 top, 1 centre,
// 2 bottom). Only the front is drawn.
struct FTextItem
{
    std::string Text;
    float World[16]{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float Color[4]{1, 1, 1, 1};
    float WorldSize = 26;
    int HAlign = 0;
    int VAlign = 0;
};

// The camera. Forward, Right and Up are unit world vectors (the engine's camera basis); the
// renderer puts Right on the right of the image and Up at the top.
struct FView
{
    float Location[3]{0, 0, 0};
    float Forward[3]{1, 0, 0};
    float Right[3]{0, 1, 0};
    float Up[3]{0, 0, 1};
    float HorizontalFOVDegrees = 90;
    float NearClip = 10;
};

// A post-process material blended over the picture by Weight (0..1), times the material's own
// blend parameter when it names one. Other materials are ignored here.
struct FBlendable
{
    FMaterialId Material = DefaultMaterialId;
    float Weight = 1;
    float Params[MaxMaterialFloats]{};
};

// Camera post-process overrides; a field applies only when its flag is set.
//   Saturation      per-channel saturation (rgb) times overall (a); 1 is neutral, 0 is grey.
//   Fringe          colour fringe: channels pulled apart toward the edges; 0 none, 5 strong.
//   Vignette        darkening toward the corners; 0 none, 1 strong.
//   Grain           film grain of GrainIntensity (0..1), its pattern moving with GrainJitter.
//   AutoExposureMax with eye adaptation on, the picture is scaled by 1 / AutoExposureMaxBrightness
//                   (bright scenes cannot push exposure past it). With bEyeAdaptation false the
//                   exposure is fixed at 1.
struct FPostProcess
{
    bool bSaturation = false;
    float Saturation[4]{1, 1, 1, 1};
    bool bFringe = false;
    float FringeIntensity = 0;
    bool bVignette = false;
    float VignetteIntensity = 0;
    bool bGrain = false;
    float GrainIntensity = 0;
    float GrainJitter = 0;
    bool bAutoExposureMax = false;
    float AutoExposureMaxBrightness = 1;
    bool bEyeAdaptation = true;
    std::vector<FBlendable> Blendables;
};

// HUD canvas, drawn in order over everything after post-process. Coordinates are pixels of the
// target, origin top-left. Colours are linear, alpha blends.
//   Text      X, Y is the top-left of the text box (FFontMetrics::Measure gives its size), drawn
//             with the large font at Scale.
//   Rect      filled X, Y, W, H.
//   Triangle  filled, corners (Tri[0], Tri[1]), (Tri[2], Tri[3]), (Tri[4], Tri[5]).
struct FCanvasItem
{
    enum class EKind : uint8_t
    {
        Text,
        Rect,
        Triangle
    };
    EKind Kind = EKind::Rect;
    float X = 0, Y = 0, W = 0, H = 0;
    float Color[4]{1, 1, 1, 1};
    std::string Text;
    float Scale = 1;
    float Tri[6]{};
};

struct FRenderScene
{
    // Empties every list but keeps its storage, so a scene refilled each frame allocates nothing
    // once it has grown to size.
    void Clear();

    FView View;
    float ClearColor[4]{0.02f, 0.02f, 0.03f, 1}; // linear
    float Time = 0;                              // seconds, drives animated materials and grain
    std::vector<FDrawItem> Items;
    std::vector<FPointLight> PointLights;
    std::vector<FDirectionalLight> DirectionalLights;
    std::vector<FTextItem> Texts;
    FPostProcess Post;
    std::vector<FCanvasItem> Canvas;
};

} // namespace ulvo::render

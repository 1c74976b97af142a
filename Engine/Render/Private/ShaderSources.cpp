/*
 * Supplies the GLSL for the renderer's passes as string constants, to be joined into whole
 * shaders, with #defines choosing the variant. A surface shader needs its pieces in order: frame
 * block and colour functions, the prelude a material relies on, the material, then the main that
 * calls it. Surfaces and world text draw the scene; bloom and post-process layers go to targets of
 * their own; the composite joins them and puts the top row first, and the canvas draws over that.
 * A scene finished with OUTPUT_LDR must be composited with LDR_SCENE, or it is graded and encoded
 * twice.
 */
#include "ShaderSources.h"

namespace ulvo::render::shaders
{

// The block is read by offset, so the buffer behind it must keep this order and std140's layout;
// every member is made of 16-byte vectors, so none needs padding. DirDirection holds four entries,
// so Counts.x must stay within 0..4, and the 128 point lights match MaxSceneLights. DirectLight
// blends ambient by N.z: straight up takes all sky, straight down all ground, sideways half of
// each. In GatheredLight, a directness of 0.6 gives 0.8 of Light toward the source and 0.2 facing
// away; at 0 any normal gets half, and the test keeps a zero length out of the division.
const char* const FrameBlock = R"(
layout(std140) uniform FrameBlock
{
    mat4 ViewProj;
    vec4 CameraPos;     // w: scene time in seconds
    vec4 CameraRight;
    vec4 CameraUp;
    vec4 CameraForward; // w: near clip distance
    // The world ray through the pixel at gl_FragCoord (x, y) is RayBase + RayStepX * x +
    // RayStepY * y, scaled so that its forward component is 1: along it, distance is view depth.
    vec4 RayBase;
    vec4 RayStepX;
    vec4 RayStepY;
    vec4 SkyAmbient;
    vec4 GroundAmbient;
    vec4 Grade;            // x: exposure, for pictures finished by the surface shaders
    vec4 Saturation;       // per channel (rgb) times overall (a)
    vec4 SampleOffsets[2]; // the multisample positions, from the pixel centre: xy, zw
    ivec4 Counts;          // x: directional lights
    vec4 Viewport;         // x, y: target size in pixels; z: focal length in pixels
    vec4 DirDirection[4];
    vec4 DirColor[4];
    vec4 PointPosition[128]; // w: 1 / attenuation radius^2
    vec4 PointColor[128];    // colour times intensity and scale; w: the light's core radius^2
};

const float Specular = 0.15;

// x^32 by squaring: much cheaper than pow on the software rasteriser.
float Highlight(float x)
{
    x *= x;
    x *= x;
    x *= x;
    x *= x;
    return x * x;
}

// Ambient from sky and ground plus the directional lights, and their highlights, for a surface
// of normal N seen along V (toward the camera).
void DirectLight(vec3 V, vec3 N, out vec3 Diffuse, out vec3 Highlights)
{
    Diffuse = mix(GroundAmbient.rgb, SkyAmbient.rgb, N.z * 0.5 + 0.5);
    Highlights = vec3(0.0);
    for (int i = 0; i < Counts.x; ++i)
    {
        vec3 L = -DirDirection[i].xyz;
        float ndl = max(dot(N, L), 0.0);
        Diffuse += DirColor[i].rgb * ndl;
        Highlights += DirColor[i].rgb * (Highlight(max(dot(N, normalize(L + V)), 0.0)) * ndl);
    }
}

// A small shape's point lights gathered into one: Light arriving, From where most of it comes
// (its length: how much of it comes from there rather than from all around).
vec3 GatheredLight(vec3 N, vec3 Light, vec3 From)
{
    float directness = length(From);
    float facing = directness > 0.0 ? max(dot(N, From / directness), 0.0) : 0.0;
    return Light * (directness * facing + (1.0 - directness) * 0.5);
}
)";

// Scene colour goes through these in a fixed order: GradeColour, Tonemap, then EncodeSRGB, which
// clips to 0..1 and so needs the shoulder before it. A peak of 1.0 has over = 0.2 and comes out at
// 0.8 + 0.2 * 0.2 / 0.4 = 0.9; larger peaks approach 1. In GradeColour a saturation of 0 gives
// grey and 1 leaves the colour alone; above 1 a channel can drop below zero, hence the max.
// EncodeSRGB's three factors add up to 1, so white stays white. Exposure and saturation are
// arguments because surfaces read them from FrameBlock and the composite from uniforms.
const char* const ColourFunctions = R"(
// Linear up to the knee, then a smooth shoulder: true colours stay true. The curve applies to
// the brightest channel and scales the others with it, so a red glow stays red.
vec3 Tonemap(vec3 c)
{
    const float Knee = 0.8;
    const float Room = 1.0 - Knee;
    float peak = max(c.r, max(c.g, c.b));
    float over = max(peak - Knee, 0.0);
    return c * ((min(peak, Knee) + Room * over / (over + Room)) / max(peak, 1e-4));
}

vec3 GradeColour(vec3 c, float exposure, vec4 saturation)
{
    c *= exposure;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    return max(mix(vec3(luminance), c, saturation.rgb * saturation.a), 0.0);
}

// sRGB encoding to within half a step of 8 bits, from square roots: pow costs far more on the
// software rasteriser.
vec3 EncodeSRGB(vec3 c)
{
    c = clamp(c, 0.0, 1.0);
    vec3 s1 = sqrt(c);
    vec3 s2 = sqrt(s1);
    vec3 s3 = sqrt(s2);
    return mix(c * 12.92, 0.585122381 * s1 + 0.783140355 * s2 - 0.368262736 * s3, step(0.0031308, c));
}

vec3 DecodeSRGB(vec3 c)
{
    return mix(c * (1.0 / 12.92), pow((c + 0.055) * (1.0 / 1.055), vec3(2.4)), step(0.04045, c));
}
)";

// Locations 0..2 come from the mesh and 3..12 from one FInstance per shape, in that struct's
// member order, so the two must change together. Each aRow is a row of the world transform with
// its translation in w; main turns them into columns. aLights must be bound as an integer
// attribute, since a float conversion would destroy its bits: per pixel it holds light indices,
// where 0xFFFF0703 means lights 3 and 7 and then the end; gathered, it holds red and green in
// aLights.x and blue in the low half of aLights.y, so 4096 over 2048 is 2.0.
const char* const SurfaceVertexPrelude = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aParams0;
layout(location = 7) in vec4 aParams1;
layout(location = 8) in vec4 aParams2;
layout(location = 9) in vec4 aParams3;
layout(location = 10) in vec4 aCustom; // the per-instance custom data, and a seed in [0, 1)
layout(location = 11) in uvec2 aLights;
layout(location = 12) in vec4 aLightDirection;

#define CustomData (aCustom.xyz)
#define InstanceSeed (aCustom.w)
)";

// Impostors draw a sphere as the ellipsoid its transform makes of it, ray-cast per pixel: the
// same outline, depth and light as the mesh at any size and through any squash or stretch. They
// cover it with a point sprite (its outline's bounding square, found from the ellipsoid's dual
// quadric) or, when large or at the screen's edge, with its bounding box.
const char* const SurfaceVertexMain = R"(
const float SphereRadius = 50.0;

flat out vec4 vMaterialA;
flat out vec4 vMaterialB;
#if defined(POINT_LIGHTS) && defined(LIGHTS_BY_INDEX)
flat out uvec2 vLights;
#elif defined(POINT_LIGHTS)
// The shape's lights as flat inputs of the pixel shader: read by each pixel as a constant of its
// shape, where indexing the frame's light list per pixel would gather every lane on its own.
flat out vec4 vLightPosition[8];
flat out vec4 vLightColor[8];
flat out int vLightCount;
#endif
#ifdef GATHERED_LIGHTS
flat out vec3 vGatheredLight;
flat out vec3 vGatheredFrom; // where most of it comes from; its length, how much
#endif
#ifdef GEOMETRY_MESH
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUV;
out vec3 vLocalPos;
#ifdef VERTEX_LIT
out vec3 vDiffuse;
out vec3 vHighlights;
#endif
#else
flat out vec3 vEyeLocal; // the camera in the frame where the ellipsoid is the unit sphere
flat out vec3 vToLocal0; // rows of the map from world offsets into that frame
flat out vec3 vToLocal1;
flat out vec3 vToLocal2;
#endif

#if defined(GEOMETRY_SPHERE_POINT) || defined(GEOMETRY_SPHERE_QUAD)
vec3 ViewProjRow(int Row)
{
    return vec3(ViewProj[0][Row], ViewProj[1][Row], ViewProj[2][Row]);
}

// The centre and half-width, in normalised device units, of the outline of the ellipsoid
// Origin + M u (|u| <= 1) along clip axis Axis. The outline is the conic P Q* P^T of the dual
// quadric Q* = [M M^T - C C^T, -C; -C^T, -1]; its tangent lines x = s solve
// aa - 2 s aw + s^2 ww = 0.
vec2 OutlineSpan(mat3 M, vec4 Centre, int Axis)
{
    vec3 ua = ViewProjRow(Axis) * M;
    vec3 uw = ViewProjRow(3) * M;
    float aa = dot(ua, ua) - Centre[Axis] * Centre[Axis];
    float aw = dot(ua, uw) - Centre[Axis] * Centre.w;
    float ww = dot(uw, uw) - Centre.w * Centre.w;
    return vec2(aw / ww, sqrt(max(aw * aw - aa * ww, 0.0)) / abs(ww));
}
#endif

void main()
{
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 origin = vec3(aRow0.w, aRow1.w, aRow2.w);
    vec4 A = vec4(0.0);
    vec4 B = vec4(0.0);
    MaterialInstance(A, B);
    vMaterialA = A;
    vMaterialB = B;
#if defined(POINT_LIGHTS) && defined(LIGHTS_BY_INDEX)
    vLights = aLights;
#elif defined(POINT_LIGHTS)
    // Indices a byte each, nearest first; 0xFF ends the list.
    int count = 0;
    for (int i = 0; i < 8; ++i)
    {
        uint index = ((i < 4 ? aLights.x : aLights.y) >> uint((i & 3) * 8)) & 255u;
        bool used = index != 255u && i == count;
        vLightPosition[i] = used ? PointPosition[index] : vec4(0.0);
        vLightColor[i] = used ? PointColor[index] : vec4(0.0);
        count += used ? 1 : 0;
    }
    vLightCount = count;
#endif
#ifdef GATHERED_LIGHTS
    vGatheredLight = vec3(float(aLights.x & 0xFFFFu), float(aLights.x >> 16), float(aLights.y & 0xFFFFu)) *
                     (1.0 / PACKED_LIGHT_SCALE);
    vGatheredFrom = aLightDirection.xyz;
#endif
#ifdef GEOMETRY_MESH
    vec3 world = origin + c0 * aPosition.x + c1 * aPosition.y + c2 * aPosition.z;
    // The cofactor matrix is the inverse transpose up to the determinant; its sign keeps
    // normals of mirrored shapes pointing out.
    float det = dot(c0, cross(c1, c2));
    vec3 normal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal * (det < 0.0 ? -1.0 : 1.0);
    vNormal = normal;
    vWorldPos = world;
    vUV = aUV;
    vLocalPos = aPosition;
    gl_Position = ViewProj * vec4(world, 1.0);
#ifdef VERTEX_LIT
    // Small on screen: lit here, per vertex.
    vec3 N = normalize(normal);
    vec3 diffuse, highlights;
    DirectLight(normalize(CameraPos.xyz - world), N, diffuse, highlights);
#ifdef GATHERED_LIGHTS
    diffuse += GatheredLight(N, vGatheredLight, vGatheredFrom);
#endif
    vDiffuse = diffuse;
    vHighlights = highlights;
#endif
#else
    mat3 M = mat3(c0, c1, c2) * SphereRadius;
    float det = dot(M[0], cross(M[1], M[2]));
    vToLocal0 = cross(M[1], M[2]) / det;
    vToLocal1 = cross(M[2], M[0]) / det;
    vToLocal2 = cross(M[0], M[1]) / det;
    vec3 eye = CameraPos.xyz - origin;
    vEyeLocal = vec3(dot(vToLocal0, eye), dot(vToLocal1, eye), dot(vToLocal2, eye));
#ifdef GEOMETRY_SPHERE_BOX
    gl_Position = ViewProj * vec4(origin + c0 * aPosition.x + c1 * aPosition.y + c2 * aPosition.z, 1.0);
#elif defined(GEOMETRY_SPHERE_QUAD)
    // The plane mesh's corners (+-SphereRadius) to the outline's bounding rectangle, a pixel to
    // spare on every side as on the point sprite. The shader writes the depth.
    vec4 centre = ViewProj * vec4(origin, 1.0);
    vec2 x = OutlineSpan(M, centre, 0);
    vec2 y = OutlineSpan(M, centre, 1);
    vec2 corner = aPosition.xy * (1.0 / SphereRadius);
    gl_Position = vec4(x.x + corner.x * (x.y + 2.0 / Viewport.x), y.x + corner.y * (y.y + 2.0 / Viewport.y), 0.0, 1.0);
#else
    vec4 centre = ViewProj * vec4(origin, 1.0);
    vec2 x = OutlineSpan(M, centre, 0);
    vec2 y = OutlineSpan(M, centre, 1);
    gl_Position = vec4(x.x, y.x, 0.0, 1.0);
    // A pixel to spare on every side, for the samples of the edge pixels.
    gl_PointSize = max(x.y * Viewport.x, y.y * Viewport.y) + 2.0;
#endif
#endif
}
)";

// A material's MaterialSurface goes between this and SurfaceFragmentMain: it uses the types here,
// and main there calls it. MakeSurface fills the geometry in FSurface, then main adds Facing, A, B
// and Time. FMaterialOutput is built by position, so reordering its members would silently swap
// albedo and glow in the materials. SphereRadius must equal the vertex shader's, or LocalPos no
// longer matches the mesh. SheetCell rounds Frame to the nearest cell and wraps it: on a 4 by 2
// sheet, 9.4 becomes cell 1 (column 1, row 0) and -1 becomes 7 (column 3, row 1).
const char* const SurfaceFragmentPrelude = R"(
const float SphereRadius = 50.0;

// What a material's surface function is given, per pixel.
struct FSurface
{
    vec3 Normal;   // unit, world, out of the surface (toward the viewer on two-sided sprites)
    vec3 ViewDir;  // unit, from the surface toward the camera
    vec3 WorldPos;
    vec3 LocalPos; // mesh-local engine units
    vec2 UV;       // the mesh's texture coordinates; on sprites 0..1 across, V down
    float Facing;  // 1 face-on, 0 at the silhouette
    vec4 A;        // as MaterialInstance left them
    vec4 B;
    float Time;    // scene seconds
};

// What it gives back.
struct FMaterialOutput
{
    vec3 BaseColor; // lit materials: the albedo the lights shade
    vec3 Emissive;  // light of its own, added unshaded
    float Opacity;  // translucent: how much it covers; opacity-masked: cut out below 0.5
};

// On the flat sprite (the plane mesh): -1..1 across it, +Y up.
vec2 SpriteCoord(FSurface S)
{
    return vec2(S.UV.x * 2.0 - 1.0, 1.0 - S.UV.y * 2.0);
}

#ifdef HAS_SHEET
uniform sampler2D uSheet;
uniform vec2 uSheetGrid; // columns, rows

// Cell Frame of the sprite sheet (wrapped; cells left to right, then top to bottom) at UV
// across the cell, V down.
vec4 SheetCell(float Frame, vec2 UV)
{
    float cell = mod(floor(Frame + 0.5), uSheetGrid.x * uSheetGrid.y);
    vec2 origin = vec2(mod(cell, uSheetGrid.x), floor(cell / uSheetGrid.x));
    return texture(uSheet, (origin + clamp(UV, 0.002, 0.998)) / uSheetGrid);
}
#endif
)";

// The inputs must match the vertex shader's outputs under the same defines, or linking fails. For
// impostors the hit solves |o + t d| = 1: with o = (3, 0, 0) and d = (-1, 0, 0), a = 1, b = -3 and
// c = 8 give disc = 1 and t = 2, at q = (1, 0, 0). SampleOffsets holds four positions, so SAMPLES
// cannot exceed 4. With a near distance of 10, view depth 20 writes depth 0.5, in step with what
// meshes get from ViewProj. Under VERTEX_LIT, gathered light is already in vDiffuse, so ShadeLit
// leaves it out.
const char* const SurfaceFragmentMain = R"(
flat in vec4 vMaterialA;
flat in vec4 vMaterialB;
#if defined(POINT_LIGHTS) && defined(LIGHTS_BY_INDEX)
flat in uvec2 vLights;
#elif defined(POINT_LIGHTS)
flat in vec4 vLightPosition[8];
flat in vec4 vLightColor[8];
flat in int vLightCount;
#endif
#ifdef GATHERED_LIGHTS
flat in vec3 vGatheredLight;
flat in vec3 vGatheredFrom;
#endif
#ifdef GEOMETRY_MESH
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUV;
in vec3 vLocalPos;
#else
flat in vec3 vEyeLocal;
flat in vec3 vToLocal0;
flat in vec3 vToLocal1;
flat in vec3 vToLocal2;
#endif

#ifdef VERTEX_LIT
in vec3 vDiffuse;
in vec3 vHighlights;
#endif

out vec4 FragColor;

#ifdef POINT_LIGHTS
// Diffuse light at P (normal N) from one point light (as the frame block holds it): inverse-square
// beyond a core, windowed to nothing at the radius.
vec3 PointLight(vec3 P, vec3 N, vec4 Position, vec4 Color)
{
    vec3 toLight = Position.xyz - P;
    float d2 = dot(toLight, toLight);
    float q = d2 * Position.w;
    float window = clamp(1.0 - q * q, 0.0, 1.0);
    float ndl = max(dot(N, toLight), 0.0) * inversesqrt(max(d2, 1e-4));
    return Color.rgb * (window * window * ndl / (d2 + Color.w));
}
#endif

// The shape's point lights.
#if defined(POINT_LIGHTS) && defined(LIGHTS_BY_INDEX)
// Where the flat inputs are too few for them: indices into the frame's list, a byte each in
// vLights (0xFF ends the list).
vec3 PointLights(vec3 P, vec3 N)
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
    {
        uint word = i < 4 ? vLights.x : vLights.y;
        uint index = (word >> uint((i & 3) * 8)) & 255u;
        if (index == 255u)
            break;
        sum += PointLight(P, N, PointPosition[index], PointColor[index]);
    }
    return sum;
}
#elif defined(POINT_LIGHTS)
vec3 PointLights(vec3 P, vec3 N)
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
    {
        if (i >= vLightCount)
            break;
        sum += PointLight(P, N, vLightPosition[i], vLightColor[i]);
    }
    return sum;
}
#endif

// The directional lights, then the point lights (diffuse only: they are many, and highlights are
// what cost): each per pixel, or for a small shape gathered into one. Meshes come lit per vertex,
// all but their point lights per pixel.
vec3 ShadeLit(vec3 albedo, FSurface S)
{
#ifdef VERTEX_LIT
    vec3 diffuse = vDiffuse;
#ifdef POINT_LIGHTS
    diffuse += PointLights(S.WorldPos, S.Normal);
#endif
    return albedo * diffuse + vHighlights * Specular;
#else
    vec3 diffuse, highlights;
    DirectLight(S.ViewDir, S.Normal, diffuse, highlights);
#ifdef POINT_LIGHTS
    diffuse += PointLights(S.WorldPos, S.Normal);
#endif
#ifdef GATHERED_LIGHTS
    diffuse += GatheredLight(S.Normal, vGatheredLight, vGatheredFrom);
#endif
    return albedo * diffuse + highlights * Specular;
#endif
}

#ifdef GEOMETRY_MESH
void MakeSurface(out FSurface S)
{
    S.Normal = normalize(vNormal);
    S.ViewDir = normalize(CameraPos.xyz - vWorldPos);
#ifdef TWO_SIDED
    if (dot(S.Normal, S.ViewDir) < 0.0)
        S.Normal = -S.Normal;
#endif
    S.WorldPos = vWorldPos;
    S.LocalPos = vLocalPos;
    S.UV = vUV;
}
#else
#if SAMPLES > 1
vec2 SampleOffset(int i)
{
    vec4 pair = SampleOffsets[i >> 1];
    return (i & 1) == 0 ? pair.xy : pair.zw;
}
#endif

// The ellipsoid under this pixel. In its own frame it is the unit sphere, the ray o + t d, and
// t (the ray's forward component being 1) the view depth of the hit.
void MakeSurface(out FSurface S)
{
    vec3 D = RayBase.xyz + RayStepX.xyz * gl_FragCoord.x + RayStepY.xyz * gl_FragCoord.y;
    vec3 o = vEyeLocal;
    vec3 d = vec3(dot(vToLocal0, D), dot(vToLocal1, D), dot(vToLocal2, D));
    float a = dot(d, d);
    float b = dot(o, d);
    float c = dot(o, o) - 1.0;
    float disc = b * b - a * c;
#if SAMPLES > 1
    // Covered samples, each tested on its own ray, as the rasteriser tests a mesh's.
    vec3 dx = vec3(dot(vToLocal0, RayStepX.xyz), dot(vToLocal1, RayStepX.xyz), dot(vToLocal2, RayStepX.xyz));
    vec3 dy = vec3(dot(vToLocal0, RayStepY.xyz), dot(vToLocal1, RayStepY.xyz), dot(vToLocal2, RayStepY.xyz));
    int mask = 0;
    for (int i = 0; i < SAMPLES; ++i)
    {
        vec2 offset = SampleOffset(i);
        vec3 ds = d + dx * offset.x + dy * offset.y;
        float bs = dot(o, ds);
        if (bs * bs - dot(ds, ds) * c >= 0.0)
            mask |= 1 << i;
    }
    if (mask == 0)
        discard;
    gl_SampleMask[0] = mask;
#else
    if (disc < 0.0)
        discard;
#endif
    // The nearer hit; at an edge pixel whose centre misses, where the ray grazes the outline.
    float t = (-b - sqrt(max(disc, 0.0))) / a;
    // Cut by the near plane as a mesh would be (whose inside faces are culled).
    if (t < CameraForward.w)
        discard;
    vec3 q = o + d * t;
    S.Normal = normalize(q.x * vToLocal0 + q.y * vToLocal1 + q.z * vToLocal2);
    S.WorldPos = CameraPos.xyz + D * t;
    S.ViewDir = normalize(-D);
    S.LocalPos = q * SphereRadius;
    // The sphere mesh's own: U around Z from +X, V from the top pole down.
    S.UV = vec2(fract(atan(q.y, q.x) * (1.0 / 6.2831853)), acos(clamp(q.z / length(q), -1.0, 1.0)) * (1.0 / 3.1415927));
    // The depth the projection gives view depth t (depth range 0..1, far plane at infinity).
    gl_FragDepth = 1.0 - CameraForward.w / t;
}
#endif

void main()
{
    FSurface S;
    MakeSurface(S);
    S.Facing = abs(dot(S.Normal, S.ViewDir));
    S.A = vMaterialA;
    S.B = vMaterialB;
    S.Time = CameraPos.w;
    FMaterialOutput M = MaterialSurface(S);
#ifdef OPACITY_MASK
    if (M.Opacity < 0.5)
        discard;
#endif
#ifdef KIND_LIT
    vec3 colour = ShadeLit(M.BaseColor, S) + M.Emissive;
#else
    vec3 colour = M.Emissive;
#endif
#ifdef KIND_TRANSLUCENT
    float alpha = clamp(M.Opacity, 0.0, 1.0);
#else
    float alpha = 1.0;
#endif
#ifdef OUTPUT_LDR
    // No effect needs the linear picture: it is finished here and stored 8-bit.
    colour = EncodeSRGB(Tonemap(GradeColour(colour, Grade.x, Saturation)));
#endif
    FragColor = vec4(colour, alpha);
}
)";

// Each half is compiled by its own stage: MATERIAL_INSTANCE for the vertex shader, which calls
// MaterialInstance once per vertex, and MATERIAL_SURFACE for the pixel shader, where FSurface is
// known. Color must be in scope for the first. The glow is the part of the tint above a peak of 1,
// in the tint's own hue: (2, 1, 0) has peak 2, so it gives off half of itself, (1, 0.5, 0), and
// shades with albedo (1, 1, 0). At a peak of exactly 1 the glow is zero, so colours cross that
// limit without a jump. Negative channels count as 0.
const char* const BasicShapeMaterial = R"(
// Lit, albedo Color.rgb (alpha ignored); components above 1 glow.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
    A = Color;
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    vec3 tint = max(S.A.rgb, 0.0);
    float peak = max(tint.r, max(tint.g, tint.b));
    vec3 emissive = peak > 1.0 ? tint * ((peak - 1.0) / peak) : vec3(0.0);
    return FMaterialOutput(min(tint, 1.0), emissive, 1.0);
}
#endif
)";

// MaterialInstance is empty but has to exist, because the surface vertex main calls it for
// whatever material it is joined with; A and B then keep the zeros main set before the call. The
// surface function reads neither, nor any instance parameter, so the material looks the same
// whatever parameters a shape carries. The grey 0.5 is a linear albedo, so it still depends on the
// lights; with an emissive of zero, a shape that no light or ambient reaches is black. Opacity 1
// keeps it whole under OPACITY_MASK, which cuts below 0.5.
const char* const DefaultMaterial = R"(
// Lit, untinted grey.
#ifdef MATERIAL_INSTANCE
void MaterialInstance(inout vec4 A, inout vec4 B)
{
}
#endif
#ifdef MATERIAL_SURFACE
FMaterialOutput MaterialSurface(FSurface S)
{
    return FMaterialOutput(vec3(0.5), vec3(0.0), 1.0);
}
#endif
)";

// Takes text vertices already placed in world space: there is no instance transform, so a glyph's
// size and any turn toward the camera must be in aPosition. FrameBlock has to come before this
// source, as it declares ViewProj; going through the same matrix as the meshes gives text depths
// that compare with theirs. The attribute locations are counted afresh and mean other things than
// in the surface shaders (2 is a colour here, a UV there), so the two need separate vertex
// layouts. vUV and vColor must keep the names and types WorldTextFragment reads.
const char* const WorldTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vUV = aUV;
    vColor = aColor;
    gl_Position = ViewProj * vec4(aPosition, 1.0);
}
)";

// The red channel of uFont is read as a distance field with the glyph's edge at 0.5. fwidth tells
// how much it changes over a pixel, so the soft edge stays about 1.4 pixels wide at any size: a
// change of 0.1 gives w = 0.07 and a ramp from 0.43 to 0.57, with half coverage at 0.5. The 1e-3
// floor keeps the two smoothstep edges apart, as equal ones are undefined. Discarding zero
// coverage stops the empty part of a quad from touching colour or depth. Colour is not multiplied
// by alpha, so blending must do that.
const char* const WorldTextFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 FragColor;
void main()
{
    float d = texture(uFont, vUV).r;
    float w = max(fwidth(d) * 0.7, 1e-3);
    float coverage = smoothstep(0.5 - w, 0.5 + w, d);
    if (coverage <= 0.0)
        discard;
    vec3 colour = vColor.rgb;
#ifdef OUTPUT_LDR
    colour = EncodeSRGB(Tonemap(GradeColour(colour, Grade.x, Saturation)));
#endif
    FragColor = vec4(colour, vColor.a * coverage);
}
)";

// One triangle over the target.
const char* const FullscreenVertex = R"(
out vec2 vUV;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Bloom in one pass, at a quarter of the size (smaller targets leave most of the software
// rasteriser's threads idle: it shares work out by 64-pixel tiles). Each bloom texel stands for
// 4 x 4 scene pixels; 16 taps 2 pixels apart over 8 x 8 of them, weighted like a Gaussian,
// overlap their neighbours', so the bilinear upsampling in the composite stays smooth. One sample
// of each pixel is plenty for a blur. Only what passes the threshold (with a soft knee) glows.
const char* const BloomFragment = R"(
#if SAMPLES > 1
uniform sampler2DMS uScene;
#else
uniform sampler2D uScene;
#endif
uniform ivec2 uSceneSize;
uniform float uThreshold;
out vec4 FragColor;
void main()
{
    ivec2 centre = ivec2(gl_FragCoord.xy) * 4 + 2;
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            ivec2 offset = ivec2(x * 2 - 3, y * 2 - 3);
            float weight = exp(-float(offset.x * offset.x + offset.y * offset.y) * 0.04);
            sum += texelFetch(uScene, clamp(centre + offset, ivec2(0), uSceneSize - 1), 0).rgb * weight;
            total += weight;
        }
    }
    vec3 s = sum / total;
    float peak = max(s.r, max(s.g, s.b));
    float keep = clamp((peak - uThreshold) / max(peak, 1e-4), 0.0, 1.0);
    FragColor = vec4(min(s * keep, vec3(64.0)) * 1.5, 1.0);
}
)";

// A post-process material's layer, drawn before the scene (it reads none of it) into a target of
// its own: its colour and coverage, both already weighted.
const char* const PostProcessPrelude = R"(
in vec2 vUV;
uniform vec4 uParams[4];
uniform float uAspect;
uniform float uWeight;
out vec4 FragColor;
)";

const char* const PostProcessMain = R"(
void main()
{
    vec4 layer = MaterialPostProcess(vUV, uAspect);
    FragColor = vec4(max(layer.rgb, 0.0), clamp(layer.a, 0.0, 1.0)) * uWeight;
}
)";

// Resolves the multisampled scene into the output, top row first as read-backs and PNGs want
// it, with whatever the frame needs compiled in: the software rasteriser pays for every
// instruction of a full-screen pass, branches included. A scene the surface shaders finished
// (LDR_SCENE) is already graded, tone mapped and encoded; only effects make it go back to linear,
// and additive light (ADDITIVE, drawn over the few pixels it covers).
const char* const CompositeFragment = R"(
#if SAMPLES > 1
uniform sampler2DMS uScene;
#else
uniform sampler2D uScene;
#endif
uniform sampler2D uBloom;
uniform sampler2D uLayer; // the post-process layer: colour, and how much of the scene it covers
#ifdef ADDITIVE
uniform sampler2DMS uAdditive; // additive light over a finished scene, linear, sample for sample
#endif
uniform ivec2 uSceneSize;
uniform float uExposure;
uniform vec4 uSaturation;
uniform float uFringe;
uniform float uVignette;
uniform float uGrain;
uniform float uGrainSeed;
uniform float uAspect;
out vec4 FragColor;

#if defined(FRINGE) || defined(LAYER) || defined(VIGNETTE) || defined(GRAIN)
#define EFFECTS
#endif

vec3 SceneTexel(ivec2 p)
{
    p = clamp(p, ivec2(0), uSceneSize - 1);
#if SAMPLES > 1
    vec3 sum = vec3(0.0);
    for (int i = 0; i < SAMPLES; ++i)
    {
#ifdef ADDITIVE
        // Added to each finished sample as a linear scene would have had it: graded, then the
        // tone curve over the sum, then encoded again.
        vec3 light = GradeColour(texelFetch(uAdditive, p, i).rgb, uExposure, uSaturation);
        sum += EncodeSRGB(Tonemap(DecodeSRGB(texelFetch(uScene, p, i).rgb) + light));
#else
        sum += texelFetch(uScene, p, i).rgb;
#endif
    }
    return sum * (1.0 / float(SAMPLES));
#else
    return texelFetch(uScene, p, 0).rgb;
#endif
}

float Hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

void main()
{
    // Output row y (from the top) shows scene row height - 1 - y (GL's rows run bottom up).
    ivec2 p = ivec2(int(gl_FragCoord.x), uSceneSize.y - 1 - int(gl_FragCoord.y));
    vec2 uv = (vec2(p) + 0.5) / vec2(uSceneSize);
#ifdef FRINGE
    ivec2 shift = ivec2((uv - 0.5) * (uFringe * 0.006) * vec2(uSceneSize));
    vec3 c = vec3(SceneTexel(p + shift).r, SceneTexel(p).g, SceneTexel(p - shift).b);
#else
    vec3 c = SceneTexel(p);
#endif
#ifdef LDR_SCENE
#ifdef EFFECTS
    c = DecodeSRGB(c);
#ifdef LAYER
    vec4 layer = texture(uLayer, uv);
    c = Tonemap(c * (1.0 - layer.a) + GradeColour(layer.rgb, uExposure, uSaturation));
#endif
#endif
#else
#ifdef BLOOM
    c += texture(uBloom, uv).rgb;
#endif
#ifdef LAYER
    vec4 layer = texture(uLayer, uv);
    c = c * (1.0 - layer.a) + layer.rgb;
#endif
    c = Tonemap(GradeColour(c, uExposure, uSaturation));
#endif
#ifdef VIGNETTE
    vec2 q = (uv - 0.5) * vec2(uAspect, 1.0) * 2.0;
    c *= 1.0 - uVignette * smoothstep(0.3, 2.2, dot(q, q));
#endif
#ifdef GRAIN
    // Grain modulates the picture, so black stays black and the mean brightness stays put.
    c *= max(1.0 + (Hash(gl_FragCoord.xy + uGrainSeed * 97.0) - 0.5) * uGrain * 0.7, 0.0);
#endif
#if defined(LDR_SCENE) && !defined(EFFECTS)
    FragColor = vec4(c, 1.0);
#else
    FragColor = vec4(EncodeSRGB(c), 1.0);
#endif
}
)";

// Positions are in pixels from the top left, and y is not flipped: on an 800 by 600 target, (400,
// 150) lands at (0, -0.5). Small y thus goes to GL's low rows, the first in memory, where the
// composite put the picture's top; flipping it would draw the canvas upside down. aUV.x below zero
// marks a solid fill, for which CanvasFragment takes full coverage instead of sampling uFont, so
// all corners of a filled shape need it. Elsewhere the font's red channel is coverage itself, with
// no edge test as in world text.
const char* const CanvasVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUV;
layout(location = 2) in vec4 aColor;
uniform vec2 uTargetSize;
out vec2 vUV;
out vec4 vColor;
void main()
{
    vUV = aUV;
    vColor = aColor;
    // Top row first in memory, like the picture under it.
    gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, aPosition.y / uTargetSize.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Canvas colours are linear; the picture holds them encoded.
const char* const CanvasFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 FragColor;
void main()
{
    float coverage = vUV.x < 0.0 ? 1.0 : texture(uFont, vUV).r;
    FragColor = vec4(EncodeSRGB(vColor.rgb), vColor.a * coverage);
}
)";

} // namespace ulvo::render::shaders

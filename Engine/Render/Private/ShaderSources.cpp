#include "ShaderSources.h"

namespace ulvo::render::shaders
{

const char* const FrameBlock = R"(
layout(std140) uniform FrameBlock
{
    mat4 ViewProj;
    vec4 CameraPos;     // w: scene time in seconds
    vec4 CameraRight;
    vec4 CameraUp;
    vec4 CameraForward;
    vec4 SkyAmbient;
    vec4 GroundAmbient;
    ivec4 Counts;       // x: directional lights
    vec4 Viewport;      // x, y: target size in pixels; z: focal length in pixels
    vec4 DirDirection[4];
    vec4 DirColor[4];
    vec4 PointPosition[128]; // w: attenuation radius
    vec4 PointColor[128];    // colour times strength
};

const float HalfStrengthDistance = HALF_STRENGTH_DISTANCE;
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

// Diffuse light at P (normal N) from up to eight point lights, their indices a byte each in
// Lights (0xFF ends the list). A light fades smoothly to nothing at its radius.
vec3 PointLights(vec3 P, vec3 N, uvec2 Lights)
{
    vec3 sum = vec3(0.0);
    for (int i = 0; i < 8; ++i)
    {
        uint word = i < 4 ? Lights.x : Lights.y;
        uint index = (word >> uint((i & 3) * 8)) & 255u;
        if (index == 255u)
            break;
        vec3 toLight = PointPosition[index].xyz - P;
        float d2 = dot(toLight, toLight);
        float r2 = PointPosition[index].w * PointPosition[index].w;
        float window = clamp(1.0 - (d2 * d2) / (r2 * r2), 0.0, 1.0);
        float falloff = window * window / (1.0 + d2 * (1.0 / (HalfStrengthDistance * HalfStrengthDistance)));
        float ndl = max(dot(N, toLight), 0.0) * inversesqrt(max(d2, 1e-4));
        sum += PointColor[index].rgb * (falloff * ndl);
    }
    return sum;
}
)";

// The software rasteriser sets up every output of the vertex stage for every triangle, so each
// material passes on only what it reads: its colours folded together per instance (vTint, and
// vTintB for the few that need more), texture coordinates and local position where used.
const char* const SurfaceVertex = R"(
// Mesh texture coordinates travel only to materials that sample a texture and to flat sprites;
// impostors take theirs from the point itself.
#if !defined(IMPOSTOR) && (defined(NEEDS_UV) || defined(SPRITE_UV))
#define HAS_UV
#endif
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aRow0;
layout(location = 4) in vec4 aRow1;
layout(location = 5) in vec4 aRow2;
layout(location = 6) in vec4 aColor;
layout(location = 7) in vec4 aGlowColor;
layout(location = 8) in vec4 aParamsA; // Glow, Intensity, CrossAmount, Phase
layout(location = 9) in vec4 aParamsB; // Opacity, Frame, TripTime, per-instance seed
layout(location = 10) in vec4 aCustom;
layout(location = 11) in uvec2 aLights;
layout(location = 12) in vec4 aLightDirection;

uniform float uMeshRadius; // impostors: the bounding radius of the shape they stand for

vec3 UnpackLight(uvec2 Packed)
{
    return vec3(float(Packed.x & 0xFFFFu), float(Packed.x >> 16), float(Packed.y & 0xFFFFu)) * (1.0 / PACKED_LIGHT_SCALE);
}

#ifndef IMPOSTOR
out vec3 vWorldPos;
#endif
#ifndef IMPOSTOR
out vec3 vNormal; // impostors face the camera: theirs is -CameraForward, one input fewer to set up
#endif
#ifdef HAS_UV
out vec2 vUV;
#endif
#ifdef NEEDS_LOCAL
out vec3 vLocalPos;
#endif
flat out vec4 vTint;
#ifdef NEEDS_TINT_B
flat out vec4 vTintB;
#endif
#if defined(LIT) && defined(GOURAUD)
out vec3 vDiffuse;
out vec3 vHighlights;
#elif defined(LIT) && defined(IMPOSTOR)
out vec3 vPointLight;
#elif defined(LIT)
flat out uvec2 vLights;
#endif

void main()
{
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    vec3 origin = vec3(aRow0.w, aRow1.w, aRow2.w);
#ifdef IMPOSTOR
    // A point grown to the shape's size on screen, pulled toward the camera so it sorts like the
    // shape's front.
    float radius = uMeshRadius * max(length(c0), max(length(c1), length(c2)));
    vec3 world = origin + normalize(CameraPos.xyz - origin) * (radius * 0.5);
    float depth = max(dot(origin - CameraPos.xyz, CameraForward.xyz), 1.0);
    gl_PointSize = max(2.0 * radius * Viewport.z / depth, 1.0);
#ifdef NEEDS_LOCAL
    vLocalPos = vec3(0.0);
#endif
#else
    vec3 world = origin + c0 * aPosition.x + c1 * aPosition.y + c2 * aPosition.z;
    // The cofactor matrix is the inverse transpose up to the determinant; its sign keeps
    // normals of mirrored shapes pointing out.
    float det = dot(c0, cross(c1, c2));
    vNormal = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1)) * aNormal * (det < 0.0 ? -1.0 : 1.0);
#ifdef HAS_UV
    vUV = aUV;
#endif
#ifdef NEEDS_LOCAL
    vLocalPos = aPosition;
#endif
#endif
#ifndef IMPOSTOR
    vWorldPos = world;
#endif

#if defined(MATERIAL_CROSS_GLOW)
    vTint = vec4(aGlowColor.rgb * aParamsA.x, aParamsB.w);
#elif defined(MATERIAL_CROSS_SPRITE) || defined(MATERIAL_CROSS_SPARK) || defined(MATERIAL_CASTLE_ADDITIVE) || defined(MATERIAL_ABRAXAS_PARTICLE)
    vTint = vec4(aColor.rgb * aCustom.rgb * aParamsA.y, aParamsB.w);
#else
    vTint = aColor;
#endif
#if defined(MATERIAL_ABRAXAS_BODY)
    vTintB = vec4(aGlowColor.rgb * aParamsA.y, aParamsA.w);
#elif defined(NEEDS_TINT_B)
    vTintB = vec4(aParamsB.y, aParamsB.x, 0.0, 0.0); // Frame, Opacity
#endif

#if defined(LIT) && defined(GOURAUD)
    // Small on screen: lit per vertex, the point lights gathered per shape into one colour and
    // the direction most of it comes from (the rest comes from all around).
    vec3 N = normalize(vNormal);
    DirectLight(normalize(CameraPos.xyz - world), N, vDiffuse, vHighlights);
    float directness = length(aLightDirection.xyz);
    float facing = directness > 0.0 ? max(dot(N, aLightDirection.xyz / directness), 0.0) : 0.0;
    vDiffuse += UnpackLight(aLights) * (directness * facing + (1.0 - directness) * 0.5);
#elif defined(LIT) && defined(IMPOSTOR)
    // Impostors arrive with their point lighting already summed for the camera-facing side.
    vPointLight = UnpackLight(aLights);
#elif defined(LIT)
    vLights = aLights;
#endif
    gl_Position = ViewProj * vec4(world, 1.0);
}
)";

const char* const SurfaceFragment = R"(
// Mesh texture coordinates travel only to materials that sample a texture and to flat sprites;
// impostors take theirs from the point itself.
#if !defined(IMPOSTOR) && (defined(NEEDS_UV) || defined(SPRITE_UV))
#define HAS_UV
#endif
#ifndef IMPOSTOR
in vec3 vWorldPos; // impostors need none: they face the camera
#endif
#ifdef IMPOSTOR
#define vNormal (-CameraForward.xyz)
#else
in vec3 vNormal;
#endif
#ifdef HAS_UV
in vec2 vUV;
#endif
#ifdef NEEDS_LOCAL
in vec3 vLocalPos;
#endif
flat in vec4 vTint;
#ifdef NEEDS_TINT_B
flat in vec4 vTintB;
#endif
#if defined(LIT) && defined(GOURAUD)
in vec3 vDiffuse;
in vec3 vHighlights;
#elif defined(LIT) && defined(IMPOSTOR)
in vec3 vPointLight;
#elif defined(LIT)
flat in uvec2 vLights;
#endif

uniform sampler2D uSheet;

out vec4 FragColor;

float Time() { return CameraPos.w; }

// Toward the camera from the surface.
vec3 ViewDirection()
{
#ifdef IMPOSTOR
    return vNormal;
#else
    return normalize(CameraPos.xyz - vWorldPos);
#endif
}

// Where the surface is, for per-pixel point lights (impostors have theirs summed already).
#ifdef IMPOSTOR
#define SURFACE_POSITION vec3(0.0)
#else
#define SURFACE_POSITION vWorldPos
#endif

#ifdef LIT
// Point lights are diffuse only: they are many, and highlights are what cost.
vec3 Shade(vec3 albedo, vec3 P, vec3 N)
{
#ifdef GOURAUD
    return albedo * vDiffuse + vHighlights * Specular;
#else
    vec3 diffuse, highlights;
    DirectLight(ViewDirection(), N, diffuse, highlights);
#ifdef IMPOSTOR
    diffuse += vPointLight;
#else
    diffuse += PointLights(P, N, vLights);
#endif
    return albedo * diffuse + highlights * Specular;
#endif
}
#endif

// Texture coordinates: the mesh's, or across the sprite for impostors (V down).
vec2 SurfaceUV()
{
#ifdef IMPOSTOR
    return gl_PointCoord;
#elif defined(HAS_UV)
    return vUV;
#else
    return vec2(0.5);
#endif
}

// Sprite coordinates: -1..1 across the quad, +Y up.
vec2 SpriteCoord()
{
    vec2 uv = SurfaceUV();
    return vec2(uv.x * 2.0 - 1.0, 1.0 - uv.y * 2.0);
}

vec3 SurfaceNormal()
{
#ifdef IMPOSTOR
    vec2 q = SpriteCoord();
#ifdef IMPOSTOR_ROUND
    float r2 = dot(q, q);
    if (r2 > 1.0)
        discard;
    return normalize(CameraRight.xyz * q.x + CameraUp.xyz * q.y + vNormal * sqrt(1.0 - r2));
#else
    return normalize(CameraRight.xyz * q.x * 0.4 + CameraUp.xyz * q.y * 0.4 + vNormal);
#endif
#else
    vec3 N = normalize(vNormal);
#ifdef TWO_SIDED
    if (dot(N, CameraPos.xyz - vWorldPos) < 0.0)
        N = -N;
#endif
    return N;
#endif
}

// How squarely the surface faces the viewer: 1 face-on, 0 at the silhouette.
float Facing(vec3 N) { return abs(dot(N, ViewDirection())); }

#ifdef NEEDS_TINT_B
vec4 HamsterCell()
{
    const vec2 Grid = vec2(4.0, 2.0);
    int cell = int(mod(floor(vTintB.x + 0.5), Grid.x * Grid.y));
    vec2 cellOrigin = vec2(float(cell % 4), float(cell / 4));
    return texture(uSheet, (cellOrigin + clamp(SurfaceUV(), 0.002, 0.998)) / Grid);
}
#endif

// Additive glow shape: on flat sprites by distance from the centre, on solids by the silhouette.
float GlowShape(vec3 N, float rimWeight)
{
#ifdef SPRITE_UV
    vec2 q = SpriteCoord();
    return exp(-dot(q, q) * 3.0) * (1.0 - smoothstep(0.8, 1.0, length(q)));
#else
    float rim = 1.0 - Facing(N);
    return mix(0.35, 1.0, pow(rim, 1.5) * rimWeight);
#endif
}

void main()
{
    vec3 N = SurfaceNormal();
#if defined(MATERIAL_BASIC)
    vec3 tint = max(vTint.rgb, 0.0);
    float peak = max(tint.r, max(tint.g, tint.b));
    vec3 emissive = peak > 1.0 ? tint * ((peak - 1.0) / peak) : vec3(0.0);
    FragColor = vec4(Shade(min(tint, 1.0), SURFACE_POSITION, N) + emissive, 1.0);
#elif defined(MATERIAL_DEFAULT)
    FragColor = vec4(Shade(vec3(0.5), SURFACE_POSITION, N), 1.0);
#elif defined(MATERIAL_CROSS_GLOW)
    FragColor = vec4(vTint.rgb * GlowShape(N, 1.0), 1.0);
#elif defined(MATERIAL_CROSS_SPRITE)
#ifdef SPRITE_UV
    vec2 q = SpriteCoord();
    float arms = exp(-min(abs(q.x), abs(q.y)) * 9.0) * (1.0 - smoothstep(0.5, 1.0, length(q)));
    float core = exp(-dot(q, q) * 5.0);
    FragColor = vec4(vTint.rgb * (arms * 0.9 + core), 1.0);
#else
    float facing = Facing(N);
    FragColor = vec4(vTint.rgb * (facing * facing), 1.0);
#endif
#elif defined(MATERIAL_CROSS_SPARK)
    float twinkle = 0.75 + 0.25 * sin(Time() * 9.0 + vTint.a * 40.0);
#ifdef SPRITE_UV
    vec2 q = SpriteCoord();
    float star = 1.0 / (1.0 + 90.0 * abs(q.x * q.y)) * (1.0 - smoothstep(0.3, 1.0, length(q)));
    FragColor = vec4(vTint.rgb * (star + exp(-dot(q, q) * 12.0)) * twinkle * 1.5, 1.0);
#else
    float facing = Facing(N);
    FragColor = vec4(vTint.rgb * (facing * facing * facing) * twinkle * 1.5, 1.0);
#endif
#elif defined(MATERIAL_HAMSTER_SHEET)
    vec4 texel = HamsterCell();
    if (texel.a < 0.5)
        discard;
    // Sprites never go fully dark: half the light is the sheet's own.
    vec3 albedo = texel.rgb * vTint.rgb;
    FragColor = vec4(mix(albedo, Shade(albedo, SURFACE_POSITION, N), 0.5), 1.0);
#elif defined(MATERIAL_HAMSTER_SPRITE)
    vec4 texel = HamsterCell();
    if (texel.a < 0.5)
        discard;
    FragColor = vec4(texel.rgb * vTint.rgb, 1.0);
#elif defined(MATERIAL_HAMSTER_GHOST)
    vec4 texel = HamsterCell();
    vec3 ghost = mix(texel.rgb, vec3(0.75, 0.9, 1.0), 0.65) * vTint.rgb * 1.4;
    float shimmer = 0.85 + 0.15 * sin(Time() * 5.0 + SurfaceUV().y * 18.0);
    FragColor = vec4(ghost, texel.a * clamp(vTintB.y, 0.0, 1.0) * 0.75 * shimmer);
#elif defined(MATERIAL_CASTLE_ADDITIVE)
    FragColor = vec4(vTint.rgb * GlowShape(N, 1.0), 1.0);
#elif defined(MATERIAL_ABRAXAS_BODY)
    float wave = sin(vLocalPos.z * 0.12 + length(vLocalPos.xy) * 0.09 - vTintB.w * 6.2831853 - Time() * 1.7);
    float bands = pow(0.5 + 0.5 * wave, 6.0);
    float rim = 1.0 - Facing(N);
    vec3 glow = vTintB.rgb * (0.2 + 1.6 * bands + 0.8 * rim * rim);
    FragColor = vec4(Shade(vTint.rgb * 0.6, SURFACE_POSITION, N) + glow, 1.0);
#elif defined(MATERIAL_ABRAXAS_PARTICLE)
    FragColor = vec4(vTint.rgb * GlowShape(N, 0.6) * 1.3, 1.0);
#else
    FragColor = vec4(1.0, 0.0, 1.0, 1.0);
#endif
}
)";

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
    FragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

// One triangle over the target. With FLIP_Y the picture lands top row first in memory, as
// read-backs and PNGs want it.
const char* const FullscreenVertex = R"(
out vec2 vUV;
void main()
{
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUV = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
#ifdef FLIP_Y
    gl_Position.y = -gl_Position.y;
#endif
}
)";

// Bloom in one pass, at a quarter of the size (smaller targets leave most of the software
// rasteriser's threads idle: it shares work out by 64-pixel tiles). A 4 x 4 grid of bilinear taps
// 2.5 pixels apart covers about 10 x 10 source pixels, weighted like a Gaussian, so neighbouring
// texels (4 pixels apart) overlap and the bilinear upsampling in the composite stays smooth.
// Only what passes the threshold (with a soft knee) glows.
const char* const BloomFragment = R"(
in vec2 vUV;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;
out vec4 FragColor;
void main()
{
    vec3 sum = vec3(0.0);
    float total = 0.0;
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            vec2 offset = vec2(float(x) - 1.5, float(y) - 1.5) * 2.5;
            float weight = exp(-dot(offset, offset) * 0.04);
            sum += texture(uSource, vUV + offset * uSourceTexel).rgb * weight;
            total += weight;
        }
    }
    vec3 s = sum / total;
    float peak = max(s.r, max(s.g, s.b));
    float keep = clamp((peak - uThreshold) / max(peak, 1e-4), 0.0, 1.0);
    FragColor = vec4(min(s * keep, vec3(64.0)) * 1.5, 1.0);
}
)";

// A kaleidoscopic orbit-trap fractal (the "Kali" fold z = |z| / |z|^2 - c), folded into mirrored
// sectors that turn with the trip. CrossAmount pulls the orbit trap from rings toward crosses.
// The colour comes from where along the orbit it was trapped, so the palette is evaluated once.
const char* const FractalFragment = R"(
in vec2 vUV;
uniform float uAspect;
uniform float uIntensity;
uniform float uCrossAmount;
uniform float uPhase;
uniform float uTripTime;
uniform float uBlend; // how much of the fractal shows: the composite adds it as it is
out vec4 FragColor;

const int Iterations = 11;
const float Sectors = 6.0;

vec3 Palette(float t)
{
    return 0.5 + 0.5 * cos(6.2831853 * (vec3(0.0, 0.33, 0.67) + t));
}

vec2 Rotate(vec2 p, float a)
{
    float c = cos(a), s = sin(a);
    return vec2(c * p.x - s * p.y, s * p.x + c * p.y);
}

void main()
{
    float t = uTripTime * 0.25 + uPhase;
    vec2 p = (vUV * 2.0 - 1.0) * vec2(uAspect, 1.0);
    p = Rotate(p, t * 0.3);

    // Mirror into sectors for the kaleidoscope.
    float sector = 6.2831853 / Sectors;
    float angle = mod(atan(p.y, p.x), sector);
    angle = abs(angle - sector * 0.5);
    p = vec2(cos(angle), sin(angle)) * length(p);

    vec2 z = p * (1.1 + 0.25 * sin(t * 0.7));
    vec2 c = vec2(0.72 + 0.12 * sin(t * 0.53), 0.55 + 0.12 * cos(t * 0.41));
    float crossAmount = clamp(uCrossAmount, 0.0, 1.0);
    float glow = 0.0;
    float hue = 0.0;
    for (int i = 0; i < Iterations; ++i)
    {
        z = abs(z) / dot(z, z) - c;
        float ring = abs(dot(z, z) - 0.64);
        float cross = min(abs(z.x), abs(z.y));
        float trap = mix(ring, cross, crossAmount);
        float w = 1.0 / (1.0 + trap * trap * 60.0);
        glow += w;
        hue += w * float(i);
    }
    // Filaments bright and saturated, the gaps between them deep: contrast is what reads.
    float level = glow / float(Iterations);
    float filaments = level * level * 4.0;
    vec3 colour = Palette(hue / max(glow, 1e-3) * 0.09 + t * 0.5 + length(p) * 0.2) * filaments;
    colour += Palette(t * 0.2 + length(p) * 0.3 + 0.5) * (filaments * filaments * 0.6);
    colour += Palette(t * 0.1 + 0.6) * 0.06;
    FragColor = vec4(colour * (max(uIntensity, 0.0) * uBlend), 1.0);
}
)";

// Each effect is compiled in only when the frame uses it: the software rasteriser pays for
// every instruction of a full-screen pass, branches included.
const char* const CompositeFragment = R"(
in vec2 vUV;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform sampler2D uFractal; // already scaled by its blend
uniform vec2 uSceneSize;
uniform float uSceneKeep;   // how much of the scene shows through the fractal
uniform float uExposure;
uniform vec4 uSaturation;
uniform float uFringe;
uniform float uVignette;
uniform float uGrain;
uniform float uGrainSeed;
uniform float uAspect;
out vec4 FragColor;

float Hash(vec2 p)
{
    vec3 q = fract(vec3(p.xyx) * 0.1031);
    q += dot(q, q.yzx + 33.33);
    return fract((q.x + q.y) * q.z);
}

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

void main()
{
    vec2 uv = vUV;
#ifdef FRINGE
    vec2 shift = (uv - 0.5) * uFringe * 0.006;
    vec3 c = vec3(texture(uScene, uv + shift).r, texture(uScene, uv).g, texture(uScene, uv - shift).b);
#else
    vec3 c = texelFetch(uScene, ivec2(uv * uSceneSize), 0).rgb; // one texel: no filtering to pay for
#endif
#ifdef BLOOM
    c += texture(uBloom, uv).rgb;
#endif
#ifdef FRACTAL
    c = c * uSceneKeep + texture(uFractal, uv).rgb;
#endif
#ifdef GRADE
    c *= uExposure;
    float luminance = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = max(mix(vec3(luminance), c, uSaturation.rgb * uSaturation.a), 0.0);
#endif
    c = Tonemap(c);
#ifdef VIGNETTE
    vec2 q = (uv - 0.5) * vec2(uAspect, 1.0) * 2.0;
    c *= 1.0 - uVignette * smoothstep(0.3, 2.2, dot(q, q));
#endif
#ifdef GRAIN
    c = max(c + (Hash(gl_FragCoord.xy + uGrainSeed * 97.0) - 0.5) * uGrain * 0.35, 0.0);
#endif
    FragColor = vec4(c, 1.0); // the target encodes sRGB
}
)";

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
    // Top row first in memory, like the composite under it (see FullscreenVertex).
    gl_Position = vec4(aPosition.x / uTargetSize.x * 2.0 - 1.0, aPosition.y / uTargetSize.y * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Canvas colours are linear, like the target's blending (it encodes sRGB on write).
const char* const CanvasFragment = R"(
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uFont;
out vec4 FragColor;
void main()
{
    float coverage = vUV.x < 0.0 ? 1.0 : texture(uFont, vUV).r;
    FragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

} // namespace ulvo::render::shaders

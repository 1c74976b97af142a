#pragma once

namespace ulvo::render::shaders
{

// The per-frame uniform block shared by world passes (std140; matches FFrameBlock).
extern const char* const FrameBlock;
// Tone mapping, grading and sRGB encoding, shared by every pass that finishes the picture.
extern const char* const ColourFunctions;

// Shapes. A program is the prelude of its stage, the material's parameter names, the material's
// own functions, then the main of its stage; defines pick the geometry (GEOMETRY_MESH,
// GEOMETRY_SPHERE_POINT, GEOMETRY_SPHERE_BOX), the kind (KIND_LIT, ...) and what the batch needs.
extern const char* const SurfaceVertexPrelude;
extern const char* const SurfaceVertexMain;
extern const char* const SurfaceFragmentPrelude;
extern const char* const SurfaceFragmentMain;

// The engine's own materials, written like the game's.
extern const char* const BasicShapeMaterial;
extern const char* const DefaultMaterial;

// World text from the distance atlas.
extern const char* const WorldTextVertex;
extern const char* const WorldTextFragment;

// Full-screen passes.
extern const char* const FullscreenVertex;
extern const char* const BloomFragment;
extern const char* const PostProcessPrelude;
extern const char* const PostProcessMain;
extern const char* const CompositeFragment;

// The HUD canvas.
extern const char* const CanvasVertex;
extern const char* const CanvasFragment;

} // namespace ulvo::render::shaders

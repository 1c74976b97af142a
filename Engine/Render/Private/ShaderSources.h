#pragma once

namespace ulvo::render::shaders
{

// The per-frame uniform block shared by world passes (std140; matches FFrameBlock).
extern const char* const FrameBlock;

// Shapes: one source, specialised per material kind and mesh variant by defines.
extern const char* const SurfaceVertex;
extern const char* const SurfaceFragment;

// World text from the distance atlas.
extern const char* const WorldTextVertex;
extern const char* const WorldTextFragment;

// Full-screen passes.
extern const char* const FullscreenVertex;
extern const char* const BloomFragment;
extern const char* const FractalFragment;
extern const char* const CompositeFragment;

// The HUD canvas.
extern const char* const CanvasVertex;
extern const char* const CanvasFragment;

} // namespace ulvo::render::shaders

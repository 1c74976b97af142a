#pragma once

#include "GL.h"

namespace ulvo::render
{

// A texture with a framebuffer drawing into it.
struct FColorTarget
{
    GLuint Texture = 0;
    GLuint Framebuffer = 0;
    int Width = 0, Height = 0;
};

// Everything one frame of one size draws through: the HDR scene with its depth, the bloom at a
// quarter of the size, the fractal at half size, and the final 8-bit sRGB
// picture (read back, or copied to a window).
class FRenderTargets
{
public:
    FRenderTargets() = default;
    ~FRenderTargets();
    FRenderTargets(const FRenderTargets&) = delete;
    FRenderTargets& operator=(const FRenderTargets&) = delete;

    // (Re)creates the targets when the size changes. False if the driver refuses them.
    bool Ensure(int Width, int Height);
    int Width() const { return SizeX; }
    int Height() const { return SizeY; }

    FColorTarget Scene;
    GLuint SceneDepth = 0;
    FColorTarget Bloom;
    FColorTarget Fractal;
    FColorTarget Output;

private:
    void Release();

    int SizeX = 0, SizeY = 0;
};

} // namespace ulvo::render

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

// Everything one frame of one size draws through. The scene is multisampled (unless Samples is
// 1) and kept in one of two forms: finished 8-bit colour when nothing after it needs the linear
// picture, or linear HDR colour for bloom and additive light; both share one depth buffer. Then
// the bloom at a quarter of the size, the post-process layer at half, and the final picture:
// 8-bit, sRGB-encoded, top row first (read back, or copied to a window). Without multisampling
// the final picture has the depth buffer too, so a finished scene can be drawn straight into it.
class FRenderTargets
{
public:
    FRenderTargets() = default;
    ~FRenderTargets();
    FRenderTargets(const FRenderTargets&) = delete;
    FRenderTargets& operator=(const FRenderTargets&) = delete;

    // (Re)creates the targets when the size or the sample count changes. False if the driver
    // refuses them.
    bool Ensure(int Width, int Height, int Samples);
    int Width() const { return SizeX; }
    int Height() const { return SizeY; }
    int Samples() const { return SampleCount; }
    GLenum SceneTextureType() const { return SampleCount > 1 ? GL_TEXTURE_2D_MULTISAMPLE : GL_TEXTURE_2D; }

    // The scene target of the given form, made on first use.
    const FColorTarget* Scene(bool bLinear);
    const FColorTarget& Bloom();
    const FColorTarget& Layer();
    const FColorTarget& Output() const { return OutputTarget; }

private:
    bool MakeScene(FColorTarget& Target, GLenum Format);
    void Release();

    int SizeX = 0, SizeY = 0, SampleCount = 0;
    GLuint SceneDepth = 0;
    FColorTarget SceneFinished, SceneLinear, BloomTarget, LayerTarget, OutputTarget;
};

} // namespace ulvo::render

#include "RenderTargets.h"

#include <algorithm>

namespace ulvo::render
{
namespace
{

bool MakeTarget(FColorTarget& Target, int Width, int Height, GLenum Format, GLuint Depth = 0)
{
    Target.Width = std::max(Width, 1);
    Target.Height = std::max(Height, 1);
    glGenTextures(1, &Target.Texture);
    glBindTexture(GL_TEXTURE_2D, Target.Texture);
    const bool bFloat = Format == GL_RGBA16F || Format == GL_R11F_G11F_B10F;
    glTexImage2D(GL_TEXTURE_2D, 0, Format, Target.Width, Target.Height, 0, GL_RGBA,
                 bFloat ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &Target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Target.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Target.Texture, 0);
    if (Depth)
    {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, Depth);
    }
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void FreeTarget(FColorTarget& Target)
{
    if (Target.Framebuffer)
    {
        glDeleteFramebuffers(1, &Target.Framebuffer);
    }
    if (Target.Texture)
    {
        glDeleteTextures(1, &Target.Texture);
    }
    Target = {};
}

} // namespace

FRenderTargets::~FRenderTargets()
{
    Release();
}

bool FRenderTargets::Ensure(int Width, int Height)
{
    if (Width == SizeX && Height == SizeY && Scene.Framebuffer)
    {
        return true;
    }
    Release();
    SizeX = Width;
    SizeY = Height;

    glGenRenderbuffers(1, &SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, SceneDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
    bool bOk = MakeTarget(Scene, Width, Height, GL_R11F_G11F_B10F, SceneDepth);
    bOk = MakeTarget(Bloom, Width / 4, Height / 4, GL_R11F_G11F_B10F) && bOk;
    bOk = MakeTarget(Fractal, Width / 2, Height / 2, GL_RGBA16F) && bOk;
    bOk = MakeTarget(Output, Width, Height, GL_SRGB8_ALPHA8) && bOk;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!bOk)
    {
        Release();
    }
    return bOk;
}

void FRenderTargets::Release()
{
    for (FColorTarget* Target : {&Scene, &Bloom, &Fractal, &Output})
    {
        FreeTarget(*Target);
    }
    if (SceneDepth)
    {
        glDeleteRenderbuffers(1, &SceneDepth);
        SceneDepth = 0;
    }
    SizeX = SizeY = 0;
}

} // namespace ulvo::render

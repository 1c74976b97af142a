/*
 * Creates and frees the GL objects a frame is drawn through. Ensure has to succeed first: it fixes
 * the size and sample count and builds the depth buffer and output, while the scene, bloom and
 * layer targets follow on first use from those values. A change of size or sample count releases
 * them all, so fetch targets again after Ensure instead of keeping their GL names. The GL calls
 * need a current context, also when the destructor frees live objects.
 */
#include "RenderTargets.h"

#include <algorithm>

namespace ulvo::render
{
namespace
{

// Sizes the texture bound to GL_TEXTURE_2D without filling it. No pixels are uploaded, so layout
// and type only have to be a pair GL accepts for the format.
void Allocate(GLenum Format, int Width, int Height)
{
    const GLenum Layout = Format == GL_R11F_G11F_B10F ? GL_RGB : GL_RGBA;
    const GLenum Type =
        Format == GL_RGBA16F || Format == GL_R11F_G11F_B10F ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE;
    glTexImage2D(GL_TEXTURE_2D, 0, Format, Width, Height, 0, Layout, Type, nullptr);
}

// On failure the objects made so far stay in Target for the caller to free. Framebuffer 0 is bound
// on return.
bool MakeTarget(FColorTarget& Target, int Width, int Height, GLenum Format)
{
    // The divided sizes can reach 0 (3 / 4 is 0), and an empty texture cannot complete a
    // framebuffer.
    Target.Width = std::max(Width, 1);
    Target.Height = std::max(Height, 1);
    glGenTextures(1, &Target.Texture);
    glBindTexture(GL_TEXTURE_2D, Target.Texture);
    Allocate(Format, Target.Width, Target.Height);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &Target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Target.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, Target.Texture, 0);
    const bool bOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return bOk;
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
    // Zeroed names mark the target as not made, so it can be built again and a second free does
    // nothing.
    Target = {};
}

} // namespace

FRenderTargets::~FRenderTargets()
{
    Release();
}

bool FRenderTargets::Ensure(int Width, int Height, int Samples)
{
    // The framebuffer test keeps a released set, whose sizes are all 0, from matching a request
    // for zeros.
    if (Width == SizeX && Height == SizeY && Samples == SampleCount && OutputTarget.Framebuffer)
    {
        return true;
    }
    Release();
    SizeX = Width;
    SizeY = Height;
    SampleCount = Samples;
    glGenRenderbuffers(1, &SceneDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, SceneDepth);
    if (Samples > 1)
    {
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, Samples, GL_DEPTH_COMPONENT24, Width, Height);
    }
    else
    {
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, Width, Height);
    }
    // The picture holds encoded colour in a plain 8-bit format: passes write it already encoded,
    // which costs the software rasteriser less than an sRGB format converting every write.
    bool bOk = MakeTarget(OutputTarget, Width, Height, GL_RGBA8);
    // Attachments of one framebuffer must agree in sample count, so the single-sampled output can
    // take the depth buffer only in this case.
    if (bOk && Samples == 1)
    {
        glBindFramebuffer(GL_FRAMEBUFFER, OutputTarget.Framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, SceneDepth);
        bOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // Failed storage allocation shows up as a GL error. Release also zeroes the sizes, so the next
    // Ensure starts afresh.
    if (!bOk || glGetError() != GL_NO_ERROR)
    {
        Release();
        return false;
    }
    return true;
}

bool FRenderTargets::MakeScene(FColorTarget& Target, GLenum Format)
{
    Target.Width = SizeX;
    Target.Height = SizeY;
    glGenTextures(1, &Target.Texture);
    if (SampleCount > 1)
    {
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, Target.Texture);
        // GL_TRUE fixes the sample locations, which GL demands of a multisampled texture that
        // shares a framebuffer with a renderbuffer, here the depth buffer.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, SampleCount, Format, SizeX, SizeY, GL_TRUE);
    }
    else
    {
        glBindTexture(GL_TEXTURE_2D, Target.Texture);
        Allocate(Format, SizeX, SizeY);
        // The default minifying filter expects mipmaps, which this texture lacks. Multisampled
        // textures take no filter settings, so only this branch has them.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    glGenFramebuffers(1, &Target.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Target.Framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, SceneTextureType(), Target.Texture, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, SceneDepth);
    const bool bOk = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!bOk)
    {
        // Clears the framebuffer name, so Scene tries again on its next call.
        FreeTarget(Target);
    }
    return bOk;
}

// Null when the driver refuses the target.
const FColorTarget* FRenderTargets::Scene(bool bLinear)
{
    FColorTarget& Target = bLinear ? SceneLinear : SceneFinished;
    if (!Target.Framebuffer && !MakeScene(Target, bLinear ? GL_R11F_G11F_B10F : GL_RGBA8))
    {
        return nullptr;
    }
    return &Target;
}

// Making the target leaves framebuffer 0 bound, so bind the one to draw into after this call.
// Sizes round down: 1923 wide gives 480.
const FColorTarget& FRenderTargets::Bloom()
{
    if (!BloomTarget.Framebuffer)
    {
        MakeTarget(BloomTarget, SizeX / 4, SizeY / 4, GL_R11F_G11F_B10F);
    }
    return BloomTarget;
}

const FColorTarget& FRenderTargets::Layer()
{
    if (!LayerTarget.Framebuffer)
    {
        // Unlike the bloom format, this one has an alpha channel.
        MakeTarget(LayerTarget, SizeX / 2, SizeY / 2, GL_RGBA16F);
    }
    return LayerTarget;
}

void FRenderTargets::Release()
{
    for (FColorTarget* Target : {&SceneFinished, &SceneLinear, &BloomTarget, &LayerTarget, &OutputTarget})
    {
        FreeTarget(*Target);
    }
    if (SceneDepth)
    {
        glDeleteRenderbuffers(1, &SceneDepth);
        SceneDepth = 0;
    }
    // Without this, Ensure could take the old size for a match.
    SizeX = SizeY = SampleCount = 0;
}

} // namespace ulvo::render

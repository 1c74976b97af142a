#pragma once

#include "Render/RenderScene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::render
{

// Figures for the last finished frame.
struct FRenderStats
{
    int DrawCalls = 0; // every draw, post-process passes included
    int Triangles = 0; // of meshes (and the boxes that large impostors are drawn on)
    int Items = 0;     // draw items submitted (before culling)
    int Instances = 0; // shapes actually drawn, as meshes or as impostors
    double CpuMs = 0;  // time spent inside RenderFrame / RenderToImage on the calling thread
    double GpuMs = 0;  // GPU time of the frame's commands (timer query), 0 until available
};

// How the renderer draws. The defaults are what the game uses.
struct FRenderSettings
{
    // Multisampled anti-aliasing: samples a pixel (1: none). More than the driver offers gives its
    // most.
    int Samples = 4;
    // Spheres drawn by exact stand-ins: each ray-cast per pixel as the ellipsoid its transform
    // makes, writing the same outline, depth and light as its mesh at any size. Off draws every
    // sphere as a mesh fine enough for the size it shows at: the reference the stand-ins match.
    bool bStandIns = true;
};

// Draws FRenderScene frames. All calls need the context the renderer was made with to be current,
// and the renderer must be destroyed while it still is.
class IRenderer
{
public:
    virtual ~IRenderer() = default;

    // Draws into the framebuffer bound when called (a window's default framebuffer) at
    // Width x Height pixels. On a surfaceless context, where there is no default framebuffer, the
    // frame goes into an off-screen target of that size and is finished (glFinish).
    virtual void RenderFrame(const FRenderScene& Scene, int Width, int Height) = 0;

    // Renders the scene off-screen at any size and reads it back: Width * Height * 4 bytes, RGBA,
    // sRGB-encoded, top row first. False (with OutRGBA empty) when it cannot.
    virtual bool RenderToImage(const FRenderScene& Scene, int Width, int Height,
                               std::vector<uint8_t>& OutRGBA) = 0;

    // The largest width or height RenderFrame and RenderToImage can draw at (the context's
    // texture, render-buffer and viewport limits); 0 for a renderer that draws nothing.
    virtual int GetMaxImageSize() const = 0;

    // The picture of the last RenderFrame or RenderToImage, read back as RenderToImage gives it,
    // without drawing again. False (with OutRGBA empty) when there is none.
    virtual bool ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight) = 0;

    virtual void SetSettings(const FRenderSettings& Settings) = 0;
    virtual FRenderSettings GetSettings() const = 0;
    virtual FRenderStats GetStats() const = 0;
    // "OpenGL 4.5 (Core Profile) Mesa ..., llvmpipe" or "null", for the log.
    virtual std::string GetDescription() const = 0;
    virtual bool IsNull() const = 0;
};

// Needs a current OpenGL 3.3 core context (an SDL window or an EGL surfaceless context). Returns
// null and fills OutError (when given) if the context is unusable. A material whose shader fails
// to build is reported once on stderr and its items are skipped; the rest still draws.
std::unique_ptr<IRenderer> CreateOpenGLRenderer(std::string* OutError);

// Draws nothing and needs no GL. Counts items in its stats; RenderToImage returns false.
std::unique_ptr<IRenderer> CreateNullRenderer();

} // namespace ulvo::render

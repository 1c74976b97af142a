#pragma once

#include "GL.h"
#include "Render/RenderScene.h"
#include "RenderTargets.h"
#include "ShaderProgram.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ulvo::render
{

// From the HDR scene to the final picture: the fractal blendable, bloom for glowing colours,
// then one composite pass with the camera's overrides, tone mapping and sRGB encoding.
//
// On the software rasteriser every pass that reads the one before waits for it to finish, so
// there are few: the fractal, which needs nothing from the scene, is drawn first and fills while
// the scene is still being set up; bloom is one pass; the composite reads everything at once.
class FPostProcessor
{
public:
    FPostProcessor() = default;
    ~FPostProcessor();
    FPostProcessor(const FPostProcessor&) = delete;
    FPostProcessor& operator=(const FPostProcessor&) = delete;

    // Builds the plain composite; false with OutError if it cannot (nothing would reach the
    // screen).
    bool Init(std::string& OutError);

    // Before the scene: draws the strongest fractal blendable, if any. Returns the draw calls.
    int DrawFractal(const FRenderTargets& Targets, const FPostProcess& Post);

    // After the scene: bloom (when asked) and the composite into OutputFramebuffer at the
    // targets' size, top row first in memory. Returns the draw calls made.
    int Run(const FRenderTargets& Targets, const FPostProcess& Post, float Time, bool bBloom,
            GLuint OutputFramebuffer);

    // Strongest fractal blend among the blendables: Weight * Intensity, clamped to [0, 1].
    static const FBlendable* StrongestFractal(const FPostProcess& Post, float& OutBlend);

private:
    // Which effects a composite variant has compiled in.
    static constexpr uint32_t WithBloom = 1 << 0;
    static constexpr uint32_t WithFractal = 1 << 1;
    static constexpr uint32_t WithFringe = 1 << 2;
    static constexpr uint32_t WithVignette = 1 << 3;
    static constexpr uint32_t WithGrain = 1 << 4;
    static constexpr uint32_t WithGrade = 1 << 5; // exposure and saturation

    const FShaderProgram& CompositeFor(uint32_t Features);
    int DrawBloom(const FRenderTargets& Targets);
    void FullscreenPass(const FColorTarget& Target);
    bool Optional(FShaderProgram& Program, bool& bTried, const char* Name, const char* Fragment);

    std::map<uint32_t, std::unique_ptr<FShaderProgram>> Composites; // null: failed to build
    FShaderProgram Bloom, Fractal;
    bool bBloomTried = false, bFractalTried = false;
    float FractalBlend = 0; // of this frame's fractal, 0 when none was drawn
    GLuint EmptyVertexArray = 0;
    GLuint BlackTexture = 0;
};

} // namespace ulvo::render

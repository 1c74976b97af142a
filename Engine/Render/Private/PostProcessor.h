#pragma once

#include "GL.h"
#include "Render/RenderScene.h"
#include "RenderTargets.h"
#include "ShaderProgram.h"

#include <string>

namespace ulvo::render
{

// From the HDR scene to the final picture: bloom for glowing colours, the fractal blendable,
// then one composite pass with the camera's overrides, tone mapping and sRGB encoding.
class FPostProcessor
{
public:
    FPostProcessor() = default;
    ~FPostProcessor();
    FPostProcessor(const FPostProcessor&) = delete;
    FPostProcessor& operator=(const FPostProcessor&) = delete;

    // Builds the composite; false with OutError if it cannot (nothing would reach the screen).
    bool Init(std::string& OutError);

    // Draws into OutputFramebuffer at the targets' size. Returns the draw calls made.
    int Run(const FRenderTargets& Targets, const FPostProcess& Post, float Time, bool bBloom,
            GLuint OutputFramebuffer);

    // Strongest fractal blend among the blendables: Weight * Intensity, clamped to [0, 1].
    static const FBlendable* StrongestFractal(const FPostProcess& Post, float& OutBlend);

private:
    int RunBloom(const FRenderTargets& Targets);
    int RunFractal(const FRenderTargets& Targets, const FBlendable& Fractal);
    void FullscreenPass(const FColorTarget& Target);
    bool Optional(FShaderProgram& Program, bool& bTried, const char* Name, const char* Fragment);

    FShaderProgram Composite;
    FShaderProgram Downsample, Blur, Fractal;
    bool bBloomTried = false, bBlurTried = false, bFractalTried = false;
    GLuint EmptyVertexArray = 0;
    GLuint BlackTexture = 0;
};

} // namespace ulvo::render

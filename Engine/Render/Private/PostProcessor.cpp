#include "PostProcessor.h"

#include "ShaderSources.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ulvo::render
{
namespace
{

// Only light past this brightness blooms (soft knee above it).
constexpr float BloomThreshold = 0.9f;
// How much the fractal dims the scene it covers, at full blend.
constexpr float FractalDimming = 0.7f;

void Bind(int Unit, GLuint Texture)
{
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(GL_TEXTURE_2D, Texture);
}

} // namespace

FPostProcessor::~FPostProcessor()
{
    if (EmptyVertexArray)
    {
        glDeleteVertexArrays(1, &EmptyVertexArray);
    }
    if (BlackTexture)
    {
        glDeleteTextures(1, &BlackTexture);
    }
}

bool FPostProcessor::Init(std::string& OutError)
{
    auto Plain = std::make_unique<FShaderProgram>();
    if (!Plain->Build("composite", "#define FLIP_Y\n", shaders::FullscreenVertex, shaders::CompositeFragment,
                      OutError))
    {
        return false;
    }
    Composites[0] = std::move(Plain);
    glGenVertexArrays(1, &EmptyVertexArray);

    // Stands in for bloom and fractal when a frame has none.
    const unsigned char Black[4] = {0, 0, 0, 255};
    glGenTextures(1, &BlackTexture);
    glBindTexture(GL_TEXTURE_2D, BlackTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, Black);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

// Bloom and the fractal are extras: if one fails to build it is reported once and left out.
bool FPostProcessor::Optional(FShaderProgram& Program, bool& bTried, const char* Name, const char* Fragment)
{
    if (!bTried)
    {
        bTried = true;
        std::string Error;
        if (Program.Build(Name, "", shaders::FullscreenVertex, Fragment, Error))
        {
            Program.BindSampler("uSource", 0);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; drawing without it\n", Error.c_str());
        }
    }
    return Program.IsValid();
}

// A variant that fails to build is reported once and the plain composite stands in.
const FShaderProgram& FPostProcessor::CompositeFor(uint32_t Features)
{
    auto It = Composites.find(Features);
    if (It == Composites.end())
    {
        std::string Defines = "#define FLIP_Y\n";
        const std::pair<uint32_t, const char*> Names[] = {{WithBloom, "BLOOM"},   {WithFractal, "FRACTAL"},
                                                          {WithFringe, "FRINGE"}, {WithVignette, "VIGNETTE"},
                                                          {WithGrain, "GRAIN"},   {WithGrade, "GRADE"}};
        for (const auto& [Feature, Name] : Names)
        {
            if (Features & Feature)
            {
                Defines += std::string("#define ") + Name + "\n";
            }
        }
        auto Program = std::make_unique<FShaderProgram>();
        std::string Error;
        if (Program->Build("composite", Defines, shaders::FullscreenVertex, shaders::CompositeFragment,
                           Error))
        {
            Program->BindSampler("uScene", 0);
            Program->BindSampler("uBloom", 1);
            Program->BindSampler("uFractal", 2);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; drawing without those effects\n", Error.c_str());
            Program.reset();
        }
        It = Composites.emplace(Features, std::move(Program)).first;
    }
    return It->second ? *It->second : *Composites.at(0);
}

const FBlendable* FPostProcessor::StrongestFractal(const FPostProcess& Post, float& OutBlend)
{
    const FBlendable* Best = nullptr;
    OutBlend = 0;
    for (const FBlendable& Blendable : Post.Blendables)
    {
        const float Blend = std::clamp(Blendable.Weight * Blendable.Params.Intensity, 0.0f, 1.0f);
        if (Blendable.Material == EMaterial::Fractal && Blend > OutBlend)
        {
            Best = &Blendable;
            OutBlend = Blend;
        }
    }
    return Best;
}

void FPostProcessor::FullscreenPass(const FColorTarget& Target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, Target.Framebuffer);
    glViewport(0, 0, Target.Width, Target.Height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

int FPostProcessor::DrawFractal(const FRenderTargets& Targets, const FPostProcess& Post)
{
    const FBlendable* Blendable = StrongestFractal(Post, FractalBlend);
    if (!Blendable || !Optional(Fractal, bFractalTried, "fractal", shaders::FractalFragment))
    {
        FractalBlend = 0;
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(EmptyVertexArray);
    Fractal.Use();
    glUniform1f(Fractal.Uniform("uAspect"), float(Targets.Width()) / std::max(Targets.Height(), 1));
    glUniform1f(Fractal.Uniform("uIntensity"), std::max(Blendable->Params.Intensity, 0.0f));
    glUniform1f(Fractal.Uniform("uCrossAmount"), Blendable->Params.CrossAmount);
    glUniform1f(Fractal.Uniform("uPhase"), Blendable->Params.Phase);
    glUniform1f(Fractal.Uniform("uTripTime"), Blendable->Params.TripTime);
    glUniform1f(Fractal.Uniform("uBlend"), FractalBlend);
    FullscreenPass(Targets.Fractal);
    return 1;
}

int FPostProcessor::DrawBloom(const FRenderTargets& Targets)
{
    if (!Optional(Bloom, bBloomTried, "bloom", shaders::BloomFragment))
    {
        return 0;
    }
    Bloom.Use();
    glUniform2f(Bloom.Uniform("uSourceTexel"), 1.0f / Targets.Scene.Width, 1.0f / Targets.Scene.Height);
    glUniform1f(Bloom.Uniform("uThreshold"), BloomThreshold);
    Bind(0, Targets.Scene.Texture);
    FullscreenPass(Targets.Bloom);
    return 1;
}

int FPostProcessor::Run(const FRenderTargets& Targets, const FPostProcess& Post, float Time, bool bBloom,
                        GLuint OutputFramebuffer)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(EmptyVertexArray);
    const int BloomCalls = bBloom ? DrawBloom(Targets) : 0;

    const float Exposure = Post.bEyeAdaptation && Post.bAutoExposureMax
                               ? 1.0f / std::max(Post.AutoExposureMaxBrightness, 0.01f)
                               : 1.0f;
    const float Neutral[4] = {1, 1, 1, 1};
    const float* Saturation = Post.bSaturation ? Post.Saturation : Neutral;
    const bool bGrade = Exposure != 1 || !std::equal(Saturation, Saturation + 4, Neutral);
    const float FringeIntensity = Post.bFringe ? std::max(Post.FringeIntensity, 0.0f) : 0.0f;
    const float VignetteIntensity = Post.bVignette ? std::clamp(Post.VignetteIntensity, 0.0f, 1.0f) : 0.0f;
    const float GrainIntensity = Post.bGrain ? std::max(Post.GrainIntensity, 0.0f) : 0.0f;
    const uint32_t Features = (BloomCalls ? WithBloom : 0u) | (FractalBlend > 0 ? WithFractal : 0u) |
                              (FringeIntensity > 0 ? WithFringe : 0u) |
                              (VignetteIntensity > 0 ? WithVignette : 0u) |
                              (GrainIntensity > 0 ? WithGrain : 0u) | (bGrade ? WithGrade : 0u);

    const FShaderProgram& Composite = CompositeFor(Features);
    Composite.Use();
    Bind(0, Targets.Scene.Texture);
    Bind(1, BloomCalls ? Targets.Bloom.Texture : BlackTexture);
    Bind(2, FractalBlend > 0 ? Targets.Fractal.Texture : BlackTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform2f(Composite.Uniform("uSceneSize"), float(Targets.Width()), float(Targets.Height()));
    glUniform1f(Composite.Uniform("uSceneKeep"), 1.0f - FractalDimming * FractalBlend);
    glUniform1f(Composite.Uniform("uExposure"), Exposure);
    glUniform4fv(Composite.Uniform("uSaturation"), 1, Saturation);
    glUniform1f(Composite.Uniform("uFringe"), FringeIntensity);
    glUniform1f(Composite.Uniform("uVignette"), VignetteIntensity);
    glUniform1f(Composite.Uniform("uGrain"), GrainIntensity);
    // Jitter moves the grain pattern every frame; without it the grain stands still.
    glUniform1f(Composite.Uniform("uGrainSeed"),
                std::fmod(std::floor(Time * 60.0f) * Post.GrainJitter, 1000.0f));
    glUniform1f(Composite.Uniform("uAspect"), float(Targets.Width()) / std::max(Targets.Height(), 1));
    glBindFramebuffer(GL_FRAMEBUFFER, OutputFramebuffer);
    glViewport(0, 0, Targets.Width(), Targets.Height());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    return BloomCalls + 1;
}

} // namespace ulvo::render

/*
 * Turns the drawn scene into the output picture: an optional material layer, bloom, and a
 * composite that applies exposure, saturation, fringe, vignette and grain. DrawLayer leaves its
 * weight in LayerWeight, which Run reads to decide whether the layer takes part, so it has to come
 * before Run in a frame. Shader variants are built on first use and kept, failures included, so a
 * broken one is not compiled again every frame. The drawing methods return how many draw calls
 * they made.
 */
#include "PostProcessor.h"

#include "MaterialShaders.h"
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
// Saturation of one in all four channels, used when the camera sets none. It has static storage,
// so a pointer to it can be returned.
constexpr float Neutral[4] = {1, 1, 1, 1};

// Leaves Unit active, so a later glBindTexture lands there until another unit is chosen.
void Bind(int Unit, GLenum Type, GLuint Texture)
{
    glActiveTexture(GL_TEXTURE0 + Unit);
    glBindTexture(Type, Texture);
}

// Draws three vertices without vertex buffers, so the vertex shader must make the positions
// itself. The caller binds the program and a vertex array first, since a core context draws
// nothing without one. The viewport is set each time because targets can differ in size.
void FullscreenPass(const FColorTarget& Target)
{
    glBindFramebuffer(GL_FRAMEBUFFER, Target.Framebuffer);
    glViewport(0, 0, Target.Width, Target.Height);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

std::string SamplesDefine(int Samples)
{
    return "#define SAMPLES " + std::to_string(Samples) + "\n";
}

} // namespace

// The GL context must still be current here for the deletes to take effect.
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

void FPostProcessor::Init()
{
    glGenVertexArrays(1, &EmptyVertexArray);
    // Stands in for bloom and the layer when a frame has none.
    const unsigned char Black[4] = {0, 0, 0, 0};
    glGenTextures(1, &BlackTexture);
    glBindTexture(GL_TEXTURE_2D, BlackTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, Black);
    // The default minifying filter wants mipmaps, and with a single level the texture would be
    // incomplete and not sample as set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

// Both switches must be on, or the exposure is 1. A maximum brightness of 4 gives 0.25, and the
// floor of 0.01 limits the result to 100 and avoids dividing by zero.
float FPostProcessor::Exposure(const FPostProcess& Post)
{
    return Post.bEyeAdaptation && Post.bAutoExposureMax
               ? 1.0f / std::max(Post.AutoExposureMaxBrightness, 0.01f)
               : 1.0f;
}

const float* FPostProcessor::Saturation(const FPostProcess& Post)
{
    return Post.bSaturation ? Post.Saturation : Neutral;
}

// A variant that fails to build is reported once and the plain composite of the same scene
// stands in; if even that fails, nothing reaches the output.
const FShaderProgram* FPostProcessor::CompositeFor(uint32_t Features, int Samples)
{
    // The sample count sits above the low eight bits, so feature flags must stay below 256 or keys
    // would collide. Four samples add 1024 to the flags.
    const uint32_t Key = Features | static_cast<uint32_t>(Samples) << 8;
    auto It = Composites.find(Key);
    if (It == Composites.end())
    {
        std::string Defines = SamplesDefine(Samples);
        const std::pair<uint32_t, const char*> Names[] = {{WithBloom, "BLOOM"},   {WithLayer, "LAYER"},
                                                          {WithFringe, "FRINGE"}, {WithVignette, "VIGNETTE"},
                                                          {WithGrain, "GRAIN"},   {WithAdditive, "ADDITIVE"}};
        for (const auto& [Feature, Name] : Names)
        {
            if (Features & Feature)
            {
                Defines += std::string("#define ") + Name + "\n";
            }
        }
        // The linear flag works the other way round from the rest: its absence adds a define.
        if (!(Features & WithLinearScene))
        {
            Defines += "#define LDR_SCENE\n";
        }
        auto Program = std::make_unique<FShaderProgram>();
        std::string Error;
        if (Program->Build("composite", Defines, shaders::FullscreenVertex,
                           std::string(shaders::ColourFunctions) + shaders::CompositeFragment, Error))
        {
            Program->BindSampler("uScene", 0);
            Program->BindSampler("uBloom", 1);
            Program->BindSampler("uLayer", 2);
            Program->BindSampler("uAdditive", 3);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; drawing without those effects\n", Error.c_str());
            Program.reset();
        }
        // A failed build is stored as null, so the next lookup finds it and neither compiles nor
        // reports again.
        It = Composites.emplace(Key, std::move(Program)).first;
    }
    // Only the linear flag survives, since it describes the scene and not an effect. The second
    // call has Features equal to Plain, which ends the recursion.
    const uint32_t Plain = Features & WithLinearScene;
    return It->second ? It->second.get() : Features != Plain ? CompositeFor(Plain, Samples) : nullptr;
}

const FShaderProgram* FPostProcessor::LayerFor(FMaterialId Material)
{
    if (Layers.size() <= Material)
    {
        Layers.resize(Material + 1);
    }
    const FMaterialDesc& Desc = FMaterialLibrary::Get().Describe(Material);
    // Taken after the resize, which could move the elements and leave an earlier reference
    // dangling.
    FLayerProgram& Layer = Layers[Material];
    // Builds on first use and again whenever the material's revision changes. A failed program
    // stays in its slot with that revision, so it is reported once and retried only after the
    // material changes.
    if (!Layer.Program || Layer.Revision != Desc.Revision)
    {
        Layer.Revision = Desc.Revision;
        Layer.Program = std::make_unique<FShaderProgram>();
        std::string Error;
        if (!Layer.Program->Build(
                Desc.Path, "", shaders::FullscreenVertex,
                std::string(shaders::PostProcessPrelude) +
                    MaterialSection(Desc, "MATERIAL_POST_PROCESS", EParameterSource::Uniforms) +
                    shaders::PostProcessMain,
                Error))
        {
            std::fprintf(stderr, "Render: %s; drawing without it\n", Error.c_str());
        }
    }
    return Layer.Program->IsValid() ? Layer.Program.get() : nullptr;
}

// Exposure, saturation and bloom do not count here. An effect that is switched on with zero
// intensity does not count either.
bool FPostProcessor::HasEffects(const FPostProcess& Post)
{
    float Weight = 0;
    return StrongestBlendable(Post, Weight) || (Post.bFringe && Post.FringeIntensity > 0) ||
           (Post.bVignette && Post.VignetteIntensity > 0) || (Post.bGrain && Post.GrainIntensity > 0);
}

// Picks one blendable instead of mixing them. The strict comparison keeps the first of equals and
// skips zero weights, so null comes back with OutWeight at 0. The result points into
// Post.Blendables and lasts no longer than that list stays unchanged.
const FBlendable* FPostProcessor::StrongestBlendable(const FPostProcess& Post, float& OutWeight)
{
    const FMaterialLibrary& Library = FMaterialLibrary::Get();
    const FBlendable* Best = nullptr;
    OutWeight = 0;
    for (const FBlendable& Blendable : Post.Blendables)
    {
        const FMaterialDesc& Desc = Library.Describe(Blendable.Material);
        if (Desc.Kind != EMaterialKind::PostProcess)
        {
            continue;
        }
        // A material may name one of its own parameters as a further factor; a negative index
        // means none. Weight 0.5 with a parameter of 0.6 gives 0.3.
        const float Scale = Desc.BlendParameter >= 0 ? Blendable.Params[Desc.BlendParameter] : 1.0f;
        const float Weight = std::clamp(Blendable.Weight * Scale, 0.0f, 1.0f);
        if (Weight > OutWeight)
        {
            Best = &Blendable;
            OutWeight = Weight;
        }
    }
    return Best;
}

int FPostProcessor::DrawLayer(FRenderTargets& Targets, const FPostProcess& Post)
{
    const FBlendable* Blendable = StrongestBlendable(Post, LayerWeight);
    const FShaderProgram* Program = Blendable ? LayerFor(Blendable->Material) : nullptr;
    if (!Program)
    {
        // StrongestBlendable has already stored a weight, so it is cleared when the program is
        // unusable. Otherwise Run would composite a layer that was not drawn this frame.
        LayerWeight = 0;
        return 0;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(EmptyVertexArray);
    Program->Use();
    // The parameters travel as vec4s, hence the count divided by four.
    glUniform4fv(Program->Uniform("uParams"), MaxMaterialFloats / 4, Blendable->Params);
    glUniform1f(Program->Uniform("uAspect"), float(Targets.Width()) / std::max(Targets.Height(), 1));
    glUniform1f(Program->Uniform("uWeight"), LayerWeight);
    FullscreenPass(Targets.Layer());
    return 1;
}

// Keeps one program per sample count. An invalid program stays in place, so its error is printed
// once and later calls return 0. Depth, culling, blending and the vertex array are left as Run set
// them.
int FPostProcessor::DrawBloom(FRenderTargets& Targets, const FColorTarget& Scene)
{
    std::unique_ptr<FShaderProgram>& Program = BloomPrograms[Targets.Samples()];
    if (!Program)
    {
        Program = std::make_unique<FShaderProgram>();
        std::string Error;
        if (Program->Build("bloom", SamplesDefine(Targets.Samples()), shaders::FullscreenVertex,
                           shaders::BloomFragment, Error))
        {
            Program->BindSampler("uScene", 0);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; drawing without it\n", Error.c_str());
        }
    }
    if (!Program->IsValid())
    {
        return 0;
    }
    Program->Use();
    glUniform2i(Program->Uniform("uSceneSize"), Targets.Width(), Targets.Height());
    glUniform1f(Program->Uniform("uThreshold"), BloomThreshold);
    Bind(0, Targets.SceneTextureType(), Scene.Texture);
    FullscreenPass(Targets.Bloom());
    return 1;
}

int FPostProcessor::Run(FRenderTargets& Targets, const FColorTarget& Scene, bool bLinearScene,
                        const FPostProcess& Post, float Time, bool bBloom, const FAdditiveLayer& Additive)
{
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindVertexArray(EmptyVertexArray);
    FEffects Effects;
    // Bloom needs the linear scene, and the flag is set only if the pass really drew, so the
    // composite never samples a stale bloom target.
    Effects.bBloom = bLinearScene && bBloom && DrawBloom(Targets, Scene) > 0;
    // Negative intensities become zero, which also drops the effect's flag below and selects a
    // variant without it.
    Effects.Fringe = Post.bFringe ? std::max(Post.FringeIntensity, 0.0f) : 0.0f;
    Effects.Vignette = Post.bVignette ? std::clamp(Post.VignetteIntensity, 0.0f, 1.0f) : 0.0f;
    Effects.Grain = Post.bGrain ? std::max(Post.GrainIntensity, 0.0f) : 0.0f;
    const uint32_t Features = (Effects.bBloom ? WithBloom : 0u) | (LayerWeight > 0 ? WithLayer : 0u) |
                              (Effects.Fringe > 0 ? WithFringe : 0u) |
                              (Effects.Vignette > 0 ? WithVignette : 0u) |
                              (Effects.Grain > 0 ? WithGrain : 0u) | (bLinearScene ? WithLinearScene : 0u);
    int Calls = Effects.bBloom ? 1 : 0;
    const FShaderProgram* Plain = CompositeFor(Features, Targets.Samples());
    if (!Plain)
    {
        return Calls;
    }
    Calls += DrawComposite(*Plain, Targets, Scene, Post, Time, Effects);
    // Then over the additive layer's bounds again, with it added. The output shows the scene's
    // rows turned over.
    const FShaderProgram* WithLayer =
        Additive.Target && !bLinearScene ? CompositeFor(Features | WithAdditive, Targets.Samples()) : nullptr;
    if (WithLayer && WithLayer != Plain)
    {
        const FPixelRect& In = Additive.Bounds;
        // Blending is off, so this pass replaces the pixels inside the bounds instead of adding to
        // them. With height 1080 and rows 100 to 300, the scissor starts at 780 and is 200 high.
        glEnable(GL_SCISSOR_TEST);
        glScissor(In.X0, Targets.Height() - In.Y1, In.X1 - In.X0, In.Y1 - In.Y0);
        Bind(3, Targets.SceneTextureType(), Additive.Target->Texture);
        Calls += DrawComposite(*WithLayer, Targets, Scene, Post, Time, Effects);
        glDisable(GL_SCISSOR_TEST);
    }
    return Calls;
}

// Texture units must match those given to BindSampler in CompositeFor; unit 3 is bound by Run
// before the additive pass. The grain seed steps 60 times per unit of Time: at 2.5 with a jitter
// of 0.5 it is 150 * 0.5 = 75, wrapped at 1000 to stay small.
int FPostProcessor::DrawComposite(const FShaderProgram& Program, FRenderTargets& Targets,
                                  const FColorTarget& Scene, const FPostProcess& Post, float Time,
                                  const FEffects& Effects)
{
    Program.Use();
    Bind(0, Targets.SceneTextureType(), Scene.Texture);
    Bind(1, GL_TEXTURE_2D, Effects.bBloom ? Targets.Bloom().Texture : BlackTexture);
    Bind(2, GL_TEXTURE_2D, LayerWeight > 0 ? Targets.Layer().Texture : BlackTexture);
    glActiveTexture(GL_TEXTURE0);
    glUniform2i(Program.Uniform("uSceneSize"), Targets.Width(), Targets.Height());
    glUniform1f(Program.Uniform("uExposure"), Exposure(Post));
    glUniform4fv(Program.Uniform("uSaturation"), 1, Saturation(Post));
    glUniform1f(Program.Uniform("uFringe"), Effects.Fringe);
    glUniform1f(Program.Uniform("uVignette"), Effects.Vignette);
    glUniform1f(Program.Uniform("uGrain"), Effects.Grain);
    // Jitter moves the grain pattern every frame; without it the grain stands still.
    glUniform1f(Program.Uniform("uGrainSeed"),
                std::fmod(std::floor(Time * 60.0f) * Post.GrainJitter, 1000.0f));
    glUniform1f(Program.Uniform("uAspect"), float(Targets.Width()) / std::max(Targets.Height(), 1));
    FullscreenPass(Targets.Output());
    return 1;
}

} // namespace ulvo::render

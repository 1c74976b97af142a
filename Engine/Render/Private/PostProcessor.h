#pragma once

#include "GL.h"
#include "Render/MaterialLibrary.h"
#include "Render/RenderScene.h"
#include "RenderTargets.h"
#include "ShaderProgram.h"
#include "ViewInfo.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::render
{

// From the scene to the final picture: the post-process layer, bloom for glowing colours, then
// one pass that resolves the multisampled scene into the output with the camera's overrides (and,
// for a linear scene, tone mapping and grading).
//
// On the software rasteriser every pass that reads the one before waits for it to finish, so
// there are few: the post-process layer, which needs nothing from the scene, is drawn first and
// fills while the scene is still being set up; bloom is one pass; the composite reads everything
// at once and, with no effect to apply to a finished scene, is a plain resolve.
// Additive light drawn apart from a finished scene: a linear multisampled layer holding it over
// Bounds (scene rows, bottom up), nothing elsewhere. No target: there is none.
struct FAdditiveLayer
{
    const FColorTarget* Target = nullptr;
    FPixelRect Bounds;
};

class FPostProcessor
{
public:
    FPostProcessor() = default;
    ~FPostProcessor();
    FPostProcessor(const FPostProcessor&) = delete;
    FPostProcessor& operator=(const FPostProcessor&) = delete;

    void Init();

    // Before the scene: the layer of the strongest post-process blendable, if any. Returns the
    // draw calls made.
    int DrawLayer(FRenderTargets& Targets, const FPostProcess& Post);

    // After the scene: bloom (of a linear scene, when asked) and the composite into the output,
    // with the additive layer of a finished scene added over its bounds. Returns the draw calls
    // made; none when even the plain composite cannot be built.
    int Run(FRenderTargets& Targets, const FColorTarget& Scene, bool bLinearScene, const FPostProcess& Post,
            float Time, bool bBloom, const FAdditiveLayer& Additive = {});

    // Whether a finished scene needs a pass after it: a post-process layer or a camera effect.
    static bool HasEffects(const FPostProcess& Post);

    // The blendable of a post-process material with the largest weight (its Weight times the
    // material's blend parameter, clamped to [0, 1]), or null when none is above 0.
    static const FBlendable* StrongestBlendable(const FPostProcess& Post, float& OutWeight);

    // The exposure and saturation a frame is graded with.
    static float Exposure(const FPostProcess& Post);
    static const float* Saturation(const FPostProcess& Post);

private:
    // Which effects a composite variant has compiled in.
    static constexpr uint32_t WithBloom = 1 << 0;
    static constexpr uint32_t WithLayer = 1 << 1;
    static constexpr uint32_t WithFringe = 1 << 2;
    static constexpr uint32_t WithVignette = 1 << 3;
    static constexpr uint32_t WithGrain = 1 << 4;
    static constexpr uint32_t WithLinearScene = 1 << 5;
    static constexpr uint32_t WithAdditive = 1 << 6;

    struct FLayerProgram
    {
        uint32_t Revision = 0;
        std::unique_ptr<FShaderProgram> Program; // null: failed to build
    };

    const FShaderProgram* CompositeFor(uint32_t Features, int Samples);
    const FShaderProgram* LayerFor(FMaterialId Material);
    int DrawBloom(FRenderTargets& Targets, const FColorTarget& Scene);
    // What a composite applies besides the scene.
    struct FEffects
    {
        bool bBloom = false;
        float Fringe = 0, Vignette = 0, Grain = 0;
    };
    int DrawComposite(const FShaderProgram& Program, FRenderTargets& Targets, const FColorTarget& Scene,
                      const FPostProcess& Post, float Time, const FEffects& Effects);

    std::map<uint32_t, std::unique_ptr<FShaderProgram>> Composites; // null: failed to build
    std::map<int, std::unique_ptr<FShaderProgram>> BloomPrograms;   // by sample count
    std::vector<FLayerProgram> Layers;                              // by material id
    float LayerWeight = 0; // of this frame's layer, 0 when none was drawn
    GLuint EmptyVertexArray = 0;
    GLuint BlackTexture = 0;
};

} // namespace ulvo::render

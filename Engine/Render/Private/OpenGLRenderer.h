#pragma once

#include "GL.h"
#include "MeshLibrary.h"
#include "PostProcessor.h"
#include "Render/Renderer.h"
#include "RenderTargets.h"
#include "SceneBatcher.h"
#include "ShaderProgram.h"
#include "TextRenderer.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::render
{

// The OpenGL 3.3 core renderer. A frame: batch the shapes; draw the post-process layer; draw the
// shapes into the multisampled scene (opaque, world text, additive, translucent), finished there
// when nothing after needs the linear picture; resolve it into the output with bloom and the
// camera's effects; then the canvas on top.
class FOpenGLRenderer final : public IRenderer
{
public:
    static std::unique_ptr<FOpenGLRenderer> Create(std::string* OutError);
    ~FOpenGLRenderer() override;

    void RenderFrame(const FRenderScene& Scene, int Width, int Height) override;
    bool RenderToImage(const FRenderScene& Scene, int Width, int Height,
                       std::vector<uint8_t>& OutRGBA) override;
    bool ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight) override;
    void SetSettings(const FRenderSettings& InSettings) override;
    FRenderSettings GetSettings() const override { return Settings; }
    FRenderStats GetStats() const override { return Stats; }
    std::string GetDescription() const override { return Description; }
    bool IsNull() const override { return false; }
    int GetMaxImageSize() const override { return MaxImageSize; }

private:
    // The surface programs of one material: one per shape kind and way of taking point lights,
    // writing linear or finished colour.
    struct FMaterialPrograms
    {
        static constexpr size_t Count =
            static_cast<size_t>(EShapeKind::Count) * static_cast<size_t>(ELightMode::Count) * 2;
        uint32_t Revision = 0;
        std::array<std::unique_ptr<FShaderProgram>, Count> Programs;
        std::array<bool, Count> Tried{};
    };

    FOpenGLRenderer() = default;

    bool Init(std::string& OutError);
    FRenderTargets* TargetsFor(int Width, int Height);
    // Draws into Targets.Output(). False when nothing could be drawn.
    bool Draw(const FRenderScene& Scene, FRenderTargets& Targets, bool bWaitForTiming);
    void UploadFrameBlock(const FRenderScene& Scene, const FViewInfo& View);
    void UploadInstances();
    int DrawPass(EPass Pass, const FViewInfo& View, bool bFinished);
    void DrawBatch(const FBatch& Batch, const FShaderProgram& Program, const FViewInfo& View);
    int DrawSplitByLights(const FBatch& Batch, const FViewInfo& View, bool bFinished);
    int DrawAdditiveLayer(const FAdditiveLayer& Layer, const FViewInfo& View);
    static bool CoversTarget(const FPixelRect& Rect, const FViewInfo& View);
    const FShaderProgram* SurfaceProgram(const FBatch& Batch, bool bFinished);
    GLuint SheetTexture(const std::string& File);
    void ReadSamplePositions(const FRenderTargets& Targets, const FColorTarget& SceneTarget);
    void BeginTiming();
    void EndTiming(bool bWait);

    FRenderSettings Settings;
    int MaxSamples = 1;
    float MaxPointPixels = 1;
    // A shape's point lights reach its pixels as flat inputs, unless the context has too few of
    // them: then as indices into the frame's list.
    bool bLightsByIndex = false;
    std::unique_ptr<FMeshLibrary> Meshes;
    FSceneBatcher Batcher;
    FPostProcessor Post;
    FTextRenderer Text;
    std::vector<FMaterialPrograms> Programs; // by material id
    std::map<std::string, GLuint> Sheets;    // 0: could not be read
    std::string FrameBlockSource;
    GLuint FrameBlockBuffer = 0;
    GLuint InstanceBuffer = 0;
    float SampleOffsets[8]{};
    bool bSampleOffsetsKnown = false;
    std::array<FRenderTargets, 2> TargetSets; // the window's and a screenshot's, say
    size_t LastTargetSet = 0;
    const FRenderTargets* LastDrawn = nullptr;
    GLuint TimerQuery = 0;
    bool bTimerPending = false;
    double LastGpuMs = 0; // of the last frame whose timing has come back
    FRenderStats Stats;
    std::string Description;
    int MaxImageSize = 0;
};

} // namespace ulvo::render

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
#include <memory>
#include <string>

namespace ulvo::render
{

// The OpenGL 3.3 core renderer. A frame: batch the shapes, draw them into an HDR target (opaque,
// world text, additive, translucent), post-process into the output, then the canvas on top.
class FOpenGLRenderer final : public IRenderer
{
public:
    static std::unique_ptr<FOpenGLRenderer> Create(std::string* OutError);
    ~FOpenGLRenderer() override;

    void RenderFrame(const FRenderScene& Scene, int Width, int Height) override;
    bool RenderToImage(const FRenderScene& Scene, int Width, int Height,
                       std::vector<uint8_t>& OutRGBA) override;
    FRenderStats GetStats() const override { return Stats; }
    std::string GetDescription() const override { return Description; }
    bool IsNull() const override { return false; }
    int GetMaxImageSize() const override { return MaxImageSize; }

private:
    FOpenGLRenderer() = default;

    bool Init(std::string& OutError);
    FRenderTargets* TargetsFor(int Width, int Height);
    // Draws into Targets.Output.
    void Draw(const FRenderScene& Scene, FRenderTargets& Targets, bool bWaitForTiming);
    void UploadFrameBlock(const FRenderScene& Scene, const FViewInfo& View);
    void UploadInstances();
    int DrawPass(EPass Pass, const FViewInfo& View);
    void DrawBatch(const FBatch& Batch, const FShaderProgram& Program, const FViewInfo& View);
    const FShaderProgram* SurfaceProgram(EMaterial Material, EShapeKind Kind);
    GLuint SheetTexture();
    void BeginTiming();
    void EndTiming(bool bWait);

    static constexpr size_t ProgramCount =
        static_cast<size_t>(EMaterial::Count) * static_cast<size_t>(EShapeKind::Count);

    std::unique_ptr<FMeshLibrary> Meshes;
    FSceneBatcher Batcher;
    FPostProcessor Post;
    FTextRenderer Text;
    std::array<std::unique_ptr<FShaderProgram>, ProgramCount> Programs;
    std::array<bool, ProgramCount> ProgramTried{};
    std::string FrameBlockSource;
    GLuint FrameBlockBuffer = 0;
    GLuint InstanceBuffer = 0;
    GLuint Sheet = 0;
    std::array<FRenderTargets, 2> TargetSets; // the window's size and a screenshot's, say
    size_t LastTargetSet = 0;
    GLuint TimerQuery = 0;
    bool bTimerPending = false;
    double LastGpuMs = 0; // of the last frame whose timing has come back
    FRenderStats Stats;
    std::string Description;
    int MaxImageSize = 0;
};

} // namespace ulvo::render

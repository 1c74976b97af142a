#include "OpenGLRenderer.h"

#include "HamsterSheet.h"
#include "ShaderSources.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <numbers>

namespace ulvo::render
{
namespace
{

// Matches shaders::FrameBlock under std140: every member is a vec4, an ivec4 or arrays of them.
struct FFrameBlock
{
    float ViewProj[16];
    float CameraPos[4];
    float CameraRight[4];
    float CameraUp[4];
    float CameraForward[4];
    float SkyAmbient[4];
    float GroundAmbient[4];
    int32_t Counts[4];
    float Viewport[4];
    float DirDirection[MaxDirectionalLights][4];
    float DirColor[MaxDirectionalLights][4];
    float PointPosition[MaxSceneLights][4];
    float PointColor[MaxSceneLights][4];
};

constexpr GLuint FrameBlockBinding = 0;
// The software rasteriser starts filling only when commands are flushed: flushing after a few
// hundred shapes lets its threads fill them while this thread sets up the next ones.
constexpr int FlushAfterInstances = 256;
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint LightsAttribute = 11;
constexpr GLuint LastInstanceAttribute = 12;

// Nothing is ever pitch black: a little light from the sky above and the ground below.
constexpr float SkyAmbient[3] = {0.13f, 0.14f, 0.17f};
constexpr float GroundAmbient[3] = {0.07f, 0.065f, 0.06f};
// A scene with no lights at all still reads: a soft key light from above the camera's left.
constexpr float DefaultLightStrength = 0.85f;

void Store(float* Out, const FVec3& V, float W = 0)
{
    Out[0] = V.X, Out[1] = V.Y, Out[2] = V.Z, Out[3] = W;
}

const char* KindDefines(EShapeKind Kind)
{
    switch (Kind)
    {
    case EShapeKind::SolidVertexLit:
        return "#define GOURAUD\n";
    case EShapeKind::TwoSided:
        return "#define TWO_SIDED\n#define SPRITE_UV\n";
    case EShapeKind::ImpostorRound:
        return "#define IMPOSTOR\n#define IMPOSTOR_ROUND\n#define SPRITE_UV\n";
    case EShapeKind::ImpostorSquare:
        return "#define IMPOSTOR\n#define SPRITE_UV\n";
    default:
        return "";
    }
}

const char* MaterialName(EMaterial Material)
{
    static constexpr const char* Names[] = {
        "BasicShape",    "Default",      "CrossGlow",      "CrossSprite", "CrossSpark",       "HamsterSheet",
        "HamsterSprite", "HamsterGhost", "CastleAdditive", "AbraxasBody", "AbraxasParticle2", "Fractal"};
    const size_t Index = static_cast<size_t>(Material);
    return Index < std::size(Names) ? Names[Index] : "unknown";
}

} // namespace

std::unique_ptr<IRenderer> CreateOpenGLRenderer(std::string* OutError)
{
    return FOpenGLRenderer::Create(OutError);
}

std::unique_ptr<FOpenGLRenderer> FOpenGLRenderer::Create(std::string* OutError)
{
    std::unique_ptr<FOpenGLRenderer> Renderer(new FOpenGLRenderer);
    std::string Error;
    if (!Renderer->Init(Error))
    {
        if (OutError)
        {
            *OutError = "Render: " + Error;
        }
        return nullptr;
    }
    return Renderer;
}

bool FOpenGLRenderer::Init(std::string& OutError)
{
    const auto* Version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* Device = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!Version)
    {
        OutError = "no current OpenGL context";
        return false;
    }
    GLint Major = 0, Minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &Major);
    glGetIntegerv(GL_MINOR_VERSION, &Minor);
    if (Major * 10 + Minor < 33)
    {
        OutError = std::string("OpenGL 3.3 is needed, the context offers ") + Version;
        return false;
    }
    Description = std::string("OpenGL ") + Version + ", " + (Device ? Device : "unknown device");
    GLint MaxTexture = 0, MaxRenderbuffer = 0, MaxViewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &MaxTexture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &MaxRenderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, MaxViewport);
    MaxImageSize = std::min({MaxTexture, MaxRenderbuffer, MaxViewport[0], MaxViewport[1]});

    FrameBlockSource = "#define HALF_STRENGTH_DISTANCE " + std::to_string(HalfStrengthDistance) +
                       "\n#define PACKED_LIGHT_SCALE " + std::to_string(PackedLightScale) + "\n" +
                       shaders::FrameBlock;
    if (!Post.Init(OutError) || !Text.Init(FrameBlockSource, OutError))
    {
        return false;
    }
    Meshes = std::make_unique<FMeshLibrary>();
    glGenBuffers(1, &FrameBlockBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, FrameBlockBuffer);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FFrameBlock), nullptr, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlockBinding, FrameBlockBuffer);
    glGenBuffers(1, &InstanceBuffer);
    glGenQueries(1, &TimerQuery);

    // Instance attributes advance once per instance on every mesh; where they read from is set
    // per draw. Impostors are plain points, one vertex per shape carrying the shape's data:
    // instancing a single vertex costs the software rasteriser far more than a point list.
    for (size_t Variant = 0; Variant < static_cast<size_t>(EMeshVariant::Count); ++Variant)
    {
        const bool bPointList = static_cast<EMeshVariant>(Variant) == EMeshVariant::Point;
        glBindVertexArray(Meshes->Get(static_cast<EMeshVariant>(Variant)).VertexArray);
        for (GLuint Attribute = 0; bPointList && Attribute < FirstInstanceAttribute; ++Attribute)
        {
            glDisableVertexAttribArray(Attribute);
        }
        for (GLuint Attribute = FirstInstanceAttribute; Attribute <= LastInstanceAttribute; ++Attribute)
        {
            glEnableVertexAttribArray(Attribute);
            glVertexAttribDivisor(Attribute, bPointList ? 0 : 1);
        }
    }
    glBindVertexArray(0);
    if (glGetError() != GL_NO_ERROR)
    {
        OutError = "OpenGL reported an error while starting";
        return false;
    }
    return true;
}

FOpenGLRenderer::~FOpenGLRenderer()
{
    glDeleteBuffers(1, &FrameBlockBuffer);
    glDeleteBuffers(1, &InstanceBuffer);
    glDeleteQueries(1, &TimerQuery);
    if (Sheet)
    {
        glDeleteTextures(1, &Sheet);
    }
}

FRenderTargets* FOpenGLRenderer::TargetsFor(int Width, int Height)
{
    if (Width > MaxImageSize || Height > MaxImageSize)
    {
        return nullptr; // past the context's limits Mesa may abort rather than fail
    }
    size_t Slot = 0;
    while (Slot < TargetSets.size() &&
           !(TargetSets[Slot].Width() == Width && TargetSets[Slot].Height() == Height))
    {
        ++Slot;
    }
    if (Slot == TargetSets.size())
    {
        Slot = (LastTargetSet + 1) % TargetSets.size(); // the set not used last
    }
    LastTargetSet = Slot;
    return TargetSets[Slot].Ensure(Width, Height) ? &TargetSets[Slot] : nullptr;
}

void FOpenGLRenderer::RenderFrame(const FRenderScene& Scene, int Width, int Height)
{
    if (Width <= 0 || Height <= 0)
    {
        return;
    }
    const auto Start = std::chrono::steady_clock::now();
    GLint Bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
    const bool bSurfaceless =
        Bound == 0 && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_UNDEFINED;
    FRenderTargets* Targets = TargetsFor(Width, Height);
    if (!Targets)
    {
        return;
    }
    Draw(Scene, *Targets, false);
    if (bSurfaceless)
    {
        glFinish();
    }
    else
    {
        // The picture is already sRGB-encoded, and stored top row first: copy it as it is,
        // turned the right way up for the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Targets->Output.Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(Bound));
        glBlitFramebuffer(0, 0, Width, Height, 0, Height, Width, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        ++Stats.DrawCalls;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Bound));
    Stats.CpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
}

bool FOpenGLRenderer::RenderToImage(const FRenderScene& Scene, int Width, int Height,
                                    std::vector<uint8_t>& OutRGBA)
{
    const auto Start = std::chrono::steady_clock::now();
    GLint Bound = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
    FRenderTargets* Targets = Width > 0 && Height > 0 ? TargetsFor(Width, Height) : nullptr;
    if (!Targets)
    {
        OutRGBA.clear();
        return false;
    }
    Draw(Scene, *Targets, true);

    // The output already holds the picture top row first.
    OutRGBA.resize(static_cast<size_t>(Width) * Height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, Targets->Output.Framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, Width, Height, GL_RGBA, GL_UNSIGNED_BYTE, OutRGBA.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Bound));
    EndTiming(true);
    Stats.GpuMs = LastGpuMs;
    Stats.CpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    return glGetError() == GL_NO_ERROR;
}

void FOpenGLRenderer::Draw(const FRenderScene& Scene, FRenderTargets& Targets, bool bWaitForTiming)
{
    BeginTiming();
    const FViewInfo View = FViewInfo::Make(Scene.View, Targets.Width(), Targets.Height());
    Batcher.Build(Scene, View);
    UploadFrameBlock(Scene, View);
    UploadInstances();

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    Stats = FRenderStats{};
    Stats.Items = static_cast<int>(Scene.Items.size());
    int DrawCalls = Post.DrawFractal(Targets, Scene.Post);

    glBindFramebuffer(GL_FRAMEBUFFER, Targets.Scene.Framebuffer);
    glViewport(0, 0, Targets.Width(), Targets.Height());
    glClearColor(Scene.ClearColor[0], Scene.ClearColor[1], Scene.ClearColor[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    DrawCalls += DrawPass(EPass::Opaque, View);
    DrawCalls += Text.DrawWorldText(Scene.Texts, View.bViewMirrors);
    DrawCalls += DrawPass(EPass::Additive, View);
    DrawCalls += DrawPass(EPass::Translucent, View);
    // The output encodes sRGB on write, so the composite and the canvas work in linear colour.
    glEnable(GL_FRAMEBUFFER_SRGB);
    DrawCalls += Post.Run(Targets, Scene.Post, Scene.Time, Batcher.NeedsBloom(), Targets.Output.Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, Targets.Output.Framebuffer);
    glViewport(0, 0, Targets.Width(), Targets.Height());
    DrawCalls += Text.DrawCanvas(Scene.Canvas, Targets.Width(), Targets.Height());
    glDisable(GL_FRAMEBUFFER_SRGB);
    glBindVertexArray(0);

    Stats.DrawCalls = DrawCalls;
    if (!bWaitForTiming)
    {
        EndTiming(false);
    }
    Stats.GpuMs = LastGpuMs;
}

void FOpenGLRenderer::UploadFrameBlock(const FRenderScene& Scene, const FViewInfo& View)
{
    FFrameBlock Block{};
    std::memcpy(Block.ViewProj, View.ViewProj.M, sizeof(Block.ViewProj));
    Store(Block.CameraPos, View.Location, Scene.Time);
    Store(Block.CameraRight, View.Right);
    Store(Block.CameraUp, View.Up);
    Store(Block.CameraForward, View.Forward);
    Store(Block.SkyAmbient, ToVec3(SkyAmbient));
    Store(Block.GroundAmbient, ToVec3(GroundAmbient));

    int Directional = 0;
    for (const FDirectionalLight& Light : Scene.DirectionalLights)
    {
        if (Directional == MaxDirectionalLights || Light.Intensity <= 0)
        {
            continue;
        }
        Store(Block.DirDirection[Directional], Normalize(ToVec3(Light.Direction)));
        Store(Block.DirColor[Directional],
              ToVec3(Light.Color) * (Light.Intensity / std::numbers::pi_v<float>));
        ++Directional;
    }
    const std::vector<FGpuPointLight>& Points = Batcher.Lights();
    if (Scene.DirectionalLights.empty() && Scene.PointLights.empty())
    {
        Store(Block.DirDirection[0], Normalize(View.Forward + View.Right * 0.5f - View.Up * 0.8f));
        Store(Block.DirColor[0], FVec3{1, 1, 1} * DefaultLightStrength);
        Directional = 1;
    }
    Block.Viewport[0] = float(View.Width), Block.Viewport[1] = float(View.Height),
    Block.Viewport[2] = View.FocalPixels;
    Block.Counts[0] = Directional;
    Block.Counts[1] = static_cast<int32_t>(Points.size());
    for (size_t I = 0; I < Points.size(); ++I)
    {
        std::memcpy(Block.PointPosition[I], Points[I].Position, sizeof(Block.PointPosition[I]));
        std::memcpy(Block.PointColor[I], Points[I].Color, sizeof(Block.PointColor[I]));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, FrameBlockBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &Block);
    glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlockBinding, FrameBlockBuffer);
}

void FOpenGLRenderer::UploadInstances()
{
    const std::vector<FInstance>& Instances = Batcher.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    glBufferData(GL_ARRAY_BUFFER, Instances.size() * sizeof(FInstance), Instances.data(), GL_STREAM_DRAW);
}

int FOpenGLRenderer::DrawPass(EPass Pass, const FViewInfo& View)
{
    switch (Pass)
    {
    case EPass::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case EPass::Additive:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    default:
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
    int DrawCalls = 0;
    int SinceFlush = 0;
    for (const FBatch& Batch : Batcher.Batches())
    {
        if (MaterialInfo(Batch.Material).Pass != Pass)
        {
            continue;
        }
        if (const FShaderProgram* Program = SurfaceProgram(Batch.Material, Batch.Kind))
        {
            DrawBatch(Batch, *Program, View);
            ++DrawCalls;
            SinceFlush += Batch.Count;
            if (SinceFlush >= FlushAfterInstances)
            {
                glFlush();
                SinceFlush = 0;
            }
        }
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return DrawCalls;
}

void FOpenGLRenderer::DrawBatch(const FBatch& Batch, const FShaderProgram& Program, const FViewInfo& View)
{
    const bool bImpostor =
        Batch.Kind == EShapeKind::ImpostorRound || Batch.Kind == EShapeKind::ImpostorSquare;
    const FMeshLibrary::FGpuMesh& Mesh = Meshes->Get(bImpostor ? EMeshVariant::Point : Batch.Variant);
    if (Batch.Kind == EShapeKind::Solid || Batch.Kind == EShapeKind::SolidVertexLit)
    {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        // The view mirrors, and so may the shape: the two flips cancel.
        glFrontFace(View.bViewMirrors != Batch.bMirrored ? GL_CW : GL_CCW);
    }
    else
    {
        glDisable(GL_CULL_FACE);
    }
    Program.Use();
    glUniform1f(Program.Uniform("uMeshRadius"), Batch.MeshRadius);
    if (MaterialInfo(Batch.Material).bUsesSheet)
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, SheetTexture());
    }

    glBindVertexArray(Mesh.VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    const size_t Base = static_cast<size_t>(Batch.First) * sizeof(FInstance);
    const auto Float4 = [Base](GLuint Attribute, size_t Offset)
    {
        glVertexAttribPointer(Attribute, 4, GL_FLOAT, GL_FALSE, sizeof(FInstance),
                              reinterpret_cast<void*>(Base + Offset));
    };
    Float4(3, offsetof(FInstance, Rows[0]));
    Float4(4, offsetof(FInstance, Rows[1]));
    Float4(5, offsetof(FInstance, Rows[2]));
    Float4(6, offsetof(FInstance, Color));
    Float4(7, offsetof(FInstance, GlowColor));
    Float4(8, offsetof(FInstance, ParamsA));
    Float4(9, offsetof(FInstance, ParamsB));
    Float4(10, offsetof(FInstance, Custom));
    glVertexAttribIPointer(LightsAttribute, 2, GL_UNSIGNED_INT, sizeof(FInstance),
                           reinterpret_cast<void*>(Base + offsetof(FInstance, Lights)));
    Float4(12, offsetof(FInstance, LightDirection));
    Stats.Instances += Batch.Count;
    if (bImpostor)
    {
        glDrawArrays(GL_POINTS, 0, Batch.Count);
        return;
    }
    glDrawElementsInstanced(GL_TRIANGLES, Mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr, Batch.Count);
    Stats.Triangles += Batch.Count * (Mesh.IndexCount / 3);
}

const FShaderProgram* FOpenGLRenderer::SurfaceProgram(EMaterial Material, EShapeKind Kind)
{
    const size_t Index =
        static_cast<size_t>(Material) * static_cast<size_t>(EShapeKind::Count) + static_cast<size_t>(Kind);
    if (!ProgramTried[Index])
    {
        ProgramTried[Index] = true;
        auto Program = std::make_unique<FShaderProgram>();
        const std::string Defines =
            std::string(MaterialInfo(Material).Defines) + KindDefines(Kind) + FrameBlockSource;
        std::string Error;
        if (Program->Build(std::string("material ") + MaterialName(Material), Defines, shaders::SurfaceVertex,
                           shaders::SurfaceFragment, Error))
        {
            Program->BindBlock("FrameBlock", FrameBlockBinding);
            Program->BindSampler("uSheet", 0);
            Programs[Index] = std::move(Program);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; shapes with it are skipped\n", Error.c_str());
        }
    }
    return Programs[Index].get();
}

// Painting the sheet takes a few milliseconds, so it waits until a hamster is drawn.
GLuint FOpenGLRenderer::SheetTexture()
{
    if (!Sheet)
    {
        const FHamsterSheet Painted = FHamsterSheet::Paint();
        glGenTextures(1, &Sheet);
        glBindTexture(GL_TEXTURE_2D, Sheet);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_SRGB8_ALPHA8, FHamsterSheet::Width, FHamsterSheet::Height, 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, Painted.Pixels.data());
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    return Sheet;
}

void FOpenGLRenderer::BeginTiming()
{
    if (bTimerPending)
    {
        GLuint Available = 0;
        glGetQueryObjectuiv(TimerQuery, GL_QUERY_RESULT_AVAILABLE, &Available);
        if (Available)
        {
            GLuint64 Nanoseconds = 0;
            glGetQueryObjectui64v(TimerQuery, GL_QUERY_RESULT, &Nanoseconds);
            LastGpuMs = Nanoseconds / 1e6;
        }
        bTimerPending = false;
    }
    glBeginQuery(GL_TIME_ELAPSED, TimerQuery);
}

void FOpenGLRenderer::EndTiming(bool bWait)
{
    glEndQuery(GL_TIME_ELAPSED);
    if (bWait)
    {
        GLuint64 Nanoseconds = 0;
        glGetQueryObjectui64v(TimerQuery, GL_QUERY_RESULT, &Nanoseconds);
        LastGpuMs = Nanoseconds / 1e6;
    }
    else
    {
        bTimerPending = true;
    }
}

} // namespace ulvo::render

/*
 * Draws scenes with OpenGL, into the framebuffer the caller has bound or into memory. Create runs
 * Init, which reads the context's limits and sets up the shared buffers. RenderFrame and
 * RenderToImage pick a target set and call Draw, which has the batcher group the scene, uploads
 * the frame block and instances, draws the passes, then post-processes and adds the canvas.
 * DrawPass gets a shader from SurfaceProgram, built on first need, and hands each batch to
 * DrawBatch. The single timer query means BeginTiming and EndTiming must strictly alternate.
 */
#include "OpenGLRenderer.h"

#include "FinishedColour.h"
#include "MaterialShaders.h"
#include "ShaderSources.h"
#include "SheetTexture.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <numbers>

namespace ulvo::render
{
namespace
{

// Matches shaders::FrameBlock under std140: every member is a vec4, an ivec4 or arrays of them.
struct FFrameBlock
{
    float ViewProj[16];
    // The fourth component carries the scene's time.
    float CameraPos[4];
    float CameraRight[4];
    float CameraUp[4];
    // The fourth component carries the near clip distance.
    float CameraForward[4];
    // A pixel's view ray is RayBase + x * RayStepX + y * RayStepY, so shaders need no matrix
    // inverse.
    float RayBase[4];
    float RayStepX[4];
    float RayStepY[4];
    float SkyAmbient[4];
    float GroundAmbient[4];
    // Exposure in the first component, the rest zero.
    float Grade[4];
    float Saturation[4];
    // Four x, y pairs. The shader has to declare them as two vec4, because std140 pads the
    // elements of a float array to 16 bytes.
    float SampleOffsets[8];
    // The number of directional lights, then of point lights; the other two stay zero.
    int32_t Counts[4];
    // Width, height and focal length in pixels.
    float Viewport[4];
    float DirDirection[MaxDirectionalLights][4];
    float DirColor[MaxDirectionalLights][4];
    float PointPosition[MaxSceneLights][4];
    float PointColor[MaxSceneLights][4];
};

constexpr GLuint FrameBlockBinding = 0;
// Attributes 0 to 2 belong to the mesh. An instance's three rows take 3 to 5 and its four
// parameter slots 6 to 9, so these numbers must move together.
constexpr GLuint FirstInstanceAttribute = 3;
constexpr GLuint FirstParamsAttribute = 6;
constexpr GLuint CustomAttribute = 10;
constexpr GLuint LightsAttribute = 11;
constexpr GLuint LightDirectionAttribute = 12;
// The surface shaders' inputs with a shape's point lights passed flat (eight positions and
// colours and their count), with room to spare.
constexpr GLint FlatLightsInputComponents = 128;

// Nothing is ever pitch black: a little light from the sky above and the ground below.
constexpr float SkyAmbient[3] = {0.13f, 0.14f, 0.17f};
constexpr float GroundAmbient[3] = {0.07f, 0.065f, 0.06f};
// A scene with no lights at all still reads: a soft key light from above the camera's left.
constexpr float DefaultLightStrength = 0.85f;

void Store(float* Out, const FVec3& V, float W = 0)
{
    Out[0] = V.X, Out[1] = V.Y, Out[2] = V.Z, Out[3] = W;
}

// Each string ends in a newline because SurfaceProgram joins the defines directly; without it two
// directives would run together.
const char* GeometryDefine(EShapeKind Kind)
{
    switch (Kind)
    {
    case EShapeKind::SpherePoint:
        return "#define GEOMETRY_SPHERE_POINT\n";
    case EShapeKind::SphereQuad:
        return "#define GEOMETRY_SPHERE_QUAD\n";
    case EShapeKind::SphereBox:
        return "#define GEOMETRY_SPHERE_BOX\n";
    case EShapeKind::TwoSided:
        return "#define GEOMETRY_MESH\n#define TWO_SIDED\n#define SPRITE\n";
    case EShapeKind::MeshLit:
        return "#define GEOMETRY_MESH\n#define VERTEX_LIT\n";
    default:
        return "#define GEOMETRY_MESH\n";
    }
}

const char* KindDefine(EMaterialKind Kind)
{
    switch (Kind)
    {
    case EMaterialKind::Lit:
        return "#define KIND_LIT\n";
    case EMaterialKind::Additive:
        return "#define KIND_ADDITIVE\n";
    case EMaterialKind::Translucent:
        return "#define KIND_TRANSLUCENT\n";
    default:
        return "#define KIND_UNLIT\n";
    }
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
    // A failed Init destroys the half-started renderer on return, and the caller gets null with
    // the reason in OutError if it passed one.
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
    // Version 3.2 becomes 32 and is refused, 4.0 becomes 40 and passes. Timer queries and
    // attribute divisors, both used below, are core from 3.3 on.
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
    // The smallest of the four limits holds for width and height alike, and TargetsFor refuses
    // anything larger.
    MaxImageSize = std::min({MaxTexture, MaxRenderbuffer, MaxViewport[0], MaxViewport[1]});
    glGetIntegerv(GL_MAX_SAMPLES, &MaxSamples);
    // At least 1, so that clamping to it in SetSettings cannot give zero samples.
    MaxSamples = std::max(MaxSamples, 1);
    float PointRange[2] = {1, 1};
    glGetFloatv(GL_POINT_SIZE_RANGE, PointRange);
    MaxPointPixels = PointRange[1];
    GLint VertexOutputs = 0, FragmentInputs = 0;
    glGetIntegerv(GL_MAX_VERTEX_OUTPUT_COMPONENTS, &VertexOutputs);
    glGetIntegerv(GL_MAX_FRAGMENT_INPUT_COMPONENTS, &FragmentInputs);
    // The narrower side of the interface decides: with 64 outputs and 128 inputs the minimum is
    // 64, below 128, so the shaders are built to take lights by index.
    bLightsByIndex = std::min(VertexOutputs, FragmentInputs) < FlatLightsInputComponents;
    // Applied again because the sample count can be clamped only now that MaxSamples is known.
    SetSettings(Settings);

    // Must be ready before Text.Init, which takes it. Writing the C++ constant into the source
    // keeps the packing scale equal on both sides.
    FrameBlockSource =
        "#define PACKED_LIGHT_SCALE " + std::to_string(PackedLightScale) + "\n" + shaders::FrameBlock;
    Post.Init();
    if (!Text.Init(FrameBlockSource, OutError))
    {
        return false;
    }
    Meshes = std::make_unique<FMeshLibrary>();
    glGenBuffers(1, &FrameBlockBuffer);
    glBindBuffer(GL_UNIFORM_BUFFER, FrameBlockBuffer);
    // Reserves the storage only; UploadFrameBlock fills it for each frame.
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FFrameBlock), nullptr, GL_STREAM_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlockBinding, FrameBlockBuffer);
    glGenBuffers(1, &InstanceBuffer);
    glGenQueries(1, &TimerQuery);

    // Instance attributes advance once per instance on every mesh; where they read from is set
    // per draw. Sphere impostors on point sprites are plain points, one vertex per shape carrying
    // the shape's data: instancing a single vertex costs the software rasteriser far more.
    for (size_t Variant = 0; Variant < static_cast<size_t>(EMeshVariant::Count); ++Variant)
    {
        const bool bPointList = static_cast<EMeshVariant>(Variant) == EMeshVariant::Point;
        glBindVertexArray(Meshes->Get(static_cast<EMeshVariant>(Variant)).VertexArray);
        // A point draw runs through as many vertices as there are shapes, far past the mesh's
        // single one, so the mesh's attributes must be off.
        for (GLuint Attribute = 0; bPointList && Attribute < FirstInstanceAttribute; ++Attribute)
        {
            glDisableVertexAttribArray(Attribute);
        }
        for (GLuint Attribute = FirstInstanceAttribute; Attribute <= LightDirectionAttribute; ++Attribute)
        {
            glEnableVertexAttribArray(Attribute);
            // Divisor 0 steps per vertex, which for a point list means per shape; 1 steps per
            // instance.
            glVertexAttribDivisor(Attribute, bPointList ? 0 : 1);
        }
    }
    glBindVertexArray(0);
    // An error flag left over from earlier GL calls in this context also ends up here and makes
    // Init fail.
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
    for (const auto& [File, Texture] : Sheets)
    {
        if (Texture)
        {
            glDeleteTextures(1, &Texture);
        }
    }
}

void FOpenGLRenderer::SetSettings(const FRenderSettings& InSettings)
{
    Settings = InSettings;
    // Zero and negative counts become 1, and a request for 8 where MaxSamples is 4 becomes 4, so
    // later code can rely on 1 to MaxSamples.
    Settings.Samples = Settings.Samples > 1 ? std::min(Settings.Samples, MaxSamples) : 1;
}

FRenderTargets* FOpenGLRenderer::TargetsFor(int Width, int Height)
{
    if (Width > MaxImageSize || Height > MaxImageSize)
    {
        return nullptr; // past the context's limits Mesa may abort rather than fail
    }
    size_t Slot = 0;
    // A set fits only when width, height and sample count all match, so callers alternating
    // between a window and an image size need not rebuild targets each time.
    while (Slot < TargetSets.size() &&
           !(TargetSets[Slot].Width() == Width && TargetSets[Slot].Height() == Height &&
             TargetSets[Slot].Samples() == Settings.Samples))
    {
        ++Slot;
    }
    if (Slot == TargetSets.size())
    {
        Slot = (LastTargetSet + 1) % TargetSets.size(); // the set not used last
    }
    LastTargetSet = Slot;
    if (LastDrawn == &TargetSets[Slot])
    {
        // ReadLastFrame then reports failure until a Draw completes again.
        LastDrawn = nullptr; // its picture may be about to go
    }
    return TargetSets[Slot].Ensure(Width, Height, Settings.Samples) ? &TargetSets[Slot] : nullptr;
}

void FOpenGLRenderer::RenderFrame(const FRenderScene& Scene, int Width, int Height)
{
    // An empty size leaves everything as it was, the statistics included.
    if (Width <= 0 || Height <= 0)
    {
        return;
    }
    const auto Start = std::chrono::steady_clock::now();
    GLint Bound = 0;
    // Remembered because Draw binds framebuffers of its own; this one is the copy's destination
    // and is bound again at the end.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &Bound);
    // Framebuffer 0 is reported as undefined when the context has no window surface, and then
    // there is nothing to copy to.
    const bool bSurfaceless =
        Bound == 0 && glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_UNDEFINED;
    FRenderTargets* Targets = TargetsFor(Width, Height);
    if (!Targets || !Draw(Scene, *Targets, false))
    {
        return;
    }
    if (bSurfaceless)
    {
        // With no window to present to, waiting here makes CpuMs cover the GPU's work as well.
        glFinish();
    }
    else
    {
        // The picture is already encoded, and stored top row first: copy it as it is, turned the
        // right way up for the window.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, Targets->Output().Framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(Bound));
        // The destination's rows run from Height down to 0, so source row 0, the picture's top,
        // lands on the window's highest row. Equal sizes make it a one-to-one copy.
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
    if (!Targets || !Draw(Scene, *Targets, true))
    {
        OutRGBA.clear();
        return false;
    }
    int W = 0, H = 0;
    const bool bOk = ReadLastFrame(OutRGBA, W, H);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(Bound));
    // Draw was told to leave the query running, so the time includes the read-back, and waiting
    // here gives this frame's figure instead of an earlier one's. When Draw fails it has ended the
    // query itself.
    EndTiming(true);
    Stats.GpuMs = LastGpuMs;
    Stats.CpuMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
    return bOk && glGetError() == GL_NO_ERROR;
}

bool FOpenGLRenderer::ReadLastFrame(std::vector<uint8_t>& OutRGBA, int& OutWidth, int& OutHeight)
{
    if (!LastDrawn || !LastDrawn->Output().Framebuffer)
    {
        OutRGBA.clear();
        OutWidth = OutHeight = 0;
        return false;
    }
    OutWidth = LastDrawn->Width();
    OutHeight = LastDrawn->Height();
    // The output already holds the picture top row first.
    OutRGBA.resize(static_cast<size_t>(OutWidth) * OutHeight * 4);
    GLint Bound = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &Bound);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, LastDrawn->Output().Framebuffer);
    // Leaves no padding between rows, which the buffer's size of width * height * 4 takes for
    // granted.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, OutWidth, OutHeight, GL_RGBA, GL_UNSIGNED_BYTE, OutRGBA.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(Bound));
    return true;
}

// Returns false with the query ended when a target cannot be had. On success with bWaitForTiming
// the query is still running and the caller must call EndTiming.
bool FOpenGLRenderer::Draw(const FRenderScene& Scene, FRenderTargets& Targets, bool bWaitForTiming)
{
    BeginTiming();
    // The batcher gets an unflipped view, because whether to flip depends on bDirect, which in
    // turn depends on what the batches hold. Bounds it returns are therefore in unflipped rows.
    Batcher.Build(Scene, FViewInfo::Make(Scene.View, Targets.Width(), Targets.Height()), Settings.bStandIns,
                  MaxPointPixels);
    // Kept linear to the end only when something needs it; otherwise the surface shaders finish
    // the picture and the scene is stored 8-bit. Additive light then goes to a linear layer over
    // the few pixels it can reach, added to the finished picture as it is resolved (with
    // translucent shapes to blend over it, or without samples to resolve, the scene stays linear).
    // Without multisampling or effects to resolve and apply, the finished scene is the output
    // itself, drawn upside down so it lands top row first.
    const bool bAdditiveLayer =
        Batcher.HasAdditive() && !Batcher.NeedsBloom() && !Batcher.HasTranslucent() && Targets.Samples() > 1;
    // With additive shapes, 4 samples, no bloom and nothing translucent, the layer is used and the
    // scene is stored finished; the same scene with 1 sample has no layer and is linear.
    const bool bLinear = Batcher.NeedsBloom() || (Batcher.HasAdditive() && !bAdditiveLayer);
    const bool bDirect = !bLinear && Targets.Samples() == 1 && !FPostProcessor::HasEffects(Scene.Post);
    const FViewInfo View = FViewInfo::Make(Scene.View, Targets.Width(), Targets.Height(), bDirect);
    const FColorTarget* SceneTarget = bDirect ? &Targets.Output() : Targets.Scene(bLinear);
    const FColorTarget* AdditiveLayer = bAdditiveLayer ? Targets.Scene(true) : nullptr;
    if (!SceneTarget || (bAdditiveLayer && !AdditiveLayer))
    {
        // The query must end on this path too, or the next glBeginQuery would be an error.
        EndTiming(false);
        return false;
    }
    ReadSamplePositions(Targets, *SceneTarget);
    UploadFrameBlock(Scene, View);
    UploadInstances();

    // State left by other GL code must not leak in: a scissor would clip the clears, and
    // framebuffer sRGB would encode colours a second time.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    glEnable(GL_PROGRAM_POINT_SIZE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // glClear obeys the masks, so without this the depth buffer could keep the previous frame's
    // values.
    glDepthMask(GL_TRUE);
    // Reset only once the targets are in hand, so a frame that fails before this keeps the last
    // statistics.
    Stats = FRenderStats{};
    Stats.Items = static_cast<int>(Scene.Items.size());
    // Runs before the scene target is bound, so the framebuffer and viewport it leaves behind are
    // replaced below.
    int DrawCalls = bDirect ? 0 : Post.DrawLayer(Targets, Scene.Post);

    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget->Framebuffer);
    glViewport(0, 0, Targets.Width(), Targets.Height());
    float Clear[3] = {Scene.ClearColor[0], Scene.ClearColor[1], Scene.ClearColor[2]};
    if (!bLinear)
    {
        // Finished shapes have exposure and saturation applied in their shaders; the background
        // must match them, as no later step grades it.
        FinishColour(Clear, FPostProcessor::Exposure(Scene.Post), FPostProcessor::Saturation(Scene.Post));
    }
    glClearColor(Clear[0], Clear[1], Clear[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);

    // Opaque shapes come first because the additive and translucent passes test against their
    // depth without writing any.
    DrawCalls += DrawPass(EPass::Opaque, View, !bLinear);
    DrawCalls += Text.DrawWorldText(Scene.Texts, View.bViewMirrors, !bLinear);
    FAdditiveLayer Layer;
    if (bAdditiveLayer)
    {
        Layer = {AdditiveLayer, Batcher.AdditiveBounds()};
        DrawCalls += DrawAdditiveLayer(Layer, View);
        // The layer's framebuffer is still bound, and the translucent pass belongs to the scene.
        glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget->Framebuffer);
    }
    else
    {
        DrawCalls += DrawPass(EPass::Additive, View, !bLinear);
    }
    DrawCalls += DrawPass(EPass::Translucent, View, !bLinear);
    if (!bDirect)
    {
        DrawCalls +=
            Post.Run(Targets, *SceneTarget, bLinear, Scene.Post, Scene.Time, Batcher.NeedsBloom(), Layer);
    }
    glDisable(GL_DEPTH_TEST);
    glBindFramebuffer(GL_FRAMEBUFFER, Targets.Output().Framebuffer);
    glViewport(0, 0, Targets.Width(), Targets.Height());
    // Drawn last and straight onto the output, so bloom and grading do not touch the canvas.
    DrawCalls += Text.DrawCanvas(Scene.Canvas, Targets.Width(), Targets.Height());
    glBindVertexArray(0);
    // Set only when the picture is complete, so ReadLastFrame cannot hand out a half-drawn one.
    LastDrawn = &Targets;

    Stats.DrawCalls = DrawCalls;
    if (!bWaitForTiming)
    {
        EndTiming(false);
    }
    // Without waiting this is an earlier frame's time, the last whose result had arrived.
    Stats.GpuMs = LastGpuMs;
    return true;
}

// The additive shapes into the linear layer, which shares the scene's depth: cleared only over
// the pixels they can reach, then drawn there as they would be into a linear scene.
int FOpenGLRenderer::DrawAdditiveLayer(const FAdditiveLayer& Layer, const FViewInfo& View)
{
    glBindFramebuffer(GL_FRAMEBUFFER, Layer.Target->Framebuffer);
    glEnable(GL_SCISSOR_TEST);
    // glScissor takes a size, not a second corner: bounds from (10, 20) to (50, 80) become 40 x
    // 60. The clear below obeys it as well.
    glScissor(Layer.Bounds.X0, Layer.Bounds.Y0, Layer.Bounds.X1 - Layer.Bounds.X0,
              Layer.Bounds.Y1 - Layer.Bounds.Y0);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    // Passing false keeps the shaders' output linear, whatever form the scene itself has.
    const int DrawCalls = DrawPass(EPass::Additive, View, false);
    glDisable(GL_SCISSOR_TEST);
    return DrawCalls;
}

// The sample positions of the multisampled scene, for impostors to test each sample as the
// rasteriser does. Read from the scene target the frame draws into: asking for the other form
// would make a whole multisampled target just to read them.
void FOpenGLRenderer::ReadSamplePositions(const FRenderTargets& Targets, const FColorTarget& SceneTarget)
{
    if (bSampleOffsetsKnown || Targets.Samples() <= 1)
    {
        return;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, SceneTarget.Framebuffer);
    // SampleOffsets holds four pairs, so samples past the fourth are left out.
    for (int Sample = 0; Sample < std::min(Targets.Samples(), 4); ++Sample)
    {
        float Position[2] = {0.5f, 0.5f};
        glGetMultisamplefv(GL_SAMPLE_POSITION, Sample, Position);
        // GL gives positions from 0 to 1 within the pixel; the shaders get offsets from its
        // centre, so (0.375, 0.125) becomes (-0.125, -0.375). The preset 0.5 makes the offset zero
        // if the query writes nothing.
        SampleOffsets[Sample * 2] = Position[0] - 0.5f;
        SampleOffsets[Sample * 2 + 1] = Position[1] - 0.5f;
    }
    bSampleOffsetsKnown = true;
}

void FOpenGLRenderer::UploadFrameBlock(const FRenderScene& Scene, const FViewInfo& View)
{
    // Zeroed, so unused light slots and spare components reach the shaders as 0.
    FFrameBlock Block{};
    std::memcpy(Block.ViewProj, View.ViewProj.M, sizeof(Block.ViewProj));
    Store(Block.CameraPos, View.Location, Scene.Time);
    Store(Block.CameraRight, View.Right);
    Store(Block.CameraUp, View.Up);
    Store(Block.CameraForward, View.Forward, View.NearClip);
    // The ray through pixel (x, y) of a W x H target: Forward + Right (2x / W - 1) tan + Up (...),
    // rows counted from the bottom, or from the top when the view is flipped.
    const FVec3 PixelUp = View.bFlipY ? -View.Up : View.Up;
    // For a width of 800 the step is 2 tan / 800: x = 0 leans left by the full tangent, x = 400
    // cancels the sideways part and x = 800 leans right by it.
    Store(Block.RayBase, View.Forward - View.Right * View.TanHalfX - PixelUp * View.TanHalfY);
    Store(Block.RayStepX, View.Right * (2 * View.TanHalfX / View.Width));
    Store(Block.RayStepY, PixelUp * (2 * View.TanHalfY / View.Height));
    Store(Block.SkyAmbient, ToVec3(SkyAmbient));
    Store(Block.GroundAmbient, ToVec3(GroundAmbient));
    Block.Grade[0] = FPostProcessor::Exposure(Scene.Post);
    std::memcpy(Block.Saturation, FPostProcessor::Saturation(Scene.Post), sizeof(Block.Saturation));
    std::memcpy(Block.SampleOffsets, SampleOffsets, sizeof(Block.SampleOffsets));

    int Directional = 0;
    for (const FDirectionalLight& Light : Scene.DirectionalLights)
    {
        // Lights without positive intensity take no slot, and once the array is full the remaining
        // ones are dropped in scene order.
        if (Directional == MaxDirectionalLights || Light.Intensity <= 0)
        {
            continue;
        }
        Store(Block.DirDirection[Directional], Normalize(ToVec3(Light.Direction)));
        // The division by pi is the Lambert diffuse factor, done once here: an intensity of pi
        // passes the colour through unchanged.
        Store(Block.DirColor[Directional],
              ToVec3(Light.Color) * (Light.Intensity / std::numbers::pi_v<float>));
        ++Directional;
    }
    const std::vector<FGpuPointLight>& Points = Batcher.Lights();
    // Depends on the lists being empty, not on brightness: a scene whose lights are all turned
    // down to 0 stays dark but for the ambient terms.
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
    // The block's arrays are fixed, so the batcher must return no more than MaxSceneLights lights.
    for (size_t I = 0; I < Points.size(); ++I)
    {
        std::memcpy(Block.PointPosition[I], Points[I].Position, sizeof(Block.PointPosition[I]));
        std::memcpy(Block.PointColor[I], Points[I].Color, sizeof(Block.PointColor[I]));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, FrameBlockBuffer);
    glBufferSubData(GL_UNIFORM_BUFFER, 0, sizeof(Block), &Block);
    // Bound again for each frame in case other code has taken the binding point since.
    glBindBufferBase(GL_UNIFORM_BUFFER, FrameBlockBinding, FrameBlockBuffer);
}

void FOpenGLRenderer::UploadInstances()
{
    const std::vector<FInstance>& Instances = Batcher.Instances();
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    // One buffer holds the instances of all batches, and DrawBatch finds its range through
    // Batch.First. Replacing the storage lets the driver keep the old one for draws still in
    // flight instead of waiting.
    glBufferData(GL_ARRAY_BUFFER, Instances.size() * sizeof(FInstance), Instances.data(), GL_STREAM_DRAW);
}

// Draws the batches of one pass and returns the number of draw calls. bFinished selects shaders
// that write the final 8-bit colour and must match the bound target.
int FOpenGLRenderer::DrawPass(EPass Pass, const FViewInfo& View, bool bFinished)
{
    switch (Pass)
    {
    case EPass::Opaque:
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        break;
    case EPass::Additive:
        glEnable(GL_BLEND);
        // Colour is summed in full, while the target's alpha is kept: source times 0 plus
        // destination times 1.
        glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    default:
        glEnable(GL_BLEND);
        // An alpha of 0.25 mixes a quarter of the shape with three quarters of what lies behind;
        // the target's own alpha is again kept.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        glDepthMask(GL_FALSE);
        break;
    }
    int DrawCalls = 0;
    // Walked in the batcher's order, which translucent blending depends on.
    for (const FBatch& Batch : Batcher.Batches())
    {
        if (Batch.Pass != Pass)
        {
            continue;
        }
        // Lights reaching the whole target leave nothing to split off, so such a batch takes the
        // single draw below.
        if (Batch.Lights == ELightMode::PerPixel && !CoversTarget(Batch.LightBounds, View))
        {
            DrawCalls += DrawSplitByLights(Batch, View, bFinished);
        }
        else if (const FShaderProgram* Program = SurfaceProgram(Batch, bFinished))
        {
            DrawBatch(Batch, *Program, View);
            ++DrawCalls;
        }
    }
    glDisable(GL_BLEND);
    // Left on for whatever follows, since clearing depth obeys this mask.
    glDepthMask(GL_TRUE);
    return DrawCalls;
}

// Holds for either row order, because a rectangle spanning the full height still does when
// flipped.
bool FOpenGLRenderer::CoversTarget(const FPixelRect& Rect, const FViewInfo& View)
{
    return Rect.X0 <= 0 && Rect.Y0 <= 0 && Rect.X1 >= View.Width && Rect.Y1 >= View.Height;
}

// A batch that takes point lights per pixel pays for the light loop only where its lights reach:
// there it is drawn with them, and around it, in up to four bands, without (where they add
// nothing). The picture is the same; only the pixels in reach run the loop.
int FOpenGLRenderer::DrawSplitByLights(const FBatch& Batch, const FViewInfo& View, bool bFinished)
{
    // Differs in the light mode alone, so both programs draw the same instances with the same
    // geometry.
    FBatch Unlit = Batch;
    Unlit.Lights = ELightMode::None;
    const FShaderProgram* Lit = SurfaceProgram(Batch, bFinished);
    const FShaderProgram* Plain = SurfaceProgram(Unlit, bFinished);
    // Both are required; with one missing, the batch is skipped rather than drawn with a hole.
    if (!Lit || !Plain)
    {
        return 0;
    }
    // The bounds come from the batcher's unflipped view, while a direct draw is flipped, so they
    // are converted first.
    const FPixelRect In = View.InOwnRows(Batch.LightBounds);
    // The parts tile the target without overlap, or blended shapes would count twice. On 800 x 600
    // with lights from (200, 150) to (500, 400) they cover 75000 + 120000 + 160000 + 50000 + 75000
    // = 480000 pixels, exactly 800 * 600.
    const FPixelRect Parts[] = {
        In,
        {0, 0, View.Width, In.Y0},           // below
        {0, In.Y1, View.Width, View.Height}, // above
        {0, In.Y0, In.X0, In.Y1},            // left
        {In.X1, In.Y0, View.Width, In.Y1},   // right
    };
    // The shapes count once, however many parts they are drawn in.
    const FRenderStats Before = Stats;
    int DrawCalls = 0;
    glEnable(GL_SCISSOR_TEST);
    for (size_t I = 0; I < std::size(Parts); ++I)
    {
        if (Parts[I].IsEmpty())
        {
            continue;
        }
        glScissor(Parts[I].X0, Parts[I].Y0, Parts[I].X1 - Parts[I].X0, Parts[I].Y1 - Parts[I].Y0);
        DrawBatch(I == 0 ? Batch : Unlit, I == 0 ? *Lit : *Plain, View);
        ++DrawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    if (DrawCalls > 0)
    {
        Stats.Instances = Before.Instances + Batch.Count;
        // Each part added the same triangles, so dividing by the draws restores one copy: three
        // parts of 1200 add 3600, and 3600 / 3 = 1200.
        Stats.Triangles = Before.Triangles + (Stats.Triangles - Before.Triangles) / DrawCalls;
    }
    return DrawCalls;
}

void FOpenGLRenderer::DrawBatch(const FBatch& Batch, const FShaderProgram& Program, const FViewInfo& View)
{
    const FMeshLibrary::FGpuMesh& Mesh = Meshes->Get(Batch.Variant);
    if (Batch.Kind == EShapeKind::Mesh || Batch.Kind == EShapeKind::MeshLit ||
        Batch.Kind == EShapeKind::SphereBox)
    {
        glEnable(GL_CULL_FACE);
        // A sphere's box is drawn by its far side, which covers the sphere wherever the camera is.
        glCullFace(Batch.Kind == EShapeKind::SphereBox ? GL_FRONT : GL_BACK);
        // The view mirrors, and so may the shape: the two flips cancel.
        glFrontFace(View.bViewMirrors != Batch.bMirrored ? GL_CW : GL_CCW);
    }
    else
    {
        glDisable(GL_CULL_FACE);
    }
    Program.Use();
    const FMaterialDesc& Material = FMaterialLibrary::Get().Describe(Batch.Material);
    // Unit 0 is the one SurfaceProgram ties uSheet to.
    if (!Material.Sheet.File.empty())
    {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, SheetTexture(Material.Sheet.File));
    }

    glBindVertexArray(Mesh.VertexArray);
    // Must precede the pointer calls, which record the buffer bound at that moment.
    glBindBuffer(GL_ARRAY_BUFFER, InstanceBuffer);
    // Shifts the attributes to the batch's first instance, since OpenGL 3.3 has no draw call that
    // takes a base instance.
    const size_t Base = static_cast<size_t>(Batch.First) * sizeof(FInstance);
    const auto Float4 = [Base](GLuint Attribute, size_t Offset)
    {
        glVertexAttribPointer(Attribute, 4, GL_FLOAT, GL_FALSE, sizeof(FInstance),
                              reinterpret_cast<void*>(Base + Offset));
    };
    for (GLuint Row = 0; Row < 3; ++Row)
    {
        Float4(FirstInstanceAttribute + Row, offsetof(FInstance, Rows) + Row * sizeof(FInstance::Rows[0]));
    }
    for (GLuint Slot = 0; Slot < 4; ++Slot)
    {
        Float4(FirstParamsAttribute + Slot,
               offsetof(FInstance, Params) + Slot * sizeof(FInstance::Params[0]));
    }
    Float4(CustomAttribute, offsetof(FInstance, Custom));
    // The integer form hands over the bits unchanged; the float form would convert the values.
    glVertexAttribIPointer(LightsAttribute, 2, GL_UNSIGNED_INT, sizeof(FInstance),
                           reinterpret_cast<void*>(Base + offsetof(FInstance, Lights)));
    Float4(LightDirectionAttribute, offsetof(FInstance, LightDirection));
    Stats.Instances += Batch.Count;
    if (Batch.Kind == EShapeKind::SpherePoint)
    {
        // Relies on the batch using the Point mesh, whose attributes Init set to step per vertex.
        // No triangles are counted for it.
        glDrawArrays(GL_POINTS, 0, Batch.Count);
        return;
    }
    glDrawElementsInstanced(GL_TRIANGLES, Mesh.IndexCount, GL_UNSIGNED_SHORT, nullptr, Batch.Count);
    Stats.Triangles += Batch.Count * (Mesh.IndexCount / 3);
}

// Returns the program for a batch's material, shape kind, light mode and output form, building it
// the first time, or null if it did not compile. Batch.Material serves directly as the index into
// Programs, which grows to fit.
const FShaderProgram* FOpenGLRenderer::SurfaceProgram(const FBatch& Batch, bool bFinished)
{
    if (Programs.size() <= Batch.Material)
    {
        Programs.resize(Batch.Material + 1);
    }
    const FMaterialDesc& Material = FMaterialLibrary::Get().Describe(Batch.Material);
    FMaterialPrograms& Cache = Programs[Batch.Material];
    // A changed revision drops the material's programs along with the record of failures, so
    // edited source gets a fresh try.
    if (Cache.Revision != Material.Revision)
    {
        Cache = FMaterialPrograms{};
        Cache.Revision = Material.Revision;
    }
    // Gives each combination its own place. Were ELightMode::Count 3, then kind 2 with light mode
    // 1, finished, would be (2 * 3 + 1) * 2 + 1 = 15.
    const size_t Index = (static_cast<size_t>(Batch.Kind) * static_cast<size_t>(ELightMode::Count) +
                          static_cast<size_t>(Batch.Lights)) *
                             2 +
                         (bFinished ? 1 : 0);
    if (!Cache.Tried[Index])
    {
        // Marked before building, so a shader that fails is reported once and not compiled again
        // for each draw.
        Cache.Tried[Index] = true;
        const bool bImpostor = Batch.Kind == EShapeKind::SpherePoint ||
                               Batch.Kind == EShapeKind::SphereQuad || Batch.Kind == EShapeKind::SphereBox;
        std::string Defines;
        if (bImpostor && Settings.Samples > 1)
        {
            // Comes first because GLSL wants extension directives ahead of other code.
            Defines += "#extension GL_ARB_sample_shading : require\n";
        }
        Defines += "#define SAMPLES " + std::to_string(Settings.Samples) + "\n";
        Defines += GeometryDefine(Batch.Kind);
        Defines += KindDefine(Material.Kind);
        Defines += Batch.Lights == ELightMode::PerPixel   ? "#define POINT_LIGHTS\n"
                   : Batch.Lights == ELightMode::Gathered ? "#define GATHERED_LIGHTS\n"
                                                          : "";
        Defines += bFinished ? "#define OUTPUT_LDR\n" : "";
        Defines += bLightsByIndex ? "#define LIGHTS_BY_INDEX\n" : "";
        Defines += Material.bOpacityMask && Batch.Pass == EPass::Opaque ? "#define OPACITY_MASK\n" : "";
        Defines += Material.Sheet.File.empty() ? "" : "#define HAS_SHEET\n";
        Defines += FrameBlockSource;
        auto Program = std::make_unique<FShaderProgram>();
        std::string Error;
        // The material's source goes into both stages: the vertex stage names its parameters from
        // attributes, while the fragment stage gets no parameter names.
        if (Program->Build(Material.Path, Defines,
                           std::string(shaders::SurfaceVertexPrelude) +
                               MaterialSection(Material, "MATERIAL_INSTANCE", EParameterSource::Attributes) +
                               shaders::SurfaceVertexMain,
                           std::string(shaders::ColourFunctions) + shaders::SurfaceFragmentPrelude +
                               MaterialSection(Material, "MATERIAL_SURFACE", EParameterSource::None) +
                               shaders::SurfaceFragmentMain,
                           Error))
        {
            Program->BindBlock("FrameBlock", FrameBlockBinding);
            Program->BindSampler("uSheet", 0);
            // glUniform2f writes to the program in use. The grid belongs to the material's
            // revision, so setting it once is enough.
            Program->Use();
            glUniform2f(Program->Uniform("uSheetGrid"), float(Material.Sheet.Columns),
                        float(Material.Sheet.Rows));
            Cache.Programs[Index] = std::move(Program);
        }
        else
        {
            std::fprintf(stderr, "Render: %s; shapes with it are skipped\n", Error.c_str());
        }
    }
    return Cache.Programs[Index].get();
}

// Sheets are read when a material using one is first drawn. One that cannot be read is
// reported once and samples as black.
GLuint FOpenGLRenderer::SheetTexture(const std::string& File)
{
    const auto Found = Sheets.find(File);
    if (Found != Sheets.end())
    {
        return Found->second;
    }
    // The result is kept whatever it is, so a file that failed is not read again on later draws.
    return Sheets[File] = LoadSheetTexture(File);
}

void FOpenGLRenderer::BeginTiming()
{
    // Asks without waiting. A result not ready yet is given up, because the same query object is
    // about to start again, and LastGpuMs keeps its older value.
    if (bTimerPending)
    {
        GLuint Available = 0;
        glGetQueryObjectuiv(TimerQuery, GL_QUERY_RESULT_AVAILABLE, &Available);
        if (Available)
        {
            GLuint64 Nanoseconds = 0;
            glGetQueryObjectui64v(TimerQuery, GL_QUERY_RESULT, &Nanoseconds);
            // Nanoseconds to milliseconds: 2500000 becomes 2.5.
            LastGpuMs = Nanoseconds / 1e6;
        }
        bTimerPending = false;
    }
    glBeginQuery(GL_TIME_ELAPSED, TimerQuery);
}

void FOpenGLRenderer::EndTiming(bool bWait)
{
    glEndQuery(GL_TIME_ELAPSED);
    // Fetching the result blocks until the GPU has finished the timed work. Otherwise it is left
    // pending for the next BeginTiming to collect.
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

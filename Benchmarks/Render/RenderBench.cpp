// Off-screen frames of a castle-sized scene on the software rasteriser: 1000 tinted shapes,
// 8000 small instances, a fractal post-process and a HUD, read back each frame.

#include "Platform/OffscreenContext.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>

namespace
{

using namespace ulvo::render;

constexpr int Width = 1280, Height = 720;
constexpr int ShapeCount = 1000;
constexpr int SmallInstanceCount = 8000;

void Place(FDrawItem& Item, float X, float Y, float Z, float Scale, float Yaw)
{
    const float C = std::cos(Yaw) * Scale, S = std::sin(Yaw) * Scale;
    const float World[16] = {C, S, 0, 0, -S, C, 0, 0, 0, 0, Scale, 0, X, Y, Z, 1};
    std::copy(std::begin(World), std::end(World), Item.World);
}

// The camera at +Y looking toward -Y over the play plane, as the game frames its levels.
FView SideView()
{
    FView View;
    const float Location[3] = {0, 2200, 100}, Forward[3] = {0, -1, 0}, Right[3] = {1, 0, 0},
                Up[3] = {0, 0, 1};
    std::copy(Location, Location + 3, View.Location);
    std::copy(Forward, Forward + 3, View.Forward);
    std::copy(Right, Right + 3, View.Right);
    std::copy(Up, Up + 3, View.Up);
    View.HorizontalFOVDegrees = 90;
    return View;
}

FMaterialId GameMaterial(const char* Path)
{
    FMaterialLibrary& Library = FMaterialLibrary::Get();
    FMaterialId Id = DefaultMaterialId;
    if (!Library.FindId(Path, Id))
    {
        std::string Error;
        Library.LoadFile(std::string(ULVO_CONTENT_DIR) + "/Materials.ini", &Error);
        Library.FindId(Path, Id);
    }
    return Id;
}

void SetColor(FDrawItem& Item, float R, float G, float B)
{
    FMaterialLibrary::Get().Describe(Item.Material).SetParameter(Item.Params, "Color", {R, G, B, 1});
}

FRenderScene CastleScene()
{
    const FMaterialId Particle = GameMaterial("/Game/Trip/M_AbraxasParticle2");
    std::mt19937 Random(1234);
    std::uniform_real_distribution<float> Unit(0, 1);
    const auto Range = [&](float Min, float Max) { return Min + (Max - Min) * Unit(Random); };

    FRenderScene Scene;
    Scene.View = SideView();
    const EMesh Shapes[] = {EMesh::Cube, EMesh::Sphere, EMesh::Cylinder};
    for (int I = 0; I < ShapeCount; ++I)
    {
        FDrawItem Item;
        Item.Mesh = Shapes[I % 3];
        Place(Item, Range(-2000, 2000), Range(-600, 400), Range(-1000, 1200), Range(0.3f, 1.6f),
              Range(0, 6.28f));
        const float R = Range(0.1f, 1), G = Range(0.1f, 1), B = Range(0.1f, 1);
        SetColor(Item, I % 50 == 0 ? R * 4 : R, G, B); // a few glowing ones
        Scene.Items.push_back(Item);
    }
    for (int I = 0; I < SmallInstanceCount; ++I)
    {
        FDrawItem Item;
        Item.Mesh = I % 4 == 0 ? EMesh::Cube : EMesh::Sphere;
        Item.Material = I % 2 ? BasicShapeMaterialId : Particle;
        FMaterialLibrary::Get().Describe(Item.Material).InitParams(Item.Params);
        Place(Item, Range(-2200, 2200), Range(-800, 800), Range(-1200, 1400), Range(0.04f, 0.12f),
              Range(0, 6.28f));
        SetColor(Item, 1, Range(0.5f, 1), 0.4f);
        Scene.Items.push_back(Item);
    }
    for (int I = 0; I < 8; ++I)
    {
        FPointLight Light;
        Light.Position[0] = -1800 + I * 500.0f, Light.Position[1] = 300, Light.Position[2] = Range(-600, 900);
        Light.Color[0] = 1, Light.Color[1] = Range(0.5f, 0.9f), Light.Color[2] = Range(0.3f, 0.7f);
        Light.Intensity = 8000, Light.AttenuationRadius = 1500;
        Scene.PointLights.push_back(Light);
    }
    FDirectionalLight Sun;
    Sun.Direction[0] = 0.3f, Sun.Direction[1] = -0.6f, Sun.Direction[2] = -0.7f;
    Sun.Intensity = 2;
    Scene.DirectionalLights.push_back(Sun);

    FBlendable Fractal;
    Fractal.Material = GameMaterial("/Game/Trip/M_PP_Fractal");
    const FMaterialDesc& FractalDesc = FMaterialLibrary::Get().Describe(Fractal.Material);
    FractalDesc.InitParams(Fractal.Params);
    FractalDesc.SetParameter(Fractal.Params, "Intensity", {0.6f});
    FractalDesc.SetParameter(Fractal.Params, "CrossAmount", {0.5f});
    FractalDesc.SetParameter(Fractal.Params, "TripTime", {3});
    Fractal.Weight = 1;
    Scene.Post.Blendables.push_back(Fractal);
    Scene.Post.bVignette = true, Scene.Post.VignetteIntensity = 0.4f;

    FCanvasItem Score;
    Score.Kind = FCanvasItem::EKind::Text;
    Score.X = 20, Score.Y = 20;
    Score.Text = "SCORE 001234   LIVES 3";
    Scene.Canvas.push_back(Score);
    FCanvasItem Bar;
    Bar.X = 20, Bar.Y = 60, Bar.W = 300, Bar.H = 16;
    Bar.Color[1] = Bar.Color[2] = 0.2f;
    Scene.Canvas.push_back(Bar);
    return Scene;
}

struct FGpu
{
    std::unique_ptr<ulvo::platform::IOffscreenContext> Context;
    std::unique_ptr<IRenderer> Renderer;
    std::string Error;

    FGpu()
    {
        Context = ulvo::platform::CreateEGLSurfacelessContext(&Error);
        if (Context)
        {
            Renderer = CreateOpenGLRenderer(&Error);
        }
    }
    ~FGpu()
    {
        Renderer.reset(); // GL objects go while the context is still current
    }
};

// Headless start: the EGL context, the renderer and one finished 1280 x 720 frame of the castle.
// Registered first and run once, so it pays what a fresh process pays: loading the driver and
// building the shaders (from Mesa's shader cache when it is warm).
void BM_StartToFirstFrame(benchmark::State& State)
{
    const FRenderScene Scene = CastleScene();
    std::vector<uint8_t> Pixels;
    for (auto _ : State)
    {
        FGpu Gpu;
        if (!Gpu.Renderer)
        {
            State.SkipWithError(Gpu.Error.c_str());
            return;
        }
        Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
        benchmark::DoNotOptimize(Pixels.data());
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_CastleFrame(benchmark::State& State)
{
    FGpu Gpu;
    if (!Gpu.Renderer)
    {
        State.SkipWithError(Gpu.Error.c_str());
        return;
    }
    FRenderScene Scene = CastleScene();
    std::vector<uint8_t> Pixels;
    Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels); // shaders compile on first use
    double DrawCalls = 0, Triangles = 0, GpuMs = 0;
    for (auto _ : State)
    {
        Scene.Time += 1.0f / 60;
        Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
        benchmark::DoNotOptimize(Pixels.data());
        const FRenderStats Stats = Gpu.Renderer->GetStats();
        DrawCalls += Stats.DrawCalls, Triangles += Stats.Triangles, GpuMs += Stats.GpuMs;
    }
    const double Frames = static_cast<double>(State.iterations());
    State.counters["frames/s"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
    State.counters["items/s"] = benchmark::Counter(Frames * Scene.Items.size(), benchmark::Counter::kIsRate);
    State.counters["drawCalls/frame"] = DrawCalls / Frames;
    State.counters["triangles/frame"] = Triangles / Frames;
    State.counters["gpuMs/frame"] = GpuMs / Frames;
}
BENCHMARK(BM_CastleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace

BENCHMARK_MAIN();

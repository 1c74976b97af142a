// Off-screen frames on the software rasteriser, with read-back, measured against a bare floor in
// the same run: a castle-sized scene (1,000 tinted shapes, 8,000 small instances, the fractal
// post-process and a HUD), and the wheel stage as the game draws it.

#include "BareFloor.h"
#include "GameTestWorld.h"

#include "Bosses/CatBoss.h"
#include "Bosses/TwinCatBoss.h"
#include "GameFramework/PlayerController.h"
#include "Hero/HamsterPawn.h"
#include "OffscreenGpu.h"
#include "Platform/OffscreenContext.h"
#include "Platform/RasteriserThreads.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"
#include "WheelStage/HamsterGameMode.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace ulvo::render;
using ulvo::benchmarks::FBareFloor;
using ulvo::benchmarks::FBareScene;
using ulvo::benchmarks::FBareShape;
using ulvo::benchmarks::FGpu;
using FClock = std::chrono::steady_clock;

constexpr int Width = 1280, Height = 720;
constexpr int ShapeCount = 1000;
constexpr int SmallInstanceCount = 8000;
constexpr float CameraLocation[3] = {0, 2200, 100};
constexpr float NearClip = 10;

double MillisecondsSince(FClock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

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
    const float Forward[3] = {0, -1, 0}, Right[3] = {1, 0, 0}, Up[3] = {0, 0, 1};
    std::copy(CameraLocation, CameraLocation + 3, View.Location);
    std::copy(Forward, Forward + 3, View.Forward);
    std::copy(Right, Right + 3, View.Right);
    std::copy(Up, Up + 3, View.Up);
    View.HorizontalFOVDegrees = 90;
    View.NearClip = NearClip;
    return View;
}

FMaterialId GameMaterial(const char* Path)
{
    FMaterialLibrary& Library = FMaterialLibrary::Get();
    FMaterialId Id = DefaultMaterialId;
    if (!Library.FindId(Path, Id))
    {
        std::string Error;
        // The game's content beside the programs' bin/ folder, as the engine finds it.
        const std::filesystem::path Bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        Library.LoadFile((Bin / ".." / "Content" / "Materials.ini").string(), &Error);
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

// The same shapes for the bare floor: transforms and colours, and the camera as a plain matrix
// (x right, y up on screen, looking along -Y of the world, far plane at infinity).
FBareScene BareCastleScene(const FRenderScene& Scene)
{
    FBareScene Bare{};
    // Clip x = X / tan(45), y = (Z - camera Z) * aspect, w = depth = camera Y - Y, and
    // z = depth - 2 near (the far plane at infinity). Column-major: element [Col * 4 + Row].
    const float Aspect = float(Width) / Height;
    float* M = Bare.ViewProj;
    M[0] = 1;
    M[9] = Aspect, M[13] = -CameraLocation[2] * Aspect;
    M[6] = -1, M[14] = CameraLocation[1] - 2 * NearClip;
    M[7] = -1, M[15] = CameraLocation[1];
    Bare.LightDirection[0] = 0.3f, Bare.LightDirection[1] = -0.6f, Bare.LightDirection[2] = -0.7f;
    for (size_t I = 0; I < Scene.Items.size(); ++I)
    {
        const FDrawItem& Item = Scene.Items[I];
        FBareShape Shape{};
        for (int Row = 0; Row < 3; ++Row)
        {
            for (int Col = 0; Col < 4; ++Col)
            {
                Shape.Rows[Row][Col] = Item.World[Col * 4 + Row];
            }
        }
        std::copy(Item.Params, Item.Params + 4, Shape.Color);
        (I < ShapeCount ? Bare.Large : Bare.Small).push_back(Shape);
    }
    return Bare;
}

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

void ReportStats(benchmark::State& State, const FRenderStats& Sum, double Frames)
{
    State.counters["drawCalls/frame"] = Sum.DrawCalls / Frames;
    State.counters["triangles/frame"] = Sum.Triangles / Frames;
    State.counters["frames/s"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
}

void Accumulate(FRenderStats& Sum, const FRenderStats& Frame)
{
    Sum.DrawCalls += Frame.DrawCalls, Sum.Triangles += Frame.Triangles;
}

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
    Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels); // shaders build on first use
    FRenderStats Sum;
    for (auto _ : State)
    {
        Scene.Time += 1.0f / 60;
        Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
        benchmark::DoNotOptimize(Pixels.data());
        Accumulate(Sum, Gpu.Renderer->GetStats());
    }
    ReportStats(State, Sum, static_cast<double>(State.iterations()));
}
BENCHMARK(BM_CastleFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Frames of two kinds taken in turn, so that both see the same load on the machine: the ratio
// of their times is what is reported.
template <typename TFirst, typename TSecond>
void Alternate(benchmark::State& State, TFirst&& First, TSecond&& Second, const char* FirstName,
               const char* SecondName)
{
    double FirstMs = 0, SecondMs = 0;
    for (auto _ : State)
    {
        auto Start = FClock::now();
        First();
        FirstMs += MillisecondsSince(Start);
        Start = FClock::now();
        Second();
        SecondMs += MillisecondsSince(Start);
    }
    const double Frames = static_cast<double>(State.iterations());
    State.counters[std::string(FirstName) + "Ms"] = FirstMs / Frames;
    State.counters[std::string(SecondName) + "Ms"] = SecondMs / Frames;
    State.counters["ratio"] = FirstMs / SecondMs;
}

// The target: the castle frame at most half the bare floor's, with the stand-ins and
// anti-aliasing on (the defaults).
void BM_CastleFrameOverBareFloor(benchmark::State& State)
{
    FGpu Gpu;
    std::string Error;
    std::unique_ptr<FBareFloor> Floor = Gpu.Renderer ? FBareFloor::Create(Width, Height, &Error) : nullptr;
    if (!Floor)
    {
        State.SkipWithError((Gpu.Error + Error).c_str());
        return;
    }
    FRenderScene Scene = CastleScene();
    const FBareScene Bare = BareCastleScene(Scene);
    std::vector<uint8_t> Pixels;
    Gpu.Context->MakeCurrent();
    Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
    Floor->Frame(Bare, Pixels);
    Alternate(
        State,
        [&]
        {
            Gpu.Context->MakeCurrent();
            Scene.Time += 1.0f / 60;
            Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
        },
        [&] { Floor->Frame(Bare, Pixels); }, "castle", "bareFloor");
    Gpu.Context->MakeCurrent();
}
BENCHMARK(BM_CastleFrameOverBareFloor)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

// What a renderer setting costs on the castle frame: the frame with it over the frame without.
void CompareSettings(benchmark::State& State, const FRenderSettings& With, const FRenderSettings& Without)
{
    FGpu Gpu;
    if (!Gpu.Renderer)
    {
        State.SkipWithError(Gpu.Error.c_str());
        return;
    }
    FRenderScene Scene = CastleScene();
    std::vector<uint8_t> Pixels;
    for (const FRenderSettings& Settings : {With, Without})
    {
        Gpu.Renderer->SetSettings(Settings);
        Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
    }
    const auto Frame = [&](const FRenderSettings& Settings)
    {
        Gpu.Renderer->SetSettings(Settings);
        Scene.Time += 1.0f / 60;
        Gpu.Renderer->RenderToImage(Scene, Width, Height, Pixels);
    };
    Alternate(
        State, [&] { Frame(With); }, [&] { Frame(Without); }, "with", "without");
}

void BM_AntiAliasingCost(benchmark::State& State)
{
    FRenderSettings NoAntiAliasing;
    NoAntiAliasing.Samples = 1;
    CompareSettings(State, FRenderSettings{}, NoAntiAliasing);
}
BENCHMARK(BM_AntiAliasingCost)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

void BM_StandInsOverMeshes(benchmark::State& State)
{
    FRenderSettings Meshes;
    Meshes.bStandIns = false;
    CompareSettings(State, FRenderSettings{}, Meshes);
}
BENCHMARK(BM_StandInsOverMeshes)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

// The wheel stage as the game starts it (its rules make the two wheels, both bosses, the backdrop
// with its torches, the suns and the hero), with both bosses awake and fighting a hero who takes
// every blow and lives; the scene built from the world each frame as a headless run draws it.
class FWheelStageFight
{
public:
    FWheelStageFight() : Game(StageMap(), FString())
    {
        const AHamsterGameMode* Rules = Cast<AHamsterGameMode>(Game.World()->AuthorityGameMode);
        Hero = Cast<AHamsterPawn>(Game.Player()->GetPawn());
        if (!Rules || !Hero)
        {
            return;
        }
        Hero->bGodMode = true;
        Bosses = {Rules->Boss1, Rules->Boss2};
        for (ABossBase* Boss : Bosses)
        {
            Boss->WakeDelay = 0.1f;
        }
        Game.Press(EKeys::D);
        Game.Tick(30);
    }

    bool IsReady() const { return Hero != nullptr; }

    // One game frame, the scene built from it. The hero turns now and then, and jumps, so the frames
    // cover the wheel's floor, air and landing.
    const FRenderScene& Frame()
    {
        ++Frames;
        if (Frames % 120 == 0)
        {
            Game.Release(Frames % 240 == 0 ? EKeys::A : EKeys::D);
            Game.Press(Frames % 240 == 0 ? EKeys::D : EKeys::A);
        }
        if (Frames % 40 == 0)
        {
            Game.Press(EKeys::SpaceBar);
        }
        else if (Frames % 40 == 20)
        {
            Game.Release(EKeys::SpaceBar);
        }
        Game.Tick();
        for (const ABossBase* Boss : Bosses)
        {
            Fighting += Boss && Boss->Mode == EBossMode::Fighting ? 1 : 0;
        }
        Game.Engine()->BuildRenderScene(Scene);
        return Scene;
    }

    // Where the hero's cross shines from: the point light nearest the hero.
    FVector HeroLocation() const { return Hero->GetActorLocation(); }

    // Bosses fighting per frame on average: the fights really ran.
    double BossesFighting() const { return static_cast<double>(Fighting) / std::max(Frames, 1); }

private:
    static FMapEntry StageMap()
    {
        FString Error;
        return FGameTestWorld::GameMap(TEXT("/Game/NewMap/WheelArena"), Error);
    }

    FGameTestWorld Game;
    AHamsterPawn* Hero = nullptr;
    std::vector<ABossBase*> Bosses;
    FRenderScene Scene;
    int Frames = 0;
    int64_t Fighting = 0;
};

void BM_WheelStageFrame(benchmark::State& State)
{
    FGpu Gpu;
    if (!Gpu.Renderer)
    {
        State.SkipWithError(Gpu.Error.c_str());
        return;
    }
    const int W = static_cast<int>(State.range(0)), H = static_cast<int>(State.range(1));
    FWheelStageFight Stage;
    if (!Stage.IsReady())
    {
        State.SkipWithError("the wheel stage did not start");
        return;
    }
    Gpu.Renderer->RenderFrame(Stage.Frame(), W, H);
    double RenderMs = 0;
    FRenderStats Sum;
    for (auto _ : State)
    {
        const FRenderScene& Scene = Stage.Frame();
        const auto Start = FClock::now();
        Gpu.Renderer->RenderFrame(Scene, W, H);
        RenderMs += MillisecondsSince(Start);
        Accumulate(Sum, Gpu.Renderer->GetStats());
    }
    const double Frames = static_cast<double>(State.iterations());
    State.counters["renderMs"] = RenderMs / Frames;
    State.counters["bossesFighting"] = Stage.BossesFighting();
    ReportStats(State, Sum, Frames);
}
BENCHMARK(BM_WheelStageFrame)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0)
    ->UseRealTime();

// The wheel stage's render at 1280 x 720 over the bare floor's frame, taken in turn: the machine's load
// cancels out of the ratio.
void BM_WheelStageFrameOverBareFloor(benchmark::State& State)
{
    FGpu Gpu;
    std::string Error;
    std::unique_ptr<FBareFloor> Floor = Gpu.Renderer ? FBareFloor::Create(Width, Height, &Error) : nullptr;
    if (!Floor)
    {
        State.SkipWithError((Gpu.Error + Error).c_str());
        return;
    }
    const FBareScene Bare = BareCastleScene(CastleScene());
    std::vector<uint8_t> Pixels;
    FWheelStageFight Stage;
    Gpu.Context->MakeCurrent();
    Gpu.Renderer->RenderFrame(Stage.Frame(), Width, Height);
    Floor->Frame(Bare, Pixels);
    Alternate(
        State,
        [&]
        {
            const FRenderScene& Scene = Stage.Frame();
            Gpu.Context->MakeCurrent();
            Gpu.Renderer->RenderFrame(Scene, Width, Height);
        },
        [&] { Floor->Frame(Bare, Pixels); }, "wheelStage", "bareFloor");
    Gpu.Context->MakeCurrent();
}
BENCHMARK(BM_WheelStageFrameOverBareFloor)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

// Two renders of each wheel-stage frame at 1280 x 720, taken in turn: as the game draws it, and
// with Change applied to the renderer's settings or to a copy of the scene. The ratio is the
// frame as drawn over the changed one.
template <typename TChange>
void CompareOnWheelStage(benchmark::State& State, TChange&& Change)
{
    FGpu Gpu;
    FWheelStageFight Stage;
    if (!Gpu.Renderer || !Stage.IsReady())
    {
        State.SkipWithError(Gpu.Renderer ? "the wheel stage did not start" : Gpu.Error.c_str());
        return;
    }
    const FRenderSettings Defaults = Gpu.Renderer->GetSettings();
    FRenderSettings Changed = Defaults;
    FRenderScene Copy;
    const auto Render = [&](const FRenderSettings& Settings, const FRenderScene& Scene)
    {
        Gpu.Renderer->SetSettings(Settings);
        const auto Start = FClock::now();
        Gpu.Renderer->RenderFrame(Scene, Width, Height);
        return MillisecondsSince(Start);
    };
    const auto Both = [&](double& OutDrawnMs, double& OutChangedMs)
    {
        const FRenderScene& Scene = Stage.Frame();
        Copy = Scene;
        Change(Stage, Changed, Copy);
        OutDrawnMs += Render(Defaults, Scene);
        OutChangedMs += Render(Changed, Copy);
    };
    double DrawnMs = 0, ChangedMs = 0;
    Both(DrawnMs, ChangedMs); // shaders build on first use
    DrawnMs = ChangedMs = 0;
    for (auto _ : State)
    {
        Both(DrawnMs, ChangedMs);
    }
    const double Frames = static_cast<double>(State.iterations());
    State.counters["asDrawnMs"] = DrawnMs / Frames;
    State.counters["changedMs"] = ChangedMs / Frames;
    State.counters["ratio"] = DrawnMs / ChangedMs;
}

// The frame as drawn over the same frame without the hero's cross light (the point light nearest
// the hero): what lighting the wheel around the hero costs.
void BM_WheelStageCrossLightCost(benchmark::State& State)
{
    CompareOnWheelStage(
        State,
        [](const FWheelStageFight& Stage, FRenderSettings&, FRenderScene& Scene)
        {
            const FVector Hero = Stage.HeroLocation();
            const auto Distance = [&Hero](const FPointLight& Light)
            { return FVector::Dist(FVector(Light.Position[0], Light.Position[1], Light.Position[2]), Hero); };
            const auto Nearest = std::min_element(Scene.PointLights.begin(), Scene.PointLights.end(),
                                                  [&](const FPointLight& A, const FPointLight& B)
                                                  { return Distance(A) < Distance(B); });
            if (Nearest != Scene.PointLights.end())
            {
                Scene.PointLights.erase(Nearest);
            }
        });
}
BENCHMARK(BM_WheelStageCrossLightCost)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

// The frame as drawn, with anti-aliasing, over the same frame without.
void BM_WheelStageAntiAliasingCost(benchmark::State& State)
{
    CompareOnWheelStage(State, [](const FWheelStageFight&, FRenderSettings& Settings, FRenderScene&)
                        { Settings.Samples = 1; });
}
BENCHMARK(BM_WheelStageAntiAliasingCost)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseRealTime();

} // namespace

int main(int ArgCount, char** Args)
{
    // As the game does before its first context, so the bare floor's context gets the same.
    ulvo::platform::CapRasteriserThreads();
    benchmark::Initialize(&ArgCount, Args);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

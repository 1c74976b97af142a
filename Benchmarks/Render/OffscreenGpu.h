// The off-screen GL context and renderer a render benchmark draws with, and the game's materials.
#pragma once

#include "Platform/OffscreenContext.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace ulvo::benchmarks
{
// The game's materials, from the content the build lays out beside bin/.
inline void LoadGameMaterials()
{
    std::string Error;
    const std::filesystem::path Bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    ulvo::render::FMaterialLibrary::Get().LoadFile((Bin / ".." / "Content" / "Materials.ini").string(),
                                                   &Error);
}

struct FGpu
{
    std::unique_ptr<ulvo::platform::IOffscreenContext> Context;
    std::unique_ptr<ulvo::render::IRenderer> Renderer;
    std::string Error;

    FGpu()
    {
        Context = ulvo::platform::CreateEGLSurfacelessContext(&Error);
        if (Context)
        {
            Renderer = ulvo::render::CreateOpenGLRenderer(&Error);
        }
    }
    ~FGpu()
    {
        if (Context)
        {
            Context->MakeCurrent();
        }
        Renderer.reset(); // GL objects go while the context is still current
    }
};

// What a rendered frame benchmark reports: the time its drawing took and the renderer's draw calls
// and instances, per frame, and the frames a second.
struct FFrameTally
{
    double RenderMs = 0;
    double DrawCalls = 0;
    double Instances = 0;

    // Times Draw (the scene built and rendered, or only rendered) and counts what the renderer drew.
    template <class FDraw>
    void Add(const ulvo::render::IRenderer& Renderer, FDraw&& Draw)
    {
        const auto Start = std::chrono::steady_clock::now();
        Draw();
        RenderMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count();
        DrawCalls += Renderer.GetStats().DrawCalls;
        Instances += Renderer.GetStats().Instances;
    }

    void Report(benchmark::State& State) const
    {
        const double Frames = static_cast<double>(State.iterations());
        State.counters["renderMs"] = RenderMs / Frames;
        State.counters["drawCalls/frame"] = DrawCalls / Frames;
        State.counters["instances/frame"] = Instances / Frames;
        State.counters["frames/s"] = benchmark::Counter(Frames, benchmark::Counter::kIsRate);
    }
};
} // namespace ulvo::benchmarks

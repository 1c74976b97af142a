// The off-screen GL context and renderer a render benchmark draws with, and the game's materials.
#pragma once

#include "Platform/OffscreenContext.h"
#include "Render/MaterialLibrary.h"
#include "Render/Renderer.h"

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
} // namespace ulvo::benchmarks

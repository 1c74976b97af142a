// The off-screen GL context and renderer a render benchmark draws with.
#pragma once

#include "Platform/OffscreenContext.h"
#include "Render/Renderer.h"

#include <memory>
#include <string>

namespace ulvo::benchmarks
{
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

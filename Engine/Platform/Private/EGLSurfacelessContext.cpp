/*
 * Creates an OpenGL 3.3 core context that needs no window and no surface, using Mesa's surfaceless
 * EGL platform. Create checks each requirement in turn; on failure it writes a message to OutError
 * and returns null, and the destructor cleans up whatever the half-built object holds. On success
 * the context is already current on the calling thread. CreateEGLSurfacelessContext hands the same
 * object out behind the IOffscreenContext interface.
 */
#include "EGLSurfacelessContext.h"

#include "Platform/RasteriserThreads.h"

#include <EGL/eglext.h>
#include <GL/gl.h>

#include <algorithm>
#include <string_view>

namespace ulvo::platform
{
namespace
{

// Compares whole space-separated names, because a plain substring search would also accept a
// longer extension name that merely contains the wanted one.
bool HasExtension(const char* List, const char* Name)
{
    // eglQueryString returns null when EGL cannot list extensions without a display.
    if (!List)
    {
        return false;
    }
    const std::string_view All(List);
    const std::string_view Wanted(Name);
    for (size_t Start = 0; Start < All.size();)
    {
        // After the last name find returns npos, which min turns into the end of the list; Start
        // then moves past it and the loop ends.
        const size_t End = std::min(All.find(' ', Start), All.size());
        if (All.substr(Start, End - Start) == Wanted)
        {
            return true;
        }
        Start = End + 1;
    }
    return false;
}

bool Fail(std::string* OutError, const std::string& Message)
{
    if (OutError)
    {
        *OutError = "EGL: " + Message;
    }
    return false;
}

} // namespace

std::unique_ptr<FEGLSurfacelessContext> FEGLSurfacelessContext::Create(std::string* OutError)
{
    CapRasteriserThreads();
    // Asking with EGL_NO_DISPLAY lists the client extensions, which can be read before any display
    // is opened.
    if (!HasExtension(eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS), "EGL_MESA_platform_surfaceless"))
    {
        Fail(OutError, "the surfaceless platform (EGL_MESA_platform_surfaceless) is not available");
        return nullptr;
    }
    auto GetPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!GetPlatformDisplay)
    {
        Fail(OutError, "eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }

    // Every context shares the one surfaceless display, initialised once and never terminated:
    // terminating would unload the driver under any other context, and cost a reload next time.
    std::unique_ptr<FEGLSurfacelessContext> Result(new FEGLSurfacelessContext);
    Result->Display = GetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint Major = 0, Minor = 0;
    if (Result->Display == EGL_NO_DISPLAY || !eglInitialize(Result->Display, &Major, &Minor))
    {
        Result->Display = EGL_NO_DISPLAY;
        Fail(OutError, "cannot initialise the surfaceless display");
        return nullptr;
    }
    // EGL's default API on a thread is OpenGL ES, so without this call eglCreateContext would not
    // make a desktop context.
    if (!eglBindAPI(EGL_OPENGL_API))
    {
        Fail(OutError, "desktop OpenGL is not offered");
        return nullptr;
    }

    // No surface will ever be made, so any config that renders OpenGL will do; Mesa also accepts
    // none at all.
    const EGLint ConfigAttribs[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SURFACE_TYPE, 0, EGL_NONE};
    EGLConfig Config = nullptr;
    EGLint ConfigCount = 0;
    if (!eglChooseConfig(Result->Display, ConfigAttribs, &Config, 1, &ConfigCount) || ConfigCount == 0)
    {
        Config = nullptr;
    }
    const EGLint ContextAttribs[] = {EGL_CONTEXT_MAJOR_VERSION,
                                     3,
                                     EGL_CONTEXT_MINOR_VERSION,
                                     3,
                                     EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                     EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                     EGL_NONE};
    Result->Context = eglCreateContext(Result->Display, Config, EGL_NO_CONTEXT, ContextAttribs);
    if (Result->Context == EGL_NO_CONTEXT)
    {
        Fail(OutError, "cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    if (!Result->MakeCurrent())
    {
        Fail(OutError, "cannot make the context current without a surface");
        return nullptr;
    }
    // glGetString needs a current context, so this has to follow MakeCurrent.
    if (const auto* Name = reinterpret_cast<const char*>(glGetString(GL_RENDERER)))
    {
        Result->DeviceName = Name;
    }
    return Result;
}

FEGLSurfacelessContext::~FEGLSurfacelessContext()
{
    // Create can give up before a context exists; then there is nothing to destroy.
    if (Display == EGL_NO_DISPLAY || Context == EGL_NO_CONTEXT)
    {
        return;
    }
    // EGL puts off destroying a context while it is current, so it is released first.
    if (eglGetCurrentContext() == Context)
    {
        eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    }
    eglDestroyContext(Display, Context);
}

// Without surfaces there is no default framebuffer, so drawing has to go to framebuffer objects.
bool FEGLSurfacelessContext::MakeCurrent()
{
    return eglMakeCurrent(Display, EGL_NO_SURFACE, EGL_NO_SURFACE, Context) == EGL_TRUE;
}

std::unique_ptr<IOffscreenContext> CreateEGLSurfacelessContext(std::string* OutError)
{
    return FEGLSurfacelessContext::Create(OutError);
}

} // namespace ulvo::platform

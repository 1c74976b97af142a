#pragma once

#include <memory>
#include <string>

namespace ulvo::platform
{

// An OpenGL 3.3 core context with no window: EGL on Mesa's surfaceless platform, so it needs no
// display. It has no default framebuffer; render into framebuffer objects. The context is current
// on the creating thread when returned.
class IOffscreenContext
{
public:
    virtual ~IOffscreenContext() = default;
    virtual bool MakeCurrent() = 0;
    // GL_RENDERER of the context, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    virtual std::string GetDeviceName() const = 0;
};

// Null with OutError filled (when given) if EGL, the surfaceless platform or a 3.3 core context is
// unavailable.
std::unique_ptr<IOffscreenContext> CreateEGLSurfacelessContext(std::string* OutError);

} // namespace ulvo::platform

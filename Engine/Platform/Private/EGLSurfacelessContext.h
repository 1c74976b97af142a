/*
 * Holds a windowless EGL display and context behind the offscreen interface. Callers obtain one
 * through Create, since the default constructor is private, and both handles start at EGL's null
 * values.
 */
#pragma once

#include "Platform/OffscreenContext.h"

#include <EGL/egl.h>

namespace ulvo::platform
{

class FEGLSurfacelessContext final : public IOffscreenContext
{
public:
    ~FEGLSurfacelessContext() override;

    // Null with OutError filled on failure.
    static std::unique_ptr<FEGLSurfacelessContext> Create(std::string* OutError);

    bool MakeCurrent() override;
    std::string GetDeviceName() const override { return DeviceName; }

private:
    FEGLSurfacelessContext() = default;

    EGLDisplay Display = EGL_NO_DISPLAY;
    EGLContext Context = EGL_NO_CONTEXT;
    std::string DeviceName;
};

} // namespace ulvo::platform

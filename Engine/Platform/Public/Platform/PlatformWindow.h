#pragma once

#include "Platform/InputEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace ulvo::platform
{

// A desktop window with a current OpenGL 3.3 core context.
class IPlatformWindow
{
public:
    virtual ~IPlatformWindow() = default;

    // Appends the events since the last call. The first call also starts gamepad support;
    // gamepads may be plugged and unplugged at any time (unplugging releases its held keys).
    virtual void PollEvents(std::vector<FInputEvent>& Out) = 0;
    virtual void SwapBuffers() = 0;
    virtual void GetDrawableSize(int& W, int& H) const = 0;
    virtual void SetCursorVisible(bool bVisible) = 0;
    virtual void SetTitle(const std::string& Title) = 0;
    virtual void SetFullscreen(bool bFullscreen) = 0;
    virtual bool IsFullscreen() const = 0;
    // Last known mouse position in drawable pixels, origin top-left.
    virtual double GetMouseX() const = 0;
    virtual double GetMouseY() const = 0;
};

// A resizable window of W x H with vsync. Alt+Enter and F11 toggle desktop fullscreen inside the
// window; F12 becomes a Screenshot event. Null with OutError filled (when given) on failure.
std::unique_ptr<IPlatformWindow> CreateSDLWindow(const std::string& Title, int W, int H,
                                                 std::string* OutError);

// True when DISPLAY or WAYLAND_DISPLAY is set and a display server answers there. Otherwise
// OutReason (when given) says what is missing: no variable set, or a server that does not answer
// (SDL would fall back to an invisible off-screen window).
bool IsDisplayAvailable(std::string* OutReason = nullptr);

} // namespace ulvo::platform

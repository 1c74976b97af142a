#pragma once

#include <cstdint>
#include <string>

namespace ulvo::platform
{

// One thing that happened at the window, already in the engine's terms. Keys are named by their
// EKeys names: "A".."Z", "Zero".."Nine", "SpaceBar", "Enter", "Left", "F1", "LeftMouseButton",
// "Gamepad_FaceButton_Bottom", "Gamepad_LeftX", ...
//   KeyDown / KeyUp    Key; keyboard auto-repeat is dropped. The mouse wheel gives a KeyDown and a
//                      KeyUp of "MouseScrollUp" / "MouseScrollDown".
//   Axis               Key and Value: sticks in [-1, 1] with up = +1, triggers in [0, 1]; raw,
//                      no dead zone. Sent when the value changes.
//   MouseMove          X, Y in drawable pixels, origin top-left.
//   Quit               the window was closed.
//   Resized            X, Y the new drawable size.
//   ToggleFullscreen   Alt+Enter or F11 switched fullscreen (already done by the window).
//   Screenshot         F12 was pressed.
struct FInputEvent
{
    enum class EType : uint8_t
    {
        KeyDown,
        KeyUp,
        Axis,
        MouseMove,
        Quit,
        Resized,
        ToggleFullscreen,
        Screenshot
    };
    EType Type = EType::KeyDown;
    std::string Key;
    float Value = 0;
    int X = 0, Y = 0;
};

} // namespace ulvo::platform

/*
 * Declares the SDL window, which owns its GL context and its gamepad input. PollEvents feeds the
 * private handlers, and the mouse position they store is what the getters return between polls.
 */
#pragma once

#include "GamepadInput.h"
#include "Platform/PlatformWindow.h"

#include <SDL2/SDL.h>

namespace ulvo::platform
{

class FSDLWindow final : public IPlatformWindow
{
public:
    ~FSDLWindow() override;

    // Null with OutError filled on failure.
    static std::unique_ptr<FSDLWindow> Create(const std::string& Title, int W, int H, std::string* OutError);

    void PollEvents(std::vector<FInputEvent>& Out) override;
    void SwapBuffers() override;
    void GetDrawableSize(int& W, int& H) const override;
    void SetCursorVisible(bool bVisible) override;
    void SetTitle(const std::string& Title) override;
    void SetFullscreen(bool bFullscreen) override;
    bool IsFullscreen() const override;
    double GetMouseX() const override { return MouseX; }
    double GetMouseY() const override { return MouseY; }

private:
    FSDLWindow() = default;

    void HandleKey(const SDL_KeyboardEvent& Key, std::vector<FInputEvent>& Out);
    void HandleWindowEvent(const SDL_WindowEvent& Window, std::vector<FInputEvent>& Out);
    void HandleMouseMotion(int WindowX, int WindowY, std::vector<FInputEvent>& Out);
    void HandleMouseWheel(const SDL_MouseWheelEvent& Wheel, std::vector<FInputEvent>& Out);

    // Null until Create reaches that step; the destructor uses this to tell what needs releasing.
    SDL_Window* Window = nullptr;
    SDL_GLContext Context = nullptr;
    // True only after SDL's video start succeeded, so the destructor's quit matches a real start.
    bool bVideoStarted = false;
    FGamepadInput Gamepads;
    bool bGamepadsStarted = false;
    // Updated by motion events during PollEvents, so both stay 0 until the first one arrives.
    double MouseX = 0, MouseY = 0;
};

} // namespace ulvo::platform

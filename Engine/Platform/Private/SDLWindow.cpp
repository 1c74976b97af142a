/*
 * Opens an SDL window with an OpenGL 3.3 core context and turns SDL's event queue into engine
 * input events. Create builds the window in steps, and the destructor undoes the steps that were
 * completed. PollEvents drains the queue, offers each event to the gamepads first and passes the
 * rest to handlers that append to the caller's vector. The fullscreen and screenshot keys are
 * taken out before key names are looked up. A separate probe finds out whether a real display
 * server answers, without opening a window.
 */
#include "SDLWindow.h"

#include "Platform/RasteriserThreads.h"
#include "SDLKeyNames.h"

#include <cstdlib>

namespace ulvo::platform
{
namespace
{

FInputEvent MakeEvent(FInputEvent::EType Type, const char* Key = "", float Value = 0)
{
    FInputEvent Event;
    Event.Type = Type;
    Event.Key = Key;
    Event.Value = Value;
    return Event;
}

// Call this straight after the SDL call that failed, because SDL_GetError holds the latest message
// and later calls may replace it.
bool Fail(std::string* OutError, const std::string& What)
{
    if (OutError)
    {
        *OutError = "SDL: " + What + ": " + SDL_GetError();
    }
    return false;
}

} // namespace

std::unique_ptr<FSDLWindow> FSDLWindow::Create(const std::string& Title, int W, int H, std::string* OutError)
{
    // Holds the half-built window, so an early return below runs the destructor and releases what
    // exists so far.
    std::unique_ptr<FSDLWindow> Result(new FSDLWindow);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        Fail(OutError, "cannot start video");
        return nullptr;
    }
    Result->bVideoStarted = true;

    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The renderer draws into its own targets and only composites into the window.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

    Result->Window = SDL_CreateWindow(Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, W, H,
                                      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!Result->Window)
    {
        Fail(OutError, "cannot create the window");
        return nullptr;
    }
    Result->Context = SDL_GL_CreateContext(Result->Window);
    if (!Result->Context)
    {
        Fail(OutError, "cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    // The swap interval applies to the current context, which SDL_GL_CreateContext has just made
    // current.
    if (SDL_GL_SetSwapInterval(-1) != 0) // adaptive vsync where offered, plain vsync otherwise
    {
        SDL_GL_SetSwapInterval(1);
    }
    return Result;
}

// Tears down in the reverse order of Create, testing each step because Create may have stopped
// early. Gamepads is a member and is destroyed after this body, so the controllers close after the
// video subsystem is released.
FSDLWindow::~FSDLWindow()
{
    if (Context)
    {
        SDL_GL_DeleteContext(Context);
    }
    if (Window)
    {
        SDL_DestroyWindow(Window);
    }
    if (bVideoStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void FSDLWindow::PollEvents(std::vector<FInputEvent>& Out)
{
    if (!bGamepadsStarted)
    {
        // Set before the attempt and whatever its result, so a failed start is not repeated on
        // each poll. Starting ahead of the loop lets pads that are already plugged in show up in
        // this same call.
        bGamepadsStarted = true;
        Gamepads.Start();
    }
    SDL_Event Event;
    while (SDL_PollEvent(&Event))
    {
        if (Gamepads.HandleEvent(Event, Out))
        {
            continue;
        }
        switch (Event.type)
        {
        // Closing the last window makes SDL send both a window close event and SDL_QUIT, so Out
        // may receive two Quit events.
        case SDL_QUIT:
            Out.push_back(MakeEvent(FInputEvent::EType::Quit));
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(Event.window, Out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            HandleKey(Event.key, Out);
            break;
        case SDL_MOUSEMOTION:
            HandleMouseMotion(Event.motion.x, Event.motion.y, Out);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const char* Key = KeyNameFromMouseButton(Event.button.button))
            {
                const bool bDown = Event.type == SDL_MOUSEBUTTONDOWN;
                Out.push_back(MakeEvent(bDown ? FInputEvent::EType::KeyDown : FInputEvent::EType::KeyUp, Key,
                                        bDown ? 1.0f : 0.0f));
            }
            break;
        case SDL_MOUSEWHEEL:
            HandleMouseWheel(Event.wheel, Out);
            break;
        default:
            break;
        }
    }
}

void FSDLWindow::HandleKey(const SDL_KeyboardEvent& Key, std::vector<FInputEvent>& Out)
{
    // Auto-repeat is dropped before the commands below, so holding F11 switches fullscreen once
    // rather than back and forth.
    if (Key.repeat)
    {
        return;
    }
    const bool bDown = Key.type == SDL_KEYDOWN;
    const SDL_Keycode Code = Key.keysym.sym;
    // Window commands are the window's own business, not game keys.
    const bool bAltEnter = Code == SDLK_RETURN && (Key.keysym.mod & KMOD_ALT);
    if (bAltEnter || Code == SDLK_F11)
    {
        if (bDown)
        {
            SetFullscreen(!IsFullscreen());
            // The state is read back from the window after the switch, so Value is 1 when it is
            // now fullscreen and 0 when it is not.
            Out.push_back(MakeEvent(FInputEvent::EType::ToggleFullscreen, "", IsFullscreen() ? 1.0f : 0.0f));
        }
        // The release is swallowed as well, so the game does not get a KeyUp for a press it never
        // saw.
        return;
    }
    if (Code == SDLK_F12)
    {
        if (bDown)
        {
            Out.push_back(MakeEvent(FInputEvent::EType::Screenshot));
        }
        return;
    }
    // F11 and F12 have names in the lookup but do not reach it from here. Keys without a name are
    // dropped.
    if (const char* Name = KeyNameFromKeycode(Code))
    {
        Out.push_back(MakeEvent(bDown ? FInputEvent::EType::KeyDown : FInputEvent::EType::KeyUp, Name,
                                bDown ? 1.0f : 0.0f));
    }
}

void FSDLWindow::HandleWindowEvent(const SDL_WindowEvent& WindowEvent, std::vector<FInputEvent>& Out)
{
    switch (WindowEvent.event)
    {
    case SDL_WINDOWEVENT_CLOSE:
        Out.push_back(MakeEvent(FInputEvent::EType::Quit));
        break;
    // SDL sends this for size changes made by the program too, such as SetFullscreen, and not just
    // for those made by the user.
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    {
        FInputEvent Event = MakeEvent(FInputEvent::EType::Resized);
        // The event's own numbers are in window points, so the size is asked for again in drawable
        // pixels.
        GetDrawableSize(Event.X, Event.Y);
        Out.push_back(Event);
        break;
    }
    default:
        break;
    }
}

// SDL reports the mouse in window points; the game works in drawable pixels (they differ on
// high-density displays).
void FSDLWindow::HandleMouseMotion(int WindowX, int WindowY, std::vector<FInputEvent>& Out)
{
    int PointsW = 1, PointsH = 1, PixelsW = 1, PixelsH = 1;
    SDL_GetWindowSize(Window, &PointsW, &PointsH);
    GetDrawableSize(PixelsW, PixelsH);
    // In a window 800 points wide with 1600 drawable pixels, WindowX 100 gives 200. Converting to
    // double first keeps the fraction, and the test guards against dividing by a zero width.
    MouseX = WindowX * double(PixelsW) / (PointsW > 0 ? PointsW : 1);
    MouseY = WindowY * double(PixelsH) / (PointsH > 0 ? PointsH : 1);
    FInputEvent Event = MakeEvent(FInputEvent::EType::MouseMove);
    // The event carries whole pixels, cut toward zero, while GetMouseX keeps the fraction: 4.5 is
    // sent as 4.
    Event.X = static_cast<int>(MouseX);
    Event.Y = static_cast<int>(MouseY);
    Out.push_back(Event);
}

void FSDLWindow::HandleMouseWheel(const SDL_MouseWheelEvent& Wheel, std::vector<FInputEvent>& Out)
{
    // A flipped wheel reports reversed signs, so negating makes positive mean up on either
    // setting. Purely horizontal scrolling has y at 0 and is dropped below.
    const int Steps = Wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -Wheel.y : Wheel.y;
    if (Steps == 0)
    {
        return;
    }
    const char* Key = Steps > 0 ? "MouseScrollUp" : "MouseScrollDown";
    // The wheel has no held state, so press and release go out together: one pair per SDL event,
    // even when Steps is 3.
    Out.push_back(MakeEvent(FInputEvent::EType::KeyDown, Key, 1));
    Out.push_back(MakeEvent(FInputEvent::EType::KeyUp, Key, 0));
}

void FSDLWindow::SwapBuffers()
{
    SDL_GL_SwapWindow(Window);
}

void FSDLWindow::GetDrawableSize(int& W, int& H) const
{
    SDL_GL_GetDrawableSize(Window, &W, &H);
}

void FSDLWindow::SetCursorVisible(bool bVisible)
{
    SDL_ShowCursor(bVisible ? SDL_ENABLE : SDL_DISABLE);
}

void FSDLWindow::SetTitle(const std::string& Title)
{
    SDL_SetWindowTitle(Window, Title.c_str());
}

void FSDLWindow::SetFullscreen(bool bFullscreen)
{
    // Desktop fullscreen keeps the desktop's display mode instead of switching resolution; 0
    // returns to a window.
    SDL_SetWindowFullscreen(Window, bFullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

bool FSDLWindow::IsFullscreen() const
{
    // SDL_WINDOW_FULLSCREEN_DESKTOP includes the plain fullscreen bit, so this is true for either
    // kind of fullscreen.
    return (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

std::unique_ptr<IPlatformWindow> CreateSDLWindow(const std::string& Title, int W, int H,
                                                 std::string* OutError)
{
    CapRasteriserThreads();
    return FSDLWindow::Create(Title, W, H, OutError);
}

bool IsDisplayAvailable(std::string* OutReason)
{
    // Stores the reason if the caller wants one and returns false, so each failure is a single
    // return. On success OutReason is left untouched.
    auto Unavailable = [OutReason](std::string Reason)
    {
        if (OutReason)
        {
            *OutReason = std::move(Reason);
        }
        return false;
    };
    const char* X11 = std::getenv("DISPLAY");
    const char* Wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as not set.
    const bool bX11 = X11 && *X11;
    const bool bWayland = Wayland && *Wayland;
    if (!bX11 && !bWayland)
    {
        return Unavailable("DISPLAY and WAYLAND_DISPLAY are not set");
    }
    // Used just for the messages; Wayland is named when both variables are set.
    const std::string Where =
        bWayland ? std::string("WAYLAND_DISPLAY=") + Wayland : std::string("DISPLAY=") + X11;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        return Unavailable("no display server answers at " + Where + ": " + SDL_GetError());
    }
    // When no server answers, SDL may still start one of its window-less drivers.
    const char* Driver = SDL_GetCurrentVideoDriver();
    const bool bRealDisplay = Driver && (std::string(Driver) == "x11" || std::string(Driver) == "wayland");
    // Copied, and the driver compared above, before the subsystem is released, since the name
    // belongs to the running driver.
    const std::string DriverName = Driver ? Driver : "none";
    // Balances the start above. SDL counts starts, so video that was already running for a window
    // carries on.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!bRealDisplay)
    {
        return Unavailable("no display server answers at " + Where + " (SDL offers only its '" + DriverName +
                           "' video driver)");
    }
    return true;
}

} // namespace ulvo::platform

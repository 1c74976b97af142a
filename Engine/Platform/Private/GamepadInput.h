#pragma once

#include "Platform/InputEvent.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_gamecontroller.h>

#include <map>
#include <vector>

namespace ulvo::platform
{

// Gamepads through SDL's game-controller API, every pad feeding the one player. Buttons become
// key events, sticks and triggers axis events (raw, up = +1), and each trigger also a digital key
// with hysteresis, as does the left stick pushed down. A key reads as held while any pad holds it.
class FGamepadInput
{
public:
    ~FGamepadInput();

    // Starts the controller subsystem; pads already plugged in announce themselves as events.
    bool Start();
    // Turns a controller event into engine events; false if Event is not a controller event.
    bool HandleEvent(const SDL_Event& Event, std::vector<FInputEvent>& Out);

    // The triggers count as pressed past Press and released below Release.
    static constexpr float TriggerPressThreshold = 0.5f;
    static constexpr float TriggerReleaseThreshold = 0.35f;
    // The left stick pushed down this far (of 1) holds Gamepad_LeftStick_Down, until it comes back
    // above the release point.
    static constexpr float StickDownPressThreshold = 0.5f;
    static constexpr float StickDownReleaseThreshold = 0.35f;

    // Whether an axis's digital key is held after the axis moves to Value (already signed so that
    // the key's direction is positive), with hysteresis between the two thresholds.
    static bool DigitalHeld(bool bWasHeld, float Value, float Press, float Release)
    {
        return bWasHeld ? Value >= Release : Value > Press;
    }

private:
    struct FPad
    {
        SDL_GameController* Controller = nullptr;
        std::vector<const char*> HeldKeys;
        float Axes[SDL_CONTROLLER_AXIS_MAX]{};
    };

    void OnAdded(int DeviceIndex);
    void OnRemoved(SDL_JoystickID Id, std::vector<FInputEvent>& Out);
    void OnButton(FPad& Pad, const char* Key, bool bDown, std::vector<FInputEvent>& Out);
    void OnAxis(FPad& Pad, SDL_GameControllerAxis Axis, Sint16 Raw, std::vector<FInputEvent>& Out);
    int HoldCount(const char* Key) const;

    bool bStarted = false;
    std::map<SDL_JoystickID, FPad> Pads;
};

} // namespace ulvo::platform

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
// with hysteresis. A key reads as held while any pad holds it.
class FGamepadInput
{
public:
    ~FGamepadInput();

    // Starts the controller subsystem; pads already plugged in announce themselves as events.
    bool Start();
    // Turns a controller event into engine events; false if Event is not a controller event.
    bool HandleEvent(const SDL_Event& Event, std::vector<FInputEvent>& Out);

    // The right trigger counts as pressed past Press and released below Release.
    static constexpr float TriggerPressThreshold = 0.5f;
    static constexpr float TriggerReleaseThreshold = 0.35f;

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

/*
 * Translates SDL game-controller events into engine key and axis events. HandleEvent finds the pad
 * by joystick instance id and hands it to OnButton or OnAxis, which store the new state in the pad
 * and append an event only when something changed. An axis with a digital key goes on from OnAxis
 * into OnButton, so triggers and ordinary buttons share one list of held keys. Held keys are kept
 * per pad but counted over all pads, so two pads holding the same key give one KeyDown and one
 * KeyUp.
 */
#include "GamepadInput.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace ulvo::platform
{
namespace
{

// Returns null for a button without an engine name, such as the guide button, and HandleEvent then
// drops it. OnButton compares these pointers rather than the text, so a key name must keep coming
// from one single literal.
const char* ButtonName(Uint8 Button)
{
    switch (Button)
    {
    case SDL_CONTROLLER_BUTTON_A:
        return "Gamepad_FaceButton_Bottom";
    case SDL_CONTROLLER_BUTTON_B:
        return "Gamepad_FaceButton_Right";
    case SDL_CONTROLLER_BUTTON_X:
        return "Gamepad_FaceButton_Left";
    case SDL_CONTROLLER_BUTTON_Y:
        return "Gamepad_FaceButton_Top";
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
        return "Gamepad_LeftShoulder";
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
        return "Gamepad_RightShoulder";
    case SDL_CONTROLLER_BUTTON_BACK:
        return "Gamepad_Special_Left";
    case SDL_CONTROLLER_BUTTON_START:
        return "Gamepad_Special_Right";
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
        return "Gamepad_LeftThumbstick";
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
        return "Gamepad_RightThumbstick";
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "Gamepad_DPad_Up";
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "Gamepad_DPad_Down";
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
        return "Gamepad_DPad_Left";
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
        return "Gamepad_DPad_Right";
    default:
        return nullptr;
    }
}

struct FAxisInfo
{
    // Null marks an axis the engine does not name; OnAxis ignores it.
    const char* Name;
    const char* DigitalName; // the triggers and the left stick pushed down
    bool bInvert;            // SDL's sticks read +1 downward; the engine's read +1 up
    float DigitalSign = 1;   // the direction that holds the digital key
    // Entries that list just three values take the trigger thresholds and a sign of +1 from these
    // defaults.
    float Press = FGamepadInput::TriggerPressThreshold;
    float Release = FGamepadInput::TriggerReleaseThreshold;
};

FAxisInfo AxisInfo(SDL_GameControllerAxis Axis)
{
    switch (Axis)
    {
    case SDL_CONTROLLER_AXIS_LEFTX:
        return {"Gamepad_LeftX", nullptr, false};
    case SDL_CONTROLLER_AXIS_LEFTY:
        return {"Gamepad_LeftY",
                "Gamepad_LeftStick_Down",
                true,
                -1,
                FGamepadInput::StickDownPressThreshold,
                FGamepadInput::StickDownReleaseThreshold};
    case SDL_CONTROLLER_AXIS_RIGHTX:
        return {"Gamepad_RightX", nullptr, false};
    case SDL_CONTROLLER_AXIS_RIGHTY:
        return {"Gamepad_RightY", nullptr, true};
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
        return {"Gamepad_LeftTriggerAxis", "Gamepad_LeftTrigger", false};
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
        return {"Gamepad_RightTriggerAxis", "Gamepad_RightTrigger", false};
    default:
        return {nullptr, nullptr, false};
    }
}

// The two halves of Sint16 differ in length, so each has its own divisor: 32767 gives exactly 1
// and -32768 exactly -1, with no value outside [-1, 1].
float NormaliseAxis(Sint16 Raw)
{
    return Raw >= 0 ? Raw / 32767.0f : Raw / 32768.0f;
}

FInputEvent KeyEvent(const char* Key, bool bDown)
{
    FInputEvent Event;
    Event.Type = bDown ? FInputEvent::EType::KeyDown : FInputEvent::EType::KeyUp;
    Event.Key = Key;
    Event.Value = bDown ? 1.0f : 0.0f;
    return Event;
}

} // namespace

// Controllers are closed first because their handles belong to the subsystem that is shut down
// next.
FGamepadInput::~FGamepadInput()
{
    for (auto& [Id, Pad] : Pads)
    {
        SDL_GameControllerClose(Pad.Controller);
    }
    if (bStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool FGamepadInput::Start()
{
    // SDL counts subsystem starts, so the flag keeps repeated calls to one start, matching the
    // single quit in the destructor. After a failure it stays false and a later call tries again.
    if (!bStarted)
    {
        bStarted = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    }
    return bStarted;
}

bool FGamepadInput::HandleEvent(const SDL_Event& Event, std::vector<FInputEvent>& Out)
{
    switch (Event.type)
    {
    case SDL_CONTROLLERDEVICEADDED:
        OnAdded(Event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        OnRemoved(Event.cdevice.which, Out);
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        if (auto It = Pads.find(Event.cbutton.which); It != Pads.end())
        {
            if (const char* Key = ButtonName(Event.cbutton.button))
            {
                OnButton(It->second, Key, Event.type == SDL_CONTROLLERBUTTONDOWN, Out);
            }
        }
        // Also true for an unknown pad or an unnamed button: the event is still a controller event
        // and needs no further handling by the caller.
        return true;
    case SDL_CONTROLLERAXISMOTION:
        if (auto It = Pads.find(Event.caxis.which); It != Pads.end())
        {
            OnAxis(It->second, static_cast<SDL_GameControllerAxis>(Event.caxis.axis), Event.caxis.value, Out);
        }
        return true;
    default:
        return false;
    }
}

// ADDED carries a device index; every later event carries the joystick's instance id.
void FGamepadInput::OnAdded(int DeviceIndex)
{
    SDL_GameController* Controller = SDL_GameControllerOpen(DeviceIndex);
    if (!Controller)
    {
        return;
    }
    const SDL_JoystickID Id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(Controller));
    if (Pads.count(Id))
    {
        // SDL counts opens of the same device, so this close drops just the extra one and the
        // stored handle stays valid.
        SDL_GameControllerClose(Controller); // already open: SDL reports pads present at start twice
        return;
    }
    Pads[Id].Controller = Controller;
}

void FGamepadInput::OnRemoved(SDL_JoystickID Id, std::vector<FInputEvent>& Out)
{
    auto It = Pads.find(Id);
    if (It == Pads.end())
    {
        return;
    }
    FPad& Pad = It->second;
    // OnButton erases the key from HeldKeys, which is what ends this loop. A KeyUp goes out only
    // if no other pad still holds the key.
    while (!Pad.HeldKeys.empty())
    {
        OnButton(Pad, Pad.HeldKeys.back(), false, Out);
    }
    // Sends a zero for each axis that was off centre. Digital keys were released above, so these
    // calls add no second KeyUp.
    for (int Axis = 0; Axis < SDL_CONTROLLER_AXIS_MAX; ++Axis)
    {
        OnAxis(Pad, static_cast<SDL_GameControllerAxis>(Axis), 0, Out);
    }
    // The pad is erased last because Pad refers to the element inside the map.
    SDL_GameControllerClose(Pad.Controller);
    Pads.erase(It);
}

void FGamepadInput::OnButton(FPad& Pad, const char* Key, bool bDown, std::vector<FInputEvent>& Out)
{
    auto Held = std::find(Pad.HeldKeys.begin(), Pad.HeldKeys.end(), Key);
    // No change: a press of a key this pad already holds, or a release of one it does not. This
    // also keeps HeldKeys free of duplicates.
    if (bDown == (Held != Pad.HeldKeys.end()))
    {
        return;
    }
    if (bDown)
    {
        Pad.HeldKeys.push_back(Key);
        // Counted after the list has changed. With two pads pressing the same key the count goes
        // 1, 2, then 1, 0 on release; the KeyDown goes out at the first 1 and the KeyUp at 0.
        if (HoldCount(Key) == 1)
        {
            Out.push_back(KeyEvent(Key, true));
        }
    }
    else
    {
        Pad.HeldKeys.erase(Held);
        if (HoldCount(Key) == 0)
        {
            Out.push_back(KeyEvent(Key, false));
        }
    }
}

void FGamepadInput::OnAxis(FPad& Pad, SDL_GameControllerAxis Axis, Sint16 Raw, std::vector<FInputEvent>& Out)
{
    const FAxisInfo Info = AxisInfo(Axis);
    // This must come before Pad.Axes is indexed: the named axes all lie within the array, while
    // another axis number might not.
    if (!Info.Name)
    {
        return;
    }
    const float Value = Info.bInvert ? -NormaliseAxis(Raw) : NormaliseAxis(Raw);
    // Axes start at zero, so a first report of zero sends nothing. An inverted zero is -0.0, which
    // compares equal to 0.
    if (Value != Pad.Axes[Axis])
    {
        Pad.Axes[Axis] = Value;
        FInputEvent Event;
        Event.Type = FInputEvent::EType::Axis;
        Event.Key = Info.Name;
        Event.Value = Value;
        Out.push_back(Event);
    }
    if (Info.DigitalName)
    {
        const bool bHeld =
            std::find(Pad.HeldKeys.begin(), Pad.HeldKeys.end(), Info.DigitalName) != Pad.HeldKeys.end();
        // A left stick pushed fully down has Raw 32767 and Value -1; the sign of -1 turns that
        // into 1, past the 0.5 press point. At 0.4 a held key stays held, but a released one is
        // not pressed.
        const bool bNowHeld = DigitalHeld(bHeld, Info.DigitalSign * Value, Info.Press, Info.Release);
        if (bNowHeld != bHeld)
        {
            OnButton(Pad, Info.DigitalName, bNowHeld, Out);
        }
    }
}

int FGamepadInput::HoldCount(const char* Key) const
{
    int Count = 0;
    for (const auto& [Id, Pad] : Pads)
    {
        Count += static_cast<int>(std::count(Pad.HeldKeys.begin(), Pad.HeldKeys.end(), Key));
    }
    return Count;
}

} // namespace ulvo::platform

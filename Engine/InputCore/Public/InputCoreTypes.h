#pragma once

#include "CoreMinimal.h"

// A key, mouse button or gamepad control, named as the engine names it ("SpaceBar", "Gamepad_LeftX").
struct FKey
{
    FKey() = default;
    FKey(FName InName) : KeyName(InName) {}
    FKey(const TCHAR* InName) : KeyName(InName) {}

    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }
    bool IsValid() const;
    // Sticks and trigger axes report a value; everything else is a button.
    bool IsAnalog() const;

    bool operator==(const FKey& Other) const { return KeyName == Other.KeyName; }
    bool operator!=(const FKey& Other) const { return !(KeyName == Other.KeyName); }

private:
    FName KeyName;
};

struct EKeys
{
    // clang-format off
    static const FKey A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z;
    static const FKey Zero, One, Two, Three, Four, Five, Six, Seven, Eight, Nine;
    static const FKey SpaceBar, BackSpace, Enter, Escape, Tab, LeftShift, RightShift, LeftControl, RightControl,
        LeftAlt, RightAlt, Left, Right, Up, Down;
    static const FKey F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
    static const FKey LeftMouseButton, RightMouseButton, MiddleMouseButton, MouseX, MouseY;
    static const FKey Gamepad_LeftX, Gamepad_LeftY, Gamepad_RightX, Gamepad_RightY,
        Gamepad_LeftTriggerAxis, Gamepad_RightTriggerAxis;
    static const FKey Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right, Gamepad_FaceButton_Left,
        Gamepad_FaceButton_Top, Gamepad_LeftShoulder, Gamepad_RightShoulder, Gamepad_LeftTrigger,
        Gamepad_RightTrigger, Gamepad_DPad_Up, Gamepad_DPad_Down, Gamepad_DPad_Left, Gamepad_DPad_Right,
        Gamepad_Special_Left, Gamepad_Special_Right, Gamepad_LeftThumbstick, Gamepad_RightThumbstick;
    // The left stick held down past a threshold, as a key.
    static const FKey Gamepad_LeftStick_Down;
    // clang-format on

    // Every key above, in declaration order.
    static const TArray<FKey>& GetAllKeys();
    // The key of that name, or an invalid key.
    static FKey GetKeyByName(const FString& Name);
};

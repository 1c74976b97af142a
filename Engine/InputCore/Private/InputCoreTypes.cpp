#include "InputCoreTypes.h"

// clang-format off
#define ULVO_KEYS(X) \
    X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S) X(T) \
    X(U) X(V) X(W) X(X) X(Y) X(Z) \
    X(Zero) X(One) X(Two) X(Three) X(Four) X(Five) X(Six) X(Seven) X(Eight) X(Nine) \
    X(SpaceBar) X(BackSpace) X(Enter) X(Escape) X(Tab) X(LeftShift) X(RightShift) X(LeftControl) \
    X(RightControl) X(LeftAlt) X(RightAlt) X(Left) X(Right) X(Up) X(Down) \
    X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12) \
    X(LeftMouseButton) X(RightMouseButton) X(MiddleMouseButton) X(MouseX) X(MouseY) \
    X(Gamepad_LeftX) X(Gamepad_LeftY) X(Gamepad_RightX) X(Gamepad_RightY) \
    X(Gamepad_LeftTriggerAxis) X(Gamepad_RightTriggerAxis) \
    X(Gamepad_FaceButton_Bottom) X(Gamepad_FaceButton_Right) X(Gamepad_FaceButton_Left) \
    X(Gamepad_FaceButton_Top) X(Gamepad_LeftShoulder) X(Gamepad_RightShoulder) X(Gamepad_LeftTrigger) \
    X(Gamepad_RightTrigger) X(Gamepad_DPad_Up) X(Gamepad_DPad_Down) X(Gamepad_DPad_Left) \
    X(Gamepad_DPad_Right) X(Gamepad_Special_Left) X(Gamepad_Special_Right) X(Gamepad_LeftThumbstick) \
    X(Gamepad_RightThumbstick)
// clang-format on

#define ULVO_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));
ULVO_KEYS(ULVO_DEFINE_KEY)
#undef ULVO_DEFINE_KEY

const TArray<FKey>& EKeys::GetAllKeys()
{
#define ULVO_LIST_KEY(Name) FKey(TEXT(#Name)),
    static const TArray<FKey> AllKeys = {ULVO_KEYS(ULVO_LIST_KEY)};
#undef ULVO_LIST_KEY
    return AllKeys;
}

FKey EKeys::GetKeyByName(const FString& Name)
{
    const FName KeyName(*Name);
    for (const FKey& Key : GetAllKeys())
    {
        if (Key.GetFName() == KeyName)
        {
            return Key;
        }
    }
    return FKey();
}

bool FKey::IsValid() const
{
    if (KeyName.IsNone())
    {
        return false;
    }
    for (const FKey& Key : EKeys::GetAllKeys())
    {
        if (Key.KeyName == KeyName)
        {
            return true;
        }
    }
    return false;
}

bool FKey::IsAnalog() const
{
    static const FName AnalogKeys[] = {TEXT("Gamepad_LeftX"),           TEXT("Gamepad_LeftY"),
                                       TEXT("Gamepad_RightX"),          TEXT("Gamepad_RightY"),
                                       TEXT("Gamepad_LeftTriggerAxis"), TEXT("Gamepad_RightTriggerAxis"),
                                       TEXT("MouseX"),                  TEXT("MouseY")};
    for (const FName& Analog : AnalogKeys)
    {
        if (Analog == KeyName)
        {
            return true;
        }
    }
    return false;
}

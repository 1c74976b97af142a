/*
 * Defines the input keys and looks them up by name. One macro list, ULVO_KEYS, is expanded twice:
 * into the EKeys constants and into the table behind GetAllKeys, which GetKeyByName and IsValid
 * search one by one. A new key goes into that list, needs a matching declaration in EKeys, and, if
 * it is an axis, an entry in IsAnalog's separate list.
 */
#include "InputCoreTypes.h"

// clang-format off
#define ULVO_KEYS(KEY) \
    KEY(A) KEY(B) KEY(C) KEY(D) KEY(E) KEY(F) KEY(G) KEY(H) KEY(I) KEY(J) KEY(K) KEY(L) KEY(M) KEY(N) KEY(O) KEY(P) KEY(Q) KEY(R) KEY(S) KEY(T) \
    KEY(U) KEY(V) KEY(W) KEY(X) KEY(Y) KEY(Z) \
    KEY(Zero) KEY(One) KEY(Two) KEY(Three) KEY(Four) KEY(Five) KEY(Six) KEY(Seven) KEY(Eight) KEY(Nine) \
    KEY(SpaceBar) KEY(BackSpace) KEY(Enter) KEY(Escape) KEY(Tab) KEY(LeftShift) KEY(RightShift) KEY(LeftControl) \
    KEY(RightControl) KEY(LeftAlt) KEY(RightAlt) KEY(Left) KEY(Right) KEY(Up) KEY(Down) \
    KEY(F1) KEY(F2) KEY(F3) KEY(F4) KEY(F5) KEY(F6) KEY(F7) KEY(F8) KEY(F9) KEY(F10) KEY(F11) KEY(F12) \
    KEY(LeftMouseButton) KEY(RightMouseButton) KEY(MiddleMouseButton) KEY(MouseX) KEY(MouseY) \
    KEY(Gamepad_LeftX) KEY(Gamepad_LeftY) KEY(Gamepad_RightX) KEY(Gamepad_RightY) \
    KEY(Gamepad_LeftTriggerAxis) KEY(Gamepad_RightTriggerAxis) \
    KEY(Gamepad_FaceButton_Bottom) KEY(Gamepad_FaceButton_Right) KEY(Gamepad_FaceButton_Left) \
    KEY(Gamepad_FaceButton_Top) KEY(Gamepad_LeftShoulder) KEY(Gamepad_RightShoulder) KEY(Gamepad_LeftTrigger) \
    KEY(Gamepad_RightTrigger) KEY(Gamepad_DPad_Up) KEY(Gamepad_DPad_Down) KEY(Gamepad_DPad_Left) \
    KEY(Gamepad_DPad_Right) KEY(Gamepad_Special_Left) KEY(Gamepad_Special_Right) KEY(Gamepad_LeftThumbstick) \
    KEY(Gamepad_RightThumbstick) KEY(Gamepad_LeftStick_Down)
// clang-format on

#define ULVO_DEFINE_KEY(Name) const FKey EKeys::Name(TEXT(#Name));
// The entry's spelling becomes the key's name: KEY(SpaceBar) defines EKeys::SpaceBar named
// "SpaceBar". Renaming an entry also changes what GetKeyByName accepts.
ULVO_KEYS(ULVO_DEFINE_KEY)
#undef ULVO_DEFINE_KEY

const TArray<FKey>& EKeys::GetAllKeys()
{
#define ULVO_LIST_KEY(Name) FKey(TEXT(#Name)),
    // Built from the names, not copied from the EKeys constants, so a call made during another
    // file's static initialisation does not read constants that are not constructed yet.
    static const TArray<FKey> AllKeys = {ULVO_KEYS(ULVO_LIST_KEY)};
#undef ULVO_LIST_KEY
    return AllKeys;
}

FKey EKeys::GetKeyByName(const FString& Name)
{
    // Looked up only (the keys' own names exist once the key list does): a name that is no key,
    // a typo in an input script, is not kept for ever.
    const auto& AllKeys = GetAllKeys();
    const FName KeyName(*Name, FNAME_Find);
    // Catches names that were never registered. A name registered for something other than a key
    // passes here and falls through the loop below to the same empty key.
    if (KeyName.IsNone())
    {
        return FKey();
    }
    for (const FKey& Key : AllKeys)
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
    // A default key, which GetKeyByName returns on failure, is rejected here without a search.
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
    // Gamepad_LeftTrigger and Gamepad_RightTrigger are absent because they count as buttons; their
    // analog values have the separate TriggerAxis keys.
    static const FName AnalogKeys[] = {TEXT("Gamepad_LeftX"),
                                       TEXT("Gamepad_LeftY"),
                                       TEXT("Gamepad_RightX"),
                                       TEXT("Gamepad_RightY"),
                                       TEXT("Gamepad_LeftTriggerAxis"),
                                       TEXT("Gamepad_RightTriggerAxis"),
                                       TEXT("MouseX"),
                                       TEXT("MouseY")};
    for (const FName& Analog : AnalogKeys)
    {
        if (Analog == KeyName)
        {
            return true;
        }
    }
    return false;
}

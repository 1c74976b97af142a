/*
 * Gathers input events between frames and copies them into a snapshot at BeginFrame. Held keys,
 * axis values and the mouse position carry over, while presses and releases last for one snapshot.
 */
#include "Input/InputState.h"

float FInputSnapshot::GetAnalog(const FKey& Key) const
{
    const float* Value = Analog.Find(Key.GetFName());
    return Value ? *Value : 0.f;
}

void FInputState::KeyDown(FName Key)
{
    // Repeated downs of a held key add no second press.
    if (!Held.Contains(Key))
    {
        Held.Add(Key);
        PendingPressed.Add(Key);
    }
}

void FInputState::KeyUp(FName Key)
{
    if (Held.Contains(Key))
    {
        Held.Remove(Key);
        PendingReleased.Add(Key);
    }
}

void FInputState::SetAnalog(FName Key, float Value)
{
    Analog.Add(Key, Value);
}

void FInputState::SetMousePosition(const FVector2D& Position)
{
    Mouse = Position;
}

void FInputState::ReleaseAll()
{
    for (const FName& Key : Held)
    {
        PendingReleased.Add(Key);
    }
    Held.Empty();
    Analog.Empty();
}

const FInputSnapshot& FInputState::BeginFrame()
{
    Snapshot.Down = Held;
    Snapshot.Pressed = PendingPressed;
    Snapshot.Released = PendingReleased;
    Snapshot.Analog = Analog;
    Snapshot.MousePosition = Mouse;
    // Cleared after the copy; a key tapped between frames thus appears once in both Pressed and
    // Released, though not in Down.
    PendingPressed.Empty();
    PendingReleased.Empty();
    return Snapshot;
}

#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

// What the player's devices said during one frame: keys down, keys that went down since the
// previous frame (true for exactly one frame, even when released again within it) and analog values.
class FInputSnapshot
{
public:
    bool IsDown(const FKey& Key) const { return Down.Contains(Key.GetFName()); }
    bool WasJustPressed(const FKey& Key) const { return Pressed.Contains(Key.GetFName()); }
    bool WasJustReleased(const FKey& Key) const { return Released.Contains(Key.GetFName()); }
    float GetAnalog(const FKey& Key) const;
    FVector2D GetMousePosition() const { return MousePosition; }

private:
    friend class FInputState;
    TSet<FName> Down;
    TSet<FName> Pressed;
    TSet<FName> Released;
    TMap<FName, float> Analog;
    FVector2D MousePosition = FVector2D::ZeroVector;
};

// Accumulates device events between frames and turns them into one snapshot per frame.
// Window events, gamepads and input scripts all feed this one door.
class FInputState
{
public:
    void KeyDown(FName Key);
    void KeyUp(FName Key);
    void SetAnalog(FName Key, float Value);
    void SetMousePosition(const FVector2D& Position);
    // Releases everything, e.g. when the window loses focus or a map starts.
    void ReleaseAll();

    // Makes this frame's snapshot and starts collecting the next frame's presses.
    const FInputSnapshot& BeginFrame();
    const FInputSnapshot& GetSnapshot() const { return Snapshot; }

private:
    TSet<FName> Held;
    TSet<FName> PendingPressed;
    TSet<FName> PendingReleased;
    TMap<FName, float> Analog;
    FVector2D Mouse = FVector2D::ZeroVector;
    FInputSnapshot Snapshot;
};

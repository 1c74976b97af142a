#pragma once

#include "CoreMinimal.h"
#include "Input/InputState.h"

// Scripted input for headless runs, tests and replays. One event a line:
//   FRAME KEY down | FRAME KEY up | FRAME AXISKEY VALUE
// Frames count from 0, keys by their engine names; '#' starts a comment.
class FInputScript
{
public:
    struct FEvent
    {
        int32 Frame = 0;
        FName Key;
        enum class EKind : uint8
        {
            Down,
            Up,
            Axis
        } Kind = EKind::Down;
        float Value = 0.f;
    };

    // Parses script text; on a malformed line returns false with "line N: reason" in OutError.
    bool Parse(const FString& Text, FString& OutError);
    bool LoadFile(const FString& Path, FString& OutError);

    void AddEvent(const FEvent& Event);
    // Feeds every event of Frame into State, in file order.
    void Apply(int32 Frame, FInputState& State) const;

    int32 GetLastFrame() const;
    const TArray<FEvent>& GetEvents() const { return Events; }

private:
    TArray<FEvent> Events;
};

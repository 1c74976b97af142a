/*
 * Keeps the timed debug lines shown on screen and finds the world behind an object. Lines are
 * added or replaced by key, then counted down and dropped by the tick.
 */
#include "Engine/Engine.h"

#include "Engine/Font.h"
#include "Engine/World.h"

IMPLEMENT_CLASS_INTRINSIC(UEngine)

UEngine* GEngine = nullptr;

UEngine::UEngine() {}

void UEngine::AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                      const FString& DebugMessage, bool bNewerOnTop,
                                      const FVector2D& TextScale)
{
    FOnScreenMessage Message;
    Message.Key = Key;
    Message.Text = DebugMessage;
    Message.Color = DisplayColor;
    Message.TimeToDisplay = TimeToDisplay;
    // Key -1 means the line has no identity, so such lines pile up. Any other key replaces its
    // earlier line in place, with a fresh time but the old position, whatever bNewerOnTop says.
    if (Key != -1)
    {
        for (FOnScreenMessage& Existing : OnScreenMessages)
        {
            if (Existing.Key == Key)
            {
                Existing = Message;
                return;
            }
        }
    }
    if (bNewerOnTop)
    {
        OnScreenMessages.Insert(Message, 0);
    }
    else
    {
        OnScreenMessages.Add(Message);
    }
}

void UEngine::TickOnScreenMessages(float DeltaSeconds)
{
    for (FOnScreenMessage& Message : OnScreenMessages)
    {
        Message.TimeToDisplay -= DeltaSeconds;
    }
    // A line with 0.1 seconds left is gone after a frame of 0.2.
    OnScreenMessages.RemoveAll([](const FOnScreenMessage& Message) { return Message.TimeToDisplay <= 0.f; });
}

UWorld* UEngine::GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const
{
    return Object ? Object->GetWorld() : nullptr;
}

#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/ObjectMacros.h"

class UFont;
class UWorld;

struct FOnScreenMessage
{
    int32 Key = -1;
    FString Text;
    FColor Color = FColor::White;
    float TimeToDisplay = 0.f;
};

enum class EGetWorldErrorMode : uint8
{
    ReturnNull,
    LogAndReturnNull,
    Assert
};

// The engine singleton the game reaches through GEngine.
class UEngine : public UObject
{
    DECLARE_CLASS_INTRINSIC(UEngine, UObject, CLASS_None, "/Script/Engine")

public:
    UEngine();

    // Key -1 adds a new line; any other key replaces that key's line.
    void AddOnScreenDebugMessage(int32 Key, float TimeToDisplay, FColor DisplayColor,
                                 const FString& DebugMessage, bool bNewerOnTop = true,
                                 const FVector2D& TextScale = FVector2D(1, 1));
    const TArray<FOnScreenMessage>& GetOnScreenMessages() const { return OnScreenMessages; }
    void TickOnScreenMessages(float DeltaSeconds);

    // The console's "DisableAllScreenMessages" / "EnableAllScreenMessages": hidden messages keep
    // arriving and timing out, they are only not drawn.
    bool AreScreenMessagesEnabled() const { return bScreenMessagesEnabled; }
    void SetScreenMessagesEnabled(bool bEnabled) { bScreenMessagesEnabled = bEnabled; }

    UFont* GetLargeFont() const { return LargeFont; }
    UFont* GetMediumFont() const { return LargeFont; }
    UFont* GetSmallFont() const { return LargeFont; }

    UWorld* GetWorldFromContextObject(const UObject* Object, EGetWorldErrorMode ErrorMode) const;

protected:
    TArray<FOnScreenMessage> OnScreenMessages;
    bool bScreenMessagesEnabled = true;
    UFont* LargeFont = nullptr;
};

extern UEngine* GEngine;

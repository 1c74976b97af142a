#pragma once

#include "CoreMinimal.h"

class FInputSnapshot;
class UAudioComponent;
class USoundBase;

// What a world's actors need from whatever runs the world: this frame's input, the console,
// travel and sound. The game engine implements it; a world without it (an editor world, a test's
// bare world) reads empty input and plays nothing.
class IWorldServices
{
public:
    virtual ~IWorldServices() = default;

    // Input
    virtual const FInputSnapshot& GetInputSnapshot() const = 0;
    virtual FIntPoint GetViewportSize() const = 0;

    // Console and travel: both take effect at the end of the frame.
    virtual void QueueConsoleCommand(const FString& Command) = 0;
    virtual void RequestTravel(const FString& URL) = 0;
    virtual void RequestQuit() = 0;

    // Sound. A voice is 0 when nothing plays; an owner hears of its voice's natural end through
    // UAudioComponent::NotifyFinished.
    virtual void PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime) = 0;
    virtual uint64 PlaySoundFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch,
                                float StartTime) = 0;
    virtual void StopVoice(uint64 Voice) = 0;
    virtual void FadeOutVoice(uint64 Voice, float Seconds, float TargetVolume) = 0;
    virtual void SetVoiceVolume(uint64 Voice, float Volume) = 0;
    virtual bool IsVoicePlaying(uint64 Voice) const = 0;
    // The owner is going away: its voices play on but report to no one.
    virtual void ForgetVoiceOwner(UAudioComponent* Owner) = 0;
};

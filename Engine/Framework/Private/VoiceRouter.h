#pragma once

#include "CoreMinimal.h"
#include "Engine/RunRecord.h"

#include <memory>

namespace ulvo::audio
{
class IAudioDevice;
}

class UAudioComponent;
class USoundBase;

// Plays the world's sounds on the audio device, remembers which component owns which voice and
// tells the owner when its voice ends on its own. Every sound played goes into the run record.
class FVoiceRouter
{
public:
    // Device may be null: a null device with a simulated clock plays instead.
    FVoiceRouter(ulvo::audio::IAudioDevice* Device, FRunRecord& Record);
    ~FVoiceRouter();

    void PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime);
    uint64 PlayFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch, float StartTime);
    void Stop(uint64 Voice);
    void FadeOut(uint64 Voice, float Seconds, float TargetVolume);
    void SetVolume(uint64 Voice, float Volume);
    bool IsPlaying(uint64 Voice) const;
    void ForgetOwner(UAudioComponent* Owner);

    // Advances the device by a frame and reports the voices that finished to their owners.
    void Update(float DeltaSeconds);
    // Teardown is silent: every voice stops and no owner hears that it finished.
    void StopAll();

private:
    uint64 Start(USoundBase* Sound, float Volume, float Pitch, float StartTime, const TCHAR* Source);

    std::unique_ptr<ulvo::audio::IAudioDevice> NullDevice;
    ulvo::audio::IAudioDevice* Device = nullptr;
    FRunRecord& Record;
    TMap<uint64, UAudioComponent*> Owners;
};

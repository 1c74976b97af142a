#pragma once

#include "VoiceMixer.h"

#include <SDL.h>
#include <mutex>

namespace ulvo::audio
{

// SDL2 output. SDL calls the mixer from its own thread, so every touch of the voice list goes
// through Mutex; the game thread only ever waits for one short mix.
class FSDLAudioDevice final : public IAudioDevice
{
public:
    static std::unique_ptr<FSDLAudioDevice> Open(std::string* OutError);
    ~FSDLAudioDevice() override;

    FVoiceId Play(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch,
                  double StartTime) override;
    void Stop(FVoiceId Voice) override;
    void FadeOut(FVoiceId Voice, double Seconds, float TargetVolume) override;
    void SetVolume(FVoiceId Voice, float Volume) override;
    bool IsPlaying(FVoiceId Voice) const override;
    float GetVolume(FVoiceId Voice) const override;
    void Update(double DeltaSeconds) override;
    void TakeFinished(std::vector<FVoiceId>& Out) override;
    void StopAll() override;
    bool IsNull() const override { return false; }

private:
    FSDLAudioDevice() = default;
    bool Start(std::string* OutError);
    static void SDLCALL MixCallback(void* UserData, Uint8* Stream, int Length);
    void Mix(float* Out, int FrameCount);

    SDL_AudioDeviceID Device = 0;
    bool bSubsystemStarted = false;
    int OutputRate = 0;
    mutable std::mutex Mutex;
    FVoiceMixer Mixer;
};

} // namespace ulvo::audio

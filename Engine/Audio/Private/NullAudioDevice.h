#pragma once

#include "VoiceMixer.h"

namespace ulvo::audio
{

// Headless stand-in: no output, the same voice rules as the SDL device, run on the game's clock.
class FNullAudioDevice final : public IAudioDevice
{
public:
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
    bool IsNull() const override { return true; }

private:
    void DropReleasedSounds();

    FVoiceMixer Mixer;
};

} // namespace ulvo::audio

#pragma once

#include "Audio/AudioDevice.h"

#include <memory>
#include <vector>

namespace ulvo::audio
{

// The voice list shared by every device: volumes, pitch, fades and end detection. The SDL device
// renders it on the audio thread (under its own lock); the null device only advances it in time,
// so both agree on when a voice ends.
class FVoiceMixer
{
public:
    FVoiceId Add(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch, double StartTime);
    // Removes a voice without a finished event, also dropping one that ended but was not yet taken.
    void Stop(FVoiceId Id);
    void FadeOut(FVoiceId Id, double Seconds, float TargetVolume);
    void SetVolume(FVoiceId Id, float Volume);
    bool IsPlaying(FVoiceId Id) const;
    float GetVolume(FVoiceId Id) const;

    // Advances every voice by Seconds without producing sound.
    void Advance(double Seconds);
    // Adds FrameCount interleaved stereo frames at OutputRate into Out, advancing every voice.
    void MixStereo(float* Out, int FrameCount, int OutputRate);

    void TakeFinished(std::vector<FVoiceId>& Out);
    // Sounds of ended voices, handed back so the last reference is not dropped on the audio thread.
    void TakeReleasedSounds(std::vector<std::shared_ptr<const FSoundData>>& Out);
    void Clear();

private:
    struct FVoice
    {
        FVoiceId Id = 0;
        std::shared_ptr<const FSoundData> Sound;
        double Position = 0;        // in source frames
        double FramesPerSecond = 0; // source rate times pitch
        float Volume = 1;
        float FadeTarget = 0;
        double FadeRemaining = 0; // seconds; 0 when not fading
        bool bEnded = false;
    };

    FVoice* Find(FVoiceId Id);
    const FVoice* Find(FVoiceId Id) const;
    // Moves one voice on by Seconds; marks it ended when it runs out or fades to silence.
    static void Step(FVoice& Voice, double Seconds);
    static void MixVoice(FVoice& Voice, float* Out, int FrameCount, int OutputRate);
    void RetireEnded();

    std::vector<FVoice> Voices;
    std::vector<FVoiceId> Finished;
    std::vector<std::shared_ptr<const FSoundData>> Released;
    FVoiceId NextId = 1;
};

} // namespace ulvo::audio

#pragma once

#include "Audio/SoundData.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ulvo::audio
{

// Handle to one playing sound; 0 means "no voice".
using FVoiceId = uint64_t;

// The game's door to sound output. All calls come from the game thread; backends that mix on
// their own thread keep that to themselves.
class IAudioDevice
{
public:
    virtual ~IAudioDevice() = default;

    // Starts Sound at StartTime seconds into it. Pitch scales the playback rate, and so the
    // duration: pitch 2 plays an octave up in half the time. Returns 0 for an empty sound.
    virtual FVoiceId Play(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch,
                          double StartTime = 0) = 0;
    // Silences a voice at once; it gives no finished event.
    virtual void Stop(FVoiceId Voice) = 0;
    // Moves the volume linearly to TargetVolume over Seconds. A fade to 0 ends the voice, which
    // then counts as finished.
    virtual void FadeOut(FVoiceId Voice, double Seconds, float TargetVolume = 0) = 0;
    // Sets the volume at once, cancelling any fade in progress.
    virtual void SetVolume(FVoiceId Voice, float Volume) = 0;
    virtual bool IsPlaying(FVoiceId Voice) const = 0;
    // Current volume, a fade's progress included; 0 for a voice that is not playing.
    virtual float GetVolume(FVoiceId Voice) const = 0;

    // Called once per game frame. The null device advances its clock by DeltaSeconds here.
    virtual void Update(double DeltaSeconds) = 0;
    // Appends the voices that ended on their own (or by a fade) since the last call. Stopped
    // voices are never reported.
    virtual void TakeFinished(std::vector<FVoiceId>& Out) = 0;
    // Teardown: silences everything and drops pending finished events.
    virtual void StopAll() = 0;

    virtual bool IsNull() const = 0;
};

// SDL2 audio output, 48 kHz stereo float, mixed on SDL's audio thread. Returns null and fills
// OutError (when given) if SDL audio cannot start, e.g. on a machine without a sound card.
std::unique_ptr<IAudioDevice> CreateSDLAudioDevice(std::string* OutError);

// No output. A simulated clock advanced by Update: a voice finishes after Duration / Pitch
// seconds of Update time, and fades progress with it.
std::unique_ptr<IAudioDevice> CreateNullAudioDevice();

} // namespace ulvo::audio

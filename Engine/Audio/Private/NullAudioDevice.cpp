/*
 * Passes each call on to the voice mixer and uses the time given to Update, not an audio callback,
 * to move the voices on. Stop, Update and StopAll also let go of the sounds the mixer has finished
 * with.
 */
#include "NullAudioDevice.h"

namespace ulvo::audio
{

FVoiceId FNullAudioDevice::Play(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch,
                                double StartTime)
{
    return Mixer.Add(std::move(Sound), Volume, Pitch, StartTime);
}

void FNullAudioDevice::Stop(FVoiceId Voice)
{
    Mixer.Stop(Voice);
    DropReleasedSounds();
}

void FNullAudioDevice::FadeOut(FVoiceId Voice, double Seconds, float TargetVolume)
{
    // An instant fade to silence retires the voice at once, but its sound waits in the mixer until
    // the next Update, Stop or StopAll.
    Mixer.FadeOut(Voice, Seconds, TargetVolume);
}

void FNullAudioDevice::SetVolume(FVoiceId Voice, float Volume)
{
    Mixer.SetVolume(Voice, Volume);
}

bool FNullAudioDevice::IsPlaying(FVoiceId Voice) const
{
    return Mixer.IsPlaying(Voice);
}

float FNullAudioDevice::GetVolume(FVoiceId Voice) const
{
    return Mixer.GetVolume(Voice);
}

void FNullAudioDevice::Update(double DeltaSeconds)
{
    Mixer.Advance(DeltaSeconds);
    DropReleasedSounds();
}

void FNullAudioDevice::TakeFinished(std::vector<FVoiceId>& Out)
{
    Mixer.TakeFinished(Out);
}

void FNullAudioDevice::StopAll()
{
    Mixer.Clear();
    DropReleasedSounds();
}

void FNullAudioDevice::DropReleasedSounds()
{
    std::vector<std::shared_ptr<const FSoundData>> Released;
    Mixer.TakeReleasedSounds(Released);
}

std::unique_ptr<IAudioDevice> CreateNullAudioDevice()
{
    return std::make_unique<FNullAudioDevice>();
}

} // namespace ulvo::audio

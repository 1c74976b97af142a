/*
 * Keeps the list of playing voices and moves each through its source frames. Advance takes one
 * step per call and MixStereo one per output frame, but both go through Step, so fades and ends
 * follow the same rules. Step only marks a voice as ended; RetireEnded then removes it and holds
 * its id and sound until the caller takes them. Nothing here locks, so callers on two threads must
 * guard every call.
 */
#include "VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace ulvo::audio
{
namespace
{

// Pitch 0 would hold a voice forever; the engine's own floor is far above this.
constexpr float kMinPitch = 0.01f;
// Slack for time summed from many small frame steps, so a sound of N frames at 1/60 s ends on
// frame N and not one later.
constexpr double kTimeEpsilon = 1e-9;
constexpr double kFrameEpsilon = 1e-6;

} // namespace

FVoiceId FVoiceMixer::Add(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch,
                          double StartTime)
{
    // MixVoice uses FrameCount() - 1 as the index of the last frame, and an empty sound has none.
    // A refused sound gets 0, which names no voice because NextId starts at 1.
    if (!Sound || Sound->FrameCount() == 0 || Sound->SampleRate <= 0)
    {
        return 0;
    }
    FVoice Voice;
    Voice.Id = NextId++;
    // A 44100 Hz sound at pitch 2 moves 88200 source frames per second; pitch 0 is raised to 0.01
    // and moves 441.
    Voice.FramesPerSecond = Sound->SampleRate * static_cast<double>(std::max(Pitch, kMinPitch));
    Voice.Position = std::max(StartTime, 0.0) * Sound->SampleRate;
    Voice.Volume = std::max(Volume, 0.0f);
    Voice.Sound = std::move(Sound);
    Voices.push_back(std::move(Voice));
    return Voices.back().Id;
}

void FVoiceMixer::Stop(FVoiceId Id)
{
    if (FVoice* Voice = Find(Id))
    {
        // Move the sound out before the erase, which would otherwise drop this reference inside
        // the caller's lock.
        Released.push_back(std::move(Voice->Sound));
        Voices.erase(Voices.begin() + (Voice - Voices.data()));
    }
    std::erase(Finished, Id);
}

void FVoiceMixer::FadeOut(FVoiceId Id, double Seconds, float TargetVolume)
{
    FVoice* Voice = Find(Id);
    if (!Voice)
    {
        return;
    }
    Voice->FadeTarget = std::max(TargetVolume, 0.0f);
    Voice->FadeRemaining = std::max(Seconds, 0.0);
    if (Voice->FadeRemaining <= kTimeEpsilon)
    {
        // An instant fade is a volume change, or an end when it goes to silence.
        Voice->FadeRemaining = 0;
        Voice->Volume = Voice->FadeTarget;
        Voice->bEnded = Voice->Volume <= 0.0f;
        // This may erase the voice, so the pointer from Find must not be used after it.
        RetireEnded();
    }
}

void FVoiceMixer::SetVolume(FVoiceId Id, float Volume)
{
    if (FVoice* Voice = Find(Id))
    {
        Voice->Volume = std::max(Volume, 0.0f);
        // Without this the next Step would pull the volume back towards the fade target. A volume
        // of 0 set here does not end the voice; it plays on in silence.
        Voice->FadeRemaining = 0;
    }
}

bool FVoiceMixer::IsPlaying(FVoiceId Id) const
{
    return Find(Id) != nullptr;
}

float FVoiceMixer::GetVolume(FVoiceId Id) const
{
    const FVoice* Voice = Find(Id);
    return Voice ? Voice->Volume : 0.0f;
}

void FVoiceMixer::Advance(double Seconds)
{
    if (Seconds <= 0)
    {
        return;
    }
    for (FVoice& Voice : Voices)
    {
        Step(Voice, Seconds);
    }
    RetireEnded();
}

void FVoiceMixer::MixStereo(float* Out, int FrameCount, int OutputRate)
{
    for (FVoice& Voice : Voices)
    {
        MixVoice(Voice, Out, FrameCount, OutputRate);
    }
    RetireEnded();
}

void FVoiceMixer::TakeFinished(std::vector<FVoiceId>& Out)
{
    Out.insert(Out.end(), Finished.begin(), Finished.end());
    Finished.clear();
}

void FVoiceMixer::TakeReleasedSounds(std::vector<std::shared_ptr<const FSoundData>>& Out)
{
    for (auto& Sound : Released)
    {
        Out.push_back(std::move(Sound));
    }
    Released.clear();
}

void FVoiceMixer::Clear()
{
    for (FVoice& Voice : Voices)
    {
        Released.push_back(std::move(Voice.Sound));
    }
    Voices.clear();
    Finished.clear();
}

FVoiceMixer::FVoice* FVoiceMixer::Find(FVoiceId Id)
{
    auto It = std::find_if(Voices.begin(), Voices.end(), [Id](const FVoice& V) { return V.Id == Id; });
    return It == Voices.end() ? nullptr : &*It;
}

const FVoiceMixer::FVoice* FVoiceMixer::Find(FVoiceId Id) const
{
    auto It = std::find_if(Voices.begin(), Voices.end(), [Id](const FVoice& V) { return V.Id == Id; });
    return It == Voices.end() ? nullptr : &*It;
}

void FVoiceMixer::Step(FVoice& Voice, double Seconds)
{
    if (Voice.FadeRemaining > 0)
    {
        if (Seconds >= Voice.FadeRemaining - kTimeEpsilon)
        {
            Voice.FadeRemaining = 0;
            Voice.Volume = Voice.FadeTarget;
            if (Voice.Volume <= 0.0f)
            {
                Voice.bEnded = true;
                return;
            }
        }
        else
        {
            // Linear: cover this step's share of the remaining distance.
            Voice.Volume +=
                (Voice.FadeTarget - Voice.Volume) * static_cast<float>(Seconds / Voice.FadeRemaining);
            // Shrinking the time along with the distance keeps the slope even: from 1 to 0 over 1
            // s in steps of 0.25 s, the volume goes to 0.75, then loses 0.75 * (0.25 / 0.75) and
            // reaches 0.5.
            Voice.FadeRemaining -= Seconds;
        }
    }
    Voice.Position += Seconds * Voice.FramesPerSecond;
    if (Voice.Position >= static_cast<double>(Voice.Sound->FrameCount()) - kFrameEpsilon)
    {
        Voice.bEnded = true;
    }
}

void FVoiceMixer::MixVoice(FVoice& Voice, float* Out, int FrameCount, int OutputRate)
{
    const FSoundData& Sound = *Voice.Sound;
    const size_t LastFrame = Sound.FrameCount() - 1;
    const double Seconds = 1.0 / OutputRate;
    const bool bStereo = Sound.Channels == 2;
    for (int Frame = 0; Frame < FrameCount && !Voice.bEnded; ++Frame)
    {
        // Linear interpolation between neighbouring source frames resamples for rate and pitch.
        const size_t Index = std::min(static_cast<size_t>(Voice.Position), LastFrame);
        // On the last frame Next equals Index, so the blend holds the final sample instead of
        // reading past the end.
        const size_t Next = std::min(Index + 1, LastFrame);
        const float Blend = static_cast<float>(Voice.Position - static_cast<double>(Index));
        const float* A = &Sound.Samples[Index * Sound.Channels];
        const float* B = &Sound.Samples[Next * Sound.Channels];
        const float Left = A[0] + (B[0] - A[0]) * Blend;
        const float Right = bStereo ? A[1] + (B[1] - A[1]) * Blend : Left;
        Out[Frame * 2] += Left * Voice.Volume;
        Out[Frame * 2 + 1] += Right * Voice.Volume;
        // One step per output frame lets a fade move within a buffer. A 24000 Hz sound at pitch 1
        // advances 0.5 source frames per step at 48000 Hz output.
        Step(Voice, Seconds);
    }
}

void FVoiceMixer::RetireEnded()
{
    for (FVoice& Voice : Voices)
    {
        if (Voice.bEnded)
        {
            Finished.push_back(Voice.Id);
            // The voice has no sound from here until the erase below, so nothing may step or mix
            // it in between.
            Released.push_back(std::move(Voice.Sound));
        }
    }
    std::erase_if(Voices, [](const FVoice& V) { return V.bEnded; });
}

} // namespace ulvo::audio

#include "SDLAudioDevice.h"

#include <algorithm>
#include <cstring>

namespace ulvo::audio
{
namespace
{

constexpr int kOutputRate = 48000;
constexpr int kOutputChannels = 2;
// About 21 ms at 48 kHz: short enough that a hit sounds on the frame it lands.
constexpr int kBufferFrames = 1024;

void SetError(std::string* OutError, const std::string& Message)
{
    if (OutError)
    {
        *OutError = Message;
    }
}

} // namespace

std::unique_ptr<FSDLAudioDevice> FSDLAudioDevice::Open(std::string* OutError)
{
    std::unique_ptr<FSDLAudioDevice> Result(new FSDLAudioDevice());
    if (!Result->Start(OutError))
    {
        return nullptr;
    }
    return Result;
}

bool FSDLAudioDevice::Start(std::string* OutError)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        SetError(OutError, std::string("SDL audio init failed: ") + SDL_GetError());
        return false;
    }
    bSubsystemStarted = true;

    SDL_AudioSpec Wanted{};
    Wanted.freq = kOutputRate;
    Wanted.format = AUDIO_F32SYS;
    Wanted.channels = kOutputChannels;
    Wanted.samples = kBufferFrames;
    Wanted.callback = &FSDLAudioDevice::MixCallback;
    Wanted.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware takes, so the mixer always
    // writes 48 kHz stereo float.
    SDL_AudioSpec Obtained{};
    Device = SDL_OpenAudioDevice(nullptr, 0, &Wanted, &Obtained, 0);
    if (Device == 0)
    {
        SetError(OutError, std::string("SDL audio device failed to open: ") + SDL_GetError());
        return false;
    }
    OutputRate = Obtained.freq;
    SDL_PauseAudioDevice(Device, 0);
    return true;
}

FSDLAudioDevice::~FSDLAudioDevice()
{
    if (Device != 0)
    {
        // Waits for a callback in progress, so the mixer is not touched after this.
        SDL_CloseAudioDevice(Device);
    }
    if (bSubsystemStarted)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

FVoiceId FSDLAudioDevice::Play(std::shared_ptr<const FSoundData> Sound, float Volume, float Pitch,
                               double StartTime)
{
    std::lock_guard Lock(Mutex);
    return Mixer.Add(std::move(Sound), Volume, Pitch, StartTime);
}

void FSDLAudioDevice::Stop(FVoiceId Voice)
{
    std::lock_guard Lock(Mutex);
    Mixer.Stop(Voice);
}

void FSDLAudioDevice::FadeOut(FVoiceId Voice, double Seconds, float TargetVolume)
{
    std::lock_guard Lock(Mutex);
    Mixer.FadeOut(Voice, Seconds, TargetVolume);
}

void FSDLAudioDevice::SetVolume(FVoiceId Voice, float Volume)
{
    std::lock_guard Lock(Mutex);
    Mixer.SetVolume(Voice, Volume);
}

bool FSDLAudioDevice::IsPlaying(FVoiceId Voice) const
{
    std::lock_guard Lock(Mutex);
    return Mixer.IsPlaying(Voice);
}

float FSDLAudioDevice::GetVolume(FVoiceId Voice) const
{
    std::lock_guard Lock(Mutex);
    return Mixer.GetVolume(Voice);
}

void FSDLAudioDevice::Update(double /*DeltaSeconds*/)
{
    // The hardware keeps time here; the game thread only frees what the callback let go of,
    // outside the lock so the callback never waits on a free.
    std::vector<std::shared_ptr<const FSoundData>> Released;
    {
        std::lock_guard Lock(Mutex);
        Mixer.TakeReleasedSounds(Released);
    }
}

void FSDLAudioDevice::TakeFinished(std::vector<FVoiceId>& Out)
{
    std::lock_guard Lock(Mutex);
    Mixer.TakeFinished(Out);
}

void FSDLAudioDevice::StopAll()
{
    // Declared before the lock so the sounds are freed after it is released.
    std::vector<std::shared_ptr<const FSoundData>> Released;
    std::lock_guard Lock(Mutex);
    Mixer.Clear();
    Mixer.TakeReleasedSounds(Released);
}

void SDLCALL FSDLAudioDevice::MixCallback(void* UserData, Uint8* Stream, int Length)
{
    const int FrameCount = Length / static_cast<int>(sizeof(float) * kOutputChannels);
    static_cast<FSDLAudioDevice*>(UserData)->Mix(reinterpret_cast<float*>(Stream), FrameCount);
}

void FSDLAudioDevice::Mix(float* Out, int FrameCount)
{
    std::fill(Out, Out + FrameCount * kOutputChannels, 0.0f);
    {
        std::lock_guard Lock(Mutex);
        Mixer.MixStereo(Out, FrameCount, OutputRate);
    }
    // Loud overlaps clip here rather than wrapping in the driver's integer conversion.
    std::transform(Out, Out + FrameCount * kOutputChannels, Out,
                   [](float Sample) { return std::clamp(Sample, -1.0f, 1.0f); });
}

std::unique_ptr<IAudioDevice> CreateSDLAudioDevice(std::string* OutError)
{
    return FSDLAudioDevice::Open(OutError);
}

} // namespace ulvo::audio

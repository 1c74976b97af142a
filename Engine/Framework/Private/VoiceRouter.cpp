/*
 * Sends sounds to an audio device and maps each component's voice back to its owner. Both play
 * calls go through Start, which records and logs the sound before asking the device for a voice;
 * PlayFor also stores the owner. Update later collects the finished voices, drops their entries
 * and notifies the owners.
 */
#include "VoiceRouter.h"

#include "Audio/AudioDevice.h"
#include "Components/AudioComponent.h"
#include "Sound/SoundBase.h"

#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogAudio, Log, All);

FVoiceRouter::FVoiceRouter(ulvo::audio::IAudioDevice* InDevice, FRunRecord& InRecord) : Record(InRecord)
{
    if (!InDevice)
    {
        // NullDevice owns the fallback, while Device is a plain pointer: a device passed in is not
        // owned and must outlive the router.
        NullDevice = ulvo::audio::CreateNullAudioDevice();
        InDevice = NullDevice.get();
    }
    Device = InDevice;
}

// Defined here because destroying the unique_ptr needs the full device type, which the header only
// declares.
FVoiceRouter::~FVoiceRouter() = default;

uint64 FVoiceRouter::Start(USoundBase* Sound, float Volume, float Pitch, float StartTime, const TCHAR* Source)
{
    const FString Asset = Sound->GetPathName();
    if (Record.bKeepSounds)
    {
        Record.Sounds.Add(FPlayedSound{Asset, Volume, Pitch});
    }
    UE_LOG(LogAudio, Log, TEXT("Sound %s volume %.3f pitch %.3f%s"), *Asset, Volume, Pitch, Source);
    USoundWave* Wave = Cast<USoundWave>(Sound);
    // A sound that is no wave, or a wave without data, is still recorded and logged but yields 0,
    // which PlayFor treats as no voice.
    return Wave && Wave->Data ? Device->Play(Wave->Data, Volume, Pitch, StartTime) : 0;
}

void FVoiceRouter::PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime)
{
    if (Sound)
    {
        Start(Sound, Volume, Pitch, StartTime, TEXT(""));
    }
}

uint64 FVoiceRouter::PlayFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch,
                             float StartTime)
{
    if (!Sound)
    {
        return 0;
    }
    const uint64 Voice = Start(Sound, Volume, Pitch, StartTime, TEXT(" (component)"));
    if (Voice != 0)
    {
        Owners.Add(Voice, Owner);
    }
    return Voice;
}

void FVoiceRouter::Stop(uint64 Voice)
{
    Device->Stop(Voice);
    Owners.Remove(Voice);
}

void FVoiceRouter::FadeOut(uint64 Voice, float Seconds, float TargetVolume)
{
    Device->FadeOut(Voice, Seconds, TargetVolume);
}

void FVoiceRouter::SetVolume(uint64 Voice, float Volume)
{
    Device->SetVolume(Voice, Volume);
}

bool FVoiceRouter::IsPlaying(uint64 Voice) const
{
    return Device->IsPlaying(Voice);
}

void FVoiceRouter::ForgetOwner(UAudioComponent* Owner)
{
    // The keys are collected first so that the map is not changed while it is being walked.
    TArray<uint64> Voices;
    for (const auto& Pair : Owners)
    {
        if (Pair.Value == Owner)
        {
            Voices.Add(Pair.Key);
        }
    }
    for (uint64 Voice : Voices)
    {
        Owners.Remove(Voice);
    }
}

void FVoiceRouter::Update(float DeltaSeconds)
{
    Device->Update(DeltaSeconds);
    std::vector<ulvo::audio::FVoiceId> Finished;
    Device->TakeFinished(Finished);
    for (ulvo::audio::FVoiceId Voice : Finished)
    {
        UAudioComponent* const* Owner = Owners.Find(Voice);
        if (!Owner)
        {
            continue;
        }
        // The pointer is copied before Remove because Owner points into the map. A component that
        // has since moved on to another voice fails the id check and is not told about the old
        // one.
        UAudioComponent* Component = *Owner;
        Owners.Remove(Voice);
        if (IsValid(Component) && Component->GetVoiceId() == Voice)
        {
            Component->NotifyFinished();
        }
    }
}

void FVoiceRouter::StopAll()
{
    Device->StopAll();
    Owners.Empty();
}

/*
 * Plays a sound for a component through the world's services and tells bound listeners when it
 * ends. VoiceId ties the component to its current voice, with 0 meaning none: Play sets it, Stop
 * and NotifyFinished clear it, and fading, volume changes and queries reach the voice only while
 * it is set. The delegate keeps pairs of object and function name and calls them by name.
 */
#include "Components/AudioComponent.h"

#include "Engine/World.h"
#include "Engine/WorldServices.h"
#include "Sound/SoundBase.h"

IMPLEMENT_CLASS_INTRINSIC(UAudioComponent)

namespace
{
// Null when the context, its world or the world's services are missing, so callers test one
// pointer instead of three.
IWorldServices* ServicesOf(const UObject* Context)
{
    const UWorld* World = Context ? Context->GetWorld() : nullptr;
    return World ? World->GetServices() : nullptr;
}
} // namespace

void FDynamicMulticastDelegate::AddDynamicByName(UObject* Object, FName FunctionName)
{
    for (const FBinding& Binding : Bindings)
    {
        // Binding the same pair again changes nothing, so one broadcast calls it once.
        if (Binding.Object == Object && Binding.FunctionName == FunctionName)
        {
            return;
        }
    }
    Bindings.Add(FBinding{Object, FunctionName});
}

void FDynamicMulticastDelegate::RemoveDynamicByName(UObject* Object, FName FunctionName)
{
    Bindings.RemoveAll([&](const FBinding& Binding)
                       { return Binding.Object == Object && Binding.FunctionName == FunctionName; });
}

void FDynamicMulticastDelegate::RemoveAll(UObject* Object)
{
    Bindings.RemoveAll([&](const FBinding& Binding) { return Binding.Object == Object; });
}

void FDynamicMulticastDelegate::Broadcast() const
{
    // A copy is walked, because a called function may bind or unbind and so change Bindings during
    // the loop.
    const TArray<FBinding> Current = Bindings;
    for (const FBinding& Binding : Current)
    {
        if (IsValid(Binding.Object))
        {
            Binding.Object->CallFunctionByName(Binding.FunctionName);
        }
    }
}

const TCHAR* FDynamicMulticastDelegate::StripQualifier(const TCHAR* QualifiedName)
{
    // "&AHamsterGameMode::OnMusicFinished" binds the function named "OnMusicFinished".
    const TCHAR* Name = QualifiedName;
    // Name moves past each separator and ends after the last one: in "&A::F" it passes '&', then
    // both colons, and stops at "F". Text without separators comes back whole. The result points
    // into the argument and lives no longer than it does.
    for (const TCHAR* Cursor = QualifiedName; *Cursor; ++Cursor)
    {
        if (*Cursor == ':' || *Cursor == '&' || *Cursor == ' ')
        {
            Name = Cursor + 1;
        }
    }
    return Name;
}

UAudioComponent::~UAudioComponent()
{
    if (IWorldServices* Services = ServicesOf(this))
    {
        // Play gave the services this pointer as the voice's owner, so they are told to drop it
        // before the object is gone.
        Services->ForgetVoiceOwner(this);
    }
}

void UAudioComponent::Play(float StartTime)
{
    IWorldServices* Services = ServicesOf(this);
    if (!Services)
    {
        return;
    }
    if (VoiceId != 0)
    {
        // A component has one voice at a time. The old one is stopped before its id is
        // overwritten, as nothing could reach it afterwards.
        Services->StopVoice(VoiceId);
    }
    VoiceId = Services->PlaySoundFor(this, Sound, VolumeMultiplier, PitchMultiplier, StartTime);
}

void UAudioComponent::Stop()
{
    if (IWorldServices* Services = ServicesOf(this); Services && VoiceId != 0)
    {
        Services->StopVoice(VoiceId);
    }
    // Cleared even when there are no services, so that no later call uses a stale id.
    VoiceId = 0;
}

void UAudioComponent::FadeIn(float FadeInDuration, float FadeVolumeLevel, float StartTime)
{
    Play(StartTime);
}

// Every curve is linear (the only one there is), as the voice mixer fades.
void UAudioComponent::FadeOut(float FadeOutDuration, float FadeVolumeLevel, EAudioFaderCurve)
{
    if (IWorldServices* Services = ServicesOf(this); Services && VoiceId != 0)
    {
        Services->FadeOutVoice(VoiceId, FadeOutDuration, FadeVolumeLevel);
    }
}

bool UAudioComponent::IsPlaying() const
{
    const IWorldServices* Services = ServicesOf(this);
    return Services && VoiceId != 0 && Services->IsVoicePlaying(VoiceId);
}

void UAudioComponent::SetVolumeMultiplier(float NewVolumeMultiplier)
{
    VolumeMultiplier = NewVolumeMultiplier;
    if (IWorldServices* Services = ServicesOf(this); Services && VoiceId != 0)
    {
        Services->SetVoiceVolume(VoiceId, NewVolumeMultiplier);
    }
}

void UAudioComponent::EndPlay(EEndPlayReason::Type Reason)
{
    // Leaving play stops the sound without a finished event.
    Stop();
    Super::EndPlay(Reason);
}

void UAudioComponent::NotifyFinished()
{
    // Cleared before the broadcast, so a listener sees IsPlaying return false and may call Play,
    // whose new id is then kept.
    VoiceId = 0;
    OnAudioFinished.Broadcast();
    // Tested after the broadcast, since a listener may already have begun destroying the
    // component.
    if (bAutoDestroy && !IsBeingDestroyed())
    {
        DestroyComponent();
    }
}

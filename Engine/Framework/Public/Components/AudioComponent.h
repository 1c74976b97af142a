#pragma once

#include "Components/SceneComponent.h"

class USoundBase;

// A list of (object, function) bindings called by name, like the engine's dynamic multicast delegates.
class FDynamicMulticastDelegate
{
public:
    void AddDynamicByName(UObject* Object, FName FunctionName);
    void RemoveDynamicByName(UObject* Object, FName FunctionName);
    void RemoveAll(UObject* Object);
    bool IsBound() const { return !Bindings.IsEmpty(); }
    void Clear() { Bindings.Reset(); }
    // Calls every binding whose object is still valid, in the order they were added.
    void Broadcast() const;

    template <class UserClass>
    void __Internal_AddDynamic(UserClass* Object, void (UserClass::*)(), const TCHAR* FunctionName)
    {
        AddDynamicByName(Object, FName(StripQualifier(FunctionName)));
    }

private:
    static const TCHAR* StripQualifier(const TCHAR* QualifiedName);

    struct FBinding
    {
        UObject* Object = nullptr;
        FName FunctionName;
    };
    TArray<FBinding> Bindings;
};

#define AddDynamic(UserObject, FuncName) __Internal_AddDynamic(UserObject, FuncName, TEXT(#FuncName))
#define RemoveDynamic(UserObject, FuncName) RemoveDynamicByName(UserObject, FName(TEXT(#FuncName)))

using FOnAudioFinished = FDynamicMulticastDelegate;

// The shape of a fade's volume over its time. The mixer fades along a straight line, the one curve the
// game asks for.
enum class EAudioFaderCurve : uint8
{
    Linear
};

// Plays a sound through the engine's audio device; reports the natural end (or the end of a fade-out).
class UAudioComponent : public USceneComponent
{
    DECLARE_CLASS_INTRINSIC(UAudioComponent, USceneComponent, CLASS_None, "/Script/Engine")

public:
    ~UAudioComponent() override;

    void SetSound(USoundBase* NewSound) { Sound = NewSound; }
    virtual void Play(float StartTime = 0.f);
    virtual void Stop();
    void FadeIn(float FadeInDuration, float FadeVolumeLevel = 1.f, float StartTime = 0.f);
    void FadeOut(float FadeOutDuration, float FadeVolumeLevel = 0.f,
                 EAudioFaderCurve FadeCurve = EAudioFaderCurve::Linear);
    bool IsPlaying() const;
    void SetVolumeMultiplier(float NewVolumeMultiplier);
    void SetPitchMultiplier(float NewPitchMultiplier) { PitchMultiplier = NewPitchMultiplier; }

    void EndPlay(EEndPlayReason::Type Reason) override;

    USoundBase* Sound = nullptr;
    float VolumeMultiplier = 1.f;
    float PitchMultiplier = 1.f;
    bool bAutoDestroy = false;
    bool bIsUISound = false;
    FOnAudioFinished OnAudioFinished;

    // The engine calls this when the device reports the voice finished.
    void NotifyFinished();
    uint64 GetVoiceId() const { return VoiceId; }

private:
    uint64 VoiceId = 0;
};

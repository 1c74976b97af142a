#pragma once

#include "Audio/AudioDevice.h"
#include "Engine/Engine.h"
#include "Engine/MapTable.h"
#include "Input/InputScript.h"
#include "Input/InputState.h"

#include <memory>

namespace ulvo::render
{
class IRenderer;
struct FRenderScene;
} // namespace ulvo::render

class UAudioComponent;
class USoundBase;
class APlayerController;

struct FEngineFrameProfile
{
    double InputMs = 0, TickMs = 0, CameraMs = 0, HudMs = 0, RenderMs = 0, ConsoleMs = 0, TravelMs = 0;
};

struct FPlayedSound
{
    FString Asset;
    float Volume = 1.f;
    float Pitch = 1.f;
};

// Runs the game: loads maps from the map table, steps frames, renders, plays audio, runs console
// commands and travel. The launcher drives it; tests drive it the same way without a window.
class UGameEngine : public UEngine
{
    DECLARE_CLASS_INTRINSIC(UGameEngine, UEngine, CLASS_None, "/Script/Engine")

public:
    UGameEngine();
    ~UGameEngine() override;

    struct FSettings
    {
        int32 ViewportWidth = 1280;
        int32 ViewportHeight = 720;
        FString SavedDir = TEXT("Saved");
        bool bRecordForDump = true;
    };

    // Makes this the engine GEngine points at. Renderer and audio device may be null (nothing drawn,
    // a null audio device is made).
    void Init(const FSettings& InSettings, ulvo::render::IRenderer* InRenderer,
              std::unique_ptr<ulvo::audio::IAudioDevice> InAudio);
    void Shutdown();

    // "Map?Opt=Val?Opt2" with a long or short map name. Unknown maps fail with a message.
    bool LoadMap(const FString& URL, FString& OutError);
    // One frame: input snapshot, ticks, camera, HUD, render, console commands, travel.
    void Tick(float DeltaSeconds);

    UWorld* GetGameWorld() const { return GameWorld; }
    APlayerController* GetFirstLocalPlayerController() const;
    FMapTable& GetMapTable() { return MapTable; }

    // Input
    FInputState& GetInputState() { return InputState; }
    const FInputSnapshot& GetInputSnapshot() const { return InputState.GetSnapshot(); }
    void SetInputScript(const FInputScript& Script) { InputScript = Script; }
    int64 GetFrameNumber() const { return FrameNumber; }

    // Travel and console
    void RequestTravel(const FString& URL);
    bool HasPendingTravel() const { return !PendingTravelURL.IsEmpty(); }
    void QueueConsoleCommand(const FString& Command);
    bool IsQuitRequested() const { return bQuitRequested; }
    void RequestQuit() { bQuitRequested = true; }
    bool bEyeAdaptation = true;

    // Audio
    void PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime);
    uint64 PlayOnComponent(UAudioComponent* Component, USoundBase* Sound, float Volume, float Pitch,
                           float StartTime);
    void StopVoice(uint64 VoiceId);
    void FadeOutVoice(uint64 VoiceId, float Seconds, float TargetVolume);
    void SetVoiceVolume(uint64 VoiceId, float Volume);
    bool IsVoicePlaying(uint64 VoiceId) const;
    void ForgetComponent(UAudioComponent* Component);
    ulvo::audio::IAudioDevice* GetAudioDevice() const { return Audio.get(); }

    // Viewport
    void SetViewportSize(int32 Width, int32 Height);
    int32 GetViewportWidth() const { return Settings.ViewportWidth; }
    int32 GetViewportHeight() const { return Settings.ViewportHeight; }

    // What the run did, for the world dump.
    const TArray<FString>& GetConsoleLog() const { return ConsoleLog; }
    const TArray<FPlayedSound>& GetSoundLog() const { return SoundLog; }
    const TArray<FString>& GetTravelLog() const { return TravelLog; }
    const TArray<FString>& GetScreenshotsWritten() const { return ScreenshotsWritten; }
    // The world dump as JSON.
    std::string MakeDumpJson() const;
    bool WriteDump(const FString& Path, FString& OutError) const;
    // Where the dump is written on travel, quit and at the end; empty for none.
    FString DumpPath;

    // Builds what the renderer draws this frame (also used by tests).
    void BuildRenderScene(ulvo::render::FRenderScene& Scene) const;
    const FEngineFrameProfile& GetLastProfile() const { return LastProfile; }
    const FString& GetSavedDir() const { return Settings.SavedDir; }

private:
    void StartMap(const FString& MapName, const FString& Options, const FMapEntry& Entry);
    void EndMap();
    void ExecuteConsoleCommand(const FString& Command);
    void TakePendingScreenshot();
    void RouteAudioFinished();
    void DrawHUDs();

    FSettings Settings;
    FMapTable MapTable;
    ulvo::render::IRenderer* Renderer = nullptr;
    std::unique_ptr<ulvo::audio::IAudioDevice> Audio;
    UWorld* GameWorld = nullptr;
    FInputState InputState;
    FInputScript InputScript;
    int64 FrameNumber = 0;
    FString PendingTravelURL;
    TArray<FString> PendingConsole;
    bool bQuitRequested = false;
    struct FPendingShot
    {
        int32 Width = 0, Height = 0;
        FString Name;
        int32 FramesToWait = 0;
    };
    TArray<FPendingShot> PendingShots;
    TMap<uint64, UAudioComponent*> VoiceOwners;
    TArray<FString> ConsoleLog;
    TArray<FPlayedSound> SoundLog;
    TArray<FString> TravelLog;
    TArray<FString> ScreenshotsWritten;
    FEngineFrameProfile LastProfile;
    class UCanvas* Canvas = nullptr;
};

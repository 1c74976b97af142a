#pragma once

#include "Engine/Engine.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/MapTable.h"
#include "Engine/RunRecord.h"
#include "Engine/WorldServices.h"
#include "Input/InputScript.h"
#include "Input/InputState.h"
#include "Templates/Function.h"

#include <memory>
#include <string>

namespace ulvo::render
{
class IRenderer;
struct FRenderScene;
} // namespace ulvo::render
namespace ulvo::audio
{
class IAudioDevice;
}

class APlayerController;
class FEngineConsole;
class FMapLoader;
class FScreenshotQueue;
class FVoiceRouter;
class UCanvas;

// Where one frame's time went, in milliseconds.
struct FEngineFrameProfile
{
    static constexpr int32 NumTickGroups = TG_LastDemotable + 1;

    double InputMs = 0;
    double TickGroupMs[NumTickGroups] = {}; // by ETickingGroup
    double AudioMs = 0, CameraMs = 0, HudMs = 0, RenderMs = 0, ScreenshotMs = 0, PresentMs = 0;
    double ConsoleMs = 0, TravelMs = 0;

    double TicksMs() const;
    FEngineFrameProfile& operator+=(const FEngineFrameProfile& Other);
};

// Runs the game's frame in its fixed order: input snapshot, ticks by group, sound, camera, HUD,
// render, screenshots of this frame, present, console commands, clean-up, travel. Maps, the
// console, screenshots, sound routing and the world dump each have a class of their own; this
// one holds them together and serves the world's actors (IWorldServices). The launcher drives it;
// tests drive it the same way without a window.
class UGameEngine : public UEngine, public IWorldServices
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
        // The sound log grows with every sound played; keep it only when a dump will be written.
        bool bRecordSounds = true;
    };

    // Makes this the engine GEngine points at. The renderer and the audio device stay the
    // caller's and must outlive Shutdown; without a renderer nothing is drawn, without a device
    // a null one (with a simulated clock) plays.
    void Init(const FSettings& InSettings, ulvo::render::IRenderer* InRenderer = nullptr,
              ulvo::audio::IAudioDevice* InAudio = nullptr);
    // Shows the finished frame (a window's buffer swap); timed as the frame's present.
    void SetPresent(TFunction<void()> InPresent) { Present = MoveTemp(InPresent); }
    void Shutdown();

    // Reads Content/Maps.ini; the error names the full path and the reason.
    bool LoadMapTable(FString& OutError);
    FMapTable& GetMapTable();
    // "Map?Opt=Val?Opt2" with a long or short map name. Unknown maps fail with a message.
    bool LoadMap(const FString& URL, FString& OutError);
    // One frame, in the order above.
    void Tick(float DeltaSeconds);

    UWorld* GetGameWorld() const { return GameWorld; }
    APlayerController* GetFirstLocalPlayerController() const;

    // Input
    FInputState& GetInputState() { return InputState; }
    void SetInputScript(const FInputScript& Script) { InputScript = Script; }
    // Frames finished so far; during a frame's Tick, that frame's index (from 0).
    int64 GetFrameNumber() const { return FrameNumber; }

    // IWorldServices
    const FInputSnapshot& GetInputSnapshot() const override { return InputState.GetSnapshot(); }
    FIntPoint GetViewportSize() const override;
    void QueueConsoleCommand(const FString& Command) override;
    void RequestTravel(const FString& URL) override { PendingTravelURL = URL; }
    void RequestQuit() override { bQuitRequested = true; }
    void PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime) override;
    uint64 PlaySoundFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch,
                        float StartTime) override;
    void StopVoice(uint64 Voice) override;
    void FadeOutVoice(uint64 Voice, float Seconds, float TargetVolume) override;
    void SetVoiceVolume(uint64 Voice, float Volume) override;
    bool IsVoicePlaying(uint64 Voice) const override;
    void ForgetVoiceOwner(UAudioComponent* Owner) override;

    bool HasPendingTravel() const { return !PendingTravelURL.IsEmpty(); }
    // Whether the first local player wants the mouse cursor shown over the window (true without one).
    bool WantsMouseCursor() const;
    bool IsQuitRequested() const { return bQuitRequested; }
    bool bEyeAdaptation = true;

    // Screenshots: Saved/Screenshots/NAME.png of the picture after frame Frame's tick, at
    // Width x Height (0 x 0: the viewport's size then). The name is taken as a plain file name.
    void RequestScreenshot(int64 Frame, int32 Width, int32 Height, const FString& Name);
    // The largest image side the renderer can draw; 0 when nothing is rendered.
    int32 GetMaxImageSize() const;
    // Reports, one line each, the screenshots still waiting when the run ends; returns how many
    // were asked for and not written (waiting, failed to render or failed to write).
    int32 ReportScreenshotsNotWritten() const;
    const TArray<FString>& GetScreenshotsWritten() const;

    // Viewport
    void SetViewportSize(int32 Width, int32 Height);
    int32 GetViewportWidth() const { return Settings.ViewportWidth; }
    int32 GetViewportHeight() const { return Settings.ViewportHeight; }

    // What the run did, for the world dump.
    const FRunRecord& GetRunRecord() const { return Record; }
    const TArray<FString>& GetConsoleLog() const { return Record.ConsoleCommands; }
    const TArray<FPlayedSound>& GetSoundLog() const { return Record.Sounds; }
    const TArray<FString>& GetTravelLog() const { return Record.Travel; }
    // The world dump as JSON, and written to Path (a plain file name goes under Saved/).
    std::string MakeDumpJson() const;
    bool WriteDump(const FString& Path, FString& OutError) const;
    // Where the dump is written on travel, quit and at the end; empty for none.
    FString DumpPath;

    // Builds what the renderer draws this frame (also used by tests).
    void BuildRenderScene(ulvo::render::FRenderScene& Scene) const;
    const FEngineFrameProfile& GetLastProfile() const { return LastProfile; }
    const FString& GetSavedDir() const { return Settings.SavedDir; }

private:
    void EndMap();
    void ReadInput();
    void TickWorld(float DeltaSeconds, FEngineFrameProfile& Profile);
    void UpdateCameras();
    void DrawHUDs();
    void RenderFrame(FEngineFrameProfile& Profile);
    void FinishFrame(float DeltaSeconds);
    void TravelIfRequested();

    FSettings Settings;
    ulvo::render::IRenderer* Renderer = nullptr;
    TFunction<void()> Present;
    std::unique_ptr<FMapLoader> Maps;
    std::unique_ptr<FEngineConsole> Console;
    std::unique_ptr<FScreenshotQueue> Screenshots;
    std::unique_ptr<FVoiceRouter> Voices;
    // Refilled every frame, its lists' storage kept.
    std::unique_ptr<ulvo::render::FRenderScene> RenderScene;
    FRunRecord Record;
    UWorld* GameWorld = nullptr;
    FInputState InputState;
    FInputScript InputScript;
    int64 FrameNumber = 0;
    FString PendingTravelURL;
    bool bQuitRequested = false;
    FEngineFrameProfile LastProfile;
    UCanvas* Canvas = nullptr;
};

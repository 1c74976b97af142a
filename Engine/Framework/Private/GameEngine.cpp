/*
 * Runs the game one frame at a time and holds what a frame needs: the world, input, voices,
 * canvas, console and screenshots. Init must come before Tick, as it makes the voice router and
 * the canvas. Tick goes through input, world, audio, cameras, HUD, drawing, console, clean-up and
 * travel in that order, so the picture shows the state the world has just reached. Maps change
 * through LoadMap, which ends the old world before it starts the next. The voice methods hand
 * their calls to the router.
 */
#include "Engine/GameEngine.h"

#include "Camera/PlayerCameraManager.h"
#include "Engine/Canvas.h"
#include "Engine/EngineAssets.h"
#include "Engine/Font.h"
#include "Engine/World.h"
#include "EngineConsole.h"
#include "GameFramework/HUD.h"
#include "GameFramework/PlayerController.h"
#include "MapLoader.h"
#include "Render/RenderScene.h"
#include "Render/Renderer.h"
#include "ScreenshotQueue.h"
#include "TickManager.h"
#include "VoiceRouter.h"
#include "WorldDump.h"

#include <chrono>

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

IMPLEMENT_CLASS_INTRINSIC(UGameEngine)

namespace
{
using FClock = std::chrono::steady_clock;

double MillisecondsSince(FClock::time_point Start)
{
    // The steady clock does not jump when the system time is changed, so a duration cannot come
    // out negative.
    return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

// Times one phase of the frame into a field of the profile.
template <class FPhase>
void Timed(double& OutMs, FPhase&& Phase)
{
    const FClock::time_point Start = FClock::now();
    Phase();
    // Assigns and does not add, so timing two phases into one field would keep only the second.
    OutMs = MillisecondsSince(Start);
}
} // namespace

double FEngineFrameProfile::TicksMs() const
{
    double Sum = 0;
    for (double Ms : TickGroupMs)
    {
        Sum += Ms;
    }
    return Sum;
}

// Lets the profiles of several frames be summed. A new timing field needs a line here, or it is
// missing from the totals.
FEngineFrameProfile& FEngineFrameProfile::operator+=(const FEngineFrameProfile& Other)
{
    InputMs += Other.InputMs;
    for (int32 Group = 0; Group < NumTickGroups; ++Group)
    {
        TickGroupMs[Group] += Other.TickGroupMs[Group];
    }
    AudioMs += Other.AudioMs;
    CameraMs += Other.CameraMs;
    HudMs += Other.HudMs;
    RenderMs += Other.RenderMs;
    ScreenshotMs += Other.ScreenshotMs;
    PresentMs += Other.PresentMs;
    ConsoleMs += Other.ConsoleMs;
    TravelMs += Other.TravelMs;
    return *this;
}

UGameEngine::UGameEngine()
    : Maps(std::make_unique<FMapLoader>()), Screenshots(std::make_unique<FScreenshotQueue>()),
      RenderScene(std::make_unique<ulvo::render::FRenderScene>())
{
    // Made in the body because the console takes a reference to the screenshot queue, which the
    // initializer list has created by then. It keeps that reference, so the queue must not be
    // replaced while the console lives.
    Console = std::make_unique<FEngineConsole>(*this, *Screenshots, Record);
}

UGameEngine::~UGameEngine()
{
    // Another engine may have taken the global pointer since, and that one must not be cleared.
    if (GEngine == this)
    {
        GEngine = nullptr;
    }
}

void UGameEngine::Init(const FSettings& InSettings, ulvo::render::IRenderer* InRenderer,
                       ulvo::audio::IAudioDevice* InAudio)
{
    Settings = InSettings;
    Record.bKeepSounds = Settings.bRecordSounds;
    Renderer = InRenderer;
    Voices = std::make_unique<FVoiceRouter>(InAudio, Record);
    GEngine = this;
    FEngineAssets::RegisterLoaders();
    // Init can run again with new settings; the font and canvas are then kept, not made twice.
    if (!LargeFont)
    {
        LargeFont = NewObject<UFont>(this, UFont::StaticClass(), FName(TEXT("LargeFont")));
    }
    if (!Canvas)
    {
        Canvas = NewObject<UCanvas>(this, UCanvas::StaticClass(), FName(TEXT("Canvas")));
    }
}

void UGameEngine::Shutdown()
{
    // The world goes first, while the router still exists, because ending a map stops voices
    // through it. The StopAll below also covers sounds that play when no map is loaded.
    EndMap();
    if (Voices)
    {
        Voices->StopAll();
    }
    if (GEngine == this)
    {
        GEngine = nullptr;
    }
}

bool UGameEngine::LoadMapTable(FString& OutError)
{
    return Maps->LoadTable(FEngineAssets::GetContentDir() + TEXT("/Maps.ini"), OutError);
}

FMapTable& UGameEngine::GetMapTable()
{
    return Maps->GetTable();
}

bool UGameEngine::LoadMap(const FString& URL, FString& OutError)
{
    FString MapName, Options;
    FMapTable::SplitURL(URL, MapName, Options);
    const FMapEntry* Entry = Maps->GetTable().Find(MapName);
    // Tested before anything is torn down, so an unknown map name leaves the current map running.
    if (!Entry)
    {
        OutError = FString::Printf(TEXT("Unknown map '%s'"), *MapName);
        return false;
    }
    // Copied because Entry points into the map table, and code that runs while the old world ends
    // could change that table.
    const FMapEntry EntryCopy = *Entry;
    EndMap();
    // A key held down in the old map does not count as held in the new one.
    InputState.ReleaseAll();
    GameWorld = Maps->StartMap(EntryCopy, Options, *this);
    return true;
}

void UGameEngine::EndMap()
{
    if (!GameWorld)
    {
        return;
    }
    // Voices are silenced before the components that own them are destroyed.
    Voices->StopAll();
    UWorld::DestroyWorld(GameWorld);
    GameWorld = nullptr;
}

APlayerController* UGameEngine::GetFirstLocalPlayerController() const
{
    return GameWorld ? GameWorld->GetFirstPlayerController() : nullptr;
}

bool UGameEngine::WantsMouseCursor() const
{
    const APlayerController* Player = GetFirstLocalPlayerController();
    // With no player there is nobody to hide the cursor, so it stays visible.
    return !Player || Player->ShouldShowMouseCursor();
}

void UGameEngine::Tick(float DeltaSeconds)
{
    FEngineFrameProfile Profile;
    Timed(Profile.InputMs, [&] { ReadInput(); });
    TickWorld(DeltaSeconds, Profile);
    // The router gets the frame time passed to Tick, while the cameras below use the world's own,
    // so slow motion does not stretch audio updates.
    Timed(Profile.AudioMs, [&] { Voices->Update(DeltaSeconds); });
    Timed(Profile.CameraMs, [&] { UpdateCameras(); });
    Timed(Profile.HudMs, [&] { DrawHUDs(); });
    RenderFrame(Profile);
    if (Present)
    {
        Timed(Profile.PresentMs, [&] { Present(); });
    }
    // Commands run after the frame is drawn, so what they change shows from the next frame on.
    Timed(Profile.ConsoleMs, [&] { Console->RunQueued(); });
    FinishFrame(DeltaSeconds);
    // Travel comes last, when no stage of this frame needs the old world any more. The frame
    // number has already moved on, so the new map's first tick belongs to a new frame.
    Timed(Profile.TravelMs, [&] { TravelIfRequested(); });
    LastProfile = Profile;
}

void UGameEngine::ReadInput()
{
    // Scripted input for this frame number goes in before BeginFrame, so it is part of the state
    // the frame starts with.
    InputScript.Apply(static_cast<int32>(FrameNumber), InputState);
    InputState.BeginFrame();
}

void UGameEngine::TickWorld(float DeltaSeconds, FEngineFrameProfile& Profile)
{
    if (!GameWorld)
    {
        return;
    }
    GameWorld->Tick(LEVELTICK_All, DeltaSeconds);
    for (int32 Group = 0; Group < FEngineFrameProfile::NumTickGroups; ++Group)
    {
        // The tick manager timed its groups itself during the tick just run, so the figures are
        // copied, not measured here.
        Profile.TickGroupMs[Group] = GameWorld->GetTickManager().GetLastGroupMs(Group);
    }
}

void UGameEngine::UpdateCameras()
{
    if (!GameWorld)
    {
        return;
    }
    // Cameras move after the whole world has ticked, so they follow final positions and not those
    // of the frame before.
    for (APlayerController* Player : GameWorld->GetPlayerControllers())
    {
        if (Player->PlayerCameraManager)
        {
            // The world's (dilated) frame time, as the camera manager's header says.
            Player->PlayerCameraManager->UpdateCamera(GameWorld->GetDeltaSeconds());
        }
    }
}

void UGameEngine::DrawHUDs()
{
    Canvas->Init(Settings.ViewportWidth, Settings.ViewportHeight);
    Canvas->Reset();
    if (GameWorld)
    {
        for (APlayerController* Player : GameWorld->GetPlayerControllers())
        {
            if (IsValid(Player->MyHUD))
            {
                Player->MyHUD->PostRender(Canvas);
            }
        }
    }
    // The engine's debug lines go over the HUD, top left, as the engine draws them.
    float Y = 40.f;
    for (const FOnScreenMessage& Message : OnScreenMessages)
    {
        if (!AreScreenMessagesEnabled())
        {
            break;
        }
        Canvas->DrawText(Message.Text, FLinearColor(Message.Color), 40.f, Y, 0.6f);
        float W = 0.f, H = 0.f;
        Canvas->TextSize(nullptr, Message.Text, W, H, 0.6f, 0.6f);
        // The next line starts 2 units below the measured text: with a height of 18 the lines lie
        // at 40, 60 and 80.
        Y += H + 2.f;
    }
}

// Draws the frame, then takes the screenshots that asked for it from the same scene, so a shot
// shows exactly this frame.
void UGameEngine::RenderFrame(FEngineFrameProfile& Profile)
{
    const bool bShotsDue = Screenshots->HasDue(FrameNumber);
    // Without a renderer there is still work to do when a screenshot is due, because the queue
    // must deal with the request.
    if (!Renderer && !bShotsDue)
    {
        return;
    }
    const FIntPoint Viewport = GetViewportSize();
    ulvo::render::FRenderScene& Scene = *RenderScene;
    bool bFrameDrawn = false;
    Timed(Profile.RenderMs,
          [&]
          {
              BuildRenderScene(Scene);
              // With nothing to present, a shot at the viewport's size is the frame's one picture.
              const bool bShotIsTheFrame =
                  !Present && bShotsDue && Screenshots->AllDueAtSize(FrameNumber, Viewport);
              // Skipping the draw avoids rendering the same picture twice. bFrameDrawn tells
              // TakeDue whether the renderer has already drawn this frame at viewport size.
              if (Renderer && !bShotIsTheFrame)
              {
                  Renderer->RenderFrame(Scene, Viewport.X, Viewport.Y);
                  bFrameDrawn = true;
              }
          });
    if (bShotsDue)
    {
        Timed(Profile.ScreenshotMs,
              [&] {
                  Screenshots->TakeDue(FrameNumber, Renderer, Scene, Viewport, bFrameDrawn,
                                       Settings.SavedDir);
              });
    }
}

void UGameEngine::FinishFrame(float DeltaSeconds)
{
    if (GameWorld)
    {
        // Objects destroyed during the frame are cleared away only now, after the HUD, the scene
        // and the console have finished with them.
        GameWorld->CleanupDestroyed();
    }
    TickOnScreenMessages(DeltaSeconds);
    // Raised after the console has run, so the frame number plus one that HighResShot asks for is
    // the next frame to be drawn.
    ++FrameNumber;
}

void UGameEngine::TravelIfRequested()
{
    if (PendingTravelURL.IsEmpty())
    {
        return;
    }
    // Taken and cleared before the map loads, so travel requested while the new map starts is kept
    // for the next frame and not wiped out.
    const FString URL = MoveTemp(PendingTravelURL);
    PendingTravelURL = FString();
    UE_LOG(LogEngine, Log, TEXT("Travel to %s"), *URL);
    Record.Travel.Add(URL);
    FString Error;
    // The dump must be written before LoadMap destroys the world it describes. If writing fails,
    // the travel still goes ahead.
    if (!DumpPath.IsEmpty() && !WriteDump(DumpPath, Error))
    {
        UE_LOG(LogEngine, Warning, TEXT("%s"), *Error);
    }
    if (!LoadMap(URL, Error))
    {
        UE_LOG(LogEngine, Error, TEXT("Travel failed: %s"), *Error);
    }
}

FIntPoint UGameEngine::GetViewportSize() const
{
    return FIntPoint(Settings.ViewportWidth, Settings.ViewportHeight);
}

void UGameEngine::SetViewportSize(int32 Width, int32 Height)
{
    // Each side is at least 1, so a window shrunk to 0x0 gives a viewport of 1x1.
    Settings.ViewportWidth = FMath::Max(Width, 1);
    Settings.ViewportHeight = FMath::Max(Height, 1);
}

void UGameEngine::QueueConsoleCommand(const FString& Command)
{
    Console->Queue(Command);
}

void UGameEngine::PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime)
{
    Voices->PlaySound2D(Sound, Volume, Pitch, StartTime);
}

uint64 UGameEngine::PlaySoundFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch,
                                 float StartTime)
{
    return Voices->PlayFor(Owner, Sound, Volume, Pitch, StartTime);
}

void UGameEngine::StopVoice(uint64 Voice)
{
    Voices->Stop(Voice);
}

void UGameEngine::FadeOutVoice(uint64 Voice, float Seconds, float TargetVolume)
{
    Voices->FadeOut(Voice, Seconds, TargetVolume);
}

void UGameEngine::SetVoiceVolume(uint64 Voice, float Volume)
{
    Voices->SetVolume(Voice, Volume);
}

bool UGameEngine::IsVoicePlaying(uint64 Voice) const
{
    return Voices->IsPlaying(Voice);
}

void UGameEngine::ForgetVoiceOwner(UAudioComponent* Owner)
{
    // The destructor of an audio component calls this, and it can run while there is no router.
    if (Voices)
    {
        Voices->ForgetOwner(Owner);
    }
}

int32 UGameEngine::GetMaxImageSize() const
{
    // 0 stands for no known limit, and RequestScreenshot then refuses only negative sizes.
    return Renderer ? Renderer->GetMaxImageSize() : 0;
}

void UGameEngine::RequestScreenshot(int64 Frame, int32 Width, int32 Height, const FString& Name)
{
    const int32 MaxSize = GetMaxImageSize();
    // With a limit of 4096, a shot of 4096x100 is accepted and one of 4097x100 refused. The
    // refusal is logged and passed to the queue, and no request is added.
    if (Width < 0 || Height < 0 || (MaxSize > 0 && (Width > MaxSize || Height > MaxSize)))
    {
        UE_LOG(LogEngine, Warning,
               TEXT("Screenshot %s not taken: %dx%d is past the renderer's limit of %d a side"),
               *FScreenshotQueue::MakePlainName(Name), Width, Height, MaxSize);
        Screenshots->Refuse();
        return;
    }
    Screenshots->Add(FScreenshotRequest{Frame, Width, Height, Name});
}

int32 UGameEngine::ReportScreenshotsNotWritten() const
{
    return Screenshots->ReportNotWritten();
}

const TArray<FString>& UGameEngine::GetScreenshotsWritten() const
{
    return Screenshots->GetWritten();
}

std::string UGameEngine::MakeDumpJson() const
{
    return FWorldDump::MakeJson(GameWorld, FrameNumber, Canvas, Record);
}

bool UGameEngine::WriteDump(const FString& Path, FString& OutError) const
{
    // The JSON is made from the live world at the moment of the call, so the caller chooses the
    // state by when it calls.
    return FWorldDump::Write(Path, Settings.SavedDir, MakeDumpJson(), OutError);
}

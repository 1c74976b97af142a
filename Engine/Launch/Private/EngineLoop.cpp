/*
 * Takes the process from parsed launch options to an exit code. FEngineLoop::Run makes one
 * FGameRun and calls Start, Loop and Finish in that order; when Start returns anything but
 * KeepRunning, the other two are skipped. Start sets up logging, the random seed and modules, then
 * the display, sound and engine. Each turn of Loop feeds window events to the engine's input
 * state, ticks the engine by one delta and adds the frame's profile to a running sum, which Finish
 * logs. Signal handlers only set a flag that is read between frames.
 */
#include "Launch/EngineLoop.h"

#include "Audio/AudioDevice.h"
#include "Commandlets/Commandlet.h"
#include "Engine/GameEngine.h"
#include "HAL/PlatformRand.h"
#include "Input/InputScript.h"
#include "Misc/CommandLine.h"
#include "Modules/ModuleManager.h"
#include "Platform/OffscreenContext.h"
#include "Platform/PlatformWindow.h"
#include "Platform/RasteriserThreads.h"
#include "Render/Renderer.h"
#include "UObject/UObjectGlobals.h"

#include <chrono>
#include <csignal>

DEFINE_LOG_CATEGORY_STATIC(LogLaunch, Log, All);

namespace
{
using FClock = std::chrono::steady_clock;

// Headless frames advance game time by this much however long they really take, so 600 frames are
// about 10 seconds of game time.
constexpr float HeadlessStep = 1.f / 60.f;
// A window that stalls (dragged, suspended) must not hand the game a huge frame.
constexpr float MaxRealFrameTime = 0.25f;
const TCHAR* const DefaultMap = TEXT("/Game/Maps/Castle");
const TCHAR* const LogFile = TEXT("Saved/Logs/ulvo.log");
// Start() goes on to the loop.
constexpr int32 KeepRunning = -1;

// Set by Ctrl+C or SIGTERM; the loop ends after the frame in progress.
volatile std::sig_atomic_t GStopSignal = 0;

// A signal handler may do very little, so this one only stores the number. ShouldStop reads it
// before the next frame, and Finish turns it into the exit code.
void OnStopSignal(int Signal)
{
    GStopSignal = Signal;
}

// A second signal ends the process at once, as usual.
void InstallStopHandlers()
{
    struct sigaction Action = {};
    Action.sa_handler = OnStopSignal;
    // SA_RESETHAND restores a signal's default action once its handler has run, so a second Ctrl+C
    // during a long frame kills the process instead of setting the flag again.
    Action.sa_flags = SA_RESETHAND;
    sigemptyset(&Action.sa_mask);
    sigaction(SIGINT, &Action, nullptr);
    sigaction(SIGTERM, &Action, nullptr);
}

// Window and Offscreen are never both set. Members are destroyed in reverse order, so the renderer
// goes while the window or context it draws with still exists; keep Renderer declared after them.
struct FDisplay
{
    std::unique_ptr<ulvo::platform::IPlatformWindow> Window;
    std::unique_ptr<ulvo::platform::IOffscreenContext> Offscreen;
    std::unique_ptr<ulvo::render::IRenderer> Renderer;
    // What the window shows now; the platform shows the cursor until told otherwise.
    bool bCursorShown = true;
};

// Shows or hides the mouse cursor over the window as the local player asks, when that changes.
void ApplyCursor(FDisplay& Display, const UGameEngine& Engine)
{
    // The engine is asked after every tick, but the window is called only when the answer differs
    // from bCursorShown. Without a window nothing happens.
    const bool bWanted = Engine.WantsMouseCursor();
    if (Display.Window && bWanted != Display.bCursorShown)
    {
        Display.Window->SetCursorVisible(bWanted);
        Display.bCursorShown = bWanted;
    }
}

// Steps down instead of failing: a window, then an off-screen context, then a renderer that draws
// nothing. bOutHeadless can therefore end up true when --headless was not given, and later steps
// must test it and not Options.bHeadless.
FDisplay CreateDisplay(const FLaunchOptions& Options, bool& bOutHeadless)
{
    FDisplay Display;
    bOutHeadless = Options.bHeadless;
    ulvo::platform::UseEveryCoreForRasteriser();
    std::string Error;
    if (!bOutHeadless && !ulvo::platform::IsDisplayAvailable(&Error))
    {
        UE_LOG(LogLaunch, Display, TEXT("No display available (%s): running headless"), Error.c_str());
        bOutHeadless = true;
    }
    if (!bOutHeadless)
    {
        Display.Window = ulvo::platform::CreateSDLWindow("ulvo", Options.Width, Options.Height, &Error);
        if (!Display.Window)
        {
            UE_LOG(LogLaunch, Warning, TEXT("Cannot open a window (%s): running headless"), Error.c_str());
            bOutHeadless = true;
        }
    }
    if (bOutHeadless)
    {
        Display.Offscreen = ulvo::platform::CreateEGLSurfacelessContext(&Error);
        if (!Display.Offscreen || !Display.Offscreen->MakeCurrent())
        {
            UE_LOG(LogLaunch, Warning, TEXT("No off-screen GL context (%s): nothing will be rendered"),
                   Error.c_str());
            // Drops a context that exists but could not be made current, so the null renderer is
            // not paired with a GL context.
            Display.Offscreen.reset();
            Display.Renderer = ulvo::render::CreateNullRenderer();
            return Display;
        }
    }
    Display.Renderer = ulvo::render::CreateOpenGLRenderer(&Error);
    if (!Display.Renderer)
    {
        UE_LOG(LogLaunch, Warning, TEXT("Renderer unavailable (%s): nothing will be rendered"),
               Error.c_str());
        // A window that is already open stays open and bOutHeadless stays false, so this run still
        // has sound and real-time pacing, only no picture.
        Display.Renderer = ulvo::render::CreateNullRenderer();
    }
    return Display;
}

// Passes on events in the order the window reported them. Loop calls this before Tick, so the tick
// that follows already has them.
void PumpWindowEvents(ulvo::platform::IPlatformWindow& Window, UGameEngine& Engine)
{
    using ulvo::platform::FInputEvent;
    std::vector<FInputEvent> Events;
    Window.PollEvents(Events);
    FInputState& Input = Engine.GetInputState();
    for (const FInputEvent& Event : Events)
    {
        switch (Event.Type)
        {
        case FInputEvent::EType::KeyDown:
            Input.KeyDown(FName(Event.Key.c_str()));
            break;
        case FInputEvent::EType::KeyUp:
            Input.KeyUp(FName(Event.Key.c_str()));
            break;
        case FInputEvent::EType::Axis:
            Input.SetAnalog(FName(Event.Key.c_str()), Event.Value);
            break;
        case FInputEvent::EType::MouseMove:
            Input.SetMousePosition(FVector2D(Event.X, Event.Y));
            break;
        case FInputEvent::EType::Quit:
            Engine.RequestQuit();
            break;
        case FInputEvent::EType::Screenshot:
            // In a 1280x720 viewport on frame 42 this queues "HighResShot 1280x720
            // filename=ScreenShot00042". The frame number keeps shots from different frames apart.
            Engine.QueueConsoleCommand(FString::Printf(TEXT("HighResShot %dx%d filename=ScreenShot%05lld"),
                                                       Engine.GetViewportWidth(), Engine.GetViewportHeight(),
                                                       static_cast<long long>(Engine.GetFrameNumber())));
            break;
        default:
            break;
        }
    }
    int Width = 0, Height = 0;
    Window.GetDrawableSize(Width, Height);
    // A window with no drawable area leaves the engine's last viewport size in place, so the
    // engine is never given a zero width or height from here.
    if (Width > 0 && Height > 0)
    {
        Engine.SetViewportSize(Width, Height);
    }
}

// Sum holds totals over the whole run, and dividing by the frame count gives averages per frame.
// The rate comes from wall time instead: 600 frames in 5 seconds are 120 fps, even if each
// advanced the game by 1/60 s.
void LogProfile(const FEngineFrameProfile& Sum, int64 Frames, double WallSeconds)
{
    // A run with --frames 0 gets here with no frames, and the averages would divide by zero.
    if (Frames <= 0)
    {
        return;
    }
    const double N = static_cast<double>(Frames);
    // Tick groups without a column of their own are gathered here, so their time still shows in
    // the line.
    const double Other =
        Sum.TickGroupMs[TG_StartPhysics] + Sum.TickGroupMs[TG_EndPhysics] + Sum.TickGroupMs[TG_LastDemotable];
    UE_LOG(
        LogLaunch, Display,
        TEXT(
            "%lld frames in %.2f s (%.1f fps). Per frame ms: input %.3f, ticks %.3f (pre-physics %.3f, "
            "during physics %.3f, post-physics %.3f, post-update %.3f, other %.3f), audio %.3f, camera %.3f, "
            "hud %.3f, render %.3f, screenshots %.3f, present %.3f, console %.3f, travel %.3f"),
        static_cast<long long>(Frames), WallSeconds, N / FMath::Max(WallSeconds, 1e-9), Sum.InputMs / N,
        Sum.TicksMs() / N, Sum.TickGroupMs[TG_PrePhysics] / N, Sum.TickGroupMs[TG_DuringPhysics] / N,
        Sum.TickGroupMs[TG_PostPhysics] / N, Sum.TickGroupMs[TG_PostUpdateWork] / N, Other / N,
        Sum.AudioMs / N, Sum.CameraMs / N, Sum.HudMs / N, Sum.RenderMs / N, Sum.ScreenshotMs / N,
        Sum.PresentMs / N, Sum.ConsoleMs / N, Sum.TravelMs / N);
}

// "?Option=Value" alone applies to the default map.
FString MapToPlay(const FString& Requested)
{
    // "?Mode=2" becomes "/Game/Maps/Castle?Mode=2", and an empty request becomes the default map
    // alone. Anything else is passed on unchanged.
    if (Requested.IsEmpty() || Requested.StartsWith(TEXT("?")))
    {
        return FString(DefaultMap) + Requested;
    }
    return Requested;
}

// One run of the game: Start, Loop, Finish.
class FGameRun
{
public:
    explicit FGameRun(const FLaunchOptions& InOptions) : Options(InOptions) {}
    ~FGameRun();

    // An exit code when the run ends before its loop (a commandlet, an error), else KeepRunning.
    int32 Start();
    // Needs a Start that returned KeepRunning: it uses Engine without a null check.
    void Loop();
    int32 Finish();

private:
    void StartProcess();
    bool StartEngine(FString& OutError);
    bool FitsTheRenderer(FString& OutError) const;
    float NextDelta();
    bool ShouldStop() const;
    double MsSinceStart() const;
    void LogStartUp() const;

    // Kept by reference, so the caller's options must outlive the run.
    const FLaunchOptions& Options;
    // Taken when the run is constructed; the start-up times below are measured from it.
    const FClock::time_point ProcessStart = FClock::now();
    FInputScript Script;
    FDisplay Display;
    bool bHeadless = true;
    std::unique_ptr<ulvo::audio::IAudioDevice> Audio;
    // Null until StartEngine makes it, which is how the destructor knows whether there is an
    // engine to shut down.
    UGameEngine* Engine = nullptr;
    // Seconds each frame advances the game, or -1 to use measured time.
    float FixedStep = -1.f;
    FEngineFrameProfile Sum;
    int64 Frames = 0;
    // The sum of the deltas given to Tick, not wall time. This is what --seconds is compared with.
    double GameSeconds = 0;
    FClock::time_point LoopStart;
    FClock::time_point LastFrame;
    // Where start-up went: milliseconds since the process started when each step was done.
    double ProcessReadyMs = 0;
    // Counted from the process start like the other two, so the length of a step is the difference
    // between neighbours.
    double DisplayReadyMs = 0;
    double MapReadyMs = 0;
};

FGameRun::~FGameRun()
{
    // The engine lets go of the renderer and the sound device before they go.
    if (Engine)
    {
        // Also reached when Start fails after the engine was made, for example when the map does
        // not load.
        Engine->Shutdown();
    }
}

// The order keeps failures cheap: a commandlet needs no display, and a bad input script is refused
// before a window opens. The size check has to wait for the display, because the limit comes from
// the renderer.
int32 FGameRun::Start()
{
    StartProcess();
    ProcessReadyMs = MsSinceStart();
    if (!Options.Commandlet.IsEmpty())
    {
        int32 Result = 0;
        if (!RunCommandlet(FName(*Options.Commandlet), Options.CommandLine, Result))
        {
            UE_LOG(LogLaunch, Error, TEXT("Unknown commandlet '%s'"), *Options.Commandlet);
            return EExitCode::CannotStart;
        }
        UE_LOG(LogLaunch, Display, TEXT("Commandlet %s returned %d"), *Options.Commandlet, Result);
        return Result;
    }
    FString Error;
    if (!Options.InputFile.IsEmpty() && !Script.LoadFile(Options.InputFile, Error))
    {
        UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
        return EExitCode::BadCommandLine;
    }
    Display = CreateDisplay(Options, bHeadless);
    DisplayReadyMs = MsSinceStart();
    if (!FitsTheRenderer(Error))
    {
        UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
        return EExitCode::BadCommandLine;
    }
    if (!StartEngine(Error))
    {
        UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
        return EExitCode::CannotStart;
    }
    // Installed only once start-up has succeeded. Until then nothing reads the flag, so Ctrl+C
    // during a slow map load keeps its usual effect and ends the process.
    InstallStopHandlers();
    if (bHeadless && Options.MaxFrames < 0 && Options.MaxSeconds < 0)
    {
        UE_LOG(LogLaunch, Display,
               TEXT("Running headless with no end: stop with Ctrl+C, or give --frames or --seconds"));
    }
    return KeepRunning;
}

void FGameRun::StartProcess()
{
    // Set before modules start, so their start-up code can already look up switches.
    FCommandLine::Set(*Options.CommandLine);
    FString Reason;
    if (!FLog::OpenFile(LogFile, &Reason))
    {
        // An unwritable log is only a warning; the run goes on without the file.
        UE_LOG(LogLaunch, Warning, TEXT("Cannot write the log '%s': %s"), LogFile, *Reason);
    }
    // Seeding comes before the modules start, so with -Seed the random numbers drawn during
    // start-up repeat as well.
    if (Options.bHasSeed)
    {
        FPlatformRand::Seed(Options.Seed);
    }
    else
    {
        FPlatformRand::SeedFromClock();
    }
    FModuleManager::Get().StartupStaticModules();
    ProcessNewlyLoadedUObjects();
}

bool FGameRun::FitsTheRenderer(FString& OutError) const
{
    // A limit of 0 or less counts as no limit. With a limit of 8192, 8192x8192 passes and 8193x100
    // is refused.
    const int32 MaxSize = Display.Renderer->GetMaxImageSize();
    if (MaxSize > 0 && (Options.Width > MaxSize || Options.Height > MaxSize))
    {
        OutError = FString::Printf(TEXT("--size %dx%d is past the renderer's limit of %d pixels a side"),
                                   Options.Width, Options.Height, MaxSize);
        return false;
    }
    return true;
}

bool FGameRun::StartEngine(FString& OutError)
{
    // Only a run with a window opens a sound device. If that fails, Audio stays null and the
    // engine starts without one.
    if (!bHeadless)
    {
        std::string AudioError;
        Audio = ulvo::audio::CreateSDLAudioDevice(&AudioError);
        if (!Audio)
        {
            UE_LOG(LogLaunch, Display, TEXT("No sound output (%s)"), AudioError.c_str());
        }
    }
    Engine = NewObject<UGameEngine>();
    UGameEngine::FSettings Settings;
    Settings.ViewportWidth = Options.Width;
    Settings.ViewportHeight = Options.Height;
    Settings.bRecordSounds = !Options.DumpFile.IsEmpty();
    // The engine gets plain pointers; this object keeps ownership and must hold both until
    // Shutdown.
    Engine->Init(Settings, Display.Renderer.get(), Audio.get());
    if (Display.Window)
    {
        // The lambda keeps a plain window pointer, so the window must outlive the engine's use of
        // it; the destructor shuts the engine down before Display goes. Off-screen runs have no
        // buffers to swap.
        Engine->SetPresent([Window = Display.Window.get()] { Window->SwapBuffers(); });
    }
    Engine->SetInputScript(Script);
    Engine->DumpPath = Options.DumpFile;
    if (!Engine->LoadMapTable(OutError) || !Engine->LoadMap(MapToPlay(Options.MapURL), OutError))
    {
        return false;
    }
    MapReadyMs = MsSinceStart();
    // Requested before the first tick, so a shot of frame 0 is known in time.
    for (const TPair<int32, FString>& Shot : Options.Shots)
    {
        Engine->RequestScreenshot(Shot.Key, 0, 0, Shot.Value);
    }
    // An explicit --fixed-dt wins, even in a window. Otherwise headless runs take 1/60 s, and
    // windowed runs get -1, which makes NextDelta measure the clock.
    FixedStep = Options.FixedDeltaSeconds > 0 ? static_cast<float>(Options.FixedDeltaSeconds)
                : bHeadless                   ? HeadlessStep
                                              : -1.f;
    return true;
}

// Tested before each frame, so --frames 0 ticks nothing and --frames 3 runs frames 0, 1 and 2.
// With --fixed-dt 0.25, --seconds 1 stops after four frames. Negative limits are off, and
// whichever condition comes first ends the run.
bool FGameRun::ShouldStop() const
{
    return Engine->IsQuitRequested() || GStopSignal != 0 ||
           (Options.MaxFrames >= 0 && Frames >= Options.MaxFrames) ||
           (Options.MaxSeconds >= 0 && GameSeconds >= Options.MaxSeconds);
}

double FGameRun::MsSinceStart() const
{
    return std::chrono::duration<double, std::milli>(FClock::now() - ProcessStart).count();
}

// Meant for right after the first tick. If the three marks are 100, 350 and 900 ms, it reports
// process 100, display 250 and map 550, and the first frame is whatever has passed since 900.
void FGameRun::LogStartUp() const
{
    const FEngineFrameProfile& First = Engine->GetLastProfile();
    UE_LOG(
        LogLaunch, Display,
        TEXT("First frame after %.1f ms: process %.1f, display %.1f, map %.1f, first frame %.1f (ticks %.2f, "
             "render %.1f)"),
        MsSinceStart(), ProcessReadyMs, DisplayReadyMs - ProcessReadyMs, MapReadyMs - DisplayReadyMs,
        MsSinceStart() - MapReadyMs, First.TicksMs(), First.RenderMs);
}

// LastFrame moves on even when time is capped or fixed, so lost time is not made up later: after a
// 2 second stall the game advances 0.25 s and the rest is dropped.
float FGameRun::NextDelta()
{
    const FClock::time_point Now = FClock::now();
    const float RealDelta = std::chrono::duration<float>(Now - LastFrame).count();
    LastFrame = Now;
    return FixedStep > 0 ? FixedStep : FMath::Min(RealDelta, MaxRealFrameTime);
}

void FGameRun::Loop()
{
    LoopStart = FClock::now();
    // Start-up time must not count as the first frame's delta, so the clock starts here.
    LastFrame = LoopStart;
    while (!ShouldStop())
    {
        if (Display.Window)
        {
            PumpWindowEvents(*Display.Window, *Engine);
        }
        const float Delta = NextDelta();
        Engine->Tick(Delta);
        ApplyCursor(Display, *Engine);
        if (Frames == 0)
        {
            LogStartUp();
            // Queued after frame 0 has ticked, so the first frame runs without these commands.
            for (const FString& Command : Options.ExecCmds)
            {
                Engine->QueueConsoleCommand(Command);
            }
        }
        // All three counters move only after the tick, so ShouldStop and Finish see completed
        // frames.
        Sum += Engine->GetLastProfile();
        ++Frames;
        GameSeconds += Delta;
    }
}

// The dump and the screenshot report are still handled after a signal. Exit keeps the first
// problem found: an interrupted run whose dump also fails returns 130 and not 3.
int32 FGameRun::Finish()
{
    LogProfile(Sum, Frames, std::chrono::duration<double>(FClock::now() - LoopStart).count());
    int32 Exit = EExitCode::Success;
    if (GStopSignal != 0)
    {
        // Frames are numbered from 0, so after ten completed frames the last one is 9.
        UE_LOG(LogLaunch, Display, TEXT("Stopped by %s after frame %lld"),
               GStopSignal == SIGINT ? "Ctrl+C" : "SIGTERM", static_cast<long long>(Frames - 1));
        Exit = EExitCode::Interrupted;
    }
    FString Error;
    if (!Options.DumpFile.IsEmpty() && !Engine->WriteDump(Options.DumpFile, Error))
    {
        UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
        Exit = Exit == EExitCode::Success ? EExitCode::OutputNotWritten : Exit;
    }
    if (Engine->ReportScreenshotsNotWritten() > 0)
    {
        Exit = Exit == EExitCode::Success ? EExitCode::OutputNotWritten : Exit;
    }
    return Exit;
}
} // namespace

int32 FEngineLoop::Run(const FLaunchOptions& Options)
{
    FGameRun Run(Options);
    // Run's destructor shuts the engine down on both paths, after the exit code has been worked
    // out.
    if (const int32 Exit = Run.Start(); Exit != KeepRunning)
    {
        return Exit;
    }
    Run.Loop();
    return Run.Finish();
}

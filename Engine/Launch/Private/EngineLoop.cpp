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
#include "Render/Renderer.h"
#include "UObject/UObjectGlobals.h"

#include <chrono>
#include <thread>

DEFINE_LOG_CATEGORY_STATIC(LogLaunch, Log, All);

namespace
{
using FClock = std::chrono::steady_clock;

constexpr float HeadlessStep = 1.f / 60.f;
// A window that stalls (dragged, suspended) must not hand the game a huge frame.
constexpr float MaxRealFrameTime = 0.25f;
const TCHAR* const DefaultMap = TEXT("/Game/NewMap/WheelArena");

struct FDisplay
{
    std::unique_ptr<ulvo::platform::IPlatformWindow> Window;
    std::unique_ptr<ulvo::platform::IOffscreenContext> Offscreen;
    std::unique_ptr<ulvo::render::IRenderer> Renderer;
};

FDisplay CreateDisplay(const FLaunchOptions& Options, bool& bOutHeadless)
{
    FDisplay Display;
    bOutHeadless = Options.bHeadless;
    if (!bOutHeadless && !ulvo::platform::IsDisplayAvailable())
    {
        UE_LOG(LogLaunch, Display, TEXT("No display available: running headless"));
        bOutHeadless = true;
    }
    std::string Error;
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
        Display.Renderer = ulvo::render::CreateNullRenderer();
    }
    return Display;
}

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
    if (Width > 0 && Height > 0)
    {
        Engine.SetViewportSize(Width, Height);
    }
}

void LogProfile(const FEngineFrameProfile& Sum, int64 Frames, double WallSeconds)
{
    if (Frames <= 0)
    {
        return;
    }
    const double N = static_cast<double>(Frames);
    UE_LOG(
        LogLaunch, Display,
        TEXT("%lld frames in %.2f s (%.1f fps). Per frame ms: input %.3f, ticks %.3f, camera %.3f, hud %.3f, "
             "render %.3f, console %.3f, travel %.3f"),
        static_cast<long long>(Frames), WallSeconds, N / FMath::Max(WallSeconds, 1e-9), Sum.InputMs / N,
        Sum.TickMs / N, Sum.CameraMs / N, Sum.HudMs / N, Sum.RenderMs / N, Sum.ConsoleMs / N,
        Sum.TravelMs / N);
}
} // namespace

int32 FEngineLoop::Run(const FLaunchOptions& Options)
{
    const auto ProcessStart = FClock::now();
    FCommandLine::Set(*Options.CommandLine);
    FLog::OpenFile(TEXT("Saved/Logs/ulvo.log"));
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

    if (!Options.Commandlet.IsEmpty())
    {
        int32 Result = 0;
        if (!RunCommandlet(FName(*Options.Commandlet), Options.CommandLine, Result))
        {
            UE_LOG(LogLaunch, Error, TEXT("Unknown commandlet '%s'"), *Options.Commandlet);
            return 1;
        }
        UE_LOG(LogLaunch, Display, TEXT("Commandlet %s returned %d"), *Options.Commandlet, Result);
        return Result;
    }

    FInputScript Script;
    if (!Options.InputFile.IsEmpty())
    {
        FString Error;
        if (!Script.LoadFile(Options.InputFile, Error))
        {
            UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
            return 2;
        }
    }

    bool bHeadless = true;
    FDisplay Display = CreateDisplay(Options, bHeadless);
    std::unique_ptr<ulvo::audio::IAudioDevice> Audio;
    if (!bHeadless)
    {
        std::string Error;
        Audio = ulvo::audio::CreateSDLAudioDevice(&Error);
        if (!Audio)
        {
            UE_LOG(LogLaunch, Display, TEXT("No sound output (%s)"), Error.c_str());
        }
    }

    UGameEngine* Engine = NewObject<UGameEngine>();
    UGameEngine::FSettings Settings;
    Settings.ViewportWidth = Options.Width;
    Settings.ViewportHeight = Options.Height;
    Engine->Init(Settings, Display.Renderer.get(), std::move(Audio));
    Engine->SetInputScript(Script);
    Engine->DumpPath = Options.DumpFile;

    const FString MapURL = Options.MapURL.IsEmpty() ? FString(DefaultMap) : Options.MapURL;
    FString Error;
    if (!Engine->LoadMap(MapURL, Error))
    {
        UE_LOG(LogLaunch, Error, TEXT("%s"), *Error);
        Engine->Shutdown();
        return 1;
    }

    const float FixedStep = Options.FixedDeltaSeconds >= 0 ? static_cast<float>(Options.FixedDeltaSeconds)
                            : bHeadless                    ? HeadlessStep
                                                           : -1.f;
    FEngineFrameProfile Sum;
    int64 Frames = 0;
    double GameSeconds = 0;
    auto LoopStart = FClock::now();
    auto LastFrame = LoopStart;
    while (!Engine->IsQuitRequested())
    {
        if (Options.MaxFrames >= 0 && Frames >= Options.MaxFrames)
        {
            break;
        }
        if (Options.MaxSeconds >= 0 && GameSeconds >= Options.MaxSeconds)
        {
            break;
        }
        if (Display.Window)
        {
            PumpWindowEvents(*Display.Window, *Engine);
        }
        const auto Now = FClock::now();
        const float RealDelta = std::chrono::duration<float>(Now - LastFrame).count();
        LastFrame = Now;
        const float Delta = FixedStep >= 0 ? FixedStep : FMath::Min(RealDelta, MaxRealFrameTime);

        for (const TPair<int32, FString>& Shot : Options.Shots)
        {
            if (Shot.Key == Frames)
            {
                Engine->QueueConsoleCommand(FString::Printf(TEXT("HighResShot %dx%d filename=%s"),
                                                            Engine->GetViewportWidth(),
                                                            Engine->GetViewportHeight(), *Shot.Value));
            }
        }
        Engine->Tick(Delta);
        if (Display.Window)
        {
            Display.Window->SwapBuffers();
        }
        if (Frames == 0)
        {
            UE_LOG(LogLaunch, Display, TEXT("First frame after %.1f ms"),
                   std::chrono::duration<double, std::milli>(FClock::now() - ProcessStart).count());
            for (const FString& Command : Options.ExecCmds)
            {
                Engine->QueueConsoleCommand(Command);
            }
        }
        const FEngineFrameProfile& Profile = Engine->GetLastProfile();
        Sum.InputMs += Profile.InputMs;
        Sum.TickMs += Profile.TickMs;
        Sum.CameraMs += Profile.CameraMs;
        Sum.HudMs += Profile.HudMs;
        Sum.RenderMs += Profile.RenderMs;
        Sum.ConsoleMs += Profile.ConsoleMs;
        Sum.TravelMs += Profile.TravelMs;
        ++Frames;
        GameSeconds += Delta;
    }
    LogProfile(Sum, Frames, std::chrono::duration<double>(FClock::now() - LoopStart).count());

    if (!Options.DumpFile.IsEmpty())
    {
        if (!Engine->WriteDump(Options.DumpFile, Error))
        {
            UE_LOG(LogLaunch, Warning, TEXT("%s"), *Error);
        }
    }
    Engine->Shutdown();
    return 0;
}

#include "Engine/GameEngine.h"

#include "Audio/AudioDevice.h"
#include "Camera/PlayerCameraManager.h"
#include "Components/AudioComponent.h"
#include "Components/PrimitiveComponent.h"
#include "Engine/Canvas.h"
#include "Engine/EngineAssets.h"
#include "Engine/Font.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/JsonText.h"
#include "Render/PngWriter.h"
#include "Render/RenderScene.h"
#include "Render/Renderer.h"
#include "Sound/SoundBase.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <chrono>
#include <filesystem>
#include <fstream>

DEFINE_LOG_CATEGORY_STATIC(LogEngine, Log, All);

IMPLEMENT_CLASS_INTRINSIC(UGameEngine)

namespace
{
using FClock = std::chrono::steady_clock;

double MillisecondsSince(FClock::time_point Start)
{
    return std::chrono::duration<double, std::milli>(FClock::now() - Start).count();
}

// A screenshot name is a plain file name inside Saved/Screenshots, never a path.
FString SanitizeScreenshotName(const FString& Requested)
{
    std::string Name = Requested.ToStdString();
    const size_t Slash = Name.find_last_of("/\\");
    if (Slash != std::string::npos)
    {
        Name = Name.substr(Slash + 1);
    }
    for (char& Char : Name)
    {
        const bool bPlain = (Char >= 'a' && Char <= 'z') || (Char >= 'A' && Char <= 'Z') ||
                            (Char >= '0' && Char <= '9') || Char == '_' || Char == '-' || Char == '.';
        if (!bPlain)
        {
            Char = '_';
        }
    }
    while (!Name.empty() && Name.front() == '.')
    {
        Name.erase(0, 1);
    }
    if (Name.size() > 4 && Name.compare(Name.size() - 4, 4, ".png") == 0)
    {
        Name.erase(Name.size() - 4);
    }
    return Name.empty() ? FString(TEXT("ScreenShot")) : FString(Name.c_str());
}

UClass* FindActorClass(const FString& Name)
{
    UClass* Class = FindClassByName(FName(*Name));
    return Class && Class->IsChildOf(AActor::StaticClass()) ? Class : nullptr;
}

void ApplyProperties(UObject* Object, const TArray<TPair<FString, FString>>& Properties, const FString& Where)
{
    for (const TPair<FString, FString>& Property : Properties)
    {
        FProperty* Found = Object->GetClass()->FindPropertyByName(FName(*Property.Key));
        if (!Found)
        {
            UE_LOG(LogEngine, Warning, TEXT("%s: %s has no property '%s'"), *Where,
                   *Object->GetClass()->GetName(), *Property.Key);
            continue;
        }
        if (!Found->ImportText(*Property.Value, Object))
        {
            UE_LOG(LogEngine, Warning, TEXT("%s: cannot set %s to '%s'"), *Where, *Property.Key,
                   *Property.Value);
        }
    }
}

void WarnMalformedOptions(const FString& Options)
{
    TArray<FString> Pairs;
    Options.ParseIntoArray(Pairs, TEXT("?"), true);
    for (const FString& Pair : Pairs)
    {
        FString Key, Value;
        const bool bHasEquals = Pair.Split(TEXT("="), &Key, &Value);
        if ((bHasEquals && (Key.IsEmpty() || Value.IsEmpty())) || (!bHasEquals && Pair.IsEmpty()))
        {
            UE_LOG(LogEngine, Warning, TEXT("Malformed travel option '%s'"), *Pair);
        }
    }
}

std::string JsonString(const FString& Text)
{
    std::string Out;
    AppendJsonString(Out, Text.ToStdString());
    return Out;
}

std::string JsonNumber(double Value)
{
    if (!std::isfinite(Value))
    {
        return "null";
    }
    char Buffer[32];
    std::snprintf(Buffer, sizeof(Buffer), "%.6g", Value);
    return Buffer;
}

std::string JsonVector(const FVector& V)
{
    return "[" + JsonNumber(V.X) + ", " + JsonNumber(V.Y) + ", " + JsonNumber(V.Z) + "]";
}

std::string JsonColor(const FLinearColor& C)
{
    return "[" + JsonNumber(C.R) + ", " + JsonNumber(C.G) + ", " + JsonNumber(C.B) + ", " + JsonNumber(C.A) +
           "]";
}

FString ClassDisplayName(const UObject* Object)
{
    return Object->GetClass()->GetName();
}
} // namespace

UGameEngine::UGameEngine() {}

UGameEngine::~UGameEngine()
{
    if (GEngine == this)
    {
        GEngine = nullptr;
    }
}

void UGameEngine::Init(const FSettings& InSettings, ulvo::render::IRenderer* InRenderer,
                       std::unique_ptr<ulvo::audio::IAudioDevice> InAudio)
{
    Settings = InSettings;
    Renderer = InRenderer;
    Audio = InAudio ? std::move(InAudio) : ulvo::audio::CreateNullAudioDevice();
    GEngine = this;
    FEngineAssets::RegisterLoaders();
    if (!LargeFont)
    {
        LargeFont = NewObject<UFont>(this, UFont::StaticClass(), FName(TEXT("LargeFont")));
    }
    if (!Canvas)
    {
        Canvas = NewObject<UCanvas>(this, UCanvas::StaticClass(), FName(TEXT("Canvas")));
    }
    if (MapTable.GetMaps().IsEmpty())
    {
        const FString TablePath = FEngineAssets::GetContentDir() + TEXT("/Maps.ini");
        FString Error;
        if (!MapTable.LoadFile(TablePath, Error))
        {
            UE_LOG(LogEngine, Warning, TEXT("%s"), *Error);
        }
    }
}

void UGameEngine::Shutdown()
{
    EndMap();
    if (Audio)
    {
        Audio->StopAll();
    }
    if (GEngine == this)
    {
        GEngine = nullptr;
    }
}

bool UGameEngine::LoadMap(const FString& URL, FString& OutError)
{
    FString MapName, Options;
    FMapTable::SplitURL(URL, MapName, Options);
    const FMapEntry* Entry = MapTable.Find(MapName);
    if (!Entry)
    {
        OutError = FString::Printf(TEXT("Unknown map '%s'"), *MapName);
        return false;
    }
    const FMapEntry EntryCopy = *Entry;
    EndMap();
    StartMap(EntryCopy.LongName, Options, EntryCopy);
    return true;
}

void UGameEngine::StartMap(const FString& MapName, const FString& Options, const FMapEntry& Entry)
{
    UE_LOG(LogEngine, Log, TEXT("Loading map %s%s"), *MapName, *Options);
    WarnMalformedOptions(Options);
    InputState.ReleaseAll();

    GameWorld = UWorld::CreateWorld(EWorldType::Game, FMapTable::ShortName(MapName));
    GameWorld->OwningEngine = this;
    GameWorld->URLOptions = Options;
    GameWorld->LongMapName = MapName;

    for (const FPlacedActor& Placed : Entry.Actors)
    {
        UClass* Class = FindActorClass(Placed.ClassName);
        if (!Class)
        {
            UE_LOG(LogEngine, Warning, TEXT("%s: unknown actor class '%s'"), *MapName, *Placed.ClassName);
            continue;
        }
        const FTransform Transform(Placed.Rotation, Placed.Location, Placed.Scale);
        AActor* Actor = GameWorld->SpawnActorDeferred<AActor>(Class, Transform);
        if (Actor)
        {
            ApplyProperties(Actor, Placed.Properties, MapName);
            Actor->FinishSpawning(Transform);
        }
    }

    UClass* ModeClass =
        Entry.GameMode.IsEmpty() ? AGameModeBase::StaticClass() : FindActorClass(Entry.GameMode);
    if (!ModeClass || !ModeClass->IsChildOf(AGameModeBase::StaticClass()))
    {
        UE_LOG(LogEngine, Warning, TEXT("%s: unknown game mode '%s', using GameModeBase"), *MapName,
               *Entry.GameMode);
        ModeClass = AGameModeBase::StaticClass();
    }
    AGameModeBase* Mode = GameWorld->SpawnActorDeferred<AGameModeBase>(ModeClass, FTransform::Identity);
    TArray<TPair<FString, FString>> ReflectedProperties;
    for (const TPair<FString, FString>& Property : Entry.GameModeProperties)
    {
        // The engine's own class references are set here; the rest are the mode's reflected properties.
        if (Property.Key.Equals(TEXT("DefaultPawnClass"), ESearchCase::IgnoreCase))
        {
            Mode->DefaultPawnClass = FindActorClass(Property.Value);
        }
        else if (Property.Key.Equals(TEXT("HUDClass"), ESearchCase::IgnoreCase))
        {
            Mode->HUDClass = FindActorClass(Property.Value);
        }
        else
        {
            ReflectedProperties.Add(Property);
        }
    }
    ApplyProperties(Mode, ReflectedProperties, MapName);
    Mode->FinishSpawning(FTransform::Identity);
    GameWorld->AuthorityGameMode = Mode;

    FString Error;
    Mode->InitGame(FMapTable::ShortName(MapName), Options, Error);
    if (!Error.IsEmpty())
    {
        UE_LOG(LogEngine, Warning, TEXT("InitGame: %s"), *Error);
    }
    APlayerController* Player = Mode->Login(Options, Error);
    if (Player)
    {
        Mode->PostLogin(Player);
    }
    else
    {
        UE_LOG(LogEngine, Error, TEXT("Login failed: %s"), *Error);
    }
    Mode->StartPlay();
}

void UGameEngine::EndMap()
{
    if (!GameWorld)
    {
        return;
    }
    // Teardown is silent: no sound reports that it finished.
    if (Audio)
    {
        Audio->StopAll();
    }
    VoiceOwners.Empty();
    UWorld::DestroyWorld(GameWorld);
    GameWorld = nullptr;
}

APlayerController* UGameEngine::GetFirstLocalPlayerController() const
{
    return GameWorld ? GameWorld->GetFirstPlayerController() : nullptr;
}

void UGameEngine::Tick(float DeltaSeconds)
{
    FEngineFrameProfile Profile;
    auto Phase = FClock::now();

    InputScript.Apply(static_cast<int32>(FrameNumber), InputState);
    InputState.BeginFrame();
    Profile.InputMs = MillisecondsSince(Phase);

    Phase = FClock::now();
    if (GameWorld)
    {
        GameWorld->Tick(LEVELTICK_All, DeltaSeconds);
    }
    if (Audio)
    {
        Audio->Update(DeltaSeconds);
        RouteAudioFinished();
    }
    Profile.TickMs = MillisecondsSince(Phase);

    Phase = FClock::now();
    if (GameWorld)
    {
        for (APlayerController* Player : GameWorld->GetPlayerControllers())
        {
            if (Player->PlayerCameraManager)
            {
                Player->PlayerCameraManager->UpdateCamera(GameWorld->GetDeltaSeconds());
            }
        }
    }
    Profile.CameraMs = MillisecondsSince(Phase);

    Phase = FClock::now();
    DrawHUDs();
    Profile.HudMs = MillisecondsSince(Phase);

    Phase = FClock::now();
    if (Renderer)
    {
        ulvo::render::FRenderScene Scene;
        BuildRenderScene(Scene);
        Renderer->RenderFrame(Scene, Settings.ViewportWidth, Settings.ViewportHeight);
    }
    TakePendingScreenshot();
    Profile.RenderMs = MillisecondsSince(Phase);

    Phase = FClock::now();
    TArray<FString> Commands = MoveTemp(PendingConsole);
    PendingConsole.Reset();
    for (const FString& Command : Commands)
    {
        ExecuteConsoleCommand(Command);
    }
    Profile.ConsoleMs = MillisecondsSince(Phase);

    if (GameWorld)
    {
        GameWorld->CleanupDestroyed();
    }
    TickOnScreenMessages(DeltaSeconds);
    ++FrameNumber;

    Phase = FClock::now();
    if (!PendingTravelURL.IsEmpty())
    {
        const FString URL = MoveTemp(PendingTravelURL);
        PendingTravelURL = FString();
        UE_LOG(LogEngine, Log, TEXT("Travel to %s"), *URL);
        TravelLog.Add(URL);
        if (!DumpPath.IsEmpty())
        {
            FString Error;
            if (!WriteDump(DumpPath, Error))
            {
                UE_LOG(LogEngine, Warning, TEXT("%s"), *Error);
            }
        }
        FString Error;
        if (!LoadMap(URL, Error))
        {
            UE_LOG(LogEngine, Error, TEXT("Travel failed: %s"), *Error);
        }
    }
    Profile.TravelMs = MillisecondsSince(Phase);
    LastProfile = Profile;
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
        Canvas->DrawText(Message.Text, FLinearColor(Message.Color), 40.f, Y, 0.6f);
        float W = 0.f, H = 0.f;
        Canvas->TextSize(nullptr, Message.Text, W, H, 0.6f, 0.6f);
        Y += H + 2.f;
    }
}

void UGameEngine::RequestTravel(const FString& URL)
{
    PendingTravelURL = URL;
}

void UGameEngine::QueueConsoleCommand(const FString& Command)
{
    PendingConsole.Add(Command);
}

void UGameEngine::ExecuteConsoleCommand(const FString& Command)
{
    const FString Trimmed = Command.TrimStartAndEnd();
    if (Trimmed.IsEmpty())
    {
        return;
    }
    ConsoleLog.Add(Trimmed);
    UE_LOG(LogEngine, Log, TEXT("Console: %s"), *Trimmed);

    TArray<FString> Words;
    Trimmed.ParseIntoArray(Words, TEXT(" "), true);
    const FString& Verb = Words[0];
    if (Verb.Equals(TEXT("HighResShot"), ESearchCase::IgnoreCase))
    {
        FPendingShot Shot;
        Shot.Width = Settings.ViewportWidth;
        Shot.Height = Settings.ViewportHeight;
        Shot.Name = FString::Printf(TEXT("HighresScreenshot%05d"), ScreenshotsWritten.Num());
        for (int32 Index = 1; Index < Words.Num(); ++Index)
        {
            int32 Width = 0, Height = 0;
            if (std::sscanf(*Words[Index], "%dx%d", &Width, &Height) == 2 && Width > 0 && Height > 0 &&
                Width <= 8192 && Height <= 8192)
            {
                Shot.Width = Width;
                Shot.Height = Height;
            }
            else if (Words[Index].StartsWith(TEXT("filename="), ESearchCase::IgnoreCase))
            {
                Shot.Name = SanitizeScreenshotName(Words[Index].Mid(9));
            }
        }
        Shot.FramesToWait = 0;
        PendingShots.Add(Shot);
    }
    else if (Verb.Equals(TEXT("ShowFlag.EyeAdaptation"), ESearchCase::IgnoreCase))
    {
        bEyeAdaptation = Words.Num() < 2 || FCString::Atoi(*Words[1]) != 0;
    }
    else if (Verb.Equals(TEXT("quit"), ESearchCase::IgnoreCase) ||
             Verb.Equals(TEXT("exit"), ESearchCase::IgnoreCase))
    {
        bQuitRequested = true;
    }
    else if (Verb.Equals(TEXT("open"), ESearchCase::IgnoreCase) && Words.Num() >= 2)
    {
        RequestTravel(Words[1]);
    }
    else if (Verb.Equals(TEXT("RestartLevel"), ESearchCase::IgnoreCase) && GameWorld)
    {
        RequestTravel(GameWorld->LongMapName + GameWorld->URLOptions);
    }
    else if (Verb.Equals(TEXT("slomo"), ESearchCase::IgnoreCase) && Words.Num() >= 2 && GameWorld)
    {
        GameWorld->GetWorldSettings()->SetTimeDilation(FCString::Atof(*Words[1]));
    }
    else
    {
        UE_LOG(LogEngine, Warning, TEXT("Command not recognized: %s"), *Trimmed);
    }
}

void UGameEngine::TakePendingScreenshot()
{
    for (int32 Index = 0; Index < PendingShots.Num();)
    {
        FPendingShot& Shot = PendingShots[Index];
        if (Shot.FramesToWait-- > 0)
        {
            ++Index;
            continue;
        }
        const FPendingShot Ready = Shot;
        PendingShots.RemoveAt(Index);
        if (!Renderer)
        {
            UE_LOG(LogEngine, Warning, TEXT("Screenshot %s skipped: nothing is rendered in this run"),
                   *Ready.Name);
            continue;
        }
        ulvo::render::FRenderScene Scene;
        BuildRenderScene(Scene);
        // The HUD was laid out for the viewport; scale it onto the shot.
        const float ScaleX = static_cast<float>(Ready.Width) / Settings.ViewportWidth;
        const float ScaleY = static_cast<float>(Ready.Height) / Settings.ViewportHeight;
        for (ulvo::render::FCanvasItem& Item : Scene.Canvas)
        {
            Item.X *= ScaleX;
            Item.Y *= ScaleY;
            Item.W *= ScaleX;
            Item.H *= ScaleY;
            Item.Scale *= ScaleY;
            for (int32 Corner = 0; Corner < 3; ++Corner)
            {
                Item.Tri[Corner * 2] *= ScaleX;
                Item.Tri[Corner * 2 + 1] *= ScaleY;
            }
        }
        std::vector<uint8_t> Pixels;
        if (!Renderer->RenderToImage(Scene, Ready.Width, Ready.Height, Pixels))
        {
            UE_LOG(LogEngine, Warning, TEXT("Screenshot %s failed: the frame could not be read back"),
                   *Ready.Name);
            continue;
        }
        const std::filesystem::path Dir =
            std::filesystem::path(Settings.SavedDir.ToStdString()) / "Screenshots";
        std::error_code DirError;
        std::filesystem::create_directories(Dir, DirError);
        const std::string File = (Dir / (Ready.Name.ToStdString() + ".png")).string();
        std::string Error;
        if (ulvo::render::WritePNG(File, Ready.Width, Ready.Height, Pixels, &Error))
        {
            UE_LOG(LogEngine, Log, TEXT("Screenshot written: %s"), File.c_str());
            ScreenshotsWritten.Add(FString(File.c_str()));
        }
        else
        {
            UE_LOG(LogEngine, Warning, TEXT("Screenshot %s could not be written: %s"), File.c_str(),
                   Error.c_str());
        }
    }
}

void UGameEngine::PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime)
{
    if (!Sound)
    {
        return;
    }
    const FString Asset = Sound->GetPathName();
    SoundLog.Add(FPlayedSound{Asset, Volume, Pitch});
    UE_LOG(LogEngine, Log, TEXT("Sound %s volume %.3f pitch %.3f"), *Asset, Volume, Pitch);
    USoundWave* Wave = Cast<USoundWave>(Sound);
    if (Audio && Wave && Wave->Data)
    {
        Audio->Play(Wave->Data, Volume, Pitch, StartTime);
    }
}

uint64 UGameEngine::PlayOnComponent(UAudioComponent* Component, USoundBase* Sound, float Volume, float Pitch,
                                    float StartTime)
{
    if (!Sound)
    {
        return 0;
    }
    const FString Asset = Sound->GetPathName();
    SoundLog.Add(FPlayedSound{Asset, Volume, Pitch});
    UE_LOG(LogEngine, Log, TEXT("Sound %s volume %.3f pitch %.3f (component)"), *Asset, Volume, Pitch);
    USoundWave* Wave = Cast<USoundWave>(Sound);
    if (!Audio || !Wave || !Wave->Data)
    {
        return 0;
    }
    const uint64 Voice = Audio->Play(Wave->Data, Volume, Pitch, StartTime);
    if (Voice != 0)
    {
        VoiceOwners.Add(Voice, Component);
    }
    return Voice;
}

void UGameEngine::StopVoice(uint64 VoiceId)
{
    if (Audio)
    {
        Audio->Stop(VoiceId);
    }
    VoiceOwners.Remove(VoiceId);
}

void UGameEngine::FadeOutVoice(uint64 VoiceId, float Seconds, float TargetVolume)
{
    if (Audio)
    {
        Audio->FadeOut(VoiceId, Seconds, TargetVolume);
    }
}

void UGameEngine::SetVoiceVolume(uint64 VoiceId, float Volume)
{
    if (Audio)
    {
        Audio->SetVolume(VoiceId, Volume);
    }
}

bool UGameEngine::IsVoicePlaying(uint64 VoiceId) const
{
    return Audio && Audio->IsPlaying(VoiceId);
}

void UGameEngine::ForgetComponent(UAudioComponent* Component)
{
    TArray<uint64> Voices;
    for (const auto& Pair : VoiceOwners)
    {
        if (Pair.Value == Component)
        {
            Voices.Add(Pair.Key);
        }
    }
    for (uint64 Voice : Voices)
    {
        VoiceOwners.Remove(Voice);
    }
}

void UGameEngine::RouteAudioFinished()
{
    std::vector<ulvo::audio::FVoiceId> Finished;
    Audio->TakeFinished(Finished);
    for (ulvo::audio::FVoiceId Voice : Finished)
    {
        UAudioComponent* const* Owner = VoiceOwners.Find(Voice);
        if (!Owner)
        {
            continue;
        }
        UAudioComponent* Component = *Owner;
        VoiceOwners.Remove(Voice);
        if (IsValid(Component) && Component->GetVoiceId() == Voice)
        {
            Component->NotifyFinished();
        }
    }
}

void UGameEngine::SetViewportSize(int32 Width, int32 Height)
{
    Settings.ViewportWidth = FMath::Max(Width, 1);
    Settings.ViewportHeight = FMath::Max(Height, 1);
}

std::string UGameEngine::MakeDumpJson() const
{
    std::string Out = "{\n";
    Out += "  \"map\": " + JsonString(GameWorld ? GameWorld->LongMapName : FString()) + ",\n";
    Out += "  \"frame\": " + std::to_string(FrameNumber) + ",\n";
    Out += "  \"gameTime\": " + JsonNumber(GameWorld ? GameWorld->GetTimeSeconds() : 0.0) + ",\n";
    Out += "  \"realTime\": " + JsonNumber(GameWorld ? GameWorld->GetRealTimeSeconds() : 0.0) + ",\n";
    Out += "  \"timeDilation\": " +
           JsonNumber(GameWorld && GameWorld->GetWorldSettings() ? GameWorld->GetWorldSettings()->TimeDilation
                                                                 : 1.0) +
           ",\n";
    Out += "  \"actors\": [";
    bool bFirstActor = true;
    if (GameWorld)
    {
        for (AActor* Actor : GameWorld->GetActors())
        {
            Out += bFirstActor ? "\n" : ",\n";
            bFirstActor = false;
            Out += "    { \"class\": " + JsonString(ClassDisplayName(Actor)) +
                   ", \"name\": " + JsonString(Actor->GetName()) +
                   ", \"location\": " + JsonVector(Actor->GetActorLocation()) +
                   ", \"hidden\": " + (Actor->IsHidden() ? "true" : "false") + ",\n      \"properties\": {";
            bool bFirstProperty = true;
            Actor->GetClass()->ForEachProperty(
                [&](FProperty* Property)
                {
                    Out += bFirstProperty ? " " : ", ";
                    bFirstProperty = false;
                    Out += JsonString(Property->GetName()) + ": " + Property->ExportJson(Actor);
                },
                true);
            Out += " },\n      \"components\": [";
            bool bFirstComponent = true;
            for (UActorComponent* Component : Actor->GetOwnedComponents())
            {
                Out += bFirstComponent ? "\n" : ",\n";
                bFirstComponent = false;
                Out += "        { \"class\": " + JsonString(ClassDisplayName(Component)) +
                       ", \"name\": " + JsonString(Component->GetName());
                if (USceneComponent* Scene = Cast<USceneComponent>(Component))
                {
                    Out += std::string(", \"visible\": ") +
                           (Scene->IsEffectivelyVisible() ? "true" : "false") +
                           ", \"worldLocation\": " + JsonVector(Scene->GetComponentLocation());
                }
                if (UPrimitiveComponent* Primitive = Cast<UPrimitiveComponent>(Component))
                {
                    if (UMaterialInstanceDynamic* Instance =
                            Cast<UMaterialInstanceDynamic>(Primitive->GetMaterial(0)))
                    {
                        Out += ", \"parameters\": {";
                        bool bFirstParameter = true;
                        for (const auto& Pair : Instance->GetOverrides().Vectors)
                        {
                            Out += bFirstParameter ? " " : ", ";
                            bFirstParameter = false;
                            Out += JsonString(Pair.Key.ToString()) + ": " + JsonColor(Pair.Value);
                        }
                        for (const auto& Pair : Instance->GetOverrides().Scalars)
                        {
                            Out += bFirstParameter ? " " : ", ";
                            bFirstParameter = false;
                            Out += JsonString(Pair.Key.ToString()) + ": " + JsonNumber(Pair.Value);
                        }
                        Out += " }";
                    }
                }
                Out += " }";
            }
            Out += bFirstComponent ? "] }" : "\n      ] }";
        }
    }
    Out += bFirstActor ? "],\n" : "\n  ],\n";

    Out += "  \"hud\": [";
    bool bFirstItem = true;
    for (const FCanvasDrawItem& Item : Canvas ? Canvas->GetItems() : TArray<FCanvasDrawItem>())
    {
        Out += bFirstItem ? "\n" : ",\n";
        bFirstItem = false;
        const char* Kind = Item.Kind == FCanvasDrawItem::EKind::Text   ? "text"
                           : Item.Kind == FCanvasDrawItem::EKind::Rect ? "rect"
                                                                       : "triangle";
        Out += std::string("    { \"kind\": \"") + Kind + "\"";
        if (Item.Kind == FCanvasDrawItem::EKind::Text)
        {
            Out += ", \"text\": " + JsonString(Item.Text);
        }
        if (Item.Kind == FCanvasDrawItem::EKind::Triangle)
        {
            Out += ", \"points\": [" + JsonNumber(Item.Tri[0].X) + ", " + JsonNumber(Item.Tri[0].Y) + ", " +
                   JsonNumber(Item.Tri[1].X) + ", " + JsonNumber(Item.Tri[1].Y) + ", " +
                   JsonNumber(Item.Tri[2].X) + ", " + JsonNumber(Item.Tri[2].Y) + "]";
        }
        else
        {
            Out += ", \"x\": " + JsonNumber(Item.X) + ", \"y\": " + JsonNumber(Item.Y) +
                   ", \"w\": " + JsonNumber(Item.W) + ", \"h\": " + JsonNumber(Item.H);
        }
        Out += ", \"color\": " + JsonColor(Item.Color) + " }";
    }
    Out += bFirstItem ? "],\n" : "\n  ],\n";

    auto StringList = [](const TArray<FString>& Items)
    {
        std::string List = "[";
        for (int32 Index = 0; Index < Items.Num(); ++Index)
        {
            List += (Index ? ", " : " ") + JsonString(Items[Index]);
        }
        return List + (Items.IsEmpty() ? "]" : " ]");
    };
    Out += "  \"consoleCommands\": " + StringList(ConsoleLog) + ",\n";
    Out += "  \"sounds\": [";
    for (int32 Index = 0; Index < SoundLog.Num(); ++Index)
    {
        const FPlayedSound& Sound = SoundLog[Index];
        Out += (Index ? ",\n    " : "\n    ") + std::string("{ \"asset\": ") + JsonString(Sound.Asset) +
               ", \"volume\": " + JsonNumber(Sound.Volume) + ", \"pitch\": " + JsonNumber(Sound.Pitch) + " }";
    }
    Out += SoundLog.IsEmpty() ? "],\n" : "\n  ],\n";
    Out += "  \"travel\": " + StringList(TravelLog) + "\n}\n";
    return Out;
}

bool UGameEngine::WriteDump(const FString& Path, FString& OutError) const
{
    std::filesystem::path File(Path.ToStdString());
    if (!File.has_parent_path())
    {
        File = std::filesystem::path(Settings.SavedDir.ToStdString()) / File;
    }
    std::error_code DirError;
    std::filesystem::create_directories(File.parent_path(), DirError);
    std::ofstream Stream(File);
    if (!Stream)
    {
        OutError = FString::Printf(TEXT("cannot write the world dump '%s'"), File.string().c_str());
        return false;
    }
    Stream << MakeDumpJson();
    return static_cast<bool>(Stream);
}

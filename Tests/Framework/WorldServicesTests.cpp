// The world's actors reach the engine only through the world's services: input, the console,
// travel and sound. A recording stand-in shows each call arrives, and a world without services
// still answers safely.
#include "Components/AudioComponent.h"
#include "Engine/World.h"
#include "Engine/WorldServices.h"
#include "GameFramework/PlayerController.h"
#include "GameTestWorld.h"
#include "Input/InputState.h"
#include "Kismet/GameplayStatics.h"
#include "Kismet/KismetSystemLibrary.h"
#include "Sound/SoundBase.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
class FRecordingServices : public IWorldServices
{
public:
    const FInputSnapshot& GetInputSnapshot() const override { return Input.GetSnapshot(); }
    FIntPoint GetViewportSize() const override { return FIntPoint(640, 360); }
    void QueueConsoleCommand(const FString& Command) override { Calls.Add(TEXT("console ") + Command); }
    void RequestTravel(const FString& URL) override { Calls.Add(TEXT("travel ") + URL); }
    void RequestQuit() override { Calls.Add(TEXT("quit")); }
    void PlaySound2D(USoundBase* Sound, float Volume, float Pitch, float StartTime) override
    {
        Calls.Add(FString::Printf(TEXT("sound %s %.2f %.2f"), *Sound->GetName(), Volume, Pitch));
    }
    uint64 PlaySoundFor(UAudioComponent* Owner, USoundBase* Sound, float Volume, float Pitch,
                        float StartTime) override
    {
        Calls.Add(FString::Printf(TEXT("voice for %s"), *Owner->GetName()));
        // Every sound gets the same voice number, and IsVoicePlaying answers true for that number
        // only, so the two must change together, along with the 7 in the expected fade and stop
        // lines.
        return 7;
    }
    void StopVoice(uint64 Voice) override
    {
        Calls.Add(FString::Printf(TEXT("stop %llu"), (unsigned long long)Voice));
    }
    void FadeOutVoice(uint64 Voice, float Seconds, float TargetVolume) override
    {
        Calls.Add(FString::Printf(TEXT("fade %llu %.1f"), (unsigned long long)Voice, Seconds));
    }
    void SetVoiceVolume(uint64 Voice, float Volume) override {}
    bool IsVoicePlaying(uint64 Voice) const override { return Voice == 7; }
    void ForgetVoiceOwner(UAudioComponent* Owner) override {}

    FInputState Input;
    TArray<FString> Calls;
};

class FServedWorld : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FGameTestWorld::InitProcess();
        World = UWorld::CreateWorld(EWorldType::Game, TEXT("ServedMap"));
        // RestartLevel is expected to carry these options over, giving "travel
        // ServedMap?Checkpoint=2", while OpenLevel to Castle must not pick them up.
        World->URLOptions = TEXT("?Checkpoint=2");
        Controller = World->SpawnActor<APlayerController>();
        Sound = NewObject<USoundWave>(GetTransientPackage(), USoundWave::StaticClass(), FName(TEXT("Roar")));
    }
    // Services is a member of the fixture, so it is destroyed after TearDown and still exists
    // while the world that may point to it goes down.
    void TearDown() override { UWorld::DestroyWorld(World); }

    UWorld* World = nullptr;
    APlayerController* Controller = nullptr;
    USoundWave* Sound = nullptr;
    FRecordingServices Services;
};
} // namespace

TEST_F(FServedWorld, InputAndTheViewportComeFromTheServices)
{
    World->SetServices(&Services);
    Services.Input.KeyDown(EKeys::SpaceBar.GetFName());
    // The key goes down before the frame begins, and the controller is asked within that same
    // frame, where the key counts both as held and as just pressed.
    Services.Input.BeginFrame();
    EXPECT_TRUE(Controller->IsInputKeyDown(EKeys::SpaceBar));
    EXPECT_TRUE(Controller->WasInputKeyJustPressed(EKeys::SpaceBar));
    int32 Width = 0, Height = 0;
    Controller->GetViewportSize(Width, Height);
    EXPECT_EQ(Width, 640);
    EXPECT_EQ(Height, 360);
}

TEST_F(FServedWorld, ConsoleTravelQuitAndSoundGoThroughTheServices)
{
    World->SetServices(&Services);
    Controller->ConsoleCommand(TEXT("ShowFlag.EyeAdaptation 0"));
    UKismetSystemLibrary::ExecuteConsoleCommand(World, TEXT("slomo 2"), nullptr);
    UGameplayStatics::OpenLevel(World, FName(TEXT("Castle")), true, TEXT("Start=1"));
    Controller->RestartLevel();
    UKismetSystemLibrary::QuitGame(World, nullptr, 0, false);
    UGameplayStatics::PlaySound2D(World, Sound, 0.5f, 1.25f);
    UAudioComponent* Music = UGameplayStatics::SpawnSound2D(World, Sound);
    ASSERT_NE(Music, nullptr);
    EXPECT_TRUE(Music->IsPlaying());
    // The fade does not give up the voice: Stop right after it must still arrive as "stop 7".
    Music->FadeOut(4.f);
    Music->Stop();

    // Built after the calls because the component's name is known only once SpawnSound2D has made
    // it.
    const TArray<FString> Expected = {TEXT("console ShowFlag.EyeAdaptation 0"),
                                      TEXT("console slomo 2"),
                                      TEXT("travel Castle?Start=1"),
                                      TEXT("travel ServedMap?Checkpoint=2"),
                                      TEXT("quit"),
                                      FString::Printf(TEXT("sound %s 0.50 1.25"), *Sound->GetName()),
                                      FString::Printf(TEXT("voice for %s"), *Music->GetName()),
                                      TEXT("fade 7 4.0"),
                                      TEXT("stop 7")};
    // A differing count ends the test here, before the loop could index past the end of Calls, and
    // prints what was recorded.
    ASSERT_EQ(Services.Calls.Num(), Expected.Num()) << *FString::Join(Services.Calls, TEXT(" | "));
    for (int32 Index = 0; Index < Expected.Num(); ++Index)
    {
        EXPECT_EQ(Services.Calls[Index].ToStdString(), Expected[Index].ToStdString());
    }
}

TEST_F(FServedWorld, AWorldWithoutServicesReadsNoInputAndPlaysNothing)
{
    EXPECT_FALSE(Controller->IsInputKeyDown(EKeys::SpaceBar));
    int32 Width = 0, Height = 0;
    Controller->GetViewportSize(Width, Height);
    EXPECT_EQ(Width, 1280);
    EXPECT_EQ(Height, 720);
    Controller->ConsoleCommand(TEXT("quit"));
    UGameplayStatics::PlaySound2D(World, Sound);
    UAudioComponent* Music = UGameplayStatics::SpawnSound2D(World, Sound);
    ASSERT_NE(Music, nullptr);
    EXPECT_FALSE(Music->IsPlaying());
}

TEST(SoundLog, IsKeptOnlyWhenTheRunAsksForIt)
{
    FGameTestWorld::InitProcess();
    // Both settings run, each with its own engine, so a log that ignores the setting fails one of
    // the two passes.
    for (const bool bRecord : {true, false})
    {
        UGameEngine* Engine = NewObject<UGameEngine>();
        FMapEntry Entry;
        Entry.LongName = TEXT("/Game/Test/SoundMap");
        Engine->GetMapTable().Add(Entry);
        UGameEngine::FSettings Settings;
        Settings.bRecordSounds = bRecord;
        Engine->Init(Settings);
        FString Error;
        ASSERT_TRUE(Engine->LoadMap(Entry.LongName, Error)) << *Error;
        USoundWave* Sound = NewObject<USoundWave>(GetTransientPackage());
        // One sound a frame for three frames gives 3 entries when recording and 0 otherwise.
        for (int32 Frame = 0; Frame < 3; ++Frame)
        {
            UGameplayStatics::PlaySound2D(Engine->GetGameWorld(), Sound);
            Engine->Tick(1.f / 60.f);
        }
        EXPECT_EQ(Engine->GetSoundLog().Num(), bRecord ? 3 : 0);
        Engine->Shutdown();
        DestroyObject(Engine);
    }
}

#include "AudioTestSupport.h"

#include "Audio/AudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <thread>

namespace ulvo::audio
{
namespace
{

constexpr int kOutputRate = 48000;

// SDL's dummy and disk drivers run the real callback on a timer, without hardware, so these
// tests exercise the mixer thread exactly as the game does.
std::unique_ptr<IAudioDevice> OpenWithDriver(const char* Driver, std::string& Error)
{
    setenv("SDL_AUDIODRIVER", Driver, 1);
    return CreateSDLAudioDevice(&Error);
}

// Polls as the game loop would; returns every finished voice seen before Voice ended or the
// timeout passed.
std::vector<FVoiceId> WaitForFinish(IAudioDevice& Device, FVoiceId Voice, std::chrono::milliseconds Timeout)
{
    std::vector<FVoiceId> Finished;
    const auto Deadline = std::chrono::steady_clock::now() + Timeout;
    while (std::chrono::steady_clock::now() < Deadline &&
           std::find(Finished.begin(), Finished.end(), Voice) == Finished.end())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Device.Update(0.005);
        Device.TakeFinished(Finished);
    }
    return Finished;
}

TEST(SDLAudioDevice, PlaysASoundToCompletionOnTheDummyDriver)
{
    std::string Error;
    auto Device = OpenWithDriver("dummy", Error);
    if (!Device)
    {
        GTEST_SKIP() << "SDL dummy audio unavailable: " << Error;
    }
    EXPECT_FALSE(Device->IsNull());
    const FVoiceId Played = Device->Play(test::MakeConstantSound(0.15, kOutputRate), 1.0f, 1.0f);
    const FVoiceId Stopped = Device->Play(test::MakeConstantSound(0.05, kOutputRate), 1.0f, 1.0f);
    Device->Stop(Stopped);
    EXPECT_TRUE(Device->IsPlaying(Played));

    const std::vector<FVoiceId> Finished = WaitForFinish(*Device, Played, std::chrono::seconds(5));
    EXPECT_EQ(Finished, std::vector<FVoiceId>{Played});
    EXPECT_FALSE(Device->IsPlaying(Played));
}

TEST(SDLAudioDevice, MixesWithVolumeAndPitchIntoTheOutputStream)
{
    test::FTempDir Dir("sdl-disk");
    const std::string OutputPath = Dir.File("out.raw");
    setenv("SDL_DISKAUDIOFILE", OutputPath.c_str(), 1);
    std::string Error;
    auto Device = OpenWithDriver("disk", Error);
    if (!Device)
    {
        GTEST_SKIP() << "SDL disk audio unavailable: " << Error;
    }
    // A flat 0.1 s at 0.5, played at half volume and double speed: 0.05 s at 0.25 on both sides.
    constexpr float kLevel = 0.5f;
    constexpr float kVolume = 0.5f;
    const FVoiceId Voice = Device->Play(test::MakeConstantSound(0.1, kOutputRate, kLevel), kVolume, 2.0f);
    const std::vector<FVoiceId> Finished = WaitForFinish(*Device, Voice, std::chrono::seconds(5));
    ASSERT_EQ(Finished, std::vector<FVoiceId>{Voice});
    Device.reset(); // closes the stream

    std::ifstream File(OutputPath, std::ios::binary);
    std::vector<float> Output;
    float Sample = 0;
    while (File.read(reinterpret_cast<char*>(&Sample), sizeof(Sample)))
    {
        Output.push_back(Sample);
    }
    int LoudFrames = 0;
    float Peak = 0;
    for (size_t Index = 0; Index + 1 < Output.size(); Index += 2)
    {
        Peak = std::max({Peak, std::abs(Output[Index]), std::abs(Output[Index + 1])});
        if (std::abs(Output[Index] - kLevel * kVolume) < 1e-4f && Output[Index] == Output[Index + 1])
        {
            ++LoudFrames;
        }
    }
    EXPECT_NEAR(LoudFrames, kOutputRate * 0.05, 2);
    EXPECT_LE(Peak, kLevel * kVolume + 1e-4f);
}

} // namespace
} // namespace ulvo::audio

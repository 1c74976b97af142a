/*
 * Runs the content generator through the shell and checks the WAV files it writes: format, length,
 * size, loudness, whether the music can loop, and whether a second run gives the same bytes. The
 * fixture keeps the output folder and exit code in static members, so the tests of a suite share
 * one run. They check the exit code before opening a file, because a failed run may leave files
 * missing.
 */
#include "AudioTestSupport.h"

#include "Audio/AudioDevice.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>

namespace ulvo::audio
{
namespace
{

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr uintmax_t kMaxFileBytes = 5'000'000;
constexpr const char* kMusicPath = "Music/Ultimate_Boss_Music.wav";

// The single quotes keep spaces in either path from splitting the shell command, so neither path
// may itself contain a single quote.
int RunContentGen(const std::filesystem::path& OutDir)
{
    const std::string Command = std::string("'") + ULVO_CONTENTGEN_EXE + "' '" + OutDir.string() + "'";
    return std::system(Command.c_str());
}

std::string ReadBytes(const std::filesystem::path& Path)
{
    std::ifstream File(Path, std::ios::binary);
    return {std::istreambuf_iterator<char>(File), std::istreambuf_iterator<char>()};
}

// Root mean square over interleaved samples, with the range given in frames: 1102 stereo frames
// cover 2204 samples. The range must lie inside the sound and hold at least one frame, since Count
// is the divisor.
double Rms(const FSoundData& Sound, size_t FirstFrame, size_t FrameCount)
{
    double Sum = 0;
    const size_t First = FirstFrame * Sound.Channels;
    const size_t Count = FrameCount * Sound.Channels;
    for (size_t Index = First; Index < First + Count; ++Index)
    {
        Sum += Sound.Samples[Index] * Sound.Samples[Index];
    }
    return std::sqrt(Sum / static_cast<double>(Count));
}

// The generator runs once, as the build runs it, into a folder of its own.
class ContentGen : public ::testing::Test
{
protected:
    // Googletest calls this once per suite, and ContentGenFiles inherits it as a suite of its own,
    // so the generator runs again there.
    static void SetUpTestSuite()
    {
        Dir = new test::FTempDir("contentgen");
        ExitCode = RunContentGen(Dir->Path);
    }
    static void TearDownTestSuite()
    {
        delete Dir;
        Dir = nullptr;
    }

    static std::shared_ptr<const FSoundData> Load(const std::string& RelativePath)
    {
        std::string Error;
        auto Sound = LoadWav(Dir->File(RelativePath), &Error);
        // ASSERT needs a void function, so a failed load is only recorded here and callers must
        // assert the returned pointer.
        EXPECT_TRUE(Sound) << Error;
        return Sound;
    }

    static inline test::FTempDir* Dir = nullptr;
    static inline int ExitCode = -1;
};

struct FGeneratedCase
{
    const char* RelativePath;
    int SampleRate;
    int Channels;
    double MinSeconds;
    double MaxSeconds;
};

void PrintTo(const FGeneratedCase& Case, std::ostream* Out)
{
    *Out << Case.RelativePath;
}

class ContentGenFiles : public ContentGen, public ::testing::WithParamInterface<FGeneratedCase>
{
};

TEST_P(ContentGenFiles, WritesALoadableWavOfTheRightShapeAndLevel)
{
    const FGeneratedCase& Case = GetParam();
    ASSERT_EQ(ExitCode, 0);
    EXPECT_LT(std::filesystem::file_size(Dir->File(Case.RelativePath)), kMaxFileBytes);
    const auto Sound = Load(Case.RelativePath);
    ASSERT_TRUE(Sound);
    EXPECT_EQ(Sound->SampleRate, Case.SampleRate);
    EXPECT_EQ(Sound->Channels, Case.Channels);
    EXPECT_GE(Sound->Duration(), Case.MinSeconds);
    EXPECT_LE(Sound->Duration(), Case.MaxSeconds);

    // Loud enough to hear, short of clipping.
    float Peak = 0;
    for (float Sample : Sound->Samples)
    {
        Peak = std::max(Peak, std::abs(Sample));
    }
    EXPECT_GT(Peak, 0.7f);
    EXPECT_LT(Peak, 0.99f);
    // One loud sample could meet the peak check alone; the RMS over the whole file demands
    // sustained sound.
    EXPECT_GT(Rms(*Sound, 0, Sound->FrameCount()), 0.03);
}

INSTANTIATE_TEST_SUITE_P(Files, ContentGenFiles,
                         ::testing::Values(FGeneratedCase{"Sounds/Boss_roar.wav", 48000, 1, 1.1, 1.4},
                                           FGeneratedCase{"Sounds/Damage_Received_SFX.wav", 48000, 1, 0.25,
                                                          0.35},
                                           FGeneratedCase{"Sounds/Attack_SFX.wav", 48000, 1, 0.2, 0.3},
                                           FGeneratedCase{kMusicPath, 22050, 2, 40.0, 60.0}),
                         [](const auto& Info)
                         {
                             // Test names allow no slash or dot, so only the part between them is
                             // kept: Sounds/Boss_roar.wav has them at 6 and 16, giving 9
                             // characters from 7, Boss_roar.
                             const std::string Path = Info.param.RelativePath;
                             return Path.substr(Path.find('/') + 1, Path.find('.') - Path.find('/') - 1);
                         });

TEST_F(ContentGen, MusicRunsToBothEndsSoItLoopsWithoutAGap)
{
    ASSERT_EQ(ExitCode, 0);
    const auto Music = Load(kMusicPath);
    ASSERT_TRUE(Music);
    const size_t Window = static_cast<size_t>(0.05 * Music->SampleRate);
    EXPECT_GT(Rms(*Music, 0, Window), 0.03) << "silence at the start";
    EXPECT_GT(Rms(*Music, Music->FrameCount() - Window, Window), 0.03) << "silence at the end";
}

TEST_F(ContentGen, NullDeviceFinishesTheMusicAfterItsLengthOverPitch)
{
    ASSERT_EQ(ExitCode, 0);
    const auto Music = Load(kMusicPath);
    ASSERT_TRUE(Music);
    for (const float Pitch : {1.0f, 2.0f})
    {
        auto Device = CreateNullAudioDevice();
        const FVoiceId Voice = Device->Play(Music, 1.0f, Pitch);
        // Subtracting 1e-6 keeps rounding error from adding a frame when the length is a whole
        // number of frames: 48 s at pitch 2 gives 1440, not 1441. The loop below then stops one
        // update short, at 1439.
        const int ExpectedFrames =
            static_cast<int>(std::ceil(Music->Duration() / Pitch / kFrameSeconds - 1e-6));
        std::vector<FVoiceId> Finished;
        for (int Frame = 1; Frame < ExpectedFrames; ++Frame)
        {
            Device->Update(kFrameSeconds);
        }
        Device->TakeFinished(Finished);
        EXPECT_TRUE(Finished.empty()) << "pitch " << Pitch << ": finished early";
        EXPECT_TRUE(Device->IsPlaying(Voice));
        Device->Update(kFrameSeconds);
        Device->TakeFinished(Finished);
        EXPECT_EQ(Finished, std::vector<FVoiceId>{Voice}) << "pitch " << Pitch;
    }
}

TEST_F(ContentGen, OutputIsTheSameOnEveryRun)
{
    ASSERT_EQ(ExitCode, 0);
    // The name must differ from the fixture's: FTempDir clears its folder on creation, which would
    // delete the first run's output.
    test::FTempDir Again("contentgen-again");
    ASSERT_EQ(RunContentGen(Again.Path), 0);
    for (const char* Path :
         {"Sounds/Boss_roar.wav", "Sounds/Damage_Received_SFX.wav", "Sounds/Attack_SFX.wav", kMusicPath})
    {
        EXPECT_EQ(ReadBytes(Dir->File(Path)), ReadBytes(Again.File(Path))) << Path;
    }
}

} // namespace
} // namespace ulvo::audio

/*
 * Checks when the null audio device ends a voice, how fades change its volume, and which endings
 * produce a finished event. The tests play constant sounds and move time on by calling Update in
 * steps of a sixtieth of a second, so results are exact frame counts and no test waits in real
 * time. Events are collected through TakeFinished, which hands over a voice that ended by itself
 * or by fading to silence, but not one that was stopped.
 */
#include "AudioTestSupport.h"

#include "Audio/AudioDevice.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace ulvo::audio
{
namespace
{

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kMusicRate = 22050;

bool Contains(const std::vector<FVoiceId>& Voices, FVoiceId Voice)
{
    return std::find(Voices.begin(), Voices.end(), Voice) != Voices.end();
}

// Steps the device one game frame at a time; returns the frame on which Voice was reported
// finished, or -1 if it was not within MaxFrames.
int FramesUntilFinished(IAudioDevice& Device, FVoiceId Voice, int MaxFrames)
{
    // Frames count from 1, starting at this call and not at Play. Events of other voices taken
    // along the way are dropped.
    for (int Frame = 1; Frame <= MaxFrames; ++Frame)
    {
        Device.Update(kFrameSeconds);
        std::vector<FVoiceId> Finished;
        Device.TakeFinished(Finished);
        if (Contains(Finished, Voice))
        {
            return Frame;
        }
    }
    return -1;
}

// Collects the events of all the frames in one list, which relies on TakeFinished appending to it.
// A voice reported twice would therefore show up twice.
std::vector<FVoiceId> RunFrames(IAudioDevice& Device, int Frames)
{
    std::vector<FVoiceId> Finished;
    for (int Frame = 0; Frame < Frames; ++Frame)
    {
        Device.Update(kFrameSeconds);
        Device.TakeFinished(Finished);
    }
    return Finished;
}

struct FTimingCase
{
    const char* Name;
    double Duration;
    float Pitch;
    // In seconds of the sound itself, skipped before playback begins.
    double StartTime;
    int ExpectedFrame; // at 60 frames a second
};

void PrintTo(const FTimingCase& Case, std::ostream* Out)
{
    *Out << Case.Duration << "s at pitch " << Case.Pitch << " from " << Case.StartTime << "s";
}

class NullAudioDeviceTiming : public ::testing::TestWithParam<FTimingCase>
{
};

TEST_P(NullAudioDeviceTiming, VoiceFinishesAfterDurationOverPitchAndNotBefore)
{
    const FTimingCase& Case = GetParam();
    auto Device = CreateNullAudioDevice();
    ASSERT_TRUE(Device->IsNull());
    const FVoiceId Voice =
        Device->Play(test::MakeConstantSound(Case.Duration, kMusicRate), 1.0f, Case.Pitch, Case.StartTime);
    ASSERT_NE(Voice, 0u);

    // The limit is twice the expected frame so that a voice ending somewhat late fails with its
    // actual frame number instead of -1.
    EXPECT_EQ(FramesUntilFinished(*Device, Voice, Case.ExpectedFrame * 2), Case.ExpectedFrame);
    EXPECT_FALSE(Device->IsPlaying(Voice));
    EXPECT_TRUE(RunFrames(*Device, 10).empty()) << "a finished voice is reported once";
}

// The expected frame is the remaining sound divided by pitch, times 60: starting 1 s into 3 s
// leaves 2 s, or 120 frames. In the last case 0.5 / 1.5 s is 20 frames on paper, but summed steps
// of 1/60 may land a hair short, and the voice must still end on frame 20.
INSTANTIATE_TEST_SUITE_P(PitchAndOffset, NullAudioDeviceTiming,
                         ::testing::Values(FTimingCase{"FullLength", 3.0, 1.0f, 0.0, 180},
                                           FTimingCase{"OctaveUpHalvesIt", 3.0, 2.0f, 0.0, 90},
                                           FTimingCase{"OctaveDownDoublesIt", 3.0, 0.5f, 0.0, 360},
                                           FTimingCase{"StartOffsetShortensIt", 3.0, 1.0f, 1.0, 120},
                                           FTimingCase{"EndsExactlyOnAFrame", 0.5, 1.5f, 0.0, 20}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// The 2 s fade spans 120 frames, so frame 60 should read 0.4. The loop stops at 119 to leave the
// final step for the check below, and the 10 s sound is too long to end by itself meanwhile.
TEST(NullAudioDevice, FadeOutLowersVolumeLinearlyThenFinishesTheVoice)
{
    auto Device = CreateNullAudioDevice();
    const FVoiceId Voice = Device->Play(test::MakeConstantSound(10.0, kMusicRate), 0.8f, 1.0f);
    Device->FadeOut(Voice, 2.0);

    float Previous = Device->GetVolume(Voice);
    EXPECT_FLOAT_EQ(Previous, 0.8f);
    for (int Frame = 1; Frame < 120; ++Frame)
    {
        Device->Update(kFrameSeconds);
        ASSERT_TRUE(Device->IsPlaying(Voice)) << "frame " << Frame;
        const float Volume = Device->GetVolume(Voice);
        EXPECT_LT(Volume, Previous) << "frame " << Frame;
        // One frame lowers the volume by about 0.0067, so this tolerance also catches a fade that
        // is a single frame early or late.
        EXPECT_NEAR(Volume, 0.8f * (1.0f - Frame / 120.0f), 1e-4f) << "frame " << Frame;
        Previous = Volume;
    }
    std::vector<FVoiceId> Finished;
    Device->TakeFinished(Finished);
    EXPECT_TRUE(Finished.empty());

    EXPECT_EQ(FramesUntilFinished(*Device, Voice, 10), 1) << "ends on the fade's last frame";
    EXPECT_FALSE(Device->IsPlaying(Voice));
}

// A fade to a level above zero must not end the voice. The fade is over at frame 60, the checks
// come at frame 90, and the other 90 of the sound's 180 frames then play out.
TEST(NullAudioDevice, FadeToAQuieterLevelKeepsPlayingUntilTheSoundEnds)
{
    auto Device = CreateNullAudioDevice();
    const FVoiceId Voice = Device->Play(test::MakeConstantSound(3.0, kMusicRate), 1.0f, 1.0f);
    Device->FadeOut(Voice, 1.0, 0.25f);

    EXPECT_TRUE(RunFrames(*Device, 90).empty());
    EXPECT_TRUE(Device->IsPlaying(Voice));
    EXPECT_FLOAT_EQ(Device->GetVolume(Voice), 0.25f);
    EXPECT_EQ(FramesUntilFinished(*Device, Voice, 200), 90);
}

TEST(NullAudioDevice, SetVolumeCancelsAFade)
{
    auto Device = CreateNullAudioDevice();
    const FVoiceId Voice = Device->Play(test::MakeConstantSound(5.0, kMusicRate), 1.0f, 1.0f);
    Device->FadeOut(Voice, 1.0);
    RunFrames(*Device, 30);
    Device->SetVolume(Voice, 0.6f);

    // The fade had 30 frames left when the volume was set. Running 90 more shows that it neither
    // moves the volume nor ends the voice, while the 5 s sound is still far from its end.
    EXPECT_TRUE(RunFrames(*Device, 90).empty());
    EXPECT_TRUE(Device->IsPlaying(Voice));
    EXPECT_FLOAT_EQ(Device->GetVolume(Voice), 0.6f);
}

// Both voices play equal sounds and would end on frame 60, so Stop alone explains why only one is
// reported.
TEST(NullAudioDevice, StoppedVoiceGivesNoFinishedEvent)
{
    auto Device = CreateNullAudioDevice();
    const FVoiceId Stopped = Device->Play(test::MakeConstantSound(1.0, kMusicRate), 1.0f, 1.0f);
    const FVoiceId Natural = Device->Play(test::MakeConstantSound(1.0, kMusicRate), 1.0f, 1.0f);
    RunFrames(*Device, 30);
    Device->Stop(Stopped);
    EXPECT_FALSE(Device->IsPlaying(Stopped));
    EXPECT_EQ(Device->GetVolume(Stopped), 0.0f);

    const std::vector<FVoiceId> Finished = RunFrames(*Device, 60);
    EXPECT_EQ(Finished, std::vector<FVoiceId>{Natural});
}

TEST(NullAudioDevice, StopAllSilencesEverythingWithoutFinishedEvents)
{
    auto Device = CreateNullAudioDevice();
    const FVoiceId Short = Device->Play(test::MakeConstantSound(0.5, kMusicRate), 1.0f, 1.0f);
    const FVoiceId Long = Device->Play(test::MakeConstantSound(5.0, kMusicRate), 1.0f, 1.0f);
    for (int Frame = 0; Frame < 40; ++Frame)
    {
        Device->Update(kFrameSeconds); // Short ends here, its event not yet taken
    }
    ASSERT_FALSE(Device->IsPlaying(Short));
    // Short ended on frame 30 and its event is still waiting, so StopAll has to discard pending
    // events as well as end playing voices. The 400 frames below outlast the 260 that Long had
    // left.
    Device->StopAll();

    EXPECT_FALSE(Device->IsPlaying(Long));
    EXPECT_TRUE(RunFrames(*Device, 400).empty());
}

TEST(NullAudioDevice, NothingToPlayGivesNoVoice)
{
    auto Device = CreateNullAudioDevice();
    EXPECT_EQ(Device->Play(nullptr, 1.0f, 1.0f), 0u);
    EXPECT_EQ(Device->Play(std::make_shared<FSoundData>(), 1.0f, 1.0f), 0u);
    // Ids that name no voice, whether 0 or one never handed out, must be ignored and yield no
    // event.
    Device->Stop(0);
    Device->FadeOut(42, 1.0);
    EXPECT_FALSE(Device->IsPlaying(0));
    EXPECT_TRUE(RunFrames(*Device, 5).empty());
}

} // namespace
} // namespace ulvo::audio

// The castle played by the game itself from the garden to its end, from the input script kept beside this
// test (recorded by CastlePlaythroughRecorder), and on into the wheel stage.
#include "GameProcess.h"

namespace
{
// The script's end travel is requested in frame 3844; the wheel stage then runs from frame 3845 on.
constexpr int TravelFrame = 3844;
constexpr int WheelStageFrames = 55;
// About 13 s alone in a release build and 85 s under the sanitizers, most of it drawing the castle (even
// this small), and nearly twice that on a machine busy with other suites.
constexpr int PlaythroughTimeoutSeconds = 280;

// Where Line first shows in Output after From; npos when it does not.
size_t Find(const std::string& Output, const std::string& Line, size_t From)
{
    return From == std::string::npos ? std::string::npos : Output.find(Line, From);
}
} // namespace

TEST_F(FGameProcess, TheScriptedCastlePlaythroughEndsInTheWheelStage)
{
    // No map: the game starts the castle, the beginning of the story. The smallest picture, drawn on the
    // game's own thread, as for the wheel stage's playthrough.
    const int Frames = TravelFrame + 1 + WheelStageFrames;
    const FRun Result =
        RunGame("--headless -Seed=1 --size 32x18 --input '" ULVO_CASTLE_PLAYTHROUGH_SCRIPT "' --frames " +
                    std::to_string(Frames) + " --dump castle.json",
                "LP_NUM_THREADS=0", ULVO_GAME_EXECUTABLE, PlaythroughTimeoutSeconds);
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output.substr(
        Result.Output.size() > 2000 ? Result.Output.size() - 2000 : 0);

    // The story in order: the castle, the cross given in the ceremony's flash with its slow motion (the
    // only slow motion in the castle), and the travel out of it, which only the end of the castle asks for
    // (9 s after reaching it).
    const std::string& Out = Result.Output;
    const size_t Castle = Out.find("Loading map /Game/Maps/Castle\n");
    const size_t Flash = Find(Out, "Time dilation 1.0000 -> 0.3000", Castle);
    const size_t Travel = Find(Out, "Travel to /Game/NewMap/WheelArena\n", Flash);
    EXPECT_NE(Find(Out, "Loading map /Game/NewMap/WheelArena\n", Travel), std::string::npos) << Out;
    EXPECT_EQ(CountOf(Out, "-> 0.3000"), 1u);
    EXPECT_EQ(Out.find("Travel failed"), std::string::npos);

    const std::string Dump = ReadFile(Dir / "Saved" / "castle.json");
    ASSERT_FALSE(Dump.empty());
    // One travel, to the wheel stage with no options of its own (no checkpoint: from the first wheel), and
    // its rules running there.
    EXPECT_NE(Dump.find("\"travel\": [ \"/Game/NewMap/WheelArena\" ]"), std::string::npos)
        << Dump.substr(Dump.rfind("\"travel\""));
    EXPECT_NE(Dump.find("\"map\": \"/Game/NewMap/WheelArena\""), std::string::npos);
    EXPECT_EQ(CountOf(Dump, "\"class\": \"HamsterGameMode\""), 1u);
    EXPECT_EQ(CountOf(Dump, "\"class\": \"CastlePawn\""), 0u);
    // The travel came in the frame the recording asked for it: the stage has run for the frames after it
    // only, 55 / 60 s.
    EXPECT_NE(Dump.find("\"frame\": " + std::to_string(Frames) + ","), std::string::npos);
    EXPECT_NE(Dump.find("\"gameTime\": 0.916667,"), std::string::npos) << Dump.substr(0, 200);
}

// The wheel stage played from its start to its end by the game itself, from the input script kept beside
// this test (recorded by PlaythroughRecorder).
#include "GameProcess.h"

namespace
{
// The script wins at frame 4843 under -Seed=1; the end texts show from then on.
constexpr int Frames = 4960;
// About 5 s alone in a release build and 25 s under the sanitizers, but several times that on a machine
// busy with other suites.
constexpr int PlaythroughTimeoutSeconds = 240;

// The dump's "hud" list: the last frame's draw list.
std::string HudOf(const std::string& Dump)
{
    const size_t Start = Dump.find("\"hud\": [");
    const size_t End = Dump.find("\"consoleCommands\"", Start);
    return Start == std::string::npos || End == std::string::npos ? std::string()
                                                                  : Dump.substr(Start, End - Start);
}
} // namespace

TEST_F(FGameProcess, TheScriptedPlaythroughEscapesTheWheels)
{
    // The run is about the world: the smallest picture, drawn by Mesa on the game's own thread, which for
    // pictures this small is several times quicker than handing each one to its worker threads.
    const FRun Result = RunGame(
        WheelStage + " --headless -Seed=1 --size 32x18 --input '" ULVO_PLAYTHROUGH_SCRIPT "' --frames " +
            std::to_string(Frames) + " --dump playthrough.json",
        "LP_NUM_THREADS=0", ULVO_GAME_EXECUTABLE, PlaythroughTimeoutSeconds);
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output.substr(
        Result.Output.size() > 2000 ? Result.Output.size() - 2000 : 0);
    const std::string Dump = ReadFile(Dir / "Saved" / "playthrough.json");
    ASSERT_FALSE(Dump.empty());

    const std::string Hud = HudOf(Dump);
    EXPECT_NE(Hud.find("\"text\": \"YOU ESCAPED THE WHEELS!\""), std::string::npos) << Hud;
    EXPECT_NE(Hud.find("\"text\": \"Backspace to play again\""), std::string::npos);
    EXPECT_EQ(Hud.find("GAME OVER"), std::string::npos);
    // In one go, without a retry, on the stage's own map and rules.
    EXPECT_NE(Dump.find("\"travel\": []"), std::string::npos);
    EXPECT_NE(Dump.find("\"map\": \"/Game/NewMap/WheelArena\""), std::string::npos);
    EXPECT_EQ(CountOf(Dump, "\"class\": \"HamsterGameMode\""), 1u);
    // The boss music started at the checkpoint (about 29 s in), ran out after its 51.2 s shortly before the
    // victory (80.7 s), started once more, and faded at the end instead of starting again.
    EXPECT_EQ(CountOf(Dump, "\"asset\": \"/Game/Music/Ultimate_Boss_Music.Ultimate_Boss_Music\""), 2u);
}

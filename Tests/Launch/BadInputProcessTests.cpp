// The game as a new player meets it: every bad input gives one clear line naming the bad value, a
// non-zero exit where the run cannot do what was asked, and no crash, no hang and no file outside
// Saved/ (and the dump path).
#include "CaseNames.h"
#include "GameProcess.h"

#include <csignal>

namespace
{
// A run's arguments and the line it must print.
struct FArgumentCase
{
    // Becomes part of the test's name through FCaseName, so it has to stay distinct within its
    // table: GoogleTest rejects duplicate names in a suite.
    const char* Name;
    // Spliced unquoted into a shell command, so quotes and $(...) in it are handled by the shell
    // before the game sees its arguments.
    const char* Arguments;
    // A fragment searched for in the output, not the whole line; "got 'nan'" is enough where
    // another case already pins the full wording.
    const char* Message;
};

// GoogleTest finds this through the namespace of the case type, so the two must stay together.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const FArgumentCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// FGameProcess is already a GoogleTest fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class FRefusedCommandLine : public FGameProcess, public ::testing::WithParamInterface<FArgumentCase>
{
};

// The bounds are probed from just outside: 3000000000 fits 32 unsigned bits but not 31, and with
// --frames 3 the frames are 0 to 2, so a shot at 3 is one too late. The size message is cut off
// before the limit, which keeps the renderer's number out of the test. In the last case the
// shell's printf makes the real bytes 1 and 127, which must come back as the visible text
// \x01\x7F.
const FArgumentCase Refusals[] = {
    {"size past the renderer's limit", "--size 100000000x1 --frames 1",
     "--size 100000000x1 is past the renderer's limit of"},
    {"frames in exponent form", "--frames 1e10",
     "--frames expects a whole number from 0 to 2147483647, got '1e10'"},
    {"frames not a number", "--frames nan", "got 'nan'"},
    {"frames infinite", "--frames inf", "got 'inf'"},
    {"frames past the integer range", "--frames 3000000000", "got '3000000000'"},
    {"frames with a fraction", "--frames 2.5", "got '2.5'"},
    {"seconds not a number", "--seconds nan", "--seconds expects a positive number of seconds, got 'nan'"},
    {"zero step with seconds", "--fixed-dt 0 --seconds 1",
     "--fixed-dt expects seconds from 0.0001 to 1, got '0'"},
    {"tiny step with seconds", "--fixed-dt 1e-30 --seconds 1", "got '1e-30'"},
    {"infinite step", "--fixed-dt inf", "got 'inf'"},
    {"seed with a fraction", "-Seed=1.5", "-Seed expects a whole number from 0 to 4294967295, got '1.5'"},
    {"seed not a number", "-Seed=nan", "got 'nan'"},
    {"size with trailing junk", "--size 64x48junk", "--size expects WIDTHxHEIGHT in pixels, got '64x48junk'"},
    {"shot past the last frame", "--frames 3 --shot 3:Late", "--shot 3:Late is past the end of the run"},
    {"binary bytes are escaped", "--frames \"$(printf '\\001\\177')\"", "got '\\x01\\x7F'"},
};
} // namespace

TEST_P(FRefusedCommandLine, StopsBeforeTheRunWithExitCodeTwo)
{
    // The shell expands $ULVO, quoted so that a path with spaces stays one word. A hanging game is
    // killed after 60 s and then gives a code other than 2, so a hang fails the test instead of
    // blocking the suite.
    const FRun Result =
        RunShell("timeout -s KILL 60 \"$ULVO\" --headless " + std::string(GetParam().Arguments));
    EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
    EXPECT_NE(Result.Output.find(GetParam().Message), std::string::npos) << Result.Output;
    // The right code and message are not enough: the refusal has to come before any map is loaded.
    EXPECT_EQ(Result.Output.find("Loading map"), std::string::npos) << Result.Output;
    EXPECT_TRUE(WrittenOutsideSaved().empty());
}

INSTANTIATE_TEST_SUITE_P(Launch, FRefusedCommandLine, ::testing::ValuesIn(Refusals), FCaseName());

namespace
{
// One bad input script. The arguments are the same for each case, so only the contents and the
// expected message vary.
struct FScriptCase
{
    const char* Name;
    // A std::string rather than a char pointer, because a case may hold NUL bytes in the middle.
    std::string Contents; // written to script.txt; empty: script.txt is a folder
    const char* Message;
};

class FRefusedInputScript : public FGameProcess, public ::testing::WithParamInterface<FScriptCase>
{
};

void PrintTo(const FScriptCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The bytes of a literal, NUL bytes included.
template <size_t N>
std::string Bytes(const char (&Literal)[N])
{
    // N counts the literal's closing NUL, so N - 1 drops that one and keeps those inside: "a\0b"
    // has N = 4 and gives 3 bytes. Building the string from the pointer alone would stop at the
    // first NUL.
    return std::string(Literal, N - 1);
}

const FScriptCase ScriptCases[] = {
    {"a folder", std::string(), "cannot open input script 'script.txt': Is a directory"},
    {"a NUL byte", Bytes("0 D down\n5 D\0 up\n9 A down\n"),
     "script.txt: line 2: a NUL byte: this is not a text file"},
    {"a frame past the integer range", Bytes("99999999999 D down\n"),
     "line 1: '99999999999' is not a frame number from 0 to 2147483647"},
    {"binary bytes", Bytes("0 D\x01\x02 down\n"), "unknown key 'D\\x01\\x02'"},
    {"an axis that is not a number", Bytes("0 Gamepad_LeftX nan\n"), "'nan' is neither down, up nor a value"},
};
} // namespace

TEST_P(FRefusedInputScript, StopsBeforeTheRunNamingTheLine)
{
    const FScriptCase& Case = GetParam();
    // Empty contents do not mean an empty file here; they select the folder case below.
    if (!Case.Contents.empty())
    {
        WriteFile("script.txt", Case.Contents);
    }
    else
    {
        std::filesystem::create_directories(Dir / "script.txt");
    }
    const FRun Result = Run("--input script.txt --frames 5");
    EXPECT_EQ(Result.ExitCode, 2) << Result.Output;
    EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
    EXPECT_EQ(Result.Output.find("Loading map"), std::string::npos);
    // script.txt was put there by the test itself, so it is excepted; anything else outside Saved/
    // fails.
    EXPECT_TRUE(WrittenOutsideSaved({"script.txt"}).empty());
}

INSTANTIATE_TEST_SUITE_P(Launch, FRefusedInputScript, ::testing::ValuesIn(ScriptCases), FCaseName());

// The three mark bytes precede the frame number, so a parser that kept them would not see a plain
// 0 there. The literal is split in two because \xBF directly followed by 0 would be read as one
// longer hex escape.
TEST_F(FGameProcess, AnInputScriptWithAByteOrderMarkPlaysItsFirstLine)
{
    // The hero walks right from frame 0: at 120 frames it stands well right of its start.
    WriteFile("script.txt", "\xEF\xBB\xBF"
                            "0 D down\n");
    const FRun Result = Run(WheelStage + " --input script.txt --frames 120 --dump dump.json");
    ASSERT_EQ(Result.ExitCode, 0) << Result.Output;
    // The relative path given to --dump ends up under Saved/, not in the folder the game runs in.
    const std::string Dump = ReadFile(Dir / "Saved" / "dump.json");
    const std::string Location = "\"name\": \"HamsterPawn_0\", \"location\": [";
    const size_t Hero = Dump.find(Location);
    ASSERT_NE(Hero, std::string::npos);
    // stod stops at the first character that is not part of a number, so this reads just the first
    // coordinate after the bracket.
    EXPECT_GT(std::stod(Dump.substr(Hero + Location.size())), 100.0) << Dump.substr(Hero, 80);
}

// Frames count from 0, so with --frames 3 the shots at 0 and 2 are the two ends of the run. The
// quotes around the second shot keep its space inside one shell argument.
TEST_F(FGameProcess, ShotsShowTheFrameTheyNameTheFirstAndTheLastIncluded)
{
    const FRun Result = Run("--size 160x90 --frames 3 --shot 0:First --shot '2:Last Frame'");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_NE(Result.Output.find("Saved/Screenshots/First.png (frame 0)"), std::string::npos)
        << Result.Output;
    // The last frame of the run, its name whole.
    EXPECT_NE(Result.Output.find("Saved/Screenshots/Last Frame.png (frame 2)"), std::string::npos)
        << Result.Output;
    // The log lines alone could claim a picture that was never stored, so the files are checked
    // too.
    EXPECT_TRUE(std::filesystem::exists(Dir / "Saved" / "Screenshots" / "First.png"));
    EXPECT_TRUE(std::filesystem::exists(Dir / "Saved" / "Screenshots" / "Last Frame.png"));
}

namespace
{
// Covers output that was asked for but could not be delivered, the world dump included. /dev/full
// opens normally and fails on writing with "No space left on device", so that case needs no full
// disk.
class FScreenshotNotWritten : public FGameProcess, public ::testing::WithParamInterface<FArgumentCase>
{
};

// Console commands run after the first frame, and a HighResShot shows the frame after it runs:
// with -ExecCmds that is frame 2.
const FArgumentCase ShotCases[] = {
    {"too few frames for the console shot", "--frames 2 -ExecCmds='HighResShot 160x90 filename=Late'",
     "Screenshot Late of frame 2 not taken: the run ended before it"},
    {"a size that is not a size", "--frames 4 -ExecCmds='HighResShot 160xabc filename=Bad'",
     "HighResShot: '160xabc' is not a size WIDTHxHEIGHT; no screenshot taken"},
    {"a size past the renderer's limit", "--frames 4 -ExecCmds='HighResShot 100000x90 filename=Huge'",
     "Screenshot Huge not taken: 100000x90 is past the renderer's limit of"},
    {"no room on the device for the dump", "--frames 1 --dump /dev/full",
     "cannot write the world dump '/dev/full': No space left on device"},
};
} // namespace

TEST_P(FScreenshotNotWritten, SaysSoAndEndsWithExitCodeThree)
{
    const FRun Result = Run(GetParam().Arguments);
    // Code 3 tells a run with failed output apart from a command line refused beforehand, which
    // gives 2.
    EXPECT_EQ(Result.ExitCode, 3) << Result.Output;
    EXPECT_NE(Result.Output.find(GetParam().Message), std::string::npos) << Result.Output;
    // Not even an empty folder may be left behind when no picture was taken.
    EXPECT_FALSE(std::filesystem::exists(Dir / "Saved" / "Screenshots"));
}

INSTANTIATE_TEST_SUITE_P(Launch, FScreenshotNotWritten, ::testing::ValuesIn(ShotCases), FCaseName());

// The single quotes only carry the command through the shell as one argument. The space in the
// name still reaches the game's own command parsing, which must not end the name there.
TEST_F(FGameProcess, AConsoleShotNameKeepsItsSpaces)
{
    const FRun Result = Run("--frames 3 -ExecCmds='HighResShot 160x90 filename=Two Words'");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_TRUE(std::filesystem::exists(Dir / "Saved" / "Screenshots" / "Two Words.png")) << Result.Output;
}

// A file where a folder is needed fails with "Not a directory" for every user, whereas folder
// permissions would not stop root.
TEST_F(FGameProcess, AWriteFailureGivesTheSystemsReason)
{
    // Saved/Screenshots and Saved/Logs are files here, so nothing can go into them.
    WriteFile("Saved/Screenshots", "");
    WriteFile("Saved/Logs", "");
    const FRun Result = Run("--size 160x90 --frames 1 --shot 0:Blocked");
    EXPECT_EQ(Result.ExitCode, 3) << Result.Output;
    EXPECT_NE(Result.Output.find("Screenshot Blocked could not be written: cannot write Saved/Screenshots/"
                                 "Blocked.png: Not a directory"),
              std::string::npos)
        << Result.Output;
    // The log is the game's own: the run goes on without it.
    EXPECT_NE(Result.Output.find("Cannot write the log 'Saved/Logs/ulvo.log': Not a directory"),
              std::string::npos)
        << Result.Output;
}

TEST_F(FGameProcess, ContentIsFoundBesideTheExecutableOnly)
{
    // A copy of the game without Content/ beside it, run from a folder that has one.
    std::filesystem::create_directories(Dir / "game" / "bin");
    // The copy sits in game/bin, and its table is expected in game/Content, next to the bin folder
    // rather than inside it.
    std::filesystem::copy_file(ULVO_GAME_EXECUTABLE, Dir / "game" / "bin" / "ulvo");
    // A decoy in the working folder: a game that looked for Content/ there would find this table
    // and not report the missing one.
    WriteFile("work/Content/Maps.ini", "[/Game/NewMap/WheelArena]\nGameMode=GameModeBase\n");
    const std::string Game = (Dir / "game" / "bin" / "ulvo").string();
    // The command changes into work first, so the decoy is in the current folder when the game
    // starts.
    const FRun Missing = RunShell("cd work && timeout -s KILL 60 '" + Game + "' --headless --frames 1");
    EXPECT_EQ(Missing.ExitCode, 1) << Missing.Output;
    const std::string Table = (Dir / "game" / "Content" / "Maps.ini").string();
    EXPECT_NE(Missing.Output.find("cannot read the map table '" + Table + "': No such file or directory"),
              std::string::npos)
        << Missing.Output;

    // Now the table exists and can be read but holds only a comment, so the complaint must change
    // from an unreadable table to an empty one.
    WriteFile("game/Content/Maps.ini", "# no maps yet\n");
    const FRun Empty = RunShell("cd work && timeout -s KILL 60 '" + Game + "' --headless --frames 1");
    EXPECT_EQ(Empty.ExitCode, 1) << Empty.Output;
    EXPECT_NE(Empty.Output.find("the map table '" + Table + "' holds no maps"), std::string::npos)
        << Empty.Output;
}

TEST_F(FGameProcess, WithoutADisplayTheGameSaysSoAndRunsHeadless)
{
    struct FCase
    {
        // Written in the form the env command takes: -u removes a variable and NAME=value sets
        // one.
        const char* Environment;
        const char* Message;
    };
    // Display 97 has no server: SDL alone would open an invisible window there.
    const FCase Cases[] = {
        {"-u DISPLAY -u WAYLAND_DISPLAY", "No display available (DISPLAY and WAYLAND_DISPLAY are not set)"},
        {"-u WAYLAND_DISPLAY DISPLAY=:97", "No display available (no display server answers at DISPLAY=:97"},
    };
    for (const FCase& Case : Cases)
    {
        // The arguments do not ask for a headless run, so falling back to one is the game's own
        // decision, and it still counts as success.
        const FRun Result = RunGame("--frames 2", Case.Environment);
        EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
        EXPECT_NE(Result.Output.find(Case.Message), std::string::npos) << Result.Output;
        EXPECT_NE(Result.Output.find("running headless"), std::string::npos) << Result.Output;
    }
}

namespace
{
struct FSignalCase
{
    const char* Name;
    int Signal;
};

void PrintTo(const FSignalCase& Case, std::ostream* Out)
{
    *Out << Case.Name;
}

// The signal is sent from inside the shell command, so the test process itself is never signalled.
class FStopSignal : public FGameProcess, public ::testing::WithParamInterface<FSignalCase>
{
};

const FSignalCase Signals[] = {{"Ctrl C", SIGINT}, {"SIGTERM", SIGTERM}};
} // namespace

TEST_P(FStopSignal, EndsAnEndlessRunAfterTheFrameWithTheDumpAndTheProfile)
{
    // Sent once the first frame is logged, so the game is surely running; bounded waits only.
    const std::string Signal = GetParam().Signal == SIGINT ? "INT" : "TERM";
    // The game runs in the background without a frame limit. The loop waits up to 200 x 0.05 s =
    // 10 s for the first frame, then the signal is sent either way. The guard kills a game that
    // ignores it after 30 s; its output goes to /dev/null so that its sleep holds no handle on the
    // run's output. The last line passes on the game's exit code instead of that of killing the
    // guard. Shells without job control start background commands with SIGINT ignored, so the INT
    // case needs the game to set its own handling.
    const FRun Result = RunShell("\"$ULVO\" " + WheelStage +
                                 " --headless --size 160x90 --dump dump.json & Game=$!; "
                                 "for Try in $(seq 200); do grep -q 'First frame' Saved/Logs/ulvo.log "
                                 "2>/dev/null && break; sleep 0.05; done; "
                                 "kill -" +
                                 Signal +
                                 " $Game; "
                                 "( sleep 30; kill -KILL $Game ) >/dev/null 2>&1 & Guard=$!; "
                                 "wait $Game; Exit=$?; kill $Guard 2>/dev/null; exit $Exit");
    // 128 + 2, the shell's code for SIGINT, is expected for both signals. A game simply ended by
    // SIGTERM would give 143 and one killed by the guard 137, so neither passes for an orderly
    // stop.
    EXPECT_EQ(Result.ExitCode, 130) << Result.Output;
    EXPECT_NE(Result.Output.find(GetParam().Signal == SIGINT ? "Stopped by Ctrl+C after frame"
                                                             : "Stopped by SIGTERM"),
              std::string::npos)
        << Result.Output;
    EXPECT_NE(Result.Output.find(" frames in "), std::string::npos) << Result.Output;
    // The dump has to be written after the stop as well, not only when a run reaches its last
    // frame.
    EXPECT_NE(ReadFile(Dir / "Saved" / "dump.json").find("\"map\": \"/Game/NewMap/WheelArena\""),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Launch, FStopSignal, ::testing::ValuesIn(Signals), FCaseName());

TEST_F(FGameProcess, OptionsAloneApplyToTheDefaultMap)
{
    // The quotes keep the shell from treating the question mark as a file name wildcard.
    const FRun Result = Run("'?Checkpoint=2' --frames 1");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_NE(Result.Output.find("Loading map /Game/Maps/Castle?Checkpoint=2"), std::string::npos)
        << Result.Output;
}

TEST_F(FGameProcess, ConsoleCommandsSayWhatTheyExpect)
{
    // Commas separate the commands, giving four. The three bad ones come first, so the last shows
    // that a failed command does not hold up those after it.
    const FRun Result =
        Run(WheelStage + " --frames 3 --dump dump.json -ExecCmds='open, slomo, slomo fast, slomo 0.5'");
    // A mistyped console command is reported but does not fail the run.
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    for (const char* Message :
         {"open: expects a map, as in 'open /Game/NewMap/WheelArena'",
          "slomo: expects a time dilation, as in 'slomo 0.5'", "slomo: 'fast' is not a number"})
    {
        EXPECT_NE(Result.Output.find(Message), std::string::npos) << Message << "\n" << Result.Output;
    }
    // Nothing travelled, and the good slomo took.
    const std::string Dump = ReadFile(Dir / "Saved" / "dump.json");
    EXPECT_NE(Dump.find("\"timeDilation\": 0.5"), std::string::npos) << Dump.substr(0, 200);
    EXPECT_NE(Dump.find("\"travel\": []"), std::string::npos);
}

TEST_F(FGameProcess, PlayWithoutADisplayShowsADemonstrationAndSaysWhereItsPicturesAre)
{
    // ULVO_GAME hands the script the game to start, and env removes both display variables for the
    // script and everything it launches. The time limit is 120 s because this run is far longer
    // than the others.
    const FRun Result =
        RunShell("ULVO_GAME=\"$ULVO\" timeout -s KILL 120 env -u DISPLAY -u WAYLAND_DISPLAY '" +
                 std::string(ULVO_SCRIPTS_DIR) + "/play'");
    EXPECT_EQ(Result.ExitCode, 0) << Result.Output;
    EXPECT_NE(Result.Output.find("play: no display here"), std::string::npos) << Result.Output;
    const std::filesystem::path Last = Dir / "Saved" / "Screenshots" / "PlayDemo_2.png";
    // This path starts with the test's own folder, while the game's line checked below starts at
    // Saved/, so the two checks cannot be met by the same short path.
    EXPECT_NE(Result.Output.find(Last.string()), std::string::npos) << Result.Output;
    EXPECT_TRUE(std::filesystem::exists(Last));
    // Counted from 0, frame 599 is the 600th of the demonstration.
    EXPECT_NE(Result.Output.find("Screenshot written: Saved/Screenshots/PlayDemo_2.png (frame 599)"),
              std::string::npos);
}

// The game as a player starts it: `ulvo MAP --headless --frames N`, run as a process of its own from a
// scratch directory. The time is what the game logs as its first frame after the process began; beside
// it, the process's peak resident memory (PeakRssMB). Run twice or more so that Mesa's shader cache is
// warm: the first run of a machine compiles every shader.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace
{
const char* const FirstFrameLine = "First frame after ";

struct FRun
{
    bool bOk = false;
    double FirstFrameMs = 0.0;
    double PeakRssMB = 0.0;
    std::string Error;
};

// The game program beside this one.
std::string GamePath()
{
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ulvo").string();
}

// Reads the child's log from the pipe to its end and picks out the first frame's time.
bool ReadFirstFrame(int Pipe, double& OutMs)
{
    std::string Log;
    char Buffer[4096];
    for (ssize_t Read; (Read = read(Pipe, Buffer, sizeof(Buffer))) > 0;)
    {
        Log.append(Buffer, static_cast<size_t>(Read));
    }
    const size_t At = Log.find(FirstFrameLine);
    if (At == std::string::npos)
    {
        return false;
    }
    OutMs = std::strtod(Log.c_str() + At + std::strlen(FirstFrameLine), nullptr);
    return true;
}

FRun RunGame(const std::vector<std::string>& Args, const std::string& WorkDir)
{
    FRun Run;
    int Pipe[2];
    if (pipe(Pipe) != 0)
    {
        Run.Error = "no pipe";
        return Run;
    }
    posix_spawn_file_actions_t Actions;
    posix_spawn_file_actions_init(&Actions);
    posix_spawn_file_actions_addchdir_np(&Actions, WorkDir.c_str());
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&Actions, Pipe[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&Actions, Pipe[0]);
    const std::string Program = GamePath();
    std::vector<char*> Argv;
    Argv.push_back(const_cast<char*>(Program.c_str()));
    for (const std::string& Arg : Args)
    {
        Argv.push_back(const_cast<char*>(Arg.c_str()));
    }
    Argv.push_back(nullptr);
    pid_t Child = 0;
    const int Spawned = posix_spawn(&Child, Program.c_str(), &Actions, nullptr, Argv.data(), environ);
    posix_spawn_file_actions_destroy(&Actions);
    close(Pipe[1]);
    if (Spawned != 0)
    {
        close(Pipe[0]);
        Run.Error = "cannot start " + Program;
        return Run;
    }
    const bool bLogged = ReadFirstFrame(Pipe[0], Run.FirstFrameMs);
    close(Pipe[0]);
    int Status = 0;
    rusage Usage = {};
    wait4(Child, &Status, 0, &Usage);
    Run.PeakRssMB = static_cast<double>(Usage.ru_maxrss) / 1024.0;
    Run.bOk = bLogged && WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
    if (!Run.bOk)
    {
        Run.Error = Program + " did not run its first frame";
    }
    return Run;
}

// Times the first frame of each run by the game's own clock; the peak memory is the largest of the runs.
void RunEachIteration(benchmark::State& State, const std::vector<std::string>& Args)
{
    char Template[] = "/tmp/ulvo-startup-XXXXXX";
    const char* WorkDir = mkdtemp(Template);
    if (!WorkDir)
    {
        State.SkipWithError("no scratch directory");
        return;
    }
    double PeakRssMB = 0.0;
    for (auto _ : State)
    {
        const FRun Run = RunGame(Args, WorkDir);
        if (!Run.bOk)
        {
            State.SkipWithError(Run.Error.c_str());
            break;
        }
        State.SetIterationTime(Run.FirstFrameMs / 1000.0);
        PeakRssMB = std::max(PeakRssMB, Run.PeakRssMB);
    }
    State.counters["PeakRssMB"] = PeakRssMB;
    std::filesystem::remove_all(WorkDir);
}

// Start-up to the first frame, one frame in all.
void BM_StartUp(benchmark::State& State, const char* Map)
{
    RunEachIteration(State, {Map, "--headless", "--frames", "1"});
}
BENCHMARK_CAPTURE(BM_StartUp, Castle, "/Game/Maps/Castle")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, CandleHall, "/Game/Maps/CandleHall")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_StartUp, TripRoom, "/Game/Maps/TripTestRoom")
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// Five seconds of play: the hero stands at the garden's start, or at the theatre's checkpoint with the
// cross. The figure that matters is PeakRssMB.
void BM_CastlePlayMemory(benchmark::State& State, const char* Start)
{
    std::vector<std::string> Args = {"/Game/Maps/Castle", "--headless", "--frames", "300"};
    if (*Start)
    {
        Args.push_back(Start);
    }
    RunEachIteration(State, Args);
}
BENCHMARK_CAPTURE(BM_CastlePlayMemory, Garden, "")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CastlePlayMemory, Theatre, "-CastleStart=40300")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();

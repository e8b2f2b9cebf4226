// The player's whole start-up from the files on disk, in-process and headless in test play, timed
// from the making of the main window to a frame wait: the first (every file read, the fonts
// opened, the game state and the scenes made) and the title's first (its picture and music too,
// so the soundfont for the demo's MIDI title music). On the demo game and on the demo game with a
// record-heavy database and 500 more maps in its tree, beside reading the same data files in the
// same run: in-process through one small buffer, and `cat` as a process.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "app/TFormLcfGameMain.h"
#include "app/TRunControl.h"
#include "data/StreamUtils.h"
#include "fixtures/DataFixtures.h"
#include "platform/headless/THeadlessPlatform.h"
#include "state/TLcfgSystem.h"

extern char** environ;

namespace zan {
namespace {

namespace fs = std::filesystem;

// The title's first frame in test play: the reset's black frame and 20 frame waits come first.
constexpr int kFirstTitleFrame = 21;
constexpr int kFirstFrame = 1;
const std::vector<std::string> kDataFiles = {"ZAN_RT.lmt", "ZAN_RT.ldb", "Map0001.lmu"};

// Runs a program with its output thrown away; returns its exit status.
int Spawn(const std::vector<std::string>& words) {
    std::vector<char*> argv;
    for (const std::string& w : words) argv.push_back(const_cast<char*>(w.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    Require(failed == 0, "cannot start " + words[0]);
    int status = 0;
    Require(waitpid(pid, &status, 0) == pid, "cannot wait for " + words[0]);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The demo game with the record-heavy tables added to its database and 500 maps to its map
// tree, written once under this benchmark's build folder.
const std::string& HeavyGame() {
    static const std::string folder = [] {
        const fs::path demo = ZAN_DEMO_GAME;
        Require(fs::exists(demo / "ZAN_RT.ldb"), "the demo game at " + demo.string());
        const fs::path dir = fs::path(ZAN_BENCH_OUTPUT_DIR) / "heavy-start-game";
        fs::remove_all(dir);
        fs::copy(demo, dir, fs::copy_options::recursive);
        TLcfDataBase db;
        db.LoadFromFile((dir / "ZAN_RT.ldb").string());
        AddRecordHeavyTables(db);
        TWriteStream out;
        db.Write(out);
        WriteWholeFile((dir / "ZAN_RT.ldb").string(), out.Bytes());
        TLcfMapTree tree;
        tree.LoadFromFile((dir / "ZAN_RT.lmt").string());
        AddSampleMaps(tree, tree.Count() == 0 ? 1 : tree.ItemAt(tree.Count() - 1)->id + 1, 500);
        tree.SaveToFile((dir / "ZAN_RT.lmt").string());
        Require(fs::file_size(dir / "ZAN_RT.ldb") > 1000000, "the heavy database");
        return dir.string();
    }();
    return folder;
}

// Seconds from the making of the main window to frame wait `frames`; the run ends there, and
// what comes after (the end of the run, freeing the game) is not timed.
double StartUpSeconds(const std::string& game, int frames) {
    using Clock = std::chrono::steady_clock;
    THeadlessPlatform platform;
    const TCommandLine cl =
        TCommandLine::Parse({"TestPlay", "--headless", "--frames", std::to_string(frames)});
    const Clock::time_point start = Clock::now();
    TFormLcfGameMain form(platform, cl, TGameEnvironment{game + "/", "", {}});
    TRunControl control(form.draw(), &platform, cl, TInputScript{});
    double seconds = -1;
    form.draw().onFrameWait = [&, inner = form.draw().onFrameWait](long n) {
        if (n == frames) seconds = std::chrono::duration<double>(Clock::now() - start).count();
        inner(n);
    };
    Require(form.Run() == 0 && seconds > 0, "the player's run on " + game);
    TLcfgSystem& system = form.context().state().system;
    if (frames == kFirstTitleFrame) {
        // The title began, with the database's own title music.
        Require(system.sceneNumber == 6 && system.currentMusic.fileName == "Title",
                "the title's first frame on " + game);
    }
    return seconds;
}

void StartUp(benchmark::State& state, const std::string& game) {
    const int frames = static_cast<int>(state.range(0));
    for (auto _ : state) state.SetIterationTime(StartUpSeconds(game, frames));
    state.counters["data_MB"] = static_cast<double>(TotalBytes(PathsIn(game, kDataFiles))) / 1e6;
}

// The references: the heavy game's three data files read through one small buffer, as cat reads
// them, and cat itself as a process of its own.
void BM_ReadDataFiles(benchmark::State& state) {
    const std::vector<std::string> paths = PathsIn(HeavyGame(), kDataFiles);
    const int64_t bytes = TotalBytes(paths);
    for (auto _ : state) ReadAsCatDoes(paths, bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_ReadDataFiles)->Unit(benchmark::kMillisecond);

void BM_CatDataFiles(benchmark::State& state) {
    const std::vector<std::string> paths = PathsIn(HeavyGame(), kDataFiles);
    const int64_t bytes = TotalBytes(paths);
    std::vector<std::string> words = {"cat"};
    words.insert(words.end(), paths.begin(), paths.end());
    for (auto _ : state) Require(Spawn(words) == 0, "cat");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}
BENCHMARK(BM_CatDataFiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_StartUpDemo(benchmark::State& state) {
    StartUp(state, ZAN_DEMO_GAME);
}
BENCHMARK(BM_StartUpDemo)
    ->ArgName("frames")
    ->Arg(kFirstFrame)
    ->Arg(kFirstTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

void BM_StartUpRecordHeavy(benchmark::State& state) {
    StartUp(state, HeavyGame());
}
BENCHMARK(BM_StartUpRecordHeavy)
    ->ArgName("frames")
    ->Arg(kFirstFrame)
    ->Arg(kFirstTitleFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

}  // namespace
}  // namespace zan

BENCHMARK_MAIN();

// Cost of a whole race: the busiest shipped level (the most live cars, then items, at any frame of an
// autopilot run of every level) raced to its end by the race runner under the autopilot. Reports the
// cost of a 60 Hz frame (median and 99th percentile, in microseconds, the runner's per-frame state
// hash included), the peak live cars and items, heap allocations per frame after the first 5 s of
// play, and the peak resident memory of a headless race process of the executable; each with the
// in-memory store and with a file store in a temporary folder (file_store/1), saves included; and
// what the race HUD adds to a frame.

#include "bench/AllocationCounter.h"
#include "devtools/RaceRunner.h"

#include "race/flow/GameManager.h"
#include "race/spawn/NormalCarSpawnRule.h"
#include "screens/GamePlayDialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double STEADY_AFTER = 5.0;    // seconds of play
constexpr float DENSE_HORIZON = 700.0f; // metres ahead of the player where dense traffic spawns

struct LevelLoad
{
    std::string level;
    int peakCars = 0;
    int peakItems = 0;
    std::uint64_t frames = 0;
};

std::vector<std::string> ShippedLevels()
{
    engine::testing::TestRuntime rt;
    std::vector<std::string> levels;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    if (!data)
        return levels;
    for (std::size_t c = 0; c < data->levelChapters.size(); ++c)
        for (std::size_t l = 0; l < data->levelChapters[c].levels.size(); ++l)
            levels.push_back(std::to_string(c + 1) + "-" + std::to_string(l + 1));
    for (std::size_t e = 0; e < data->endlessModeLevel.size(); ++e)
        levels.push_back("endless-" + std::to_string(e + 1));
    return levels;
}

// With `fileStore` the race keeps its settings in a fresh save folder, saves included, as a game does.
RaceRunOptions AutopilotRace(const std::string& level, bool fileStore = false)
{
    RaceRunOptions o;
    o.level = level;
    o.autopilot = true;
    o.headless = true;
    if (fileStore) {
        const auto folder = std::filesystem::temp_directory_path() / ("nitro-bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        o.dataDir = folder.string();
    }
    return o;
}

LevelLoad Measure(const std::string& level)
{
    RaceRunner runner(AutopilotRace(level));
    std::ostringstream out, err;
    LevelLoad load{level};
    if (runner.Begin(err) != RaceRunner::EXIT_ENDED)
        return load;
    while (runner.Step()) {
        load.peakCars = std::max(load.peakCars, runner.liveCars());
        load.peakItems = std::max(load.peakItems, runner.liveItems());
    }
    runner.Finish(out, err);
    load.frames = runner.result().frames;
    return load;
}

// Peak resident memory, in MiB, of the executable racing `level` headless.
double PeakResidentMiB(const std::string& level)
{
    const pid_t child = fork();
    if (child == 0) {
        // The child's output is not wanted.
        if (!std::freopen("/dev/null", "w", stdout) || !std::freopen("/dev/null", "w", stderr))
            _exit(127);
        execl(NITRO_EXECUTABLE, NITRO_EXECUTABLE, "--headless", "--race", level.c_str(), "--autopilot",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    if (child < 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

// Races `level` under the autopilot once per iteration and sets the frame, car, item and allocation
// counters; `setUp` runs once the race manager is there, before the frame after it.
void RaceFrames(benchmark::State& state, const std::string& level, std::uint64_t expectedFrames,
                const std::function<void()>& setUp)
{
    std::vector<double> frameMicros;
    std::uint64_t steadyAllocations = 0, steadyFrames = 0;
    int peakCars = 0, peakItems = 0;
    std::optional<std::string> dataDir;
    for (auto _ : state) {
        const RaceRunOptions options = AutopilotRace(level, state.range(0) != 0);
        dataDir = options.dataDir;
        RaceRunner runner(options);
        std::ostringstream out, err;
        if (runner.Begin(err) != RaceRunner::EXIT_ENDED) {
            state.SkipWithError(err.str().c_str());
            return;
        }
        bool setUpDone = !setUp;
        frameMicros.clear();
        frameMicros.reserve(std::size_t(expectedFrames) + 16);
        steadyAllocations = steadyFrames = 0;
        for (bool more = true; more;) {
            const GameManager* race = GameManager::instance.get();
            if (!setUpDone && race) {
                setUp();
                setUpDone = true;
            }
            const bool steady =
                race && race->gameState() == GameState::Playing && race->runTime() >= float(STEADY_AFTER);
            const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            more = runner.Step();
            const auto end = std::chrono::steady_clock::now();
            if (steady) {
                steadyAllocations += engine::bench::AllocationCount() - allocationsBefore;
                ++steadyFrames;
            }
            frameMicros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
            peakCars = std::max(peakCars, runner.liveCars());
            peakItems = std::max(peakItems, runner.liveItems());
        }
        runner.Finish(out, err);
        state.SetLabel("level " + level + ", " + runner.result().reason + " after " +
                       std::to_string(int(runner.result().raceTime)) + " s");
    }
    // The race is over and its store gone with it: nothing writes into the folder any more.
    if (dataDir)
        std::filesystem::remove_all(*dataDir);
    std::sort(frameMicros.begin(), frameMicros.end());
    auto percentile = [&](double p) {
        return frameMicros.empty() ? 0.0 : frameMicros[std::size_t(p * double(frameMicros.size() - 1))];
    };
    state.counters["frames"] = double(frameMicros.size());
    state.counters["frame_median_us"] = percentile(0.5);
    state.counters["frame_p99_us"] = percentile(0.99);
    state.counters["peak_cars"] = peakCars;
    state.counters["peak_items"] = peakItems;
    state.counters["allocs_per_frame"] = steadyFrames ? double(steadyAllocations) / double(steadyFrames) : 0.0;
}

LevelLoad BusiestLevel()
{
    std::vector<LevelLoad> loads;
    for (const std::string& level : ShippedLevels())
        loads.push_back(Measure(level));
    if (loads.empty())
        return {};
    return *std::max_element(loads.begin(), loads.end(), [](const LevelLoad& a, const LevelLoad& b) {
        return std::tie(a.peakCars, a.peakItems, a.frames) < std::tie(b.peakCars, b.peakItems, b.frames);
    });
}

void BM_RaceRunBusiestLevel(benchmark::State& state)
{
    const LevelLoad busiest = BusiestLevel();
    if (busiest.level.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    RaceFrames(state, busiest.level, busiest.frames, {});
    state.counters["peak_rss_mib"] = PeakResidentMiB(busiest.level);
}

// The busiest level with its traffic rule raised until some 60 cars are live: every lane spawns
// whenever it may, twice as often, out to a farther horizon.
void BM_RaceRunDenseTraffic(benchmark::State& state)
{
    const LevelLoad busiest = BusiestLevel();
    if (busiest.level.empty()) {
        state.SkipWithError("no shipped levels");
        return;
    }
    RaceFrames(state, busiest.level, busiest.frames, [] {
        const Level& level = GameManager::instance->level;
        std::shared_ptr<NormalCarSpawnRule> rule = engine::Assets::Load(level.normalCarSpawnRule);
        if (!rule)
            return;
        rule->spawnTime *= 0.5f;
        rule->spawnDistance = DENSE_HORIZON;
        for (LaneSpawnInfo& lane : rule->laneInfos)
            lane.prob = 100;
    });
    // No separate process races this rule: the bench process's own peak bounds it from above.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["bench_peak_rss_mib"] = double(usage.ru_maxrss) / 1024.0;
}

BENCHMARK(BM_RaceRunBusiestLevel)->ArgName("file_store")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaceRunDenseTraffic)->ArgName("file_store")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the race HUD costs a frame: the same autopilot race raced twice, once with the HUD and once
// with it hidden as soon as it shows, frame for frame (the races are the same: the HUD changes nothing
// in a Time or Race level). Reports the median of the per-frame differences, the extra heap
// allocations per steady frame and in how many frames the HUD allocated at all.
struct SteadyFrames
{
    std::vector<double> micros;
    std::vector<std::uint64_t> allocations;
    std::uint64_t total = 0;
};

SteadyFrames RaceSteady(const std::string& level, bool withHud)
{
    SteadyFrames frames;
    RaceRunner runner(AutopilotRace(level));
    std::ostringstream out, err;
    if (runner.Begin(err) != RaceRunner::EXIT_ENDED)
        return frames;
    frames.micros.reserve(8192);
    for (bool more = true; more;) {
        if (!withHud && GamePlayDialog::Instance()->IsVisble())
            GamePlayDialog::Instance()->Hide();
        const GameManager* race = GameManager::instance.get();
        const bool steady = race && race->gameState() == GameState::Playing && race->runTime() >= float(STEADY_AFTER);
        const std::uint64_t allocationsBefore = engine::bench::AllocationCount();
        const auto start = std::chrono::steady_clock::now();
        more = runner.Step();
        const auto end = std::chrono::steady_clock::now();
        if (steady) {
            frames.allocations.push_back(engine::bench::AllocationCount() - allocationsBefore);
            frames.total += frames.allocations.back();
            frames.micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    runner.Finish(out, err);
    return frames;
}

void BM_RaceRunHud(benchmark::State& state, const std::string& level)
{
    SteadyFrames with, without;
    for (auto _ : state) {
        without = RaceSteady(level, false);
        with = RaceSteady(level, true);
    }
    const std::size_t n = std::min(with.micros.size(), without.micros.size());
    if (n == 0 || with.micros.size() != without.micros.size()) {
        state.SkipWithError("the two races differ in length");
        return;
    }
    std::vector<double> extra(n);
    int allocatingFrames = 0;
    for (std::size_t i = 0; i < n; ++i) {
        extra[i] = with.micros[i] - without.micros[i];
        allocatingFrames += with.allocations[i] > without.allocations[i];
    }
    std::sort(extra.begin(), extra.end());
    state.counters["steady_frames"] = double(n);
    state.counters["hud_us_per_frame"] = extra[n / 2];
    state.counters["hud_allocs_per_frame"] = (double(with.total) - double(without.total)) / double(n);
    // Frames in which the HUD allocated at all: its events (an overtake's tip, the countdown's start),
    // never its frame-by-frame refresh.
    state.counters["hud_allocating_frames"] = allocatingFrames;
    state.SetLabel("level " + level);
}

BENCHMARK_CAPTURE(BM_RaceRunHud, time_level, std::string("1-3"))->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_RaceRunHud, race_level, std::string("1-6"))->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

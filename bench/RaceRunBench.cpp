// Cost of a whole race: the busiest shipped level (the most live cars, then items, at any frame of an
// autopilot run of every level) raced to its end by the race runner under the autopilot. Reports the
// cost of a 60 Hz frame (median and 99th percentile, in microseconds, the runner's per-frame state
// hash included), the peak live cars and items, heap allocations per frame after the first 5 s of
// play, and the peak resident memory of a headless race process of the executable; each with the
// in-memory store and with a file store in a temporary folder (file_store/1), saves included.

#include "bench/AllocationCounter.h"
#include "devtools/RaceRunner.h"

#include "race/flow/GameManager.h"
#include "race/spawn/NormalCarSpawnRule.h"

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
    for (auto _ : state) {
        const RaceRunOptions options = AutopilotRace(level, state.range(0) != 0);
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
        if (options.dataDir)
            std::filesystem::remove_all(*options.dataDir);
        state.SetLabel("level " + level + ", " + runner.result().reason + " after " +
                       std::to_string(int(runner.result().raceTime)) + " s");
    }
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

} // namespace

// The race runner: whole races of the shipped levels loaded directly, driven by committed input files
// or the autopilot, their results and state hashes, and the bad input that must stop it before a race.

#include "devtools/RaceRunner.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace {

// Finds the committed inputs from the path of this source file, so with an absolute __FILE__ the
// working directory does not matter. The path is cut at its last "/tests/":
// /src/tests/devtools/RaceRunnerTest.cpp and a.txt give /src/tests/data/runner/a.txt. It must hold
// "/tests/" with a slash before it, and the source tree must still be in place when the tests run.
std::string RunnerData(const std::string& file)
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/runner/" + file;
}

// A final newline adds no empty entry, so "a\n" counts as one line and "a\n\n" as two; empty text
// gives an empty vector. The checks for exactly one line of error output rest on this.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// What is left of a race once its runner is gone: the exit status, the text of both streams and
// the result, all held by value.
struct RunOutcome
{
    int status = -1;
    std::string out, err;
    RaceRunResult result;
};

// Runs one race inside the test process. The options come by value, so forcing headless here
// leaves the caller's copy alone and no test has to remember it. Result and text are copied out
// after Run returns, because the runner and its streams die with this function. A hook that
// returns false stops the race.
RunOutcome RunInProcess(RaceRunOptions options, const RaceRunner::FrameHook& hook = {})
{
    options.headless = true;
    RaceRunner runner(std::move(options));
    std::ostringstream out, err;
    RunOutcome run;
    run.status = runner.Run(out, err, hook);
    run.out = out.str();
    run.err = err.str();
    run.result = runner.result();
    return run;
}

RaceRunOptions Race(const std::string& level)
{
    RaceRunOptions o;
    o.level = level;
    return o;
}

// A race driven by a committed input file. The seed stays at its default, so a caller whose file
// was recorded under another seed must set it.
RaceRunOptions Scripted(const std::string& level, const std::string& file)
{
    RaceRunOptions o = Race(level);
    o.inputFile = RunnerData(file);
    return o;
}

// The seed is a parameter here because the autopilot tests compare races by seed: equal seeds must
// give the same race.
RaceRunOptions Autopilot(const std::string& level, std::uint64_t seed = 1)
{
    RaceRunOptions o = Race(level);
    o.autopilot = true;
    o.seed = seed;
    return o;
}

// Checks the parser alone: no runner is built, so a refusal here can't depend on files or levels.
// Each row has one fault, and its fragment must appear in the message.
TEST(RaceRunnerArguments, MalformedOptionsAreRefusedWithOneLine)
{
    struct Row
    {
        const char* name;
        std::vector<std::string> args;
        const char* fragment;
    };
    const Row rows[] = {
        {"no level", {"--headless", "--seed", "3"}, "--race LEVEL"},
        {"level without value", {"--headless", "--race"}, "--race needs a value"},
        {"seed not a number", {"--race", "1-1", "--seed", "x1"}, "--seed 'x1'"},
        {"negative car", {"--race", "1-1", "--car", "-2"}, "--car '-2'"},
        {"max seconds zero", {"--race", "1-1", "--max-seconds", "0"}, "--max-seconds '0'"},
        {"input and autopilot", {"--race", "1-1", "--input", "a.txt", "--autopilot"}, "exclude each other"},
        {"record without autopilot", {"--race", "1-1", "--record", "r.txt"}, "--record writes the autopilot's"},
        {"unknown option", {"--race", "1-1", "--fast"}, "unknown option '--fast'"},
    };
    for (const Row& row : rows) {
        // A fresh string for each row, so that a message left by an earlier row can't satisfy this
        // one.
        std::string error;
        EXPECT_FALSE(RaceRunner::ParseArguments(row.args, error)) << row.name;
        EXPECT_NE(error.find(row.fragment), std::string::npos) << row.name << ": " << error;
    }
    std::string error;
    // The accepted case, with its options in a mixed order. 30.5 has an exact binary form, so the
    // plain equality on maxSeconds below holds without a tolerance.
    auto o = RaceRunner::ParseArguments({"--headless", "--race", "1-3", "--seed", "42", "--car", "2", "--trace", "t",
                                         "--max-seconds", "30.5", "--autopilot"},
                                        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->level, "1-3");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->car, 2);
    EXPECT_EQ(o->maxSeconds, 30.5);
    EXPECT_TRUE(o->autopilot && o->headless);
}

// These options are well formed but name something that can't be used, so it is Run that has to
// refuse them. Each must give the bad-arguments status, an empty output, one line of error and a
// frame count of zero, which shows that the race never began.
TEST(RaceRunnerArguments, BadLevelInputOrCarStopsBeforeAnyRaceWithOneLine)
{
    const std::string missing = RunnerData("no-such-file.txt");
    struct Row
    {
        const char* name;
        RaceRunOptions options;
        const char* fragment;
    };
    RaceRunOptions unknownCar = Race("1-1");
    unknownCar.car = 99;
    RaceRunOptions noDataDir = Race("1-1");
    noDataDir.dataDir = "";
    RaceRunOptions badTrace = Race("1-1");
    badTrace.traceFile = RunnerData("no-such-folder/trace.jsonl");
    // Starts from autopilot options because recording needs the autopilot; from a plain race the
    // run could be refused for that instead of for the folder that does not exist.
    RaceRunOptions badRecord = Autopilot("1-1");
    badRecord.recordFile = RunnerData("no-such-folder/swipes.txt");
    const Row rows[] = {
        {"chapter out of range", Race("8-1"), "unknown level '8-1': there are 7 chapters"},
        {"level out of range", Race("1-7"), "chapter 1 has 6 levels"},
        {"not a level", Race("one-two"), "expected C-L"},
        {"level zero", Race("1-0"), "expected C-L"},
        {"endless out of range", Race("endless-4"), "there are 3 endless levels"},
        {"missing input file", Scripted("1-1", "no-such-file.txt"), "cannot be read"},
        {"bad input line", Scripted("1-1", "bad-action.txt"), "bad-action.txt:3: unknown action 'jump'"},
        {"unknown car", unknownCar, "unknown car 99"},
        {"empty data dir", noDataDir, "--data-dir '' cannot be used"},
        {"trace not writable", badTrace, "trace.jsonl' cannot be written"},
        {"record not writable", badRecord, "swipes.txt' cannot be written"},
    };
    for (const Row& row : rows) {
        const RunOutcome run = RunInProcess(row.options);
        EXPECT_EQ(run.status, RaceRunner::EXIT_BAD_ARGUMENTS) << row.name;
        EXPECT_TRUE(run.out.empty()) << row.name << ": no result without a race";
        // Exactly one line, so a second message about the same fault fails too. As an ASSERT it
        // ends the whole test, and the rows after it are then not run.
        ASSERT_EQ(Lines(run.err).size(), 1u) << row.name << ": " << run.err;
        EXPECT_NE(run.err.find(row.fragment), std::string::npos) << row.name << ": " << run.err;
        EXPECT_EQ(run.result.frames, 0u) << row.name;
    }
}

TEST(RaceInputScript, LinesAreTimedSwipesAndAFaultNamesItsLine)
{
    std::string error;
    auto script = RaceInputScript::Parse("# warm-up\n\n0 left\n1.5 right  # comment\n  1.5 up\n", "in.txt", error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->inputs().size(), 3u);
    EXPECT_EQ(script->inputs()[1].seconds, 1.5);
    EXPECT_EQ(script->inputs()[1].action, RaceAction::Right);
    EXPECT_EQ(script->inputs()[2].line, 5);

    // A time must be a whole token, finite and not negative, so "1s" and "nan" are refused rather
    // than read in part. Action names are matched by case, and an extra word after the action is a
    // fault. The expected text carries the file name and line, so the numbering is checked as
    // well.
    const std::pair<const char*, const char*> bad[] = {
        {"1 left\nleft\n", "in.txt:2: expected 'SECONDS ACTION'"},
        {"1 left now\n", "in.txt:1: expected"},
        {"-1 left\n", "in.txt:1: '-1' is not a time"},
        {"1s left\n", "in.txt:1: '1s' is not a time"},
        {"nan left\n", "in.txt:1: 'nan' is not a time"},
        {"2 left\n1 right\n", "in.txt:2: time 1 is before"},
        {"1 LEFT\n", "in.txt:1: unknown action 'LEFT'"},
    };
    for (const auto& [text, fragment] : bad) {
        error.clear();
        EXPECT_FALSE(RaceInputScript::Parse(text, "in.txt", error)) << text;
        EXPECT_NE(error.find(fragment), std::string::npos) << text << " -> " << error;
    }
}

// A committed input file raced to its end; the seed is the race's (the autopilot's when it was recorded).
struct ModeRace
{
    const char* level;
    const char* file;
    std::uint64_t seed;
    bool won;
    const char* reason;
};

// Holds no state; it exists to give the parameter type to the table of races below.
class RaceRunnerModes : public ::testing::TestWithParam<ModeRace>
{};

// A script is just swipes at fixed times, so it fits the traffic of one seed; each row must keep
// the seed its file was made with. A lost race has ended as much as a won one and gives the same
// status, which is why won and reason are compared separately.
TEST_P(RaceRunnerModes, CommittedInputFileWinsOrLosesTheLevel)
{
    const ModeRace& row = GetParam();
    RaceRunOptions options = Scripted(row.level, row.file);
    options.seed = row.seed;
    const RunOutcome run = RunInProcess(options);
    EXPECT_EQ(run.status, RaceRunner::EXIT_ENDED) << run.err;
    EXPECT_EQ(run.result.won, row.won);
    EXPECT_EQ(run.result.reason, row.reason);
    EXPECT_EQ(run.result.errors, 0u) << run.err;
}

// One line per level and input file: a win for every mode, and a loss for every mode that can be lost
// (an endless run only ends when its time is up).
const ModeRace MODE_RACES[] = {
    {"1-1", "1-1-win.txt", 1, true, "goal"},
    {"1-1", "1-1-crash.txt", 1, false, "crash"},
    {"1-2", "1-2-win.txt", 1, true, "goal"},
    {"1-2", "1-2-time-out.txt", 1, false, "time"},
    {"1-3", "1-3-win.txt", 1, true, "goal"},
    {"1-3", "1-3-crash.txt", 1, false, "crash"},
    {"1-4", "1-4-win.txt", 4, true, "goal"},
    {"1-4", "1-4-time-out.txt", 3, false, "time"},
    {"1-5", "1-5-win.txt", 1, true, "goal"},
    {"1-5", "1-5-time-out.txt", 2, false, "time"},
    {"1-6", "1-6-win.txt", 9, true, "goal"},
    {"1-6", "1-6-place-lost.txt", 3, false, "target"},
    {"2-2", "2-2-win.txt", 1, true, "goal"},
    {"2-2", "2-2-time-out.txt", 1, false, "time"},
    {"2-4", "2-4-win.txt", 2, true, "goal"},
    {"2-4", "2-4-crash.txt", 11, false, "crash"},
    {"2-6", "2-6-win.txt", 1, true, "goal"},
    {"5-8", "5-8-target.txt", 1, false, "target"},
    {"2-8", "2-8-win.txt", 1, true, "goal"},
    {"3-8", "3-8-crash.txt", 8, false, "crash"},
    {"3-3", "3-3-win.txt", 7, true, "goal"},
    {"3-3", "3-3-time-out.txt", 1, false, "time"},
    {"3-5", "3-5-win.txt", 3, true, "goal"},
    {"3-5", "3-5-time-out.txt", 1, false, "time"},
    {"endless-1", "endless-1-win.txt", 12, true, "goal"},
    {"tutorial", "tutorial-win.txt", 1, true, "goal"},
};

INSTANTIATE_TEST_SUITE_P(Levels, RaceRunnerModes, ::testing::ValuesIn(MODE_RACES),
                         [](const ::testing::TestParamInfo<ModeRace>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the extension is cut and dashes are replaced: 1-1-win.txt
                             // becomes L1_1_win. The names must also be unique, so no two rows may
                             // use the same file.
                             std::string name = info.param.file;
                             name = name.substr(0, name.rfind('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return "L" + name;
                         });

// Records a race that the autopilot drives, then drives the same level from the recorded file
// without it. Both must agree in state hash and in printed output, which shows that the recorded
// swipes and the seed are enough to rebuild the race.
TEST(RaceRunner, ARecordedAutopilotRaceReplaysFromItsInputFile)
{
    // The process id keeps test processes that run at the same time from writing to each other's
    // file.
    const auto file = std::filesystem::temp_directory_path() / ("nitro-record-" + std::to_string(::getpid()));
    RaceRunOptions recorded = Autopilot("1-2", 3);
    recorded.recordFile = file.string();
    const RunOutcome first = RunInProcess(recorded);
    ASSERT_EQ(first.status, RaceRunner::EXIT_ENDED) << first.err;
    std::string error;
    const auto script = RaceInputScript::Load(file.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_GE(int(script->inputs().size()), first.result.overtakes) << "every overtake takes a swipe";

    RaceRunOptions replay = Race("1-2");
    // Must equal the seed of the recorded race. The swipes are read from the file, but the seed is
    // given here by hand.
    replay.seed = 3;
    replay.inputFile = file.string();
    const RunOutcome again = RunInProcess(replay);
    // Removed only after the replay has read it, and before the checks, so a failed comparison
    // leaves no file behind.
    std::filesystem::remove(file);
    EXPECT_EQ(again.result.stateHash, first.result.stateHash);
    EXPECT_EQ(again.out, first.out);
}

// Writes a time with Line and parses it back, up to the largest finite double. That last value
// would turn into infinity if the text were rounded up, and the parser refuses times that are not
// finite.
TEST(RaceInputScript, TheWriterWritesWhatTheReaderReadsBackAtAnyTime)
{
    for (const double seconds : {0.0, 12.0167, 1e7, 1e37, 1e300, 1.7976931348623157e308}) {
        SCOPED_TRACE(seconds);
        std::string error;
        const auto script = RaceInputScript::Parse(RaceInputScript::Line(seconds, RaceAction::Up), "line", error);
        ASSERT_TRUE(script) << error;
        ASSERT_EQ(script->inputs().size(), 1u);
        EXPECT_LE(script->inputs()[0].seconds, seconds);
        // One millisecond is the allowance for ordinary times. Near 1e300 neighbouring doubles lie
        // about 1e284 apart, so 0.001 vanishes in the subtraction; the relative part, 1e285 there,
        // leaves room for a few steps of rounding.
        EXPECT_GE(script->inputs()[0].seconds, seconds - 0.001 - seconds * 1e-15);
    }
    std::string error;
    // The three bytes are a UTF-8 byte order mark, which must not become part of the first time.
    // The literal is split because a hex escape takes in every hex digit that follows: joined,
    // \xBF would swallow the 1 of "1.5".
    const auto bom = RaceInputScript::Parse("\xEF\xBB\xBF"
                                            "1.5 left\n",
                                            "bom.txt", error);
    ASSERT_TRUE(bom) << error;
    EXPECT_EQ(bom->inputs().at(0).seconds, 1.5);
}

// A written time may lose up to a millisecond but must never come out later than the original, or
// a replayed swipe could fall due after the frame it was made in. Rounding to the nearest
// millisecond would fail here: 12.01666... would read back as 12.017, and 99.9999 as 100.
TEST(RaceInputScript, ALineReadsBackAtOrJustBeforeItsTime)
{
    const double times[] = {0.0, 1.0 / 60.0, 12.016666666666667, 99.9999};
    for (double t : times) {
        const std::string line = RaceInputScript::Line(t, RaceAction::Up);
        std::string error;
        const auto script = RaceInputScript::Parse(line, "line", error);
        ASSERT_TRUE(script && script->inputs().size() == 1u) << line << error;
        EXPECT_LE(script->inputs()[0].seconds, t) << line;
        EXPECT_GT(script->inputs()[0].seconds, t - 0.001) << line;
        EXPECT_EQ(script->inputs()[0].action, RaceAction::Up);
    }
}

TEST(RaceRunner, InputFileSwipesLandAtTheirRaceTimes)
{
    // 1-1-weave.txt: left at 1 s, right at 3 s and 5 s, up at 7.5 s, left at 10 s, from lane 1.
    std::vector<std::pair<float, int>> lanes; // race clock, lane, at each change
    bool flew = false;
    // The hook gets control during the run and watches the car through the shared instances. Until
    // both exist and the game is in play it records nothing, but it still returns true, since
    // false would stop the race.
    const RunOutcome run = RunInProcess(Scripted("1-1", "1-1-weave.txt"), [&](engine::Runtime&) {
        PlayerCarController* car = PlayerCarController::instance.get();
        GameManager* race = GameManager::instance.get();
        if (!car || !race || race->gameState() != GameState::Playing)
            return true;
        // The empty list takes the starting lane as its first entry; after that an entry is added
        // only when the lane differs from the last one. Four lane swipes therefore give five
        // entries.
        if (lanes.empty() || lanes.back().second != car->curLaneIndex())
            lanes.emplace_back(race->runTime(), car->curLaneIndex());
        // Going up changes no lane, so the list can't show it. The flag keeps its value once set,
        // because the state has passed by the time the race ends.
        flew = flew || car->carState() == CarState::FlyUp;
        return true;
    });
    ASSERT_EQ(run.status, RaceRunner::EXIT_ENDED) << run.err;
    std::vector<int> order;
    for (const auto& [clock, lane] : lanes)
        order.push_back(lane);
    // Lane 1 at the start, then left to 0, right to 1, right to 2 and left to 1.
    EXPECT_EQ(order, (std::vector<int>{1, 0, 1, 2, 1}));
    ASSERT_EQ(lanes.size(), 5u);
    // The up swipe at 7.5 s is left out, as it makes no entry. Change i is stored at lanes[i + 1],
    // after the starting lane, and must come after its swipe but less than 0.6 s later: the first
    // between 1.0 and 1.6 on the race clock. The size check above keeps these indexes in range.
    const float times[] = {1.0f, 3.0f, 5.0f, 10.0f};
    for (int i = 0; i < 4; ++i) {
        EXPECT_GT(lanes[std::size_t(i + 1)].first, times[i]) << "change " << i;
        EXPECT_LT(lanes[std::size_t(i + 1)].first, times[i] + 0.6f) << "change " << i;
    }
    EXPECT_TRUE(flew);
}

// Two runs with seed 7 must match in hash and in output, and seed 8 must differ. The last check is
// needed because a hash that ignored the race would pass the first two.
TEST(RaceRunner, TheSameRaceHashesTheSameAndAnotherSeedGivesAnotherRace)
{
    const RunOutcome first = RunInProcess(Autopilot("1-3", 7));
    const RunOutcome again = RunInProcess(Autopilot("1-3", 7));
    const RunOutcome other = RunInProcess(Autopilot("1-3", 8));
    ASSERT_EQ(first.status, RaceRunner::EXIT_ENDED) << first.err;
    EXPECT_EQ(first.result.stateHash, again.result.stateHash);
    EXPECT_EQ(first.out, again.out);
    EXPECT_NE(first.result.stateHash, other.result.stateHash);
}

TEST(RaceRunner, WithADataDirTheRaceKeepsItsSettingsInThatFolder)
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-data-" + std::to_string(::getpid()));
    // Clears what an earlier process with the same id may have left, so that a prefs.json found
    // afterwards was written by this race.
    std::filesystem::remove_all(dir);
    RaceRunOptions o = Race("1-1");
    o.dataDir = dir.string();
    const RunOutcome run = RunInProcess(o);
    EXPECT_EQ(run.status, RaceRunner::EXIT_ENDED) << run.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "prefs.json"));
    std::filesystem::remove_all(dir);
}

// Two ways for a race to stop before its end, with one status but different reasons. The limit is
// counted in race time at 60 frames a second: 5.0 s gives exactly 300 frames, however fast the
// machine is.
TEST(RaceRunner, ARaceThatCannotEndInTimeStopsAtTheLimit)
{
    RaceRunOptions o = Race("1-2");
    o.maxSeconds = 5.0;
    const RunOutcome run = RunInProcess(o);
    EXPECT_EQ(run.status, RaceRunner::EXIT_UNFINISHED);
    EXPECT_EQ(run.result.reason, "unfinished");
    EXPECT_EQ(run.result.frames, 300u);
    // A window that closes stops the race as well.
    int frames = 0;
    // The hook returns true nine times and false on its tenth call. The frame it refuses is still
    // counted, hence 10 frames and not 9.
    const RunOutcome closed = RunInProcess(Race("1-1"), [&](engine::Runtime&) { return ++frames < 10; });
    EXPECT_EQ(closed.status, RaceRunner::EXIT_UNFINISHED);
    EXPECT_EQ(closed.result.reason, "stopped");
    EXPECT_EQ(closed.result.frames, 10u);
}

// ---- the executable ----

struct Process
{
    int status = -1;
    std::string out, err;
};

// Runs the built program through the shell and waits for it. The environment text goes in front of
// the command, so a NAME=value there holds for that run alone. Nothing is quoted: the shell splits
// args at spaces, so paths passed in must not contain any. All calls in this process share the
// same two output files, so they must run one after another.
Process RunExecutable(const std::string& args, const std::string& environment = "")
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-runner-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out").string(), err = (dir / "err").string();
    const std::string command =
        environment + " " + std::string(NITRO_EXECUTABLE) + " " + args + " >" + out + " 2>" + err;
    const int raw = std::system(command.c_str());
    Process p;
    // std::system returns a wait status, not an exit code, and WEXITSTATUS has meaning only after
    // a normal exit. Otherwise -1 stands, which matches no status that the tests expect.
    p.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    auto read = [](const std::string& path) {
        std::ifstream f(path);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    };
    p.out = read(out);
    p.err = read(err);
    return p;
}

// Runs the same command twice in separate processes, so that equal result lines, state hash
// included, can't come from memory shared between the runs. It then reads the trace as one JSON
// object per line.
TEST(RaceRunnerExecutable, RacesALevelAndEndsItsOutputWithTheResultLine)
{
    const auto trace = std::filesystem::temp_directory_path() / ("nitro-trace-" + std::to_string(::getpid()));
    const std::string args =
        "--headless --race 1-1 --seed 1 --input " + RunnerData("1-1-win.txt") + " --trace " + trace.string();
    const Process p = RunExecutable(args);
    ASSERT_EQ(p.status, 0) << p.err;
    const std::vector<std::string> lines = Lines(p.out);
    ASSERT_FALSE(lines.empty());
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The 7 in the next step is the length of "result ".
    ASSERT_EQ(lines.back().rfind("result ", 0), 0u) << lines.back();
    const auto result = nlohmann::json::parse(lines.back().substr(7));
    std::vector<std::string> keys;
    for (const auto& [key, value] : result.items())
        keys.push_back(key);
    // Compares the whole set of keys, so an added field fails as well as a missing one; a new
    // result field has to be entered here too.
    EXPECT_EQ(std::set<std::string>(keys.begin(), keys.end()),
              (std::set<std::string>{"level", "mode", "won", "reason", "raceTime", "distance", "score", "overtakes",
                                     "perfectOvertakes", "crashes", "place", "coins", "frames", "stateHash"}));
    EXPECT_EQ(result["level"], "1-1");
    EXPECT_EQ(result["mode"], "Distance");
    EXPECT_EQ(result["won"], true);

    // A process of its own, with its own addresses, races the same race.
    const Process again = RunExecutable(args);
    EXPECT_EQ(Lines(again.out).back(), lines.back());

    std::ifstream traceFile(trace);
    std::vector<nlohmann::json> seconds;
    for (std::string line; std::getline(traceFile, line);)
        seconds.push_back(nlohmann::json::parse(line));
    std::filesystem::remove(trace);
    ASSERT_GE(seconds.size(), 10u);
    for (const char* key : {"clock", "z", "lane", "speed", "state", "cars", "items", "score"})
        EXPECT_TRUE(seconds.front().contains(key)) << key;
    // The car must move forward between two neighbouring entries. The check for at least ten
    // entries guards these indexes.
    EXPECT_LT(seconds[3]["z"].get<double>(), seconds[4]["z"].get<double>());
}

// Three kinds of refusal that share a status: a value that does not parse, a race without
// --headless, and a well-formed level that does not exist. Standard output must stay empty, so
// that a reader of results never finds half of one.
TEST(RaceRunnerExecutable, BadArgumentsExitWithStatusTwo)
{
    for (const char* args : {"--headless --race 1-1 --seed minus", "--race 1-1", "--headless --race 8-1"}) {
        const Process p = RunExecutable(args);
        EXPECT_EQ(p.status, 2) << args;
        EXPECT_TRUE(p.out.empty()) << args;
        EXPECT_FALSE(p.err.empty()) << args;
    }
    EXPECT_EQ(RunExecutable("--version").status, 0);
    // Without --race a headless run is the game, played with --play.
    EXPECT_EQ(RunExecutable("--headless --frames 3").status, 2);
}

TEST(RaceRunnerExecutable, ArgumentsAreReadStrictlyAndFilesCheckedFirst)
{
    const auto dir = std::filesystem::temp_directory_path() / ("nitro-args-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string bom = (dir / "bom.txt").string();
    // The stream is a temporary, so the file is flushed and closed at the end of the statement,
    // before the program reads it. The two files written below rely on the same thing.
    std::ofstream(bom, std::ios::binary) << "\xEF\xBB\xBF"
                                            "0.5 left\n";
    const std::string badSave = (dir / "bad-save").string();
    std::filesystem::create_directories(badSave);
    // 1e309 is beyond the largest double, about 1.8e308, so this save can't be read although its
    // layout is plausible.
    std::ofstream(badSave + "/prefs.json") << R"({"version": 1, "ints": {"gold": 1e309}, "floats": {}, "strings": {}})";
    const std::string notAFolder = (dir / "plain-file").string();
    // An ordinary file where the data folder should be, so that creating the folder must fail.
    std::ofstream(notAFolder) << "x";
    const std::string race = "--headless --race 1-1 ";
    struct Row
    {
        std::string args;
        int status;
        std::string fragment; // in the first line of stderr
    };
    // Status 2 refuses the arguments, 1 means the race ran but was cut short by its limit, and 3
    // that it could not be set up. 18446744073709551615 is the largest 64-bit unsigned value and
    // is accepted as a seed; one more is refused. An empty fragment is found in any text, so those
    // rows check the status alone.
    const Row rows[] = {
        {"--headless --frames 99999999999", 2, "--frames '99999999999' is not a whole number from 1 to"},
        {"--headless --frames abc", 2, "--frames 'abc'"},
        {"--headless --frames -5", 2, "--frames '-5'"},
        {"--headless --frames 0", 2, "--frames '0'"},
        {"--headless --frames 3 --frames 4", 2, "option --frames is given more than once"},
        {race + "--frames 99999999999", 2, "--frames '99999999999'"},
        {race + "--frames 5 --frames 5", 2, "option --frames is given more than once"},
        {race + "--seed 1 --seed 2", 2, "option --seed is given more than once"},
        {race + "--seed -1", 2, "--seed '-1'"},
        {race + "--seed 18446744073709551616", 2, "--seed '18446744073709551616'"},
        {race + "--seed " + std::string(5000, '7'), 2, "... (5000 bytes)"},
        {race + "--max-seconds 1e300", 2, "--max-seconds '1e300'"},
        {race + "--max-seconds inf", 2, "--max-seconds 'inf'"},
        {race + "--max-seconds nan", 2, "--max-seconds 'nan'"},
        {race + "--max-seconds 0x10", 2, "--max-seconds '0x10'"},
        {race + "--input /dev/zero", 2, "input file '/dev/zero' is not a regular file"},
        {race + "--input " + dir.string(), 2, "is a folder"},
        {race + "--seed 18446744073709551615 --frames 5", 1, ""},
        {race + "--input " + bom + " --max-seconds 1", 1, ""},
        // A bad save is set aside and reported; the race runs.
        {race + "--data-dir " + badSave + " --max-seconds 1", 1, "store: " + badSave + "/prefs.json is corrupt"},
        // The headline names the cause itself.
        {race + "--data-dir " + notAFolder + " --max-seconds 1", 3,
         "could not be set up: store: cannot save " + notAFolder + "/prefs.json: creating folder"},
    };
    for (const Row& row : rows) {
        // Shortened because one row carries a seed of 5000 digits.
        SCOPED_TRACE(row.args.substr(0, 200));
        const Process p = RunExecutable(row.args);
        EXPECT_EQ(p.status, row.status) << p.err.substr(0, 2000);
        // With no newline in the text, find gives npos and the whole of it is taken. The size
        // check below makes sure that an overlong value is cut in the message and not echoed in
        // full.
        const std::string first = p.err.substr(0, p.err.find('\n'));
        EXPECT_NE(first.find(row.fragment), std::string::npos) << first.substr(0, 2000);
        EXPECT_LT(first.size(), 1000u);
    }
    std::filesystem::remove_all(dir);
}

TEST(RaceRunnerExecutable, DataErrorsExitWithStatusThreeNamingTheFile)
{
    std::string here = __FILE__;
    const std::string data = here.substr(0, here.rfind("/tests/")) + "/tests/data/runner-bad/";
    const std::pair<const char*, const char*> rows[] = {
        {"corrupt", "LevelData.json: malformed JSON at line 2"}, // the level data does not parse
        {"noscene", "'Scenes/Snow_Night': unknown address"},     // its level's race scene is not shipped
    };
    // Each folder replaces the assets for one run through the environment. The arguments are good,
    // so the failure has to come from the data, and the message must name the file or address at
    // fault.
    for (const auto& [folder, fragment] : rows) {
        const Process p = RunExecutable("--headless --race 1-1 --max-seconds 5", "NITRO_ASSETS_DIR=" + data + folder);
        EXPECT_EQ(p.status, 3) << folder << "\n" << p.err;
        EXPECT_TRUE(p.out.empty()) << folder;
        EXPECT_NE(p.err.find(fragment), std::string::npos) << folder << "\n" << p.err;
    }
}

} // namespace

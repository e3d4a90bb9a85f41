#pragma once
// The race runner: loads the race scene of one level directly, as the level-test tool does, drives it
// at a fixed 1/60 s with a seeded random, a fake clock and the in-memory store (or the save folder of
// --data-dir), feeds it timed swipes from an input file or the autopilot, hashes the race state every
// frame, optionally writes a trace, and reports the result as one JSON line.

#include "devtools/RaceAutopilot.h"
#include "devtools/RaceInputScript.h"
#include "devtools/RaceStateHash.h"
#include "devtools/RaceTrace.h"

#include "core/config/LevelData.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Runtime;
class Logger;
class Transform;
namespace testing {
class TestRuntime;
class UiDriver;
} // namespace testing
} // namespace engine

class CarController;
class GameManager;
class ItemTrigger;

struct RaceRunOptions
{
    std::string level; // "C-L", "tutorial" or "endless-N"
    std::uint64_t seed = 1;
    bool seedGiven = false; // --seed was given: it wins over the input file's seed line
    std::optional<std::string> inputFile;
    bool autopilot = false;
    std::optional<int> car;
    std::optional<std::string> dataDir;
    std::optional<std::string> traceFile;
    std::optional<std::string> recordFile; // the autopilot's swipes, written as an input file
    std::optional<double> maxSeconds;      // of simulated time; headless, the level's time plus 120 when empty
    bool headless = false;
};

struct RaceRunResult
{
    std::string level;
    std::string mode;
    bool ended = false; // the race reached its end, won or lost
    bool won = false;
    std::string reason; // goal, time, crash, target, unfinished, stopped
    float raceTime = 0.0f;
    float distance = 0.0f;
    float score = 0.0f;
    int overtakes = 0;
    int perfectOvertakes = 0;
    int crashes = 0;
    int place = 0;
    int coins = 0;
    std::uint64_t frames = 0;
    std::uint64_t stateHash = 0;
    std::size_t errors = 0; // error lines in the log

    // The result line's object, keys in their fixed order.
    std::string ToJson() const;
};

class RaceRunner
{
public:
    // Called after every frame; false stops the run (a window closed).
    using FrameHook = std::function<bool(engine::Runtime&)>;

    static constexpr int EXIT_ENDED = 0;
    static constexpr int EXIT_UNFINISHED = 1;
    static constexpr int EXIT_BAD_ARGUMENTS = 2;
    static constexpr int EXIT_DATA_ERROR = 3;
    static constexpr double FRAME_TIME = 1.0 / 60.0;
    static constexpr double EXTRA_SECONDS = 120.0;
    // The longest run --max-seconds may ask for (about 115 days of race clock).
    static constexpr double MAX_SECONDS = 1e7;
    // How much of the cause the one-line headline of a failed set-up shows.
    static constexpr std::size_t HEADLINE_CHARS = 300;
    static constexpr const char* USAGE =
        "usage: nitrolanes --headless --race LEVEL [--seed N] [--input FILE | --autopilot] [--car ID]\n"
        "                  [--data-dir DIR] [--trace FILE] [--max-seconds S] [--record FILE]\n"
        "       LEVEL is C-L (chapter-level, e.g. 1-3), tutorial or endless-N; --record FILE (with --autopilot)\n"
        "       writes the swipes the autopilot made as an input file";

    // The options after the program name; empty with `error` set for an unknown or malformed one.
    static std::optional<RaceRunOptions> ParseArguments(const std::vector<std::string>& args, std::string& error);

    explicit RaceRunner(RaceRunOptions options);
    ~RaceRunner();
    RaceRunner(const RaceRunner&) = delete;
    RaceRunner& operator=(const RaceRunner&) = delete;

    // The whole run: the result line goes to `out`, problems to `err`; returns the exit status.
    int Run(std::ostream& out, std::ostream& err, const FrameHook& afterFrame = {});

    // The same in steps, for a caller that draws or times each frame. Begin checks the input, the
    // level, the car and the data and loads the race scene: a status other than EXIT_ENDED means no
    // race started. Step runs one frame and says whether the run goes on. Finish writes the result.
    int Begin(std::ostream& err);
    bool Step(const FrameHook& afterFrame = {});
    int Finish(std::ostream& out, std::ostream& err);
    // Ends a run between its frames (the window closed): the result says stopped.
    void Stop();

    const RaceRunResult& result() const { return _result; }
    engine::Runtime& runtime();
    // The screens as a player sees them, read and tapped as the UI driver does.
    engine::testing::UiDriver& ui() { return *_ui; }
    engine::Logger& log();
    // Live cars and items on the road after the last frame.
    int liveCars() const { return int(_cars.size()); }
    int liveItems() const { return int(_items.size()); }

private:
    struct ChosenLevel
    {
        Level level;
        int chapter = 0;
        bool tutorial = false;
    };

    std::optional<ChosenLevel> ResolveLevel(const LevelData& data, std::string& error) const;
    bool OpenStore(std::string& error);
    bool ChooseCar(std::string& error, bool& dataError);
    void BuildProgress(const std::shared_ptr<LevelData>& data);
    void StartRace();
    void Swipe(RaceAction action);
    void Drive();
    // Taps the tutorial overlay's button that waits for one; true when a tap is under way.
    bool ReadTutorial();
    void Sample();
    void Collect();
    void UpdateResult();
    void ReportLog(std::ostream& err) const;
    std::string FirstRaceError() const;

    RaceRunOptions _options;
    std::unique_ptr<engine::testing::TestRuntime> _rt;
    std::unique_ptr<engine::testing::UiDriver> _ui;
    std::optional<RaceInputScript> _script;
    std::size_t _nextInput = 0;
    RaceAutopilot _autopilot;
    RaceTrace _trace;
    std::ofstream _record;
    RaceStateHash _hash;
    RaceRunResult _result;
    ChosenLevel _chosen;
    double _maxSeconds = 0.0;
    double _playClock = 0.0; // the clock the input file counts in
    bool _playing = false;   // play has begun
    int _nextTraceSecond = 0;
    bool _subscribed = false;
    bool _over = false;
    bool _stopped = false;
    bool _setUpFailed = false;
    std::size_t _errorsBeforeRace = 0;
    std::optional<bool> _finished; // the won flag of onRaceFinished
    std::vector<CarController*> _cars;
    std::vector<ItemTrigger*> _items;
    // The overlay's buttons by path, for the panel they were read from.
    engine::Ref<engine::Transform> _tutorialPanel;
    std::string _continuePath;
    std::string _clickCatcherPath;
};

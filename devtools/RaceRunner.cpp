/*
 * Parses the command line, simulates one race frame by frame and prints the result as a JSON line
 * with an exit status. Begin creates the runtime the other steps use, so it comes first; Step is
 * then called until it returns false, and Finish closes the files and prints. Within a step, input
 * is chosen before the frame runs and the live cars and items are collected after it, so the
 * autopilot decides on the road as the last frame left it. One play clock, advanced in Step, times
 * scripted swipes, recorded swipes and trace rows.
 */
#include "devtools/RaceRunner.h"

#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemTrigger.h"
#include "race/spawn/SpawnManager.h"
#include "race/track/TrackSpawner.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ShortText.h"
#include "engine/core/Transform.h"
#include "engine/platform/ArgParse.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"
#include "engine/render/WorldBend.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>

namespace {

// The whole text has to be the number: from_chars stops at the first character it can't use, so
// "3x" fails on the end check and an overflowing number on the error code. A leading space or plus
// sign is refused too. After "3x" the value has still been overwritten with 3, so callers must not
// use it on failure.
template <class T> bool ParseNumber(const std::string& text, T& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// "<prefix><n>" with n a whole number from 1.
bool ParseIndex(const std::string& text, const std::string& prefix, int& n)
{
    // The number part may be stored in n even when the answer is false: "endless-0" leaves n at 0.
    return text.starts_with(prefix) && ParseNumber(text.substr(prefix.size()), n) && n >= 1;
}

// NaN and infinity become 0, as JSON has no number for them. With a scale of 1000 a value of
// 12.3456 turns into 12346 / 1000 = 12.346; the work is done in double so the printed number
// carries no float tail.
double Rounded(float value, double scale)
{
    return std::isfinite(value) ? std::round(double(value) * scale) / scale : 0.0;
}

} // namespace

// ---- options ----

std::optional<RaceRunOptions> RaceRunner::ParseArguments(const std::vector<std::string>& args, std::string& error)
{
    RaceRunOptions o;
    bool hasLevel = false;
    if (const std::string repeated = engine::ArgParse::RepeatedFlag(args); !repeated.empty()) {
        error = "option " + repeated + " is given more than once";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the following argument and moves i past it, so the loop doesn't read the value as
        // an option of its own. Whatever follows is taken, even if it begins with two dashes.
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size()) {
                error = "option " + arg + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autopilot") {
            o.autopilot = true;
        } else if (arg == "--race") {
            if (!value(o.level))
                return std::nullopt;
            hasLevel = true;
        } else if (arg == "--seed") {
            if (!value(v))
                return std::nullopt;
            if (!engine::ArgParse::Number(v, std::uint64_t(0), UINT64_MAX, o.seed)) {
                error = "--seed '" + engine::ShortText::Of(v) + "' is not a whole number from 0 to " +
                        std::to_string(UINT64_MAX);
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (arg == "--input") {
            if (!value(v))
                return std::nullopt;
            o.inputFile = v;
        } else if (arg == "--car") {
            int id = 0;
            if (!value(v))
                return std::nullopt;
            if (!engine::ArgParse::Number(v, 1, INT_MAX, id)) {
                error = "--car '" + engine::ShortText::Of(v) + "' is not a car id (a whole number from 1)";
                return std::nullopt;
            }
            o.car = id;
        } else if (arg == "--data-dir") {
            if (!value(v))
                return std::nullopt;
            o.dataDir = v;
        } else if (arg == "--trace") {
            if (!value(v))
                return std::nullopt;
            o.traceFile = v;
        } else if (arg == "--record") {
            if (!value(v))
                return std::nullopt;
            o.recordFile = v;
        } else if (arg == "--max-seconds") {
            double s = 0;
            if (!value(v))
                return std::nullopt;
            // The range passed to Number includes 0, so 0 needs its own test: a limit of 0 would
            // end the run at its first frame.
            if (!engine::ArgParse::Number(v, 0.0, MAX_SECONDS, s) || s <= 0) {
                error = "--max-seconds '" + engine::ShortText::Of(v) + "' is not a number of seconds above 0, up to " +
                        std::to_string(int(MAX_SECONDS));
                return std::nullopt;
            }
            o.maxSeconds = s;
        } else {
            error = "unknown option '" + engine::ShortText::Of(arg) + "'";
            return std::nullopt;
        }
    }
    if (!hasLevel) {
        error = "no level: --race LEVEL is needed";
        return std::nullopt;
    }
    // Options that depend on each other are compared after the loop, so their order on the command
    // line doesn't matter.
    if (o.autopilot && o.inputFile) {
        error = "--input and --autopilot exclude each other";
        return std::nullopt;
    }
    if (o.recordFile && !o.autopilot) {
        error = "--record writes the autopilot's swipes: it needs --autopilot";
        return std::nullopt;
    }
    return o;
}

std::string RaceRunResult::ToJson() const
{
    // Sixteen hex digits and the closing zero. The hash goes out as text because many JSON readers
    // hold numbers as doubles, which are exact only up to 2^53.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(stateHash));
    // The ordered type prints keys in the order they are assigned below; a plain json object would
    // sort them by name.
    nlohmann::ordered_json j;
    j["level"] = level;
    j["mode"] = mode;
    j["won"] = won;
    j["reason"] = reason;
    j["raceTime"] = Rounded(raceTime, 1000.0);
    j["distance"] = Rounded(distance, 1000.0);
    j["score"] = Rounded(score, 1000.0);
    j["overtakes"] = overtakes;
    j["perfectOvertakes"] = perfectOvertakes;
    j["crashes"] = crashes;
    j["place"] = place;
    j["coins"] = coins;
    j["frames"] = frames;
    j["stateHash"] = std::string(hash);
    return j.dump();
}

// ---- set-up ----

RaceRunner::RaceRunner(RaceRunOptions options) : _options(std::move(options))
{
    // Read from _options, since the parameter has been moved from by now.
    _result.level = _options.level;
}

// Defined here, where TestRuntime and UiDriver are complete types, because the unique_ptr members
// can't delete the types the header only declares. _ui is declared after _rt, so it is destroyed
// before the runtime it was built on.
RaceRunner::~RaceRunner() = default;

// Valid once Begin has created _rt; before that there is nothing to dereference.
engine::Runtime& RaceRunner::runtime()
{
    return _rt->runtime();
}

engine::Logger& RaceRunner::log()
{
    return _rt->log();
}

// Turns the level name into a level. Names count from 1 and the lists from 0, so "1-3" is
// levelChapters[0].levels[2] and "endless-2" is endlessModeLevel[1]. The tutorial and endless
// levels belong to no chapter and carry chapter 0.
std::optional<RaceRunner::ChosenLevel> RaceRunner::ResolveLevel(const LevelData& data, std::string& error) const
{
    const std::string& name = _options.level;
    const std::string where = " in '" + GameConfig::LevelDataConfigPath + "'";
    if (name == "tutorial")
        return ChosenLevel{data.tutorialLevel, 0, true};
    int n = 0;
    // A malformed name such as "endless-0" or "endless-x" falls through to the chapter form, where
    // "endless" is no number, and so gets the general message about the expected forms.
    if (ParseIndex(name, "endless-", n)) {
        if (std::size_t(n) > data.endlessModeLevel.size()) {
            error = "unknown level '" + name + "': there are " + std::to_string(data.endlessModeLevel.size()) +
                    " endless levels" + where;
            return std::nullopt;
        }
        return ChosenLevel{data.endlessModeLevel[std::size_t(n - 1)], 0, false};
    }
    // Split at the first dash: "1-2-3" leaves "2-3" as the level and is refused, and a name that
    // begins with a dash has an empty chapter and is refused as well.
    const auto dash = name.find('-');
    int chapter = 0, level = 0;
    if (dash == std::string::npos || !ParseNumber(name.substr(0, dash), chapter) ||
        !ParseNumber(name.substr(dash + 1), level) || chapter < 1 || level < 1) {
        error = "unknown level '" + name + "': expected C-L (e.g. 1-3), tutorial or endless-N";
        return std::nullopt;
    }
    if (std::size_t(chapter) > data.levelChapters.size()) {
        error = "unknown level '" + name + "': there are " + std::to_string(data.levelChapters.size()) + " chapters" +
                where;
        return std::nullopt;
    }
    const auto& levels = data.levelChapters[std::size_t(chapter - 1)].levels;
    if (std::size_t(level) > levels.size()) {
        error = "unknown level '" + name + "': chapter " + std::to_string(chapter) + " has " +
                std::to_string(levels.size()) + " levels" + where;
        return std::nullopt;
    }
    return ChosenLevel{levels[std::size_t(level - 1)], chapter, false};
}

// Needs --data-dir to be set and the runtime to exist. Begin calls it before any data is loaded,
// so the progress built later already works on this store.
bool RaceRunner::OpenStore(std::string& error)
{
    const std::filesystem::path folder = engine::SaveFolder::Resolve(std::filesystem::path(*_options.dataDir));
    if (folder.empty()) {
        error = "--data-dir '" + *_options.dataDir + "' cannot be used as the save folder";
        return false;
    }
    runtime().SetStore(engine::FileStore::OpenForGame(folder / engine::SaveFolder::STORE_FILE));
    runtime().application().persistentDataPath = folder.string();
    return true;
}

// Sets dataError when the catalogue itself can't be loaded, so that Begin can tell broken data
// (status 3) from a car id the user got wrong (status 2).
bool RaceRunner::ChooseCar(std::string& error, bool& dataError)
{
    auto catalogue = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    if (!catalogue) {
        error = "the car catalogue '" + GameConfig::CarConfigSumPath + "' could not be loaded";
        dataError = true;
        return false;
    }
    for (CarConfig& config : catalogue->carConfigs)
        if (config.carId == *_options.car) {
            // CurUseCarConfig points at an element inside this catalogue's list, so both are set
            // together and must come from the same catalogue.
            CarManager::Instance()->CarConfigSum = catalogue;
            CarManager::Instance()->CurUseCarConfig = &config;
            return true;
        }
    // The message lists the ids that do exist, so the user can pick one without opening the data.
    error = "unknown car " + std::to_string(*_options.car) + ": '" + GameConfig::CarConfigSumPath + "' has car ids";
    for (const CarConfig& config : catalogue->carConfigs) {
        error += ' ';
        error += std::to_string(config.carId);
    }
    return false;
}

// The checks run from the cheapest on: the input file is read before a runtime is made, and the
// trace and record files are opened only when level and car are known to be good, so a mistyped
// level doesn't empty an earlier recording.
int RaceRunner::Begin(std::ostream& err)
{
    std::string error;
    if (_options.inputFile) {
        _script = RaceInputScript::Load(*_options.inputFile, error);
        if (!_script) {
            err << "nitrolanes: " << error << "\n";
            return EXIT_BAD_ARGUMENTS;
        }
        // The script's seed has to be settled here, before the runtime options below copy it. An
        // explicit --seed wins.
        if (_script->seed() && !_options.seedGiven)
            _options.seed = *_script->seed();
    }
    engine::testing::TestRuntimeOptions o;
    o.frameTime = FRAME_TIME;
    o.seed = _options.seed;
    // Captured entries are what ReportLog and FirstRaceError read. Echo is off because ReportLog
    // prints the errors and warnings itself.
    o.captureLog = true;
    o.echoLog = false;
    _rt = std::make_unique<engine::testing::TestRuntime>(o);
    _ui = std::make_unique<engine::testing::UiDriver>(*_rt);
    if (_options.dataDir && !OpenStore(error)) {
        err << "nitrolanes: " << error << "\n";
        return EXIT_BAD_ARGUMENTS;
    }
    // What the store said on opening (a save set aside, a folder in use) is reported, not fatal.
    _errorsBeforeRace = log().Count(engine::LogLevel::Error);

    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    if (!data) {
        err << "nitrolanes: data error: the level data '" << GameConfig::LevelDataConfigPath
            << "' could not be loaded\n";
        ReportLog(err);
        return EXIT_DATA_ERROR;
    }
    std::optional<ChosenLevel> chosen = ResolveLevel(*data, error);
    if (!chosen) {
        err << "nitrolanes: " << error << "\n";
        return EXIT_BAD_ARGUMENTS;
    }
    _chosen = *chosen;
    _result.mode = std::string(engine::EnumName(_chosen.level.model));
    bool dataError = false;
    if (_options.car && !ChooseCar(error, dataError)) {
        err << "nitrolanes: " << (dataError ? "data error: " : "") << error << "\n";
        if (dataError)
            ReportLog(err);
        return dataError ? EXIT_DATA_ERROR : EXIT_BAD_ARGUMENTS;
    }
    if (_options.traceFile && !_trace.Open(*_options.traceFile, error)) {
        err << "nitrolanes: " << error << "\n";
        return EXIT_BAD_ARGUMENTS;
    }
    if (_options.recordFile) {
        // Binary mode keeps the line ends the same on every platform, and trunc replaces an
        // earlier recording.
        _record.open(*_options.recordFile, std::ios::binary | std::ios::trunc);
        if (!_record) {
            err << "nitrolanes: record file '" << *_options.recordFile << "' cannot be written\n";
            return EXIT_BAD_ARGUMENTS;
        }
        // The seed goes into the recording, so that playing it back with --input and no --seed
        // draws the same random numbers.
        _record << "# the autopilot's swipes in level " << _options.level << "\n"
                << RaceInputScript::SeedLine(_options.seed);
    }
    // A race in the window is not cut off: a player may leave a pop-up open.
    _maxSeconds = _options.maxSeconds.value_or(_options.headless ? double(_chosen.level.time) + EXTRA_SECONDS
                                                                 : std::numeric_limits<double>::infinity());
    BuildProgress(data);
    StartRace();
    return EXIT_ENDED;
}

void RaceRunner::BuildProgress(const std::shared_ptr<LevelData>& data)
{
    // As the boot does on every start: the catalogue and the level data in their services, then the
    // progress built on them, so a save folder written by one run is read by the next. Without a
    // catalogue nothing is built: the race's own set-up reports it.
    CarManager* cars = CarManager::Instance();
    std::string error;
    // With --car, ChooseCar has already stored the catalogue. It is kept, as CurUseCarConfig
    // points into it.
    if (!cars->CarConfigSum)
        cars->CarConfigSum = engine::Assets::Manager().TryLoad<CarConfigSum>(GameConfig::CarConfigSumPath, error);
    GameManagerEX::Instance()->curLevelData = data;
    if (cars->CarConfigSum)
        GameManagerEX::Instance()->Build();
}

void RaceRunner::StartRace()
{
    // The tutorial level is raced as the first race of a new player; every other level as the
    // level map starts it, with the audio service the game's start has made.
    PlayerPrefsTools::SetIsFirstTutorial(_chosen.tutorial);
    // A level raced on its own is no first attempt from the level map: no level-start tutorial.
    PlayerPrefsTools::SetIsFirstShowLevelTutorial(false);
    engine::Assets::Instantiate(GameManager::AUDIO_MANAGER_RESOURCE);
    // As a race start does: the UI root is up and the race's screens are bound before the scene loads.
    UIManager* ui = UIManager::Instance();
    ui->Init({});
    ui->Destroy();
    UIContent::Instance()->BindGameScence({});
    // The chosen level has to be in place before LoadScene below, and the scene's path has to be
    // registered before it is loaded by name.
    LevelPassData::Instance()->chapterId = _chosen.chapter;
    LevelPassData::Instance()->SetCurLevel(_chosen.level);
    const std::string scene = _chosen.level.sceneName();
    engine::Assets::RegisterScene(scene, "Scenes/" + scene);
    runtime().scenes().LoadScene(scene);
    // Collect clears these lists every frame, and clear keeps the capacity, so frames with up to
    // 256 entries allocate nothing here.
    _cars.reserve(256);
    _items.reserve(256);
}

// ---- frames ----

void RaceRunner::Swipe(RaceAction action)
{
    const engine::Screen& screen = runtime().screen();
    // At 1/60 s a frame this is about six frames. Lengths are fractions of the screen, so they
    // scale with it: a width of 1000 gives a sideways swipe of 250.
    constexpr double SWIPE_SECONDS = 0.1;
    switch (action) {
    case RaceAction::Left:
        _rt->Swipe(engine::SwipeDirection::Left, 0.25f * float(screen.width), SWIPE_SECONDS);
        break;
    case RaceAction::Right:
        _rt->Swipe(engine::SwipeDirection::Right, 0.25f * float(screen.width), SWIPE_SECONDS);
        break;
    case RaceAction::Up:
        _rt->Swipe(engine::SwipeDirection::Up, 0.15f * float(screen.height), SWIPE_SECONDS);
        break;
    }
}

// Chooses the input for the coming frame. A tutorial tap comes first, then the script, then the
// autopilot, and at most one of them acts per call.
void RaceRunner::Drive()
{
    // One gesture at a time: two fingers at once would make one gesture of their middle.
    if (!_playing || _rt->InputPending())
        return;
    PlayerCarController* car = PlayerCarController::instance.get();
    GameManager* race = GameManager::instance.get();
    if (!car || !race)
        return;
    if ((_script || _options.autopilot) && ReadTutorial())
        return;
    if (_script) {
        const auto& inputs = _script->inputs();
        // The clock is a sum of frame times and can end a hair under a round second; the 1e-9
        // keeps such an input from slipping by a frame. An input that falls due while another
        // gesture is pending is not dropped: it is sent, in file order, by a later call.
        if (_nextInput < inputs.size() && inputs[_nextInput].seconds <= _playClock + 1e-9)
            Swipe(inputs[_nextInput++].action);
        return;
    }
    SpawnManager* registry = SpawnManager::instance.get();
    if (_options.autopilot && registry && race->globalConfig && race->gameState() == GameState::Playing) {
        // _cars and _items were filled by Collect at the end of the previous step, which is the
        // state the coming frame starts from.
        const RaceAutopilot::Road road{*car,  *registry, *race->globalConfig,
                                       _cars, _items,    engine::TimeState::Seconds(runtime().time().timeNs)};
        if (std::optional<RaceAction> action = _autopilot.Decide(road)) {
            Swipe(*action);
            // Stamped with _playClock, the same clock the script branch compares its inputs with.
            if (_record.is_open())
                _record << RaceInputScript::Line(_playClock, *action);
        }
    }
}

bool RaceRunner::ReadTutorial()
{
    // The tutorial's lines and pop-ups wait for a tap: the runner reads along and taps the overlay's
    // buttons as a player would, an open pop-up's continue button first.
    TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
    engine::Transform* panel = tutorial->PanelTran();
    if (!panel || !tutorial->IsVisble())
        return false;
    // The button paths are built again only when the overlay's panel has changed, as they start
    // with that panel's own path.
    if (panel != _tutorialPanel.get()) {
        _tutorialPanel = panel;
        const std::string root = panel->Path() + "/";
        _continuePath = root + TutorialPlayDialog::PATH_CONTINUE_BTN;
        _clickCatcherPath = root + TutorialPlayDialog::PATH_CLICK_BTN;
    }
    // An empty string from ScheduleClick counts as a tap under way. While the continue button is
    // shown the answer is given here, so the click area behind it isn't tried even if the tap
    // fails.
    if (_ui->IsShown(_continuePath))
        return _ui->ScheduleClick(_continuePath).empty();
    return tutorial->isCanClickDiscourse && _ui->IsShown(_clickCatcherPath) &&
           _ui->ScheduleClick(_clickCatcherPath).empty();
}

// The lists are cleared even when there is no SpawnManager, so no pointers stay behind from cars
// and items of an earlier frame.
void RaceRunner::Collect()
{
    _cars.clear();
    _items.clear();
    if (SpawnManager* registry = SpawnManager::instance.get()) {
        registry->CollectCars(_cars);
        registry->CollectItems(_items);
    }
}

// Feeds the race state into the running hash. The order of the Add calls is part of the hash:
// moving, adding or removing one changes the hash of every race, and hashes noted before can no
// longer be compared. It relies on Collect having run in the same step.
void RaceRunner::Sample()
{
    const engine::TimeState& time = runtime().time();
    _hash.Add(std::int64_t(time.frameCount));
    GameManager* race = GameManager::instance.get();
    if (!race) {
        // A frame without a race still leaves a mark, so a race that appears a frame later gives
        // another hash.
        _hash.Add(std::int64_t(-1));
        return;
    }
    _hash.Add(std::int64_t(race->gameState()));
    _hash.Add(race->runTime());
    _hash.Add(race->distance());
    if (engine::WorldBend* bend = race->curveController.get()) {
        _hash.Add(bend->horizontalBend);
        _hash.Add(bend->verticalBend);
    }
    // The road: which pieces lie where (the seeded random picks them).
    if (TrackSpawner* road = race->trackSpawner.get())
        for (const engine::Transform* piece : road->transform().children())
            if (piece->gameObject().activeSelf()) {
                _hash.Add(std::string_view(piece->gameObject().name));
                _hash.Add(piece->position().z);
            }
    if (PlayerCarController* car = PlayerCarController::instance.get()) {
        const engine::Vector3 p = car->transform().position();
        _hash.Add(p.x);
        _hash.Add(p.y);
        _hash.Add(p.z);
        _hash.Add(std::int64_t(car->curLaneIndex()));
        _hash.Add(car->speed);
        _hash.Add(std::int64_t(car->carState()));
        _hash.Add(car->point);
        _hash.Add(std::int64_t(car->nitro()));
        _hash.Add(std::int64_t(car->health()));
        _hash.Add(std::int64_t(car->overtake));
        _hash.Add(std::int64_t(car->coin));
    }
    // The count goes in before the entries, so that the end of the cars and the start of the items
    // can't be confused.
    _hash.Add(std::int64_t(_cars.size()));
    for (const CarController* other : _cars) {
        const engine::Vector3 p = other->transform().position();
        _hash.Add(p.x);
        _hash.Add(p.z);
        _hash.Add(std::int64_t(other->curLaneIndex()));
        _hash.Add(other->speed);
        _hash.Add(std::int64_t(other->carState()));
    }
    _hash.Add(std::int64_t(_items.size()));
    for (const ItemTrigger* item : _items) {
        _hash.Add(item->posZ());
        _hash.Add(std::int64_t(item->curLaneIndex));
        _hash.Add(std::int64_t(item->itemType));
    }
}

// Runs one frame: input, the engine's step, the clock, collecting, hashing, tracing, then the
// tests for an end. Once the run is over, further calls change nothing and return false.
bool RaceRunner::Step(const FrameHook& afterFrame)
{
    if (_over)
        return false;
    Drive();
    // The race clock runs in the frames that begin in play.
    const GameState before = GameManager::instance ? GameManager::instance->gameState() : GameState::Prepare;
    _rt->Step();
    GameManager* race = GameManager::instance.get();
    // The GameManager may not exist until a frame has run, so the subscription is tried after each
    // frame and made once.
    if (race && !_subscribed) {
        race->onRaceFinished.Subscribe(race->GetLifetime(), [this](bool won) { _finished = won; });
        _subscribed = true;
    }
    const engine::TimeState& time = runtime().time();
    if (race) {
        // The race clock stands still in the first tutorial race: its inputs count in frame time.
        if (_chosen.tutorial && race->gameState() != GameState::Prepare) {
            _playing = true;
            _playClock += engine::TimeState::Seconds(time.unscaledDeltaNs);
        } else if (!_chosen.tutorial && race->gameState() == GameState::Playing) {
            // The frame in which play starts is not counted: the clock still reads 0 after it and
            // 1/60 after the next one.
            if (before == GameState::Playing)
                _playClock += engine::TimeState::Seconds(time.deltaNs);
            // Stays set for the rest of the run, so scripted inputs already due are still sent
            // when the state leaves Playing.
            _playing = true;
        }
    }
    // Has to come before Sample and the trace, which both read these lists.
    Collect();
    Sample();
    PlayerCarController* car = PlayerCarController::instance.get();
    // One row per second of play. _nextTraceSecond starts at 0, so the first row is written in the
    // frame play begins, the next once the clock reaches 1.
    if (_trace.IsOpen() && _playing && car && _playClock >= double(_nextTraceSecond)) {
        _trace.Write({race->runTime(), car->posZ(), car->curLaneIndex(), car->speed, car->carState(), int(_cars.size()),
                      int(_items.size()), car->point});
        ++_nextTraceSecond;
    }

    if (race && race->gameState() == GameState::GameOver) {
        _result.ended = true;
        _over = true;
    } else if ((!race || race->gameState() == GameState::Prepare) &&
               log().Count(engine::LogLevel::Error) > _errorsBeforeRace) {
        // An error logged while the race is missing or still in Prepare counts as a failed set-up.
        // One logged later in play doesn't end the run; it is counted and reported with the
        // result.
        _setUpFailed = true;
        _over = true;
    } else if (double(time.frameCount) * FRAME_TIME >= _maxSeconds - 1e-9) {
        // The limit counts all frames, those before play included: a limit of 2 s is met at frame
        // 120. The infinite limit of a race in the window is never met.
        _over = true;
    }
    // The hook is called for the last frame too, so a window can still draw it. A false from it
    // then doesn't turn a race that has ended into a stopped one.
    if (afterFrame && !afterFrame(runtime()) && !_over) {
        _stopped = true;
        _over = true;
    }
    return !_over;
}

void RaceRunner::Stop()
{
    // A run that is already over keeps its own reason; only one still going is marked as stopped.
    _stopped = _stopped || !_over;
    _over = true;
}

int RaceRunner::Run(std::ostream& out, std::ostream& err, const FrameHook& afterFrame)
{
    // If Begin fails, its message is already on err and Finish is skipped, so no result line is
    // printed.
    if (const int status = Begin(err); status != EXIT_ENDED)
        return status;
    while (Step(afterFrame)) {
    }
    return Finish(out, err);
}

// ---- result ----

void RaceRunner::UpdateResult()
{
    // Copies the end state into the result. If the race or the car is gone, the fields read from
    // it keep their defaults.
    RaceRunResult& r = _result;
    r.frames = runtime().time().frameCount;
    r.stateHash = _hash.value();
    r.errors = log().Count(engine::LogLevel::Error);
    // Needs both the game-over state and the flag from onRaceFinished; an ended race without that
    // event counts as lost.
    r.won = r.ended && _finished.value_or(false);
    GameManager* race = GameManager::instance.get();
    PlayerCarController* car = PlayerCarController::instance.get();
    if (race) {
        r.raceTime = race->runTime();
        r.distance = race->distance();
    }
    if (car) {
        r.score = car->point;
        r.overtakes = car->overtake;
        r.perfectOvertakes = car->perfectOvertake;
        r.crashes = car->noCrash;
        r.place = car->place;
        r.coins = car->coin;
    }
    // The first match wins. A lost race past the level's time is "time" even if health is 0 as
    // well; with time left and health at 0 it is "crash", and "target" is what remains.
    if (!r.ended)
        r.reason = _stopped ? "stopped" : "unfinished";
    else if (r.won)
        r.reason = "goal";
    else if (r.raceTime > float(_chosen.level.time))
        r.reason = "time";
    else if (car && car->health() <= 0)
        r.reason = "crash";
    else
        r.reason = "target";
}

// Skips the errors that were there before the race: with _errorsBeforeRace at 2, the third error
// entry is returned. seen rises for error entries only, as the level is tested first.
std::string RaceRunner::FirstRaceError() const
{
    std::size_t seen = 0;
    for (const engine::LogEntry& entry : _rt->log().Captured())
        if (entry.level == engine::LogLevel::Error && seen++ == _errorsBeforeRace)
            return entry.message;
    return "an error was logged";
}

void RaceRunner::ReportLog(std::ostream& err) const
{
    // There is no log to read until Begin has created the runtime.
    if (!_rt)
        return;
    for (const engine::LogEntry& entry : _rt->log().Captured())
        if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Warning)
            err << (entry.level == engine::LogLevel::Error ? "error: " : "warning: ") << entry.message << "\n";
}

int RaceRunner::Finish(std::ostream& out, std::ostream& err)
{
    // A failed set-up has no race to report, so this path prints the cause and the log and leaves
    // out the result line.
    if (_setUpFailed) {
        err << "nitrolanes: data error: the race of level '" << _options.level
            << "' could not be set up: " << engine::ShortText::Of(FirstRaceError(), HEADLINE_CHARS) << "\n";
        ReportLog(err);
        return EXIT_DATA_ERROR;
    }
    UpdateResult();
    ReportLog(err);
    std::string error;
    // Trouble with the trace or the record file is reported on err but doesn't alter the exit
    // status.
    if (!_trace.Close(error))
        err << "nitrolanes: " << error << "\n";
    if (_record.is_open()) {
        // Closed before the stream is tested, because buffered text may not reach the disk until
        // then and a failed write shows up only afterwards.
        _record.close();
        if (!_record)
            err << "nitrolanes: record file '" << *_options.recordFile << "' could not be written in full\n";
    }
    out << "result " << _result.ToJson() << "\n";
    // The status tells whether the race reached its end, not who won: a lost race also returns 0.
    return _result.ended ? EXIT_ENDED : EXIT_UNFINISHED;
}

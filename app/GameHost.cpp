/*
 * Builds one of two runtimes, drives the game on it frame by frame and turns what the game holds
 * into text. Begin has to succeed first: it creates the runtime that runtime() hands out, gives it
 * the store and loads the boot scene. Step then moves that runtime and _clock together, and
 * TakeScreenLines compares the present screens with the remembered ones and stamps the changes
 * with _clock. StateJson reads the live game managers rather than the store, and End writes the
 * store out.
 */
#include "app/GameHost.h"

#include "core/boot/GameScenes.h"
#include "core/boot/Loading.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "race/cars/PlayerCarController.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/EnumNames.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileStore.h"
#include "engine/platform/SaveFolder.h"
#include "engine/runtime/Runtime.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <ostream>
#include <random>

namespace {

constexpr double FAKE_VIDEO_SECONDS = 1.0;
constexpr const char* VIDEO_PAGES[] = {"gift", "main", "StarGame", "try"};
// Counts from 0 up to and including PopupDailog, so the loop in TakeScreenLines polls no dialog
// type with a higher value.
constexpr int DIALOG_TYPES = int(UIDialogType::PopupDailog) + 1;

std::uint64_t RandomSeed()
{
    // Each draw gives an unsigned int, so two draws fill the high and low halves. The cast has to
    // come before the shift, because shifting a 32-bit value by 32 is undefined.
    std::random_device device;
    return (std::uint64_t(device()) << 32) ^ device();
}

} // namespace

GameHost::GameHost(GameOptions options, bool scripted) : _options(std::move(options)), _scripted(scripted) {}

GameHost::~GameHost() = default;

engine::Runtime& GameHost::runtime()
{
    // Begin sets one of the two pointers, and before that both are null, so this is valid only
    // once Begin has returned true.
    return _test ? _test->runtime() : *_window;
}

std::shared_ptr<engine::testing::FakeHost> GameHost::InstallFakeVideos(engine::Runtime& runtime, FakeVideos mode)
{
    if (mode == FakeVideos::Off)
        return nullptr;
    auto host = engine::testing::FakeHost::Install(runtime);
    for (const char* page : VIDEO_PAGES)
        host->SetVideoReady(page, true);
    host->SetVideoDelaySeconds(FAKE_VIDEO_SECONDS);
    // A failing video plays but never reports that it was watched, so nothing is granted.
    if (mode == FakeVideos::Fail)
        host->completionsPerVideo = 0;
    return host;
}

bool GameHost::Begin(std::ostream& err)
{
    // A given seed wins in both modes. Without one a scripted game takes 1, so that repeated runs
    // draw the same numbers, while the window's own play gets a new seed each time.
    const std::uint64_t seed = _options.seed.value_or(_scripted ? 1 : RandomSeed());
    const std::filesystem::path folder = engine::SaveFolder::Resolve(
        _options.dataDir ? std::optional<std::filesystem::path>(*_options.dataDir) : std::nullopt);
    // An empty path is the failure signal. Returning here leaves both runtime pointers null, so
    // the host must not be stepped, ended or asked for its state afterwards.
    if (folder.empty()) {
        err << "nitrolanes: " << (_options.dataDir ? "--data-dir '" + *_options.dataDir + "'" : "the save folder")
            << " cannot be used as the save folder\n";
        return false;
    }
    auto store = engine::FileStore::OpenForGame(folder / engine::SaveFolder::STORE_FILE);
    if (_scripted) {
        engine::testing::TestRuntimeOptions o;
        o.frameTime = HEADLESS_FRAME_TIME;
        o.seed = seed;
        o.captureLog = true;
        o.echoLog = false;
        _test = std::make_unique<engine::testing::TestRuntime>(o);
        // The test runtime gets its store after construction and the window runtime through its
        // options; in both cases the store is in place before the boot scene is loaded.
        _test->runtime().SetStore(std::move(store));
    } else {
        engine::RuntimeOptions o;
        o.seed = seed;
        o.store = std::move(store);
        _window = std::make_unique<engine::Runtime>(std::move(o));
    }
    // The save path, the fake videos and the scene registration all come before LoadScene, so that
    // the boot scene finds them ready when it starts.
    runtime().application().persistentDataPath = folder.string();
    _fakeHost = InstallFakeVideos(runtime(), _options.fakeVideos);
    GameScenes::RegisterAll();
    runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
    return true;
}

void GameHost::Step(double seconds)
{
    // The test runtime ignores `seconds` and adds its own frame time to the clock, so a scripted
    // clock depends on the number of steps and not on how long they took.
    if (_test) {
        _test->Step();
        _clock += _test->frameTime();
    } else {
        _window->Frame(seconds);
        _clock += seconds;
    }
}

void GameHost::End()
{
    runtime().store().Save();
}

void GameHost::Report(std::string& lines, const std::string& name, bool shown)
{
    // A name seen for the first time is entered as hidden. A screen that starts hidden therefore
    // gives no line, and one that starts shown gives a "shown" line at once.
    auto [it, added] = _shown.try_emplace(name, false);
    if (it->second == shown)
        return;
    it->second = shown;
    char time[32];
    // A clock of 1.5 puts "1.500 " in front, for example "1.500 shown Loading".
    std::snprintf(time, sizeof time, "%.3f ", _clock);
    lines += time;
    lines += shown ? "shown " : "hidden ";
    lines += name;
    lines += '\n';
}

std::string GameHost::TakeScreenLines()
{
    std::string lines;
    const std::string& scene = runtime().scenes().ActiveSceneName();
    // _scene starts empty, so the first named scene is reported too. Its line goes in ahead of the
    // screen changes found in the same call.
    if (scene != _scene) {
        _scene = scene;
        char time[32];
        std::snprintf(time, sizeof time, "%.3f ", _clock);
        lines += time + std::string("scene ") + scene + "\n";
    }
    const Loading* overlay = Loading::Instance();
    Report(lines, "Loading", overlay && overlay->gameObject().activeInHierarchy());
    UIManager* ui = UIManager::Instance();
    // A screen left out of the scene's binding counts as hidden.
    for (int type = 0; type < DIALOG_TYPES; ++type) {
        const std::string_view name = UIContent::DialogClassName(UIDialogType(type));
        const IUIDialog* dialog = ui->GetDialog(UIDialogType(type));
        // A type without a class name has nothing to be reported under and is passed over. A null
        // dialog reads as hidden, so a dialog that was shown and is then gone still gets its
        // "hidden" line.
        if (!name.empty())
            Report(lines, std::string(name), dialog && dialog->IsVisble());
    }
    return lines;
}

std::string GameHost::StateJson()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const PlayerData& data = progress->playerData;
    // The ordered variant prints its keys in the order they are assigned here; plain
    // nlohmann::json would sort them by name.
    nlohmann::ordered_json j;
    j["coins"] = data.gold;
    j["oil"] = data.energy;
    j["chapter"] = data.lastUnlockChapter;
    j["level"] = data.lastUnlockLevel;
    // The total is asked for only while curLevelData is set; otherwise the stars read 0.
    j["stars"] = progress->curLevelData ? progress->GetTotalStar() : 0;
    nlohmann::json cars = nlohmann::json::array();
    nlohmann::ordered_json levels = nlohmann::ordered_json::array();
    for (const CarBounghtItem& car : data.boughtCars) {
        cars.push_back(car.id);
        levels.push_back(nlohmann::ordered_json{{"id", car.id},
                                                {"star", car.carLevel},
                                                {"acceleration", car.acceleraLevel},
                                                {"maxSpeed", car.maxSpeedLevel},
                                                {"nitrogen", car.nitrogenLevel},
                                                {"shield", car.shieldlevel}});
    }
    j["cars"] = cars;
    j["carLevels"] = levels;
    // Fragments held, by car id; cars with none are left out.
    nlohmann::ordered_json fragments = nlohmann::ordered_json::object();
    // The count is looked up by the car's carDebristype but written under its carId, so cars
    // sharing a type would show the same number.
    if (const ::CarConfigSum* catalogue = CarManager::Instance()->CarConfigSum.get())
        for (const CarConfig& car : catalogue->carConfigs)
            if (const int held = progress->GetCarDebrisNum(car.carDebristype); held != 0)
                fragments[std::to_string(car.carId)] = held;
    j["fragments"] = fragments;
    // The car being raced, while a race scene holds one.
    const PlayerCarController* racer = PlayerCarController::instance.get();
    j["raceCar"] = racer ? racer->dataId : 0;
    j["scene"] = runtime().scenes().ActiveSceneName();
    return j.dump();
}

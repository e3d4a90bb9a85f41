/*
 * Offers a fixed set of debug commands as named actions that act on the running race, the scene,
 * the display settings or the saved progress. Actions builds the list, and each entry finds the
 * shared instance again when it is invoked. Commands look up their targets at that moment too, and
 * those that need a race object or the player car log a warning and change nothing when it is
 * absent.
 */
#include "devtools/DebugOptions.h"

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/CarSpawner.h"
#include "race/track/TrackSpawner.h"

#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/runtime/Runtime.h"

#include <memory>
#include <stdexcept>

namespace {

// Made on first use by Instance and dropped by the static reset below, so a pointer from Instance
// must not be kept across a reset.
std::unique_ptr<DebugOptions> g_instance;
engine::StaticReset s_reset([] { g_instance.reset(); });

// The race being played; null outside one (no race scene, still setting up, or already over).
GameManager* PlayedRace()
{
    GameManager* race = GameManager::instance.get();
    if (race && race->gameState() == GameState::Playing)
        return race;
    engine::Log::Warning("DebugOptions: no race is being played; nothing is changed");
    return nullptr;
}

// Switches off the whole object that holds the component, so whatever else sits on that object
// goes with it. A null component only logs, which lets callers pass on a failed lookup unchecked.
void Deactivate(engine::Component* component, const char* what)
{
    if (!component) {
        engine::Log::Warning(std::string("DebugOptions: no ") + what + " in this scene; nothing is changed");
        return;
    }
    component->gameObject().SetActive(false);
}

} // namespace

DebugOptions* DebugOptions::Instance()
{
    if (!g_instance)
        g_instance = std::make_unique<DebugOptions>();
    return g_instance.get();
}

std::vector<engine::DebugAction> DebugOptions::Actions()
{
    using Action = void (DebugOptions::*)();
    // The order here is the order of the returned list, and a command missing from this table is
    // not offered, even if the class has the method.
    static constexpr std::pair<const char*, Action> table[] = {
        {"HelloWorld", &DebugOptions::HelloWorld},
        {"DisableVolume", &DebugOptions::DisableVolume},
        {"SetLowGraphicsQuality", &DebugOptions::SetLowGraphicsQuality},
        {"SetMediumGraphicsQuality", &DebugOptions::SetMediumGraphicsQuality},
        {"DisableTrack", &DebugOptions::DisableTrack},
        {"DisableCar", &DebugOptions::DisableCar},
        {"Set30FPS", &DebugOptions::Set30FPS},
        {"ChangeScreenResolution", &DebugOptions::ChangeScreenResolution},
        {"UnlcokLevel", &DebugOptions::UnlcokLevel},
        {"UnlockCar", &DebugOptions::UnlockCar},
        {"ShowVideo", &DebugOptions::ShowVideo},
        {"ChangeOperateType", &DebugOptions::ChangeOperateType},
        {"AddEnergy", &DebugOptions::AddEnergy},
        {"AddCold", &DebugOptions::AddCold},
        {"FinishRace", &DebugOptions::FinishRace},
        {"CutTime", &DebugOptions::CutTime},
        {"DisableTutorial", &DebugOptions::DisableTutorial},
    };
    std::vector<engine::DebugAction> actions;
    // Through the instance of the moment: a new runtime makes a new one.
    for (const auto& [name, action] : table)
        actions.push_back({name, [action] { (DebugOptions::Instance()->*action)(); }});
    return actions;
}

void DebugOptions::HelloWorld()
{
    engine::Log::Info("Hello World");
}

void DebugOptions::DisableVolume()
{
    engine::SceneManager& scenes = engine::Runtime::Current().scenes();
    // The active scene is searched before the persistent one, and the search ends at the first
    // volume whose object is not already due for destruction. Further volumes stay enabled.
    for (engine::Scene* scene : {&scenes.ActiveScene(), &scenes.PersistentScene()})
        for (const auto& object : scene->Objects())
            if (auto* volume = object->GetComponent<engine::PostProcessVolume>();
                volume && !object->IsMarkedForDestroy()) {
                volume->SetEnabled(false);
                return;
            }
}

void DebugOptions::SetLowGraphicsQuality()
{
    engine::Runtime::Current().application().qualityLevel = LOW_QUALITY;
}

void DebugOptions::SetMediumGraphicsQuality()
{
    engine::Runtime::Current().application().qualityLevel = MEDIUM_QUALITY;
}

void DebugOptions::DisableTrack()
{
    GameManager* race = GameManager::instance.get();
    // No race and a race without a track spawner both end as null, and so give the same warning.
    Deactivate(race ? race->trackSpawner.get() : nullptr, "road generator");
}

void DebugOptions::DisableCar()
{
    GameManager* race = GameManager::instance.get();
    Deactivate(race ? race->carSpawner.get() : nullptr, "traffic spawner");
}

void DebugOptions::Set30FPS()
{
    engine::Runtime::Current().application().targetFrameRate = LOW_FRAME_RATE;
}

void DebugOptions::ChangeScreenResolution()
{
    engine::Screen& screen = engine::Runtime::Current().screen();
    // The cast drops the fraction, so a width of 1125 becomes 562 and a width of 1 becomes 0,
    // which the check below refuses.
    const int width = int(float(screen.width) * 0.5f);
    const int height = int(float(screen.height) * 0.5f);
    // A screen of one pixel either way has no half to go to.
    if (width < 1 || height < 1) {
        engine::Log::Warning("DebugOptions: half of " + std::to_string(screen.width) + "x" +
                             std::to_string(screen.height) + " is " + std::to_string(width) + "x" +
                             std::to_string(height) + "; the resolution is kept");
        return;
    }
    screen.SetResolution(width, height, true);
}

// Walks the chapters from 1 upwards, unlocking each chapter before its levels and their task
// targets. An exception ends the walk, but what was unlocked before it is not undone.
void DebugOptions::UnlcokLevel()
{
    GameManagerEX* progress = GameManagerEX::Instance();
    try {
        for (int chapter = 1; chapter <= UNLOCK_CHAPTERS; ++chapter) {
            // Asked before anything of the chapter is unlocked, so a chapter without data throws
            // while still untouched.
            const int levels = progress->GetSumLevel(chapter); // throws for a chapter the data lacks
            progress->UnlockChapter(chapter);
            for (int level = 1; level <= levels; ++level) {
                progress->UnlockLevel(level);
                progress->UnlockTaskTarget(chapter, level, 1, 1);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("DebugOptions: UnlcokLevel stops: ") + e.what());
        return;
    }
    // Reached only when every chapter went through; after an exception the tutorial flag keeps its
    // value.
    PlayerPrefsTools::SetIsFirstTutorial(false);
}

void DebugOptions::UnlockCar()
{
    const ::CarConfigSum* sum = CarManager::Instance()->CarConfigSum.get();
    // A missing catalogue counts as 0 cars, so the loop reports it on its first pass and never
    // dereferences the null pointer.
    const std::size_t cars = sum ? sum->carConfigs.size() : 0;
    for (std::size_t i = 0; i < std::size_t(UNLOCK_CARS); ++i) {
        // Checked for each car and not up front, so a short catalogue still has all its cars
        // bought before the error: with 3 cars, indexes 0 to 2 go to Buy and index 3 stops the
        // loop.
        if (i >= cars) {
            engine::Log::Error("DebugOptions: UnlockCar stops: the catalogue has " + std::to_string(cars) + " cars");
            return;
        }
        GameManagerEX::Instance()->Buy(CarManager::Instance()->CarConfigSum->carConfigs[i]);
    }
}

void DebugOptions::ShowVideo()
{
    // Only logs a line; no video is requested.
    engine::Log::Info("测试广告");
}

void DebugOptions::ChangeOperateType()
{
    if (PlayerCarController* car = PlayerCarController::instance.get())
        car->operationType = 1;
    else
        engine::Log::Warning("DebugOptions: no player car; nothing is changed");
}

void DebugOptions::AddEnergy()
{
    GameManagerEX::Instance()->ModifyEnergy(ADD_ENERGY);
}

void DebugOptions::AddCold()
{
    GameManagerEX::Instance()->ModifyGold(ADD_GOLD);
}

void DebugOptions::FinishRace()
{
    // PlayedRace returns null unless the state is Playing, so a race that is still setting up or
    // already over cannot be finished from here.
    if (GameManager* race = PlayedRace())
        race->InvokeFinishRace();
}

void DebugOptions::CutTime()
{
    // Goes through the same guard as FinishRace, so the clock is changed only while the race is
    // being played.
    if (GameManager* race = PlayedRace())
        race->AddTime(CUT_TIME);
}

void DebugOptions::DisableTutorial()
{
    engine::KeyValueStore& store = ProgressStore::Store();
    // A flag counts as set only when it holds exactly 1, so writing 0 makes both read as not set,
    // whatever they held before.
    store.SetInt(PlayerPrefsName::IsFirstTutorial, 0);
    store.SetInt(PlayerPrefsName::IsFirstIn, 0);
}

/*
 * Prepares the state a race reads, then assembles the scene, then lets a test drive it frame by
 * frame. The constructor starts the headless runtime, fills the car and level singletons as the
 * options ask, creates the spawners and camera, and adds the game manager last so it can be
 * pointed at components that already exist. Tests may still adjust the public members before
 * stepping through RunUntilState or RecordStates. Finished races report back through a
 * subscription that appends to results.
 */
#pragma once
// A race scene built in code over the small template fixture in tests/data/race: the race manager
// with its world bend, the road, registry, spawners, effects and the main camera, and a chosen
// level handed over as the menus would.

#include "race/camera/AdjustCamera.h"
#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemSpawner.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/SpawnManager.h"
#include "race/track/TrackSpawner.h"

#include "core/config/LevelPassData.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBend.h"
#include "tests/ui/RaceScreens.h"

#include <memory>
#include <string>
#include <vector>

inline std::string RaceFixtureDir(const std::string& folder = "race")
{
    std::string here = __FILE__;
    // Cuts at the last "/tests/", so /x/tests/race/flow/RaceRig.h with "race" gives
    // /x/tests/data/race. The folder is appended as is, so "../../assets" climbs back to
    // /x/assets.
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/" + folder;
}

inline Level RaceLevel(LevelModel model, int distance, int time, int target = 0)
{
    Level level;
    level.levelId = 1;
    level.levelIndex = 1;
    level.model = model;
    level.distance = distance;
    level.targetValue = target;
    level.time = time;
    level.trackRule.address = "Road/TrackRule";
    return level;
}

struct RaceRigOptions
{
    std::string folder = "race";
    int lanes = 4;
    bool camera = true;
    // When false, LevelPassData is left alone and the level is written straight into the manager.
    bool chosenLevel = true;
    bool firstTutorial = false;
    bool carInUse = true; // else the race loads the catalogue itself
};

class RaceRig
{
public:
    static constexpr float INTRO_TIME = 1.0f;

    explicit RaceRig(const Level& level, RaceRigOptions options = {}) : rt(Options(options.folder))
    {
        // Written for false as well as true, so a value set earlier does not carry over.
        PlayerPrefsTools::SetIsFirstTutorial(options.firstTutorial);
        BindRaceScreens();
        if (options.carInUse) {
            catalogue = std::make_shared<CarConfigSum>();
            catalogue->carConfigs.resize(3);
            for (int i = 0; i < 3; ++i)
                catalogue->carConfigs[std::size_t(i)].carId = i + 1;
            catalogue->carConfigs[2].baseStat.maxSpeed = 240;
            CarManager::Instance()->CarConfigSum = catalogue;
            // Points into the vector, so carConfigs must not be resized after this. The third car,
            // id 3, is the one in use.
            CarManager::Instance()->CurUseCarConfig = &catalogue->carConfigs[2];
        }
        if (options.chosenLevel) {
            LevelPassData::Instance()->chapterId = 1;
            LevelPassData::Instance()->SetCurLevel(level);
        }
        track = Make("TrackSpawner")->AddComponent<TrackSpawner>();
        registry = Make("SpawnManager")->AddComponent<SpawnManager>();
        cars = Make("CarSpawner")->AddComponent<CarSpawner>();
        items = Make("ItemSpawner")->AddComponent<ItemSpawner>();
        effects = Make("EffectManager")->AddComponent<EffectManager>();
        if (options.camera) {
            engine::SceneObject* cam = Make("Main Camera");
            cam->tag = engine::Camera::MAIN_CAMERA_TAG;
            cam->AddComponent<engine::Camera>();
            camera = cam->AddComponent<CameraController>();
            cam->AddComponent<AdjustCamera>();
        }
        engine::SceneObject* root = Make("GameManager");
        root->AddComponent<engine::WorldBend>();
        manager = root->AddComponent<GameManager>();
        if (!options.chosenLevel)
            manager->level = level;
        auto tuning = std::make_shared<GlobalConfig>();
        // Lanes start at -7 and step by 3.5, so the default four lie at -7, -3.5, 0 and 3.5.
        // Another count extends or shortens the right side without recentring.
        for (int i = 0; i < options.lanes; ++i)
            tuning->lanes.push_back(LaneInfo{-7.0f + 3.5f * float(i), 0.0f});
        tuning->introTime = INTRO_TIME;
        manager->globalConfig = tuning;
        manager->effectConfig = std::make_shared<EffectConfig>();
        manager->audioConfig = std::make_shared<AudioConfig>();
        manager->trackSpawner = track;
        manager->carSpawner = cars;
        manager->propSpawner = items;
        // The callback captures this, so the rig must stay at one address and not be copied or
        // moved.
        manager->onRaceFinished.Subscribe([this](bool won) { results.push_back(won); });
    }

    // Looked up on every call, since the constructor creates no player car itself.
    PlayerCarController* car() const { return PlayerCarController::instance.get(); }

    // Steps until the race is in `state`; false when it does not get there within `seconds`.
    bool RunUntilState(GameState state, double seconds = 10)
    {
        // The limit becomes whole frames, rounded down: at a frame time of 0.02, 10 seconds is
        // about 500 frames.
        return rt.RunUntil([&] { return manager->gameState() == state; }, int(seconds / rt.frameTime()));
    }

    // Frames in which the state changed, and to what.
    std::vector<GameState> RecordStates(int frames)
    {
        // Seeded with the state before any step, which also keeps back() valid.
        std::vector<GameState> seen{manager->gameState()};
        for (int i = 0; i < frames; ++i) {
            rt.Step();
            // Sampled once per frame, so a state entered and left within one step is not recorded,
            // while one returned to later appears again.
            if (manager->gameState() != seen.back())
                seen.push_back(manager->gameState());
        }
        return seen;
    }

    // Declared first so the runtime exists before the other members and is destroyed after them.
    engine::testing::TestRuntime rt;
    TrackSpawner* track = nullptr;
    SpawnManager* registry = nullptr;
    CarSpawner* cars = nullptr;
    ItemSpawner* items = nullptr;
    EffectManager* effects = nullptr;
    CameraController* camera = nullptr;
    GameManager* manager = nullptr;
    std::shared_ptr<CarConfigSum> catalogue;
    std::vector<bool> results; // every onRaceFinished, in order

private:
    // Static because it runs in the initializer list, before any member is built.
    static engine::testing::TestRuntimeOptions Options(const std::string& folder)
    {
        engine::testing::TestRuntimeOptions o;
        o.assetsDir = RaceFixtureDir(folder);
        return o;
    }
    static engine::SceneObject* Make(const char* name) { return engine::SceneObject::Create(name); }
};

// The shipped traffic data: the chapter-1 rules load and fit their templates, the special kinds carry
// their behaviours, and shipped races keep the traffic flowing from pools made before the race.

#include "devtools/RaceRunner.h"
#include "race/cars/AmbulanceController.h"
#include "race/cars/GhostCarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/cars/RushCarController.h"
#include "race/cars/SecuricarController.h"
#include "race/cars/SprinkleRewardsCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/AmbulanceSpawnRule.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/FixedCarSpawnRule.h"
#include "race/spawn/GhostCarSpawnRule.h"
#include "race/spawn/NormalCarSpawnRule.h"
#include "race/spawn/RushCarSpawnRule.h"
#include "tests/ui/RaceScreens.h"

#include "core/config/GameConfig.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

namespace {

using engine::LogLevel;
using engine::testing::TestRuntime;

// Builds the template under `key` in the running TestRuntime and looks for a T on it. False means
// either that nothing was instantiated or that the object has no T, so a failure does not tell the
// two apart.
template <class T> bool Carries(const std::string& key)
{
    engine::SceneObject* object = engine::Assets::Instantiate(key);
    return object && object->GetComponent<T>();
}

TEST(ShippedTraffic, ChapterOneRulesLoadAndTheSpecialKindsCarryTheirBehaviours)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    for (const Level& level : data->levelChapters.at(0).levels) {
        const std::string where = "level 1-" + std::to_string(level.levelId);
        // A normal rule is required of each level, while the four kinds below may be left out: an
        // empty address there means the level has none of that kind.
        ASSERT_FALSE(level.normalCarSpawnRule.empty()) << where;
        EXPECT_TRUE(engine::Assets::Load(level.normalCarSpawnRule)) << where;
        if (!level.fixedCarSpawnRule.empty()) {
            EXPECT_TRUE(engine::Assets::Load(level.fixedCarSpawnRule)) << where;
        }
        if (!level.rushCarSpawnRule.empty()) {
            EXPECT_TRUE(engine::Assets::Load(level.rushCarSpawnRule)) << where;
        }
        if (!level.ambulanceSpawnRule.empty()) {
            EXPECT_TRUE(engine::Assets::Load(level.ambulanceSpawnRule)) << where;
        }
        if (!level.ghostCarSpawnRule.empty()) {
            EXPECT_TRUE(engine::Assets::Load(level.ghostCarSpawnRule)) << where;
        }
    }
    EXPECT_TRUE(Carries<AmbulanceController>("Ambulance"));
    EXPECT_TRUE(Carries<RushCarController>("CarTaxi"));
    EXPECT_TRUE(Carries<SecuricarController>("Car9"));
    EXPECT_TRUE(Carries<SprinkleRewardsCarController>("TruckWelcome"));
    EXPECT_TRUE(Carries<GhostCarController>("Car8Ghost"));
    EXPECT_TRUE(Carries<GhostCarController>("Car9Ghost"));
    // Rival templates carry no car behaviour: the spawner gives them the rival's.
    for (const char* key : {"Car1Ghost", "Car6Ghost"}) {
        engine::SceneObject* object = engine::Assets::Instantiate(key);
        ASSERT_TRUE(object) << key;
        EXPECT_FALSE(object->GetComponent<CarController>()) << key;
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

// Adds up the cars now on the road over every pool, ghosts included, unlike Capacity below.
int LiveCars(const CarSpawner& spawner)
{
    int live = 0;
    for (const auto& [key, pool] : spawner.carPools())
        live += pool->liveObjects();
    return live;
}

// Cars the pools hold for traffic. Ghost cars stay on the road for the race, so their pools grow
// with each wave the course places; the waves are few and fixed.
int Capacity(const CarSpawner& spawner)
{
    // The pool key is the template's name, so a substring test is enough: `Car9Ghost` is skipped
    // and `Car9` is counted.
    int capacity = 0;
    for (const auto& [key, pool] : spawner.carPools())
        if (key.find("Ghost") == std::string::npos)
            capacity += pool->Capacity();
    return capacity;
}

// The parameter is the level's number within chapter 1, counted from 1. The level list is counted
// from 0, so level 3 is read at index 2.
class ShippedRace : public ::testing::TestWithParam<int>
{};

TEST_P(ShippedRace, AMinuteOfTrafficComesFromPoolsMadeBeforeTheRace)
{
    TestRuntime rt;
    PlayerPrefsTools::SetIsFirstTutorial(false);
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    // Copied by value, because the changes to distance and time below must not reach the LevelData
    // asset.
    Level level = data->levelChapters.at(0).levels.at(std::size_t(GetParam() - 1));
    // Long enough not to end within the minute.
    level.distance = 100000;
    level.time = 1000;
    LevelPassData::Instance()->chapterId = 1;
    LevelPassData::Instance()->SetCurLevel(level);
    engine::Assets::RegisterScene(level.sceneName(), "Scenes/" + level.sceneName());
    BindRaceScreens();
    rt.runtime().scenes().LoadScene(level.sceneName());
    // The instance does not exist until the scene has set it up, so the condition tests it before
    // asking for the state. The references taken below rely on this wait having succeeded.
    ASSERT_TRUE(rt.RunUntil(
        [] { return GameManager::instance && GameManager::instance->gameState() == GameState::Playing; }, 900));
    GameManager& race = *GameManager::instance;
    CarSpawner& spawner = *race.carSpawner;
    PlayerCarController& player = *PlayerCarController::instance;
    player.SetHealth(1000000); // crashes must not end the minute

    // Read once the race is Playing, when the pools have been filled. The same sum after the
    // minute shows whether one of them had to grow.
    const int capacity = Capacity(spawner);
    int most = 0, sum = 0;
    for (int second = 1; second <= 60; ++second) {
        // Sampled once a second. A race that drops into PreGameOver is continued at once, so that
        // the remaining samples still measure a race under way.
        rt.RunFor(1.0);
        if (race.gameState() == GameState::PreGameOver)
            race.Continue();
        const int live = LiveCars(spawner);
        most = std::max(most, live);
        sum += live;
    }
    EXPECT_GT(player.posZ(), 1500.0f);
    // Integer division: the 60 samples must add up to at least 240, an average of four live cars.
    // A sum of 239 gives 3 and fails.
    EXPECT_GT(sum / 60, 3) << "traffic keeps coming";
    EXPECT_LE(most, 48);
    EXPECT_EQ(Capacity(spawner), capacity) << "no pool grew in the race";
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

// Range leaves out its end, so this runs levels 1 to 6, named Level1 to Level6.
INSTANTIATE_TEST_SUITE_P(ChapterOne, ShippedRace, ::testing::Range(1, 7),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

// The level with the most cars at once, raced to its end under the autopilot.
TEST(ShippedTraffic, TheBusiestLevelIsRacedFromPoolsMadeBeforeTheRace)
{
    RaceRunOptions options;
    options.level = "7-13";
    options.headless = true;
    options.autopilot = true;
    RaceRunner runner(options);
    std::ostringstream out, err;
    ASSERT_EQ(runner.Begin(err), RaceRunner::EXIT_ENDED) << err.str();
    // Empty until the first step that finds the race Playing. Taken at that moment, the sum covers
    // the pools as made for the race; the `!capacity` test keeps later steps from replacing it.
    std::optional<int> capacity;
    while (runner.Step()) {
        const GameManager* race = GameManager::instance.get();
        if (!capacity && race && race->gameState() == GameState::Playing)
            capacity = Capacity(*race->carSpawner);
    }
    // A run that never reached Playing has no capacity to compare, and reading `*capacity` would
    // then be undefined.
    ASSERT_TRUE(capacity);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(Capacity(*GameManager::instance->carSpawner), *capacity) << "no pool grew in the race";
    runner.Finish(out, err);
    EXPECT_GE(runner.result().raceTime, 60.0f) << "a long race";
}

} // namespace

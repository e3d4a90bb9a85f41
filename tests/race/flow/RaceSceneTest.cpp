// The shipped race scene, loaded by name as the level flow loads it: a chapter-1 level runs its
// set-up, intro and race proper and ends at its finish within its time; opened without a chosen level it races
// its own level.

#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "tests/ui/RaceScreens.h"

#include "core/audio/AudioManager.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "screens/GamePlayDialog.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::testing::TestRuntime;

void LoadRaceScene(TestRuntime& rt, const std::string& sceneName)
{
    BindRaceScreens();
    engine::Assets::RegisterScene(sceneName, "Scenes/" + sceneName);
    rt.runtime().scenes().LoadScene(sceneName);
}

TEST(ShippedRaceScene, AChapterOneLevelIsRacedToItsFinishWithinItsTime)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    const Level& level = data->levelChapters.at(0).levels.at(2);
    ASSERT_EQ(level.model, LevelModel::Time);
    PlayerPrefsTools::SetIsFirstTutorial(false); // past the tutorial, garage not opened since start-up
    LevelPassData::Instance()->chapterId = 1;
    LevelPassData::Instance()->SetCurLevel(level);
    LoadRaceScene(rt, level.sceneName());
    ASSERT_TRUE(rt.RunUntil([] { return bool(GameManager::instance); }, 10));
    GameManager& race = *GameManager::instance;
    EXPECT_EQ(race.level.levelIndex, level.levelIndex);

    std::vector<bool> results;
    race.onRaceFinished.Subscribe([&](bool won) { results.push_back(won); });
    std::vector<GameState> states{race.gameState()};
    float lastClock = 0, lastDistance = 0;
    bool clockStoodBeforePlay = true, advancedInPlay = true;
    const bool ended = rt.RunUntil(
        [&] {
            if (race.gameState() != states.back())
                states.push_back(race.gameState());
            if (race.gameState() != GameState::Playing && race.gameState() != GameState::GameOver)
                clockStoodBeforePlay = clockStoodBeforePlay && race.runTime() == 0.0f;
            if (race.gameState() == GameState::Playing) {
                // Cars move on the fixed step, which some frames do not have. The clock goes back only
                // by the whole seconds of a time pickup.
                const bool clockOn = race.runTime() >= lastClock || lastClock - race.runTime() >= 1.0f;
                advancedInPlay = advancedInPlay && clockOn && race.distance() >= lastDistance;
                lastClock = race.runTime();
                lastDistance = race.distance();
            }
            return race.gameState() == GameState::GameOver;
        },
        int((level.time + 10) * 60));
    ASSERT_TRUE(ended);
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Prepare, GameState::Intro, GameState::IntroFade,
                                              GameState::Playing, GameState::GameOver}));
    EXPECT_TRUE(clockStoodBeforePlay);
    EXPECT_TRUE(advancedInPlay);
    // The shipped car accelerates to its top speed and covers the distance well within the time.
    EXPECT_GE(race.distance(), float(level.distance));
    EXPECT_LT(race.runTime(), float(level.time));
    EXPECT_GT(PlayerCarController::instance->speed, GameManager::PLAYER_START_SPEED);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_NE(PlayerCarController::instance->carState(), CarState::Death);
    ASSERT_TRUE(CarManager::Instance()->CarConfigSum);
    EXPECT_EQ(CarManager::Instance()->CurUseCarConfig, &CarManager::Instance()->CarConfigSum->carConfigs.front());
    EXPECT_EQ(PlayerCarController::instance->dataId, 1);
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

TEST(ShippedRaceScene, OpenedDirectlyItRacesItsOwnLevelWithItsOwnSound)
{
    TestRuntime rt;
    PlayerPrefsTools::SetIsFirstTutorial(false);
    LoadRaceScene(rt, "City_Day");
    ASSERT_TRUE(rt.RunUntil(
        [] { return GameManager::instance && GameManager::instance->gameState() == GameState::Playing; }, 600));
    EXPECT_EQ(GameManager::instance->level.model, LevelModel::Distance);
    EXPECT_GT(GameManager::instance->level.distance, 0);
    EXPECT_TRUE(AudioManager::instance) << "the scene made its own audio manager";
    EXPECT_FALSE(GamePlayDialog::Instance()->IsVisble()) << "no HUD without a chosen level";
    ASSERT_TRUE(CarManager::Instance()->CurUseCarConfig) << "the race loaded the catalogue itself";
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

} // namespace

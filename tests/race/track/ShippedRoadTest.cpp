// The shipped road and traffic data: every level's track and curve rules load and can lay a road
// whose pieces all build, every traffic car template builds a car of its kind, and a shipped race
// keeps its road under the player for the whole race.

#include "race/cars/CarController.h"
#include "race/cars/CarWheel.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/track/CurveRule.h"
#include "race/track/Track.h"
#include "race/track/TrackRule.h"
#include "race/track/TrackSpawner.h"
#include "tests/ui/RaceScreens.h"

#include "core/config/GameConfig.h"
#include "core/config/GlobalConfig.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldBend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using engine::LogLevel;
using engine::testing::TestRuntime;

// Gathers one flat list in the order chapters, tutorial level, endless levels. The entries are
// copies, so the list does not depend on `data` staying alive.
std::vector<Level> ShippedLevels(const LevelData& data)
{
    std::vector<Level> levels;
    for (const LevelChapter& chapter : data.levelChapters)
        levels.insert(levels.end(), chapter.levels.begin(), chapter.levels.end());
    levels.push_back(data.tutorialLevel);
    levels.insert(levels.end(), data.endlessModeLevel.begin(), data.endlessModeLevel.end());
    return levels;
}

TEST(ShippedRoad, EveryLevelHasARoadThatCanBeLaidAndBent)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    for (const Level& level : ShippedLevels(*data)) {
        const std::string name = level.sceneName() + " level " + std::to_string(level.levelIndex);
        auto rule = engine::Assets::Load(level.trackRule);
        ASSERT_TRUE(rule) << name << " '" << level.trackRule.address << "'";
        // Problem returns an empty text for a rule that can be used, so a failure here prints what
        // is wrong with it.
        EXPECT_EQ(rule->Problem(), "") << name;
        // A rule that repeats starts over after its last segment, so the road cannot run out
        // however far the race goes.
        EXPECT_EQ(rule->wrapType, TrackWrap::Repeat) << name;
        for (const TrackSegment& segment : rule->segments)
            for (const TrackInfo& info : segment.current->tracks) {
                // The enumerator's name is also the key of the piece's template. A kind used in
                // several segments is built again for each use.
                engine::SceneObject* piece = engine::Assets::Instantiate(std::string(engine::EnumName(info.trackType)));
                EXPECT_TRUE(piece) << name << ": " << engine::EnumName(info.trackType);
            }
        auto curve = engine::Assets::Load(level.curveRule);
        ASSERT_TRUE(curve) << name << " '" << level.curveRule.address << "'";
        EXPECT_EQ(curve->Problem(), "") << name;
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(ShippedRoad, EveryTrafficCarTemplateBuildsACarOfItsKind)
{
    TestRuntime rt;
    // Walks the enum's own table of values and names, where the name is the template key. A car
    // type added to the enum without a template fails here.
    for (const auto& [type, key] : engine::EnumNames<CarType>::values) {
        if (type == CarType::Ambulance)
            continue; // a special car, with behaviour of its own
        engine::SceneObject* object = engine::Assets::Instantiate(std::string(key));
        ASSERT_TRUE(object) << key;
        EXPECT_EQ(object->tag, "Car") << key;
        CarController* car = object->GetComponent<CarController>();
        ASSERT_TRUE(car) << key;
        EXPECT_EQ(car->carType, type) << key;
        // Checked in both directions: a truck must be big, and a car whose key does not begin with
        // Truck must not be.
        EXPECT_EQ(car->isBig, std::string_view(key).starts_with("Truck")) << key;
        EXPECT_TRUE(car->body) << key;
        EXPECT_TRUE(car->changeLeftLaneEffect && car->changeRightLaneEffect && car->speedLineEffect) << key;
        EXPECT_TRUE(object->GetComponent<engine::Rigidbody>()) << key;
        auto* box = object->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box) << key;
        EXPECT_TRUE(box->isTrigger) << key;
        // The registry measures gaps by frontLength and backLength, while contact goes by the
        // collider. If the two drifted apart, cars would be spaced for one length and hit at
        // another.
        EXPECT_NEAR(box->size.z, car->frontLength + car->backLength, 0.05f) << key;
        auto* animator = object->GetComponent<engine::Animator>();
        ASSERT_TRUE(animator) << key;
        for (const char* trigger : {"Idle", "HitFlyL", "HitFlyR", "HitMoveL", "HitMoveR", "HitBackL", "HitBackR"})
            EXPECT_TRUE(animator->HasParameter(trigger)) << key << " " << trigger;
        auto* wheels = object->GetComponent<CarWheel>();
        ASSERT_TRUE(wheels) << key;
        EXPECT_TRUE(wheels->frontLeftWheel.wheelTransform && wheels->rearRightWheel.wheelTransform) << key;
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(ShippedRoad, AShippedRaceKeepsItsRoadUnderThePlayerAndBendsIt)
{
    TestRuntime rt;
    PlayerPrefsTools::SetIsFirstTutorial(false);
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    const Level& level = data->levelChapters.at(0).levels.at(0);
    LevelPassData::Instance()->chapterId = 1;
    LevelPassData::Instance()->SetCurLevel(level);
    BindRaceScreens();
    engine::Assets::RegisterScene(level.sceneName(), "Scenes/" + level.sceneName());
    rt.runtime().scenes().LoadScene(level.sceneName());
    ASSERT_TRUE(rt.RunUntil(
        [] { return GameManager::instance && GameManager::instance->gameState() == GameState::Playing; }, 900));
    GameManager& race = *GameManager::instance;
    TrackSpawner* road = race.trackSpawner.get();
    ASSERT_TRUE(road);
    // Counts all children of the generator, waiting pieces as well as live ones, so a piece made
    // later in the race raises it.
    const int made = road->transform().childCount();

    float horizontal = 0.0f;
    for (int second = 0; second < 40; ++second) {
        rt.RunFor(1.0);
        // Keeps the largest bend to either side over the whole run, because a single reading at
        // the end could fall on a straight stretch.
        horizontal = std::max(horizontal, std::fabs(race.curveController->horizontalBend));
        // Pooled pieces wait as inactive children and are left out. The children need not stand in
        // road order once pieces are recycled, so the starts are sorted before neighbours are
        // compared.
        std::vector<float> starts;
        for (engine::Transform* child : road->transform().children())
            if (child->gameObject().activeSelf() && child->gameObject().GetComponent<Track>())
                starts.push_back(child->position().z);
        std::sort(starts.begin(), starts.end());
        ASSERT_EQ(int(starts.size()), race.globalConfig->viewTrackCount) << "at " << second;
        // Each piece is 150 long, so starts exactly 150 apart mean neither a gap nor an overlap.
        for (std::size_t i = 1; i < starts.size(); ++i)
            ASSERT_FLOAT_EQ(starts[i] - starts[i - 1], 150.0f) << "at " << second;
        const float player = PlayerCarController::instance->posZ();
        // The rearmost piece must begin at or behind the player, or there would be no road
        // beneath. The next line limits how far behind: past twice outOfViewDistance the piece is
        // due to be recycled.
        ASSERT_LE(starts.front(), player) << "at " << second;
        ASSERT_LE(player - starts.front(), 2.0f * race.globalConfig->outOfViewDistance) << "at " << second;
    }
    // Counted from z 0 this is four piece lengths in 40 seconds, so the checks on reuse and bend
    // rest on real driving.
    EXPECT_GT(PlayerCarController::instance->posZ(), 600.0f);
    EXPECT_EQ(road->transform().childCount(), made) << "recycled pieces are reused";
    EXPECT_GT(horizontal, 0.5f);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

} // namespace

// Loads every shipped table and designer record and checks what the code relies on, so a
// designer's mistake fails here and not in a player's race.

#include "core/config/ContentManager.h"
#include "core/config/GameConfig.h"
#include "core/config/GlobalConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "engine/assets/Archive.h"
#include "engine/assets/AssetManager.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "race/camera/CameraSettings.h"
#include "race/cars/RaceCarSpawnRule.h"
#include "race/effects/EffectConfig.h"
#include "race/items/ItemSpawnRule.h"
#include "race/items/ItemTrigger.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

namespace {

using engine::testing::TestRuntime;

// Reads the shipped data through ContentManager, LanguageManager and engine::Assets and checks it
// from the bottom up: tables load, their references resolve, tuning values fit together, and
// levels, rival fields and item templates serve a race. Each test creates its own TestRuntime
// before it touches a manager or an asset. ASSERT guards what later lines dereference or index,
// while EXPECT lets one run list several faults. Messages carry the row, level or address, so a
// failure points at the data to correct.
const char* GLOBAL_CONFIG = "Assets/01.Config/Data/GlobalConfig.asset";

TEST(ShippedAssets, TablesLoadWithoutAFault)
{
    TestRuntime rt;
    auto* store = ContentManager::Instance();
    // Reports each load error as its own failure, so one run lists them all.
    for (const auto& e : store->LoadErrors())
        ADD_FAILURE() << e;
    EXPECT_FALSE(store->DicCarDbrisContents().empty());
    EXPECT_FALSE(store->DicChestTreasureContents().empty());
    EXPECT_FALSE(store->DicCarPropertyContents().empty());
    EXPECT_TRUE(store->DicCarDbrisContents().count(0)) << "row 0 is the tutorial's fragment grant";
    EXPECT_FALSE(store->DicFXContents().empty());
    for (const auto& [id, row] : store->DicCarPropertyContents())
        EXPECT_EQ(row.carShelidPriceLevels.size(), row.carShelidPriceInts.size())
            << "CarProperty " << id << ": the figures are also given level by level";

    // Both languages go through the same manager instance, so the errors are read after each
    // switch and not once at the end.
    for (LanguageType language : {LanguageType::Chinese, LanguageType::English}) {
        auto* lm = LanguageManager::Instance();
        lm->ChangeLanguageType(language);
        for (const auto& e : lm->LoadErrors())
            ADD_FAILURE() << e;
    }
}

// Follows the ids and addresses that one table holds into the place they point at. A dangling id
// would otherwise come to light only when that row is used.
TEST(ShippedAssets, TableReferencesResolve)
{
    TestRuntime rt;
    auto* store = ContentManager::Instance();
    // A reward row names two chest rows, one to open and one to show, and any number of cars.
    // count() looks an id up without inserting it, which operator[] on a map would do.
    for (const auto& [id, row] : store->DicCarDbrisContents()) {
        EXPECT_TRUE(store->DicChestTreasureContents().count(row.OpenChestNum)) << "LevelCarDebris " << id;
        EXPECT_TRUE(store->DicChestTreasureContents().count(row.ShowRewardId)) << "LevelCarDebris " << id;
        for (const auto& pair : row.carDebrisInts)
            EXPECT_TRUE(store->DicCarPropertyContents().count(pair.CarDebrisId)) << "LevelCarDebris " << id;
    }
    // Checks only that the address is known; the effect itself is not loaded here.
    for (const auto& [id, row] : store->DicFXContents())
        EXPECT_TRUE(rt.runtime().assets().HasAddress(row.Path)) << "FX " << id << ": '" << row.Path << "'";
    for (const auto& [id, row] : store->DicCarPropertyContents()) {
        // The four upgrade tracks as pairs of values and prices, so one loop applies the same
        // rules to each. A new track must be added here to be checked.
        const std::pair<const std::vector<float>*, const std::vector<int>*> props[] = {
            {&row.carHighSpeedNumInts, &row.carHighSpeedPriceInts},
            {&row.carAccelerationNumInts, &row.carAccelerationNumPrices},
            {&row.carNitrogenNumInts, &row.carNitrogenNumPrices},
            {&row.carShelidNumInts, &row.carShelidPriceInts}};
        for (const auto& [values, prices] : props) {
            // Value and price of a level share an index, so lists of unequal length would leave a
            // level without one of them.
            EXPECT_EQ(values->size(), prices->size()) << "CarProperty " << id << ": a price per level";
            // Starts at 1 to compare each level with the one before. Equal neighbours pass: 100,
            // 100, 120 is accepted and 100, 90 is not. An empty list passes too.
            for (std::size_t i = 1; i < values->size(); ++i)
                EXPECT_GE((*values)[i], (*values)[i - 1]) << "CarProperty " << id << ": an upgrade never lowers";
        }
    }
}

TEST(ShippedAssets, TuningMakesARacePlayable)
{
    TestRuntime rt;
    auto config = engine::Assets::Load<GlobalConfig>(GLOBAL_CONFIG);
    ASSERT_TRUE(config);
    // The order check below needs at least one pair of neighbours, or it would pass without
    // comparing anything.
    ASSERT_GE(config->lanes.size(), 2u);
    EXPECT_GT(config->laneWidht(), 0.0f);
    // The comparison is strict, so two lanes at the same position fail as well. Code can then take
    // a higher lane index as further right.
    for (std::size_t i = 1; i < config->lanes.size(); ++i)
        EXPECT_LT(config->lanes[i - 1].position, config->lanes[i].position) << "lanes run left to right";
    EXPECT_GT(config->horDragMoveDistance, 0.0f);
    EXPECT_LT(config->horDragMoveDistance, 0.5f) << "a thumb can swipe it";
    EXPECT_GT(config->getPointSpeed.max, 0.0f);
    EXPECT_GT(config->nitroConfig.overtake, 0);
    EXPECT_GT(config->turnTime, 0.0f);
    EXPECT_FALSE(config->endlessModeGetRewardCoefficient.empty());
}

TEST(ShippedAssets, CameraPresetsAndEffectsLoad)
{
    TestRuntime rt;
    auto presets = engine::Assets::Load<CameraSettings>("Assets/01.Config/Camera/CameraSettings.asset");
    ASSERT_TRUE(presets);
    // Holds pointers to the presets inside the loaded asset, so a failure can name the preset by
    // its id. A preset that is not in this list goes unchecked.
    for (const CameraSetting* s : {&presets->initSpeedCameraSetting, &presets->lowSpeedCameraSetting,
                                   &presets->startSprintCameraSetting, &presets->deathCameraSetting})
        EXPECT_GT(s->fadeTime, 0.0f) << s->id << ": the intro fade and the death delay take time";
    auto effects = engine::Assets::Load<EffectConfig>("Assets/01.Config/Data/EffectConfig.asset");
    ASSERT_TRUE(effects);
    // The three are joined in one condition, so a failure does not say which of them is missing.
    EXPECT_TRUE(effects->crashEffect && effects->sideCrashEffect && effects->ambulanceSpawnEffect);
    EXPECT_FALSE(effects->effects.empty());
}

// The test chapter is an asset of its own that repeats the first chapter of the level data, so a
// change to one has to be made in the other. Four properties are compared: index, model, scene
// name and item rule address. A difference in time or distance passes.
TEST(ShippedAssets, TheLevelTestChapterIsTheFirstChapter)
{
    TestRuntime rt;
    auto chapter = engine::Assets::Load<LevelChapter>(LevelPassData::TEST_CHAPTER);
    auto levels = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(chapter && levels);
    // Must hold before the loop, which uses the test chapter's positions to index the real
    // chapter's levels.
    ASSERT_EQ(chapter->levels.size(), levels->levelChapters[0].levels.size());
    for (std::size_t i = 0; i < chapter->levels.size(); ++i) {
        const Level& test = chapter->levels[i];
        const Level& real = levels->levelChapters[0].levels[i];
        EXPECT_EQ(test.levelIndex, real.levelIndex);
        EXPECT_EQ(test.model, real.model);
        EXPECT_EQ(test.sceneName(), real.sceneName());
        EXPECT_EQ(test.itemSpawnRule.address, real.itemSpawnRule.address);
    }
}

TEST(ShippedAssets, LevelDataIsConsistent)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    ASSERT_FALSE(data->levelChapters.empty());
    // Runs on across chapters while levelId starts again at 1. If chapter 1 had 10 levels, the
    // first level of chapter 2 would need levelId 1 and levelIndex 11.
    int expectedIndex = 1;
    for (std::size_t c = 0; c < data->levelChapters.size(); ++c) {
        const LevelChapter& chapter = data->levelChapters[c];
        EXPECT_EQ(chapter.ChapterID, int(c) + 1) << "a chapter's id is its position";
        ASSERT_FALSE(chapter.levels.empty()) << "chapter " << chapter.ChapterID;
        for (std::size_t l = 0; l < chapter.levels.size(); ++l) {
            const Level& level = chapter.levels[l];
            const std::string where = "chapter " + std::to_string(c + 1) + " level " + std::to_string(l + 1);
            EXPECT_EQ(level.levelId, int(l) + 1) << where;
            // The counter advances whether or not the check holds, so one mistyped index gives one
            // failure, while a skipped number makes each later level fail too.
            EXPECT_EQ(level.levelIndex, expectedIndex++) << where << ": levelIndex runs on over all chapters";
            EXPECT_GT(level.time, 0) << where;
            EXPECT_GT(level.distance, 0) << where;
            // The fragment reward table is keyed by the running levelIndex and not by levelId, so
            // adding a level in an early chapter shifts the reward row of every level after it.
            EXPECT_TRUE(ContentManager::Instance()->DicCarDbrisContents().count(level.levelIndex))
                << where << ": no fragment reward row";
        }
    }
    // The tutorial and endless levels lie outside the chapters, so the loop above does not reach
    // them.
    EXPECT_EQ(data->tutorialLevel.model, LevelModel::Distance);
    ASSERT_FALSE(data->endlessModeLevel.empty());
    for (const Level& level : data->endlessModeLevel)
        EXPECT_EQ(level.model, LevelModel::EndlessMode);
}

// A file that cannot be opened reads as an empty string, which is not valid JSON text. Binary mode
// keeps the bytes as they are on disk.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ShippedAssets, EveryRaceLevelHasAUsableRivalField)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    auto tuning = engine::Assets::Load<GlobalConfig>(GLOBAL_CONFIG);
    ASSERT_TRUE(data && tuning);
    const std::string dir = engine::Assets::Manager().AssetsDir() + "/";
    // The catalog maps an address to a file under the assets folder. It is parsed directly so that
    // a rival's template can be looked up without creating it.
    const auto catalog = engine::ParseJson(ReadFile(dir + "catalog.json"), "catalog.json");
    int races = 0;
    for (const LevelChapter& chapter : data->levelChapters)
        for (const Level& level : chapter.levels) {
            const std::string where =
                "chapter " + std::to_string(chapter.ChapterID) + " level " + std::to_string(level.levelId);
            // The rule holds both ways: a Race level must have a spawn rule, and a level of
            // another model must have none.
            if (level.model != LevelModel::Race) {
                EXPECT_TRUE(level.raceCarSpawnRule.empty()) << where << ": rivals only race in Race levels";
                continue;
            }
            // Counted so that the check after the loops fails if no level is a Race level; without
            // it the test would pass having examined no rival field.
            ++races;
            ASSERT_FALSE(level.raceCarSpawnRule.empty()) << where;
            auto rule = engine::Assets::Load(level.raceCarSpawnRule);
            ASSERT_TRUE(rule) << where << " '" << level.raceCarSpawnRule.address << "'";
            // Problem returns an empty string when it finds nothing. Comparing with "" rather than
            // testing for emptiness puts the reported text into the failure message.
            EXPECT_EQ(rule->Problem(*tuning), "") << where;
            EXPECT_EQ(rule->Warning(), "") << where << ": a recorded script runs in ascending distance";
            // The player takes a place too, so 5 rivals make 6 places and a target of 5th can be
            // missed by finishing 6th. With 4 rivals the last place is already 5th, and the goal
            // could not be failed.
            EXPECT_GE(int(rule->datas.size()), level.targetValue) << where << ": the target place can be missed";
            for (const RaceCarData& rival : rule->datas)
                EXPECT_TRUE(catalog.contains(rival.prefab)) << where << ": '" << rival.prefab << "' is no car template";
        }
    EXPECT_GT(races, 0);
}

// Looks at syntax alone: each file is parsed but not loaded as its type, so wrong or absent fields
// are left to the other tests.
TEST(ShippedAssets, EveryCatalogEntryIsWellFormedJson)
{
    TestRuntime rt;
    const std::string dir = engine::Assets::Manager().AssetsDir() + "/";
    auto catalog = engine::ParseJson(ReadFile(dir + "catalog.json"), "catalog.json");
    ASSERT_FALSE(catalog.empty());
    for (const auto& [address, file] : catalog.items()) {
        const std::string path = file.get<std::string>();
        // A throw is recorded as a failure for this address and the loop goes on, so one run names
        // every broken file.
        EXPECT_NO_THROW(engine::ParseJson(ReadFile(dir + path), path)) << address;
    }
}

TEST(ShippedAssets, ChapterOneItemRulesAndTheirTemplatesServeTheRace)
{
    TestRuntime rt;
    auto data = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(data);
    // Gathers the item kinds over all levels of the chapter, so each template is created once
    // below however many levels use it.
    std::set<ItemType> kinds;
    // at() throws when there is no chapter, which fails the test instead of reading past the end.
    for (const Level& level : data->levelChapters.at(0).levels) {
        const std::string where = "level " + std::to_string(level.levelIndex);
        ASSERT_FALSE(level.itemSpawnRule.empty()) << where;
        auto rule = engine::Assets::Load(level.itemSpawnRule);
        ASSERT_TRUE(rule) << where;
        EXPECT_EQ(rule->Problem(), "") << where;
        int checkpoints = 0;
        bool timePickups = false;
        for (const ItemSpawnInfo& info : rule->propSpawnInfos) {
            kinds.insert(info.propType);
            timePickups = timePickups || info.propType == ItemType::Timer || info.propType == ItemType::DoubleTimer;
            // Counts only the checkpoints short of the finish. With a distance of 1000 and
            // checkpoints at 400, 800 and 1000 the count is 2, because the comparison is strict.
            if (info.propType == ItemType::CheckPoint)
                for (float d : info.fixedDistances)
                    checkpoints += d < float(level.distance);
        }
        if (level.model == LevelModel::Checkpoint) {
            EXPECT_GE(checkpoints, level.targetValue) << where << ": fewer checkpoints on the course than the goal";
        }
        // One time pickup of either kind is enough, wherever it stands in the rule.
        if (level.model == LevelModel::Time) {
            EXPECT_TRUE(timePickups) << where;
        }
    }
    for (ItemType kind : kinds) {
        // A template's address is the name of its enum value, so renaming a value in ItemType
        // breaks the lookup unless the catalog follows.
        const std::string key(engine::EnumName(kind));
        engine::SceneObject* item = engine::Assets::Instantiate(key);
        ASSERT_TRUE(item) << key;
        // The component is looked up on the object that Instantiate returned, so it has to sit on
        // the template's root.
        EXPECT_TRUE(item->GetComponent<ItemTrigger>()) << key << ": no item component on the template's root";
    }
    // These templates are asked for by literal address and not through an ItemType, so the loop
    // above does not cover them.
    for (const char* flag : {"Dest", "StageDest"})
        EXPECT_TRUE(engine::Assets::Instantiate(flag)) << flag;
    // Has to stay last: it also catches errors logged by the loads and instantiations above that
    // still returned an object.
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Error), 0u);
}

} // namespace

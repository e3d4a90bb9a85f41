/*
 * Checks the small rules built into the configuration records: derived values such as scene names
 * and lane width, lookups in the audio lists, random ranges, and the reading of level data from
 * JSON. Most cases fill a record by hand and ask it for a result, so they need no asset files. The
 * JSON case goes through ParseJson and ReadRecord, and checks that a bad value is reported with
 * its file and key path.
 */
#include "core/config/AudioConfig.h"
#include "core/config/ConfigError.h"
#include "core/config/GlobalConfig.h"
#include "core/config/LevelData.h"
#include "core/config/MinMax.h"
#include "engine/assets/Archive.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

TEST(Level, SceneNameJoinsEnvironmentAndTimeOfDay)
{
    struct Row
    {
        LevelEnviorment env;
        DayTime day;
        const char* expected;
    } rows[] = {{LevelEnviorment::City, DayTime::Day, "City_Day"},
                {LevelEnviorment::Desert, DayTime::Morning, "Desert_Morning"},
                {LevelEnviorment::Snow, DayTime::Night, "Snow_Night"},
                {LevelEnviorment::City, DayTime::Noon, "City_Noon"}};
    for (const Row& r : rows) {
        Level level;
        level.enviorment = r.env;
        level.dayTime = r.day;
        EXPECT_EQ(level.sceneName(), r.expected);
    }
}

TEST(GlobalConfig, LaneWidthIsTheGapOfTheFirstTwoLanes)
{
    // The width is the distance between lanes 0 and 1 without its sign, so -3.5 and 0 give 3.5 in
    // either order. Lanes after the second play no part, and two lanes at the same place give 0
    // rather than an error.
    struct Row
    {
        std::vector<float> lanes;
        float width;
    } rows[] = {{{-3.5f, 0.0f}, 3.5f}, {{0.0f, -3.5f}, 3.5f}, {{-7.0f, -3.5f, 0.0f, 3.5f}, 3.5f}, {{1, 1}, 0.0f}};
    for (const Row& r : rows) {
        GlobalConfig config;
        for (float x : r.lanes)
            config.lanes.push_back({x, 0});
        EXPECT_FLOAT_EQ(config.laneWidht(), r.width);
    }
    // One lane has no gap to measure, so the call throws instead of returning a made-up width.
    GlobalConfig oneLane;
    oneLane.lanes.push_back({0, 0});
    EXPECT_THROW(oneLane.laneWidht(), ConfigError);
}

TEST(AudioConfig, FirstMatchingEntryWins)
{
    AudioConfig config;
    config.pickupItemAudios = {{{"first"}, ItemType::SmallCoins}, {{"second"}, ItemType::SmallCoins}};
    config.levelMusics = {{LevelEnviorment::Snow, {"snow"}}};
    EXPECT_EQ(config.GetPickupItemAudio(ItemType::SmallCoins).address, "first");
    // A lookup without a match gives back an empty reference, not an error, so callers can test it
    // with empty().
    EXPECT_TRUE(config.GetPickupItemAudio(ItemType::Timer).empty());
    EXPECT_EQ(config.GetLevelAudio(LevelEnviorment::Snow).address, "snow");
    EXPECT_TRUE(config.GetLevelAudio(LevelEnviorment::City).empty());
}

TEST(MinMaxFloat, RandomValueStaysInRange)
{
    engine::testing::TestRuntime rt;
    EXPECT_EQ((MinMaxFloat{4.5f, 4.5f}).GetRandomValue(), 4.5f);
    MinMaxFloat range{10, 20};
    // The values are random, so many draws are checked against the bounds; both bounds themselves
    // are allowed.
    for (int i = 0; i < 200; ++i) {
        float v = range.GetRandomValue();
        EXPECT_GE(v, 10.0f);
        EXPECT_LE(v, 20.0f);
    }
    EXPECT_FLOAT_EQ(range.GetValueFromRatio(2.0f), 20.0f) << "the ratio is clamped";
}

TEST(LevelData, ReadsEnumsByNameAndNamesBadKeys)
{
    const char* text = R"({"levelChapters": [{"ChapterID": 1, "levels": [
        {"levelId": 1, "levelIndex": 1, "model": "Overtake", "enviorment": "Snow", "dayTime": "Night",
         "levelType": "Boss", "extraTasks": [{"model": "NoCrash"}], "trackRule": "Rules/Track1"}]}]})";
    auto data = engine::ReadRecord<LevelData>(engine::ParseJson(text, "LevelData.json"), "LevelData.json");
    const Level& level = data.levelChapters.at(0).levels.at(0);
    EXPECT_EQ(level.model, LevelModel::Overtake);
    EXPECT_EQ(level.sceneName(), "Snow_Night");
    EXPECT_EQ(level.levelType, LevelType::Boss);
    EXPECT_EQ(level.extraTasks.at(0).model, LevelModel::NoCrash);
    EXPECT_EQ(level.trackRule.address, "Rules/Track1");

    // The empty level before the bad one reads without error, so the failure belongs to index 1
    // and the key must spell out the whole path to it.
    const char* bad = R"({"levelChapters": [{"levels": [{}, {"model": "Flying"}]}]})";
    try {
        engine::ReadRecord<LevelData>(engine::ParseJson(bad, "LevelData.json"), "LevelData.json");
        FAIL() << "an unknown enum name must fail";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.file(), "LevelData.json");
        EXPECT_EQ(e.key(), "levelChapters[0].levels[1].model");
    }
}

} // namespace

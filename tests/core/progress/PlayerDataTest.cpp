/*
 * Pins down how a player record travels to JSON text and back. One sample is written, compared
 * with exact text and read again, while the other tests feed handmade text to the reader and look
 * at the returned record, the repair list and the error string together. Text that is not one
 * whole object gives no record and an error; a bad part inside a readable object costs only that
 * part and leaves a repair message. Every read gets its own repair list and error string, so no
 * case sees another's messages.
 */
#include "core/progress/PlayerData.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The scalar values all differ, so two fields swapped in writing or reading would show up in the
// comparison.
PlayerData Sample()
{
    PlayerData data;
    data.gold = 1250;
    data.lastUnlockLevel = 4;
    data.lastUnlockChapter = 2;
    data.carAddLife = 1;
    data.playerExp = 7;
    data.energy = 12;
    // 4102444800 is above 2147483647, the largest signed 32-bit value, so narrowing to a 32-bit
    // int anywhere on the way would change it.
    data.LastRecoveryEnergyTime = 4102444800LL; // past the 32-bit range
    // Car ids run 3, 1 and the levels 2, 1, so code that sorted either list would fail the order
    // check.
    data.boughtCars = {CarBounghtItem(3, 2, 1, 4, 1, 2), CarBounghtItem(1, 1, 3, 1, 1, 1)};
    data.levelDatas = {LevalData(1, 2, 1, 0), LevalData(1, 1, 0, 1)};
    return data;
}

TEST(PlayerData, CompactJsonInDeclarationOrderReadsBackFieldForField)
{
    const PlayerData data = Sample();
    const std::string json = data.ToJson();
    // The whole text is compared, which fixes key spelling, key order and the absence of spaces.
    EXPECT_EQ(json, "{\"gold\":1250,\"lastUnlockLevel\":4,\"lastUnlockChapter\":2,\"carAddLife\":1,\"playerExp\":7,"
                    "\"energy\":12,\"LastRecoveryEnergyTime\":4102444800,\"boughtCars\":[{\"id\":3,\"carLevel\":2,"
                    "\"acceleraLevel\":1,\"maxSpeedLevel\":4,\"nitrogenLevel\":1,\"shieldlevel\":2},{\"id\":1,"
                    "\"carLevel\":1,\"acceleraLevel\":3,\"maxSpeedLevel\":1,\"nitrogenLevel\":1,\"shieldlevel\":1}],"
                    "\"levelDatas\":[{\"chapter\":1,\"id\":2,\"task1\":1,\"task2\":0},{\"chapter\":1,\"id\":1,"
                    "\"task1\":0,\"task2\":1}]}");
    std::vector<std::string> repairs;
    std::string error;
    auto back = PlayerData::FromJson(json, repairs, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(*back, data) << "both lists keep their order";
    EXPECT_TRUE(repairs.empty());

    // Two copies make the old content longer than the new text, so appending or overwriting only
    // the start would leave a visible remainder.
    std::string text = json + json;
    PlayerData{}.WriteJson(text);
    EXPECT_EQ(text, "{\"gold\":0,\"lastUnlockLevel\":0,\"lastUnlockChapter\":0,\"carAddLife\":0,\"playerExp\":0,"
                    "\"energy\":0,\"LastRecoveryEnergyTime\":0,\"boughtCars\":[],\"levelDatas\":[]}")
        << "written over what the text held";
}

TEST(PlayerData, AbsentKeysKeepTheirDefaults)
{
    std::vector<std::string> repairs;
    std::string error;
    auto data = PlayerData::FromJson(R"({"gold":5,"boughtCars":[{"id":2}]})", repairs, error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gold, 5);
    EXPECT_EQ(data->energy, 0);
    // A default record holds 0 here, as the empty record written above shows; it is the reader
    // that raises an absent frontier to 1, without a repair.
    EXPECT_EQ(data->lastUnlockLevel, 1) << "a frontier is never below the first level";
    EXPECT_TRUE(data->levelDatas.empty());
    ASSERT_EQ(data->boughtCars.size(), 1u);
    EXPECT_EQ(data->boughtCars[0], CarBounghtItem(2, 1, 1, 1, 1, 1)) << "levels below 1 would index before a list";
    EXPECT_TRUE(repairs.empty()) << "absent is not wrong";
}

TEST(PlayerData, TextThatIsNoObjectIsUnreadable)
{
    // Malformed text and valid JSON with another root are refused alike; the last entry is a good
    // object spoiled by one extra brace.
    for (const char* text : {"", "{\"gold\":", "[1,2]", "42", "null", "{\"gold\":1}}"}) {
        std::vector<std::string> repairs;
        std::string error;
        EXPECT_FALSE(PlayerData::FromJson(text, repairs, error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

// Each bad part costs that part only; the repair names where it was.
TEST(PlayerData, BadPartsAreDroppedOrClampedAndReported)
{
    struct Case
    {
        const char* name;
        const char* json;
        // Only a fragment that some repair must contain, so a case may raise further repairs
        // without failing.
        const char* reported;
        std::function<void(const PlayerData&)> check;
    };
    const Case cases[] = {
        {"coins of the wrong type", R"({"gold":"lots","energy":4})", "gold: expected an integer",
         [](const PlayerData& d) {
             // The bad value falls back to 0, while the energy read after it still arrives.
             EXPECT_EQ(d.gold, 0);
             EXPECT_EQ(d.energy, 4);
         }},
        {"negative coins", R"({"gold":-50,"energy":4})", "gold: -50 is out of range; set to 0",
         [](const PlayerData& d) { EXPECT_EQ(d.gold, 0); }},
        {"coins past 32 bits", R"({"gold":5000000000})", "gold: integer 5000000000 is out of range",
         [](const PlayerData& d) { EXPECT_EQ(d.gold, 0); }},
        {"oil past 32 bits", R"({"energy":-5000000000})", "energy: integer -5000000000 is out of range",
         [](const PlayerData& d) { EXPECT_EQ(d.energy, 0); }},
        {"frontier below 1", R"({"lastUnlockLevel":0,"lastUnlockChapter":-2})", "lastUnlockChapter: -2",
         [](const PlayerData& d) {
             // Both values are raised to 1, though only the chapter's repair is looked for.
             EXPECT_EQ(d.lastUnlockLevel, 1);
             EXPECT_EQ(d.lastUnlockChapter, 1);
         }},
        {"list of the wrong type", R"({"gold":9,"boughtCars":{"id":1}})", "boughtCars: expected an array",
         [](const PlayerData& d) {
             EXPECT_TRUE(d.boughtCars.empty());
             EXPECT_EQ(d.gold, 9);
         }},
        {"car entry that is no object", R"({"boughtCars":[7,{"id":2}]})", "boughtCars[0]: expected an object",
         [](const PlayerData& d) {
             // Repairs count positions in the input list, so the bad entry is 0 there even though
             // car 2 ends up at index 0 of the result.
             ASSERT_EQ(d.boughtCars.size(), 1u);
             EXPECT_EQ(d.boughtCars[0].id, 2);
         }},
        {"car without an id", R"({"boughtCars":[{"carLevel":2},{"id":0}]})", "boughtCars[1]: no valid car id",
         [](const PlayerData& d) { EXPECT_TRUE(d.boughtCars.empty()); }},
        {"car owned twice", R"({"boughtCars":[{"id":2,"carLevel":3},{"id":2,"carLevel":1}]})",
         "boughtCars[1]: car 2 is owned already",
         [](const PlayerData& d) {
             // The first entry wins whole: level 3 stays and the later level 1 is dropped.
             ASSERT_EQ(d.boughtCars.size(), 1u);
             EXPECT_EQ(d.boughtCars[0].carLevel, 3);
         }},
        {"task above 1", R"({"levelDatas":[{"chapter":1,"id":1,"task1":7,"task2":-1}]})",
         "levelDatas[0].task1: 7 is out of range; set to 1",
         [](const PlayerData& d) { EXPECT_EQ(d.levelDatas[0], LevalData(1, 1, 1, 0)); }},
        {"level won twice", R"({"levelDatas":[{"chapter":1,"id":3,"task1":1},{"chapter":1,"id":3,"task2":1}]})",
         "merged into the first",
         [](const PlayerData& d) {
             // Unlike cars, repeated levels are combined: task1 comes from the first entry and
             // task2 from the second, giving 1 and 1.
             ASSERT_EQ(d.levelDatas.size(), 1u);
             EXPECT_EQ(d.levelDatas[0], LevalData(1, 3, 1, 1));
         }},
        {"unknown key", R"({"gold":3,"gems":10})", "gems: unknown key",
         [](const PlayerData& d) { EXPECT_EQ(d.gold, 3); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> repairs;
        std::string error;
        auto data = PlayerData::FromJson(c.json, repairs, error);
        // Stops the whole test when no record came back, since the check below dereferences it.
        ASSERT_TRUE(data) << error;
        bool found = false;
        for (const auto& r : repairs)
            found = found || r.find(c.reported) != std::string::npos;
        EXPECT_TRUE(found) << (repairs.empty() ? "no repair" : repairs.front());
        // A failed ASSERT inside a check returns from that lambda only, so the remaining cases
        // still run.
        c.check(*data);
    }
}

TEST(PlayerData, OversizedListsKeepTheirHead)
{
    std::string json = "{\"gold\":77,\"levelDatas\":[";
    // The message expected below names 2500 entries, which ties the limit to 2000.
    const std::size_t entries = PlayerData::MAX_LEVEL_DATAS + 500;
    // Each id is different, so no entry is merged as a repeat and the size limit is the only cause
    // of a repair.
    for (std::size_t i = 0; i < entries; ++i)
        json += (i ? "," : "") + std::string("{\"chapter\":1,\"id\":") + std::to_string(i + 1) + "}";
    json += "]}";
    std::vector<std::string> repairs;
    std::string error;
    auto data = PlayerData::FromJson(json, repairs, error);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->gold, 77);
    EXPECT_EQ(data->levelDatas.size(), PlayerData::MAX_LEVEL_DATAS);
    EXPECT_EQ(data->levelDatas.front().id, 1);
    // The 500 dropped entries share one repair instead of adding one each.
    ASSERT_EQ(repairs.size(), 1u);
    EXPECT_NE(repairs[0].find("levelDatas: 2500 entries"), std::string::npos) << repairs[0];
}

} // namespace

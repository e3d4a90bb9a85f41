/*
 * Reads records from JSON, writes them back and checks values, key order and error messages. A
 * record type lists its fields once in a Fields method, and the same list serves reading and
 * writing, so keys and order can't differ between the two. Reading starts from the member defaults
 * and replaces those whose keys are present. A wrong value throws an AssetError that carries the
 * file name and the key path.
 */
#include "AssetFixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace assettest;
using engine::AssetError;
using engine::Json;

namespace {

std::string ReadFixture(const std::string& relative)
{
    std::ifstream in(FixtureDir() / relative, std::ios::binary);
    // Nothing checks that the file opened: a missing fixture gives an empty string, so it shows up
    // later as a JSON parse error.
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void ExpectNear(engine::Quaternion a, engine::Quaternion b)
{
    // A quaternion and its negative describe the same rotation, so a dot product of -1 is accepted
    // as well as 1.
    EXPECT_NEAR(std::fabs(engine::Quaternion::Dot(a, b)), 1.0f, 1e-5f);
}

struct OwnedCar
{
    int id = 0;
    int carLevel = 1;

    void Fields(engine::Archive& a)
    {
        a("id", id);
        a("carLevel", carLevel);
    }
};

// Declared out of alphabetical order on purpose: the written keys must follow this order.
struct Profile
{
    int gold = 0;
    int lastUnlockLevel = 1;
    std::int64_t LastRecoveryEnergyTime = 0;
    float ratio = 0;
    Mode mode = Mode::Distance;
    std::vector<OwnedCar> boughtCars;
    std::string name;

    // The order of these calls is the order of keys in the written text, which a test below
    // compares character by character. Moving a line changes the output.
    void Fields(engine::Archive& a)
    {
        a("gold", gold);
        a("lastUnlockLevel", lastUnlockLevel);
        a("LastRecoveryEnergyTime", LastRecoveryEnergyTime);
        a("ratio", ratio);
        a("mode", mode);
        a("boughtCars", boughtCars);
        a("name", name);
    }
};

struct Holder
{
    engine::Ref<engine::SceneObject> target;

    void Fields(engine::Archive& a) { a("target", target); }
};

} // namespace

TEST(Archive, ReadsEveryFieldKindAndKeepsDefaultsForMissingKeys)
{
    Tuning t =
        engine::ReadRecord<Tuning>(engine::ParseJson(ReadFixture("Config/Tuning.json"), "Tuning.json"), "Tuning.json");
    EXPECT_TRUE(t.enabled);
    EXPECT_EQ(t.count, -3);
    // This value doesn't fit in 32 bits, so it shows that the field is read at full 64-bit width.
    EXPECT_EQ(t.stamp, 1767225600123);
    EXPECT_FLOAT_EQ(t.speed, 0.25f);
    EXPECT_DOUBLE_EQ(t.precise, 0.1);
    EXPECT_EQ(t.title, "City_Day");
    EXPECT_EQ(t.mode, Mode::Race);
    EXPECT_EQ(t.modeByNumber, Mode::Time);
    EXPECT_EQ(t.plain, Plain::B);
    EXPECT_EQ(t.size, engine::Vector2(2, 0.5f));
    EXPECT_EQ(t.offset, engine::Vector3(-3.5f, 0, 12));
    EXPECT_EQ(t.cell, (engine::Vector2Int{2, -1}));
    // Rotations are compared with a tolerance, because converting from angles rounds.
    ExpectNear(t.turn, engine::Quaternion::Euler(0, 90, 0));
    ExpectNear(t.exact, engine::Quaternion::Identity());
    EXPECT_EQ(t.tint, engine::Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    EXPECT_EQ(t.shade, engine::Color(0.25f, 0.5f, 1, 1));
    ASSERT_EQ(t.lanes.size(), 2u);
    EXPECT_FLOAT_EQ(t.lanes[0].x, -3.5f);
    EXPECT_FLOAT_EQ(t.lanes[0].speedLimit, 80);
    EXPECT_FLOAT_EQ(t.lanes[1].speedLimit, 60) << "a key missing inside a list element keeps its default";
    EXPECT_EQ(t.steps, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(t.flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(t.weights, (std::map<std::string, float>{{"coin", 0.5f}, {"nitro", 2}}));
    EXPECT_EQ(t.next.address, "Config/Tuning");
    EXPECT_EQ(t.untouched, 42);
}

TEST(Archive, WrongValuesNameTheFileAndTheKeyPath)
{
    struct Case
    {
        const char* name;
        const char* json;
        const char* key;
        const char* message;
    };
    // Each row has one wrong value. The empty first lane shows that the path counts list elements
    // from 0: the fault is in lanes[1]. 3000000000 is above the int maximum of 2147483647, and
    // 1e300 is above the float maximum of about 3.4e38. An error at the root has an empty key.
    const Case cases[] = {
        {"nested list element", R"({"lanes": [{}, {"x": "wide"}]})", "lanes[1].x", "expected a number"},
        {"fraction for int", R"({"count": 2.5})", "count", "expected an integer"},
        {"int overflow", R"({"count": 3000000000})", "count", "out of range"},
        {"float overflow", R"({"speed": 1e300})", "speed", "out of range"},
        {"number for bool", R"({"enabled": 1})", "enabled", "true or false"},
        {"unknown enum name", R"({"mode": "Sprint"})", "mode", "unknown value \"Sprint\" (expected one of Distance"},
        {"unlisted enum number", R"({"mode": 9})", "mode", "not a value"},
        {"name for unnamed enum", R"({"plain": "B"})", "plain", "expected an integer"},
        {"short vector", R"({"offset": [1, 2]})", "offset", "expected [x, y, z]"},
        {"fraction in a cell", R"({"cell": [1, 0.5]})", "cell", "expected whole numbers [x, y]"},
        {"bad colour text", R"({"tint": "#12345"})", "tint", "expected a colour"},
        {"zero quaternion", R"({"exact": [0, 0, 0, 0]})", "exact", "zero quaternion"},
        {"map value", R"({"weights": {"coin": true}})", "weights.coin", "expected a number"},
        {"object for list", R"({"steps": {"a": 1}})", "steps", "expected an array"},
        {"number for address", R"({"next": 5})", "next", "expected an asset address"},
        {"not an object", R"([1, 2])", "", "expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            engine::ReadRecord<Tuning>(Json::parse(c.json), "tuning.json");
            // Reached only if nothing was thrown. It records a failure without leaving the test,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error";
        } catch (const AssetError& e) {
            EXPECT_EQ(e.file(), "tuning.json");
            EXPECT_EQ(e.key(), c.key);
            EXPECT_NE(e.message().find(c.message), std::string::npos) << e.what();
        }
    }

    try {
        engine::ReadRecord<Holder>(Json::parse(R"({"target": "@Body"})"), "holder.json");
        ADD_FAILURE() << "a reference outside a template was accepted";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.key(), "target");
        EXPECT_NE(e.message().find("only in templates and scenes"), std::string::npos) << e.what();
    }
}

TEST(Archive, MalformedJsonReportsLineAndColumn)
{
    try {
        engine::ParseJson(ReadFixture("Config/Broken.json"), "Config/Broken.json");
        FAIL() << "no error";
    } catch (const AssetError& e) {
        EXPECT_EQ(e.file(), "Config/Broken.json");
        // The position depends on the exact layout of the fixture; reformatting that file changes
        // the expected numbers.
        EXPECT_NE(e.message().find("line 4, column 12"), std::string::npos) << e.what();
    }
}

TEST(Archive, CollectsKeysThatNoFieldRead)
{
    std::vector<std::string> unknown;
    Tuning t;
    // With a list passed in, unknown keys are collected there instead of stopping the read, so
    // count still gets its 4.
    engine::ReadRecord(engine::ParseJson(ReadFixture("Config/Typos.json"), "Typos.json"), "Typos.json", t, &unknown);
    EXPECT_EQ(t.count, 4);
    EXPECT_EQ(unknown, (std::vector<std::string>{"Typos.json: lanes[0].speedLimt: unknown key",
                                                 "Typos.json: cuont: unknown key"}));
}

TEST(Archive, WritesKeysInDeclarationOrderAsCompactJson)
{
    Profile p;
    p.gold = 120;
    p.lastUnlockLevel = 3;
    p.LastRecoveryEnergyTime = 1767225600;
    p.ratio = 0.1f;
    p.mode = Mode::Time;
    p.boughtCars = {{5, 2}, {1, 1}};
    p.name = "Ann";

    // The float 0.1f must be written as 0.1. Widened to double and printed in full it would be
    // 0.10000000149011612.
    const std::string expected = R"({"gold":120,"lastUnlockLevel":3,"LastRecoveryEnergyTime":1767225600,"ratio":0.1,)"
                                 R"("mode":"Time","boughtCars":[{"id":5,"carLevel":2},{"id":1,"carLevel":1}],)"
                                 R"("name":"Ann"})";
    std::string text = engine::WriteRecord(p).dump();
    EXPECT_EQ(text, expected);

    Profile back = engine::ReadRecord<Profile>(engine::ParseJson(text, "PlayerData"), "PlayerData");
    EXPECT_EQ(engine::WriteRecord(back).dump(), expected);
    EXPECT_EQ(back.boughtCars[0].id, 5);
    EXPECT_EQ(back.ratio, 0.1f);
}

TEST(Archive, WrittenRecordReadsBackUnchanged)
{
    Tuning t =
        engine::ReadRecord<Tuning>(engine::ParseJson(ReadFixture("Config/Tuning.json"), "Tuning.json"), "Tuning.json");
    Json written = engine::WriteRecord(t);
    Tuning back = engine::ReadRecord<Tuning>(written, "written");
    EXPECT_EQ(engine::WriteRecord(back), written);
    // Compared exactly, unlike the tolerance used after the first read: writing a record and
    // reading it back must not let values drift.
    EXPECT_EQ(back.turn, t.turn);
    EXPECT_EQ(back.tint, t.tint);
    EXPECT_EQ(back.flags, t.flags);
    EXPECT_EQ(back.stamp, t.stamp);
    // An enum with registered names is written as its name, one without as its number.
    EXPECT_EQ(written["mode"], "Race");
    EXPECT_EQ(written["plain"], 1);
}

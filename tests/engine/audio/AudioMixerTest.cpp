/*
 * Checks the conversion between linear gain and decibels, and a mixer whose groups are addressed
 * by slash-separated paths. Exposed parameters are named values that can drive the volume or pitch
 * of a group, so the tests set them by name and read the group back. The same mixer can be built
 * by calls or from JSON, and bad input must be refused with an error in the log that tells which
 * part was wrong.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>
#include <vector>

using engine::AudioMixer;
using engine::LogLevel;
using engine::MixerProperty;
using engine::testing::TestRuntime;
namespace Decibels = engine::Decibels;

TEST(Decibels, ConvertBothWays)
{
    struct Row
    {
        float linear;
        float db;
    };
    // Decibels are 20 times the base-10 logarithm of the gain: 0.1 gives -20 and 2 gives about
    // 6.0206.
    const Row exact[] = {{1.0f, 0.0f},     {0.1f, -20.0f},  {0.01f, -40.0f},
                         {0.001f, -60.0f}, {2.0f, 6.0206f}, {0.5f, -6.0206f}};
    for (const Row& r : exact) {
        EXPECT_NEAR(Decibels::FromLinear(r.linear), r.db, 1e-3f) << r.linear;
        // The tolerance scales with the value. A fixed one of 1e-3 would accept 0 for the 0.001
        // row.
        EXPECT_NEAR(Decibels::ToLinear(r.db), r.linear, r.linear * 1e-4f) << r.db;
    }
    // Zero, negative and NaN gains have no usable logarithm, and 1e-9 would be -180 dB; all of
    // them are clamped to the one SILENCE value.
    for (float silent : {0.0f, -1.0f, std::nanf(""), 1e-9f})
        EXPECT_EQ(Decibels::FromLinear(silent), Decibels::SILENCE) << silent;
    // Going back gives exactly 0 and not a tiny remainder: -120 dB would otherwise be a gain of
    // 1e-6.
    for (float db : {Decibels::SILENCE, -120.0f, std::nanf("")})
        EXPECT_EQ(Decibels::ToLinear(db), 0.0f) << db;
}

namespace {

AudioMixer CarMixer()
{
    AudioMixer m("Game");
    // The names are close on purpose: OtherCar and OtherCars share a beginning, UI and GUI an
    // ending. The last path has no group for its middle part, so Master/Cars is created along the
    // way, which makes seven groups with Master.
    for (const char* path : {"Master/OtherCar", "Master/OtherCars", "Master/UI", "Master/GUI", "Master/Cars/OtherCar"})
        m.AddGroup(path);
    return m;
}

std::vector<std::string> Paths(const std::vector<std::shared_ptr<engine::AudioMixerGroup>>& groups)
{
    std::vector<std::string> out;
    for (const auto& g : groups)
        out.push_back(g->path());
    return out;
}

} // namespace

TEST(AudioMixer, GroupsAreFoundByPath)
{
    TestRuntime rt;
    const AudioMixer m = CarMixer();
    EXPECT_EQ(Paths(m.Groups()), (std::vector<std::string>{"Master", "Master/OtherCar", "Master/OtherCars", "Master/UI",
                                                           "Master/GUI", "Master/Cars", "Master/Cars/OtherCar"}));
    ASSERT_TRUE(m.FindGroup("Master/Cars/OtherCar"));
    EXPECT_EQ(m.FindGroup("Master/Cars/OtherCar")->name(), "OtherCar");
    EXPECT_FALSE(m.FindGroup("OtherCar")) << "FindGroup takes the full path";

    struct Row
    {
        const char* subPath;
        std::vector<std::string> found;
    };
    // A sub-path matches when it equals whole trailing segments of a group path. "UI" does not
    // find Master/GUI, "s/OtherCar" starts inside a segment, and "Master" finds the root but not
    // the groups below it.
    const Row rows[] = {
        {"OtherCar", {"Master/OtherCar", "Master/Cars/OtherCar"}},
        {"UI", {"Master/UI"}},
        {"Cars/OtherCar", {"Master/Cars/OtherCar"}},
        {"Master/OtherCar", {"Master/OtherCar"}},
        {"Master", {"Master"}},
        {"Other", {}},
        {"Pickup", {}},
        {"s/OtherCar", {}},
        {"/OtherCar", {}},
        {"OtherCar/", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(Paths(m.FindMatchingGroups(row.subPath)), row.found) << row.subPath;
        const auto first = m.FindMatchingGroup(row.subPath);
        // The single lookup must agree with the first entry of the list, which follows the order
        // in which groups were added.
        EXPECT_EQ(first ? first->path() : "", row.found.empty() ? "" : row.found.front()) << row.subPath;
    }
    // An empty sub-path matches all groups, and the first of them is the master.
    EXPECT_EQ(m.FindMatchingGroups("").size(), m.Groups().size());
    EXPECT_EQ(m.FindMatchingGroup(""), m.master());
}

TEST(AudioMixer, BadGroupPathsAreRefused)
{
    TestRuntime rt;
    AudioMixer m = CarMixer();
    EXPECT_EQ(m.AddGroup("Master/UI"), m.FindGroup("Master/UI")) << "an existing group is returned";
    for (const char* bad : {"", "OtherCar", "Master/", "Master//UI", "/Master/UI"}) {
        rt.log().ClearCaptured();
        EXPECT_FALSE(m.AddGroup(bad)) << bad;
        EXPECT_TRUE(rt.log().Contains("group path", LogLevel::Error)) << bad;
    }
    // Still seven, so the refused paths left no partly created groups and asking again for
    // Master/UI made no duplicate.
    EXPECT_EQ(m.Groups().size(), 7u);
}

TEST(AudioMixer, ExposedParametersDriveTheirGroup)
{
    TestRuntime rt;
    AudioMixer m = CarMixer();
    auto otherCar = m.FindGroup("Master/OtherCar");
    // No property is given here, and the checks below show that the parameter then drives volume.
    // Loose has no group at all and simply stores its value.
    ASSERT_TRUE(m.ExposeParameter("MasterVolume", 0.0f, m.master()));
    ASSERT_TRUE(m.ExposeParameter("OtherCar", 1.0f, otherCar, MixerProperty::Pitch));
    ASSERT_TRUE(m.ExposeParameter("Loose", 3.0f));

    EXPECT_TRUE(m.SetFloat("MasterVolume", Decibels::FromLinear(0.5f)));
    EXPECT_TRUE(m.SetFloat("OtherCar", 0.01f));
    float v = 0;
    EXPECT_TRUE(m.GetFloat("MasterVolume", v));
    EXPECT_NEAR(v, -6.0206f, 1e-3f);
    // Group volume is held in decibels, so the half gain set above appears as about -6.02. Pitch
    // is a plain factor and is stored as given.
    EXPECT_NEAR(m.master()->volume, -6.0206f, 1e-3f);
    EXPECT_FLOAT_EQ(otherCar->pitch, 0.01f);
    // Driving the pitch leaves the volume of the same group alone, and the change to the master is
    // not copied into its children.
    EXPECT_EQ(otherCar->volume, 0.0f);
    EXPECT_TRUE(m.GetFloat("Loose", v));
    EXPECT_EQ(v, 3.0f);

    // A recognizable value shows that a failed GetFloat leaves its output untouched, so callers
    // can preset a default.
    v = 42;
    EXPECT_FALSE(m.GetFloat("Music", v));
    EXPECT_EQ(v, 42.0f);
    EXPECT_FALSE(m.SetFloat("Music", 1.0f));
    EXPECT_TRUE(rt.log().Contains("no exposed parameter 'Music'", LogLevel::Warning));
    // NaN is refused and the previous pitch stays in force.
    EXPECT_FALSE(m.SetFloat("OtherCar", std::nanf("")));
    EXPECT_FLOAT_EQ(otherCar->pitch, 0.01f);
    EXPECT_FALSE(m.ExposeParameter("OtherCar", 1.0f)) << "names are unique";
}

TEST(AudioMixer, ReadsFromJson)
{
    TestRuntime rt;
    const auto json = nlohmann::json::parse(R"({
        "name": "GameMixer",
        "groups": ["Master/Music", "Master/OtherCar", "Master/Collision", "Master/Pickup", "Master/UI"],
        "parameters": {
            "MasterVolume": { "group": "Master", "value": -10 },
            "OtherCar": { "group": "Master/OtherCar", "property": "pitch", "value": 1 },
            "Spare": { "value": 0.5 }
        }
    })");
    const auto m = AudioMixer::FromJson(json, "Mixer.json");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->name, "GameMixer");
    // Five groups are listed and the master is there without being named, which makes six.
    EXPECT_EQ(m->Groups().size(), 6u);
    // The starting value of a parameter is applied to its group while reading, before any
    // SetFloat.
    EXPECT_EQ(m->master()->volume, -10.0f);
    float v = 0;
    EXPECT_TRUE(m->GetFloat("OtherCar", v));
    EXPECT_EQ(v, 1.0f);
    EXPECT_TRUE(m->SetFloat("OtherCar", 0.01f));
    EXPECT_FLOAT_EQ(m->FindGroup("Master/OtherCar")->pitch, 0.01f);
    EXPECT_EQ(m->FindMatchingGroups("Pickup").size(), 1u);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

TEST(AudioMixer, MalformedJsonIsNamedInTheError)
{
    TestRuntime rt;
    struct Row
    {
        const char* json;
        const char* key;
    };
    // Each text is well-formed JSON, so the parser accepts it and the refusal comes from FromJson.
    // The expected key locates the fault: in ["Master/UI", 4] the number is groups[1].
    // Master/Music is a proper path but is not among the groups, so the parameter that names it is
    // refused.
    const Row rows[] = {
        {R"([])", "expected an object"},
        {R"({"grops": []})", "unknown key 'grops'"},
        {R"({"name": 3})", "'name'"},
        {R"({"groups": "Master/UI"})", "'groups'"},
        {R"({"groups": ["Master/UI", 4]})", "groups[1]"},
        {R"({"groups": ["UI"]})", "groups[0]"},
        {R"({"parameters": []})", "'parameters'"},
        {R"({"parameters": {"MasterVolume": 0}})", "parameters.MasterVolume"},
        {R"({"parameters": {"MasterVolume": {"group": "Master"}}})", "parameters.MasterVolume.value"},
        {R"({"parameters": {"MasterVolume": {"value": "loud"}}})", "parameters.MasterVolume.value"},
        {R"({"parameters": {"X": {"group": "Master/Music", "value": 0}}})", "parameters.X.group"},
        {R"({"parameters": {"X": {"group": "Master", "property": "pan", "value": 0}}})", "parameters.X.property"},
        {R"({"parameters": {"X": {"value": 0, "min": -80}}})", "parameters.X: unknown key 'min'"},
    };
    for (const Row& row : rows) {
        rt.log().ClearCaptured();
        EXPECT_FALSE(AudioMixer::FromJson(nlohmann::json::parse(row.json), "Audio/Mixer.json")) << row.json;
        // The name passed as the second argument must appear in the error, since the parsed JSON
        // does not carry the file it came from.
        EXPECT_TRUE(rt.log().Contains("audio mixer Audio/Mixer.json", LogLevel::Error)) << row.json;
        EXPECT_TRUE(rt.log().Contains(row.key, LogLevel::Error)) << row.json;
    }
}

/*
 * Checks animation curves and clips as plain data, without playing them on an object. Curves are
 * sampled between, at and outside their keys; clips are asked which events a span of play time
 * meets, and are read from JSON. The event tests compare the ids that come back in order, so a
 * wrong sequence fails as well as a wrong count. The JSON tests start a TestRuntime first, because
 * they read its log to see whether errors were reported.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

using namespace engine;
using nlohmann::json;

TEST(AnimationCurve, EvaluatesLinearAndSmoothSegmentsAndHoldsOutside)
{
    AnimationCurve linear{{0.0f, 0.0f}, {1.0f, 10.0f}, {2.0f, 0.0f}};
    // Smooth with flat tangents eases; with slope-1 tangents on a slope-1 segment it is a line.
    AnimationCurve flat{{{0.0f, 0.0f}, {1.0f, 1.0f}}, CurveInterpolation::Smooth};
    AnimationCurve sloped{{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}}, CurveInterpolation::Smooth};
    // Two keys share time 1, which makes a jump: a sample at exactly 1 must give the later key's
    // 5, not the earlier key's 1.
    AnimationCurve step{{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 5.0f}};

    struct Row
    {
        const char* name;
        // A reference, so the curves above must outlive the table. In the smooth row at 0.25, flat
        // tangents give 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, below the 0.25 of a straight line.
        const AnimationCurve& curve;
        float time;
        float expected;
    } rows[] = {
        {"linear middle", linear, 0.5f, 5.0f},
        {"linear second segment", linear, 1.5f, 5.0f},
        {"linear before first key", linear, -1.0f, 0.0f},
        {"linear after last key", linear, 3.0f, 0.0f},
        {"smooth flat eases below the line", flat, 0.25f, 0.15625f},
        {"smooth flat middle", flat, 0.5f, 0.5f},
        {"smooth tangents follow the slope", sloped, 0.25f, 0.25f},
        {"two keys at one time jump", step, 1.0f, 5.0f},
        {"NaN time reads the first key", linear, NAN, 0.0f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(r.curve.Evaluate(r.time), r.expected, 1e-5f) << r.name;

    // A curve without keys has nothing to hold and reads as 0.
    EXPECT_EQ(AnimationCurve{}.Evaluate(0.3f), 0.0f);
}

// Time, value and tangents are all checked, since one NaN would spread into every sample taken
// near it. A refused key must leave the curve as it was.
TEST(AnimationCurve, RefusesKeysThatAreNotFinite)
{
    AnimationCurve c;
    EXPECT_FALSE(c.AddKey({NAN, 1.0f}));
    EXPECT_FALSE(c.AddKey({0.0f, INFINITY}));
    EXPECT_FALSE(c.AddKey({0.0f, 1.0f, NAN, 0.0f}));
    EXPECT_TRUE(c.AddKey({1.0f, 4.0f}));
    EXPECT_TRUE(c.AddKey({0.0f, 2.0f})); // out of order: sorted in
    ASSERT_EQ(c.keys().size(), 2u);
    // Halfway between 2 at time 0 and 4 at time 1. This holds only if the late key was sorted in
    // and the refused ones left no trace.
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 3.0f);
}

// The events that play meets between two times: the core of "exactly once per pass".
TEST(AnimationClip, CollectsEventsOncePerPass)
{
    struct Row
    {
        const char* name;
        float length;
        WrapMode wrap;
        std::vector<std::pair<float, int>> events;
        // Play time, not time within the clip: it runs on past the length. With length 1 in a
        // loop, 1.1 is 0.1 into the second pass.
        double from, to;
        // The end of a span is included and its start is not, so an event on the border between
        // two frames fires once: 0.5 to 1.0 gives {3, 1}, and 1.0 to 1.5 then gives nothing. Only
        // the first span after a start sets this flag, or an event at time 0 would be lost.
        bool includeFrom;
        std::vector<int> expected;
    } rows[] = {
        {"start fires time 0", 1, WrapMode::Once, {{0, 1}, {0.5f, 2}, {1, 3}}, 0, 0.1, true, {1}},
        {"after the start time 0 is past", 1, WrapMode::Once, {{0, 1}, {0.5f, 2}, {1, 3}}, 0, 0.1, false, {}},
        {"end fires time length", 1, WrapMode::Once, {{0, 1}, {0.5f, 2}, {1, 3}}, 0.9, 1.0, false, {3}},
        {"a jump past everything fires all in order",
         1,
         WrapMode::Once,
         {{1, 3}, {0, 1}, {0.5f, 2}},
         0,
         7,
         true,
         {1, 2, 3}},
        {"clamped play past the end fires nothing more", 1, WrapMode::ClampForever, {{1, 3}}, 1.0, 4.0, false, {}},
        {"loop wrap fires the end then the start", 1, WrapMode::Loop, {{0, 1}, {1, 3}}, 0.9, 1.1, false, {3, 1}},
        {"loop frame ending on the boundary fires both", 1, WrapMode::Loop, {{0, 1}, {1, 3}}, 0.5, 1.0, false, {3, 1}},
        {"loop frame starting on the boundary fires neither again",
         1,
         WrapMode::Loop,
         {{0, 1}, {1, 3}},
         1.0,
         1.5,
         false,
         {}},
        {"loop jump over passes fires each pass", 1, WrapMode::Loop, {{0.25f, 7}}, 0.5, 3.2, false, {7, 7}},
        {"ping-pong runs events backwards on the way back",
         1,
         WrapMode::PingPong,
         {{0.2f, 1}, {0.8f, 2}},
         1.0,
         2.0,
         false,
         {2, 1}},
        {"zero length fires everything at the start", 0, WrapMode::Loop, {{0, 1}, {0, 2}}, 0, 5, true, {1, 2}},
        {"zero length never again", 0, WrapMode::Loop, {{0, 1}}, 0, 5, false, {}},
    };
    // Two rows traced: a looped event at 0.25 over 0.5 to 3.2 is met at 1.25 and 2.25, while 3.25
    // is too late, so it fires twice. In ping-pong, play time 1 to 2 runs the clip backwards, so
    // the event at 0.8 is met at 1.2 and the one at 0.2 at 1.8.
    for (const Row& r : rows) {
        AnimationClip clip("c", r.length, r.wrap);
        for (auto [t, id] : r.events)
            clip.AddEvent({t, "E", id});
        std::vector<AnimationEvent> out;
        clip.CollectEvents(r.from, r.to, r.includeFrom, r.wrap, out);
        std::vector<int> ids;
        for (const auto& e : out)
            ids.push_back(e.intParameter);
        EXPECT_EQ(ids, r.expected) << r.name;
    }
}

// A loop of a microsecond over 1000 s makes about a billion passes. Firing each would exhaust time
// and memory, so here the promise of one event per pass gives way to a bound, though some events
// must still come.
TEST(AnimationClip, TinyLoopOverAHugeSpanStaysBounded)
{
    AnimationClip clip("tiny", 1e-6f, WrapMode::Loop);
    clip.AddEvent({0.0f, "E", 1});
    std::vector<AnimationEvent> out;
    clip.CollectEvents(0.0, 1000.0, false, WrapMode::Loop, out);
    EXPECT_FALSE(out.empty());
    EXPECT_LT(out.size(), 1000u);
}

// Clips are held by shared pointers, so a user who wants events of its own works on a clone.
// Neither the added event nor the new name may reach the original.
TEST(AnimationClip, CloneHasItsOwnEvents)
{
    auto shared = std::make_shared<AnimationClip>("Show", 1.0f);
    shared->AddEvent({1.0f, "Done", 0});
    auto copy = shared->Clone();
    copy->AddEvent({0.5f, "Half", 1});
    copy->name = "Mine";
    EXPECT_EQ(shared->events().size(), 1u);
    EXPECT_EQ(shared->name, "Show");
    EXPECT_EQ(copy->events().size(), 2u);
}

// Reads a clip that leaves out what it may: length, a path, an int and the tangents of one key.
// The events are written late one first and must come back sorted by time.
TEST(AnimationClipJson, ReadsCurvesEventsAndDefaults)
{
    engine::testing::TestRuntime rt;
    const json j = json::parse(R"({
        "name": "Panel_In",
        "wrap": "loop",
        "curves": [
            {"path": "Title", "property": "localScale.x", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [0.5, 1]]},
            {"property": "active", "keys": [[0, 1]]}
        ],
        "events": [{"time": 0.5, "function": "Shown", "int": 3}, {"time": 0.25, "function": "Half"}]
    })");
    auto clip = AnimationClip::FromJson(j, "ui/Panel_In.json");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "Panel_In");
    EXPECT_EQ(clip->wrapMode, WrapMode::Loop);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f); // the last key or event when not given
    ASSERT_EQ(clip->curves().size(), 2u);
    EXPECT_EQ(clip->curves()[0].path, "Title");
    EXPECT_EQ(clip->curves()[0].curve.interpolation, CurveInterpolation::Smooth);
    EXPECT_FLOAT_EQ(clip->curves()[0].curve.Evaluate(0.25f), 0.5f);
    EXPECT_EQ(clip->curves()[1].path, "");
    ASSERT_EQ(clip->events().size(), 2u);
    EXPECT_EQ(clip->events()[0].functionName, "Half");
    EXPECT_EQ(clip->events()[0].intParameter, 0);
    EXPECT_EQ(clip->events()[1].intParameter, 3);
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

// Each row spoils one thing in a good clip. The reader must return null and log a single error
// that holds both the source name and the place of the fault, so a broken file can be found from
// the log alone.
TEST(AnimationClipJson, BadInputIsOneErrorNamingTheSourceAndKey)
{
    const json good = json::parse(R"({"name": "C", "length": 1,
        "curves": [{"property": "localPosition.x", "keys": [[0, 0], [1, 2]]}],
        "events": [{"time": 1, "function": "End"}]})");
    struct Row
    {
        const char* name;
        std::function<void(json&)> spoil;
        const char* fragment;
    } rows[] = {
        {"not an object", [](json& j) { j = json::array(); }, "expected an object"},
        {"no name", [](json& j) { j.erase("name"); }, "name: missing"},
        {"misspelt key", [](json& j) { j["lenght"] = 2; }, "lenght: unknown key"},
        {"unknown wrap", [](json& j) { j["wrap"] = "bounce"; }, "unknown wrap mode 'bounce'"},
        {"negative length", [](json& j) { j["length"] = -1; }, "length: negative"},
        {"NaN key value", [](json& j) { j["curves"][0]["keys"][1][1] = NAN; }, "curves[0].keys[1][1]: not a finite"},
        {"key of three numbers",
         [](json& j) {
             // A key is two numbers, or four with its tangents; three would leave one tangent
             // open.
             j["curves"][0]["keys"][0] = {0, 1, 2};
         },
         "curves[0].keys[0]"},
        {"keys going back", [](json& j) { j["curves"][0]["keys"] = json::parse("[[0.5, 0], [0.2, 1]]"); },
         "curves[0].keys[1]: time goes back"},
        {"no keys", [](json& j) { j["curves"][0]["keys"] = json::array(); }, "at least one key"},
        {"no property", [](json& j) { j["curves"][0].erase("property"); }, "curves[0].property: missing"},
        {"event after the end", [](json& j) { j["events"][0]["time"] = 1.5; }, "events[0].time: after the clip"},
        {"event without function", [](json& j) { j["events"][0].erase("function"); }, "events[0].function"},
        {"fractional int", [](json& j) { j["events"][0]["int"] = 1.5; }, "events[0].int: expected an integer"},
    };
    for (const Row& r : rows) {
        // A new runtime for each row starts with an empty log, so the count of one belongs to this
        // row.
        engine::testing::TestRuntime rt;
        json j = good;
        r.spoil(j);
        EXPECT_EQ(AnimationClip::FromJson(j, "clips/C.json"), nullptr) << r.name;
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 1u) << r.name;
        EXPECT_TRUE(rt.log().Contains("clips/C.json", LogLevel::Error)) << r.name;
        EXPECT_TRUE(rt.log().Contains(r.fragment, LogLevel::Error)) << r.name;
    }
}

// Frame time and the fixed-step loop, and static state cleared for every runtime.

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

class FixedCounter : public Component
{
public:
    int fixed = 0;
    // The default never matches, since the count is already at least 1 when compared.
    int pauseAtStep = -1; // sets the time scale to 0 in this fixed step (1-based)

protected:
    void FixedUpdate() override
    {
        ++fixed;
        if (fixed == pauseAtStep)
            Time::SetTimeScale(0.0f);
    }
};

TEST(Time, ScaledAndUnscaledFrameTime)
{
    TestRuntime rt({.frameTime = 0.1});
    EXPECT_EQ(Time::frameCount(), 0u);
    rt.Step(2);
    Time::SetTimeScale(0.5f);
    rt.Step(2);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    // Two frames at full speed and two at half: 0.2 + 0.1 = 0.3, against 0.4 unscaled.
    EXPECT_FLOAT_EQ(Time::time(), 0.3f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.4f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.4f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);

    Time::SetTimeScale(0.0f);
    rt.Step();
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::time(), 0.3f);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.5f);
}

TEST(Time, ALongFrameCountsAsAtMostAThirdOfASecond)
{
    TestRuntime rt({.frameTime = 2.0});
    rt.Step();
    EXPECT_NEAR(Time::unscaledDeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::deltaTime(), 1.0f / 3.0f, 1e-6f);
    // The cap applies to the frame deltas only; real time keeps the full two seconds.
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2.0f);
}

TEST(Time, BadSettingsAreRefusedOrClamped)
{
    TestRuntime rt;
    Time::SetTimeScale(-1.0f);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(NAN);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Time::SetTimeScale(1e9f);
    EXPECT_EQ(Time::timeScale(), 100.0f);
    Time::SetFixedDeltaTime(-0.5f);
    // A negative or infinite step is refused and the former value stays, while a time scale out of
    // range is clamped.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    Time::SetFixedDeltaTime(INFINITY);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    // Calls Frame() directly because Step() would pass the runtime's configured frame time.
    rt.runtime().Frame(NAN); // a broken frame time counts as no time
    rt.runtime().Frame(-1.0);
    EXPECT_EQ(Time::unscaledTime(), 0.0f);
}

TEST(FixedStep, StepsPerFrameFollowTheScaledAccumulator)
{
    struct Row
    {
        const char* name;
        double frameTime;
        float timeScale;
        float step;
        int frames;
        // Below the cap this is frames x frameTime x timeScale / step, as in 4 x 0.1 x 0.5 / 0.02
        // = 10. A frame of 0.25 s would need 12 steps but gets 8.
        int fixedUpdates;
    };
    const Row rows[] = {
        {"one per frame", 0.02, 1.0f, 0.02f, 10, 10},
        {"60 fps", 1.0 / 60.0, 1.0f, 0.02f, 60, 50},
        {"five per frame", 0.1, 1.0f, 0.02f, 2, 10},
        {"half speed", 0.1, 0.5f, 0.02f, 4, 10},
        {"double speed", 1.0 / 60.0, 2.0f, 0.02f, 30, 50},
        {"slow motion with a matching step", 0.1, 0.2f, 0.004f, 5, 25},
        {"capped per frame", 0.25, 1.0f, 0.02f, 1, 8},
        {"a capped backlog is dropped", 0.25, 1.0f, 0.02f, 3, 24},
        {"paused", 0.1, 0.0f, 0.02f, 10, 0},
        {"no step", 0.1, 1.0f, 0.0f, 10, 0},
    };
    for (const Row& row : rows) {
        // A new runtime for each row, so no accumulated time or changed setting carries over.
        TestRuntime rt({.frameTime = row.frameTime});
        auto* counter = SceneObject::Create("Counter")->AddComponent<FixedCounter>();
        Time::SetTimeScale(row.timeScale);
        Time::SetFixedDeltaTime(row.step);
        rt.Step(row.frames);
        EXPECT_EQ(counter->fixed, row.fixedUpdates) << row.name;
    }
}

TEST(FixedStep, AStepOfZeroBuildsNoBacklog)
{
    TestRuntime rt({.frameTime = 0.1});
    auto* counter = SceneObject::Create("Counter")->AddComponent<FixedCounter>();
    Time::SetFixedDeltaTime(0.0f);
    rt.Step(10);
    EXPECT_EQ(counter->fixed, 0);
    Time::SetFixedDeltaTime(0.02f);
    rt.Step();
    // Exactly this frame's 0.1 / 0.02 steps. Had the ten frames without a step been saved up, the
    // frame would have run into the cap of 8.
    EXPECT_EQ(counter->fixed, 5);
}

TEST(FixedStep, PausingDuringAStepSkipsTheRestOfTheFrame)
{
    TestRuntime rt({.frameTime = 0.1});
    auto* counter = SceneObject::Create("Counter")->AddComponent<FixedCounter>();
    counter->pauseAtStep = 7; // the second of frame 2's five
    // Frame 1 runs steps 1 to 5; frame 2 runs 6 and 7, then drops its other three because the
    // scale is now 0.
    rt.Step(2);
    EXPECT_EQ(counter->fixed, 7);
    rt.Step(3);
    EXPECT_EQ(counter->fixed, 7);
    // The skipped steps are not made up for later.
    Time::SetTimeScale(1.0f);
    rt.Step();
    // 7 plus the new frame's own five; making up the three dropped steps would give 15.
    EXPECT_EQ(counter->fixed, 12);
}

TEST(FixedStep, DeltaTimeInsideAFixedCallbackIsTheFixedStep)
{
    struct Probe : Component
    {
        std::vector<std::string> seen;
        // Reads the clock during the callback, because Time gives different values in the fixed
        // and the update phase of one frame.
        void Note(const char* where)
        {
            char text[96];
            std::snprintf(text, sizeof text, "%s dt=%.3f fixed=%d t=%.2f", where, double(Time::deltaTime()),
                          int(Time::inFixedTimeStep()), double(Time::time()));
            seen.emplace_back(text);
        }
        void FixedUpdate() override { Note("fixed"); }
        void Update() override { Note("update"); }
    };
    TestRuntime rt({.frameTime = 0.1});
    Time::SetTimeScale(0.4f);
    auto* probe = SceneObject::Create("Probe")->AddComponent<Probe>();
    rt.Step();
    // The frame has 0.1 x 0.4 = 0.04 s of scaled time, so two fixed steps run before Update. In
    // each, time() is the fixed clock, and Update then sees the whole frame's delta.
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"fixed dt=0.020 fixed=1 t=0.02", "fixed dt=0.020 fixed=1 t=0.04",
                                                     "update dt=0.040 fixed=0 t=0.04"}));
    EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
}

// Static state of this test file, cleared by every runtime.
int g_counter = 0;
int g_resets = 0;
std::string g_sceneSeenByReset;
// Keep this below the variables it touches: statics in one file are initialised in order and
// destroyed in reverse.
StaticReset s_reset([] {
    g_counter = 0;
    ++g_resets;
    // The runtime's services are there while resets run.
    g_sceneSeenByReset =
        Runtime::Current().scenes().ActiveSceneName() + "|" + Runtime::Current().store().GetString("k", "");
});

TEST(StaticReset, RunsWhenARuntimeStartsAndEnds)
{
    g_counter = 5;
    // Runtimes of earlier tests have already raised the count, so only the difference can be
    // checked.
    const int before = g_resets;
    {
        TestRuntime rt;
        EXPECT_EQ(g_counter, 0);
        EXPECT_EQ(g_resets, before + 1);
        // Changed again so that the reset at the end of the scope has something to clear.
        g_counter = 7;
    }
    EXPECT_EQ(g_counter, 0);
    EXPECT_EQ(g_resets, before + 2);
    // Written last by the reset at the runtime's end, so scenes and store could still be read at
    // that point.
    EXPECT_EQ(g_sceneSeenByReset, "|");

    TestRuntime next;
    EXPECT_EQ(g_counter, 0);
}

} // namespace

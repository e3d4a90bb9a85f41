/*
 * Checks when delayed calls handed to the TimerManager hub run, measured against frames, time
 * scale and scene loads. The tests start a TestRuntime, fetch the hub, add calls and then step
 * frames by hand. Within a frame the hub tells its subscribers first and then goes through the
 * delayed calls from newest to oldest, which decides whether a call added during the frame still
 * runs in it.
 */
#include "core/foundation/TimerManager.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::testing::TestRuntime;

TEST(TimerManager, CallsDueInOneFrameRunNewestFirst)
{
    TestRuntime rt;
    std::string order;
    auto* hub = TimerManager::Instance();
    hub->AddDelayInvoke(0.01f, [&] { order += "A"; });
    hub->AddDelayInvoke(0.01f, [&] { order += "B"; });
    rt.Step(2);
    EXPECT_EQ(order, "BA");
    EXPECT_EQ(hub->PendingDelayCount(), 0u);
}

TEST(TimerManager, WhenAddedCallsFirstRun)
{
    TestRuntime rt;
    auto* hub = TimerManager::Instance();
    rt.Step(); // the hub starts updating from here
    std::uint64_t fromSubscriber = 0, fromCallback = 0;
    bool added = false;
    hub->UpdateEvent.Subscribe([&] {
        // The guard lets the subscriber add a single call; without it every frame would add
        // another and overwrite fromSubscriber.
        if (added)
            return;
        added = true;
        hub->AddDelayInvoke(0.0f, [&] { fromSubscriber = engine::Time::frameCount(); });
    });
    hub->AddDelayInvoke(0.0f, [&] { hub->AddDelayInvoke(0.0f, [&] { fromCallback = engine::Time::frameCount(); }); });
    rt.Step();
    // After the step the count still names the frame that has just run, so it can be compared with
    // what the calls recorded.
    const std::uint64_t frame = engine::Time::frameCount();
    EXPECT_EQ(fromSubscriber, frame) << "added by a frame subscriber: same frame";
    EXPECT_EQ(fromCallback, 0u) << "added by a delayed call: not before the next frame";
    rt.Step();
    EXPECT_EQ(fromCallback, frame + 1);
}

TEST(TimerManager, ScaledCallsFreezeAtTimeScaleZero)
{
    struct Row
    {
        float scale;
        bool scaledRuns, unscaledRuns;
    } rows[] = {{1.0f, true, true}, {0.0f, false, true}, {0.5f, false, true}};
    for (const Row& r : rows) {
        TestRuntime rt;
        bool scaled = false, unscaled = false;
        TimerManager::Instance()->AddDelayInvoke(0.5f, [&] { scaled = true; });
        TimerManager::Instance()->AddUnScaleDelayInvoke(0.5f, [&] { unscaled = true; });
        engine::Time::SetTimeScale(r.scale);
        // The delay is 0.5 s. At scale 0.5, 0.6 real seconds are just 0.3 of game time, so the
        // scaled call is still waiting while the unscaled one is due.
        rt.RunFor(0.6);
        EXPECT_EQ(scaled, r.scaledRuns) << "scale " << r.scale;
        EXPECT_EQ(unscaled, r.unscaledRuns) << "scale " << r.scale;
    }
}

TEST(TimerManager, ClearedOrThrowingCallsLeaveTheList)
{
    TestRuntime rt;
    auto* hub = TimerManager::Instance();
    bool ran = false;
    auto cleared = hub->AddDelayInvoke(0.1f, [&] { ran = true; });
    // The exception must stay inside the hub: it ends up in the error log, and the entry leaves
    // the list like one that ran normally.
    hub->AddDelayInvoke(0.1f, [] { throw std::runtime_error("boom"); });
    cleared->ClearHandle();
    rt.RunFor(0.1);
    EXPECT_EQ(hub->PendingDelayCount(), 2u) << "cleared entries wait out their time";
    rt.RunFor(0.1);
    EXPECT_FALSE(ran);
    EXPECT_EQ(hub->PendingDelayCount(), 0u);
    EXPECT_TRUE(rt.log().Contains("boom", engine::LogLevel::Error));
}

TEST(TimerManager, HubSurvivesSceneLoadsUnderItsName)
{
    TestRuntime rt;
    // The name has to be registered before LoadScene can use it. An empty builder will do, as only
    // the change of scene matters here.
    rt.runtime().scenes().RegisterScene("Garage", [](engine::Scene&) {});
    auto* hub = TimerManager::Instance();
    EXPECT_EQ(hub->gameObject().name, "(Singleton)UITimerManager");
    rt.runtime().scenes().LoadScene("Garage");
    rt.Step(2);
    EXPECT_EQ(TimerManager::Instance(), hub);
}

} // namespace

// The race's two time-scale operations: at once and eased, each taking the fixed step with it,
// neither ease touching a frozen game, and one ease at a time.

#include "race/camera/CameraController.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

namespace {

using engine::Time;

// Drives the static time-scale calls of CameraController and reads the result back from the
// engine's shared Time, with a new TestRuntime for each test. The fixed step is expected to stay
// at 0.02 times the scale, both after a direct set and in the middle of an ease.
TEST(CameraTimeScale, SettingTheScaleSetsTheFixedStepWithIt)
{
    engine::testing::TestRuntime rt;
    for (float scale : {0.2f, 1.0f, 0.0f}) {
        CameraController::SetTimeScale(scale);
        EXPECT_FLOAT_EQ(Time::timeScale(), scale);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), scale * 0.02f);
    }
}

TEST(CameraTimeScale, AnEaseReachesItsScaleOnGameTimeAndLeavesAFrozenGameAlone)
{
    engine::testing::TestRuntime rt;
    CameraController::SetTimeScale(0.2f);
    int done = 0;
    CameraController::ScaleTime(1.0f, 0.3f, engine::EaseType::OutSine, [&] { ++done; });
    rt.Step(2);
    EXPECT_GT(Time::timeScale(), 0.2f);
    EXPECT_LT(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), Time::timeScale() * 0.02f);
    // The ease counts game time, which runs slowly at first: 0.3 seconds at a scale of 0.2 or more
    // take at most 1.5 real seconds, so 3 are enough.
    rt.RunFor(3.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_EQ(done, 1);

    // A pause in the middle of an ease holds the scale at 0.
    CameraController::ScaleTime(0.2f, 1.0f, engine::EaseType::Linear, nullptr);
    rt.RunFor(0.5);
    CameraController::SetTimeScale(0.0f);
    rt.RunFor(2.0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_EQ(Time::fixedDeltaTime(), 0.0f);
    // An ease started while the game is frozen must not thaw it either; only the direct set below
    // does.
    CameraController::ScaleTime(1.0f, 0.1f, engine::EaseType::Linear, nullptr);
    rt.RunFor(1.0);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    CameraController::SetTimeScale(0.2f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
}

TEST(CameraTimeScale, ANewEaseOrASetReplacesTheRunningEase)
{
    engine::testing::TestRuntime rt;
    int firstDone = 0;
    CameraController::ScaleTime(0.2f, 0.5f, engine::EaseType::Linear, [&] { ++firstDone; });
    rt.Step(5);
    CameraController::ScaleTime(0.5f, 0.2f, engine::EaseType::Linear, nullptr);
    rt.RunFor(3.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.5f);
    // A replaced ease never calls its callback, so work hung on completion is dropped with it.
    EXPECT_EQ(firstDone, 0);

    CameraController::ScaleTime(1.0f, 1.0f, engine::EaseType::Linear, [&] { ++firstDone; });
    rt.Step(3);
    // Left running, the ease towards 1 would pull the scale away from 0.3 and could count a
    // completion.
    CameraController::SetTimeScale(0.3f);
    rt.RunFor(3.0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.3f);
    EXPECT_EQ(firstDone, 0);
}

} // namespace

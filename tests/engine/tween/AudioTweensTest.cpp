/*
 * Checks that a volume tween fades an audio source linearly and ends quietly when the source is
 * destroyed.
 */
#include "engine/tween/AudioTweens.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

TEST(AudioTweens, VolumeFadesAndStopsWithItsSource)
{
    TestRuntimeOptions o;
    o.frameTime = 0.1;
    TestRuntime rt(o);
    auto* source = SceneObject::Create("Music")->AddComponent<AudioSource>();
    // Four frames of 0.1 s. The volume goes from 1 to 0.2, so half way it is 1 - 0.8 * 0.5 = 0.6.
    TweenVolume(*source, 0.2f, 0.4f).SetEase(EaseType::Linear);
    rt.Step(2); // half way
    EXPECT_NEAR(source->volume(), 0.6f, 1e-5f);
    rt.Step(2);
    EXPECT_FLOAT_EQ(source->volume(), 0.2f);

    auto* doomed = SceneObject::Create("Doomed")->AddComponent<AudioSource>();
    // Destroyed 0.2 s into a 1 s fade.
    TweenVolume(*doomed, 0.0f, 1.0f);
    rt.Step(2);
    Destroy(&doomed->gameObject());
    rt.Step(2); // the tween dies with its target instead of writing into it
    EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
}

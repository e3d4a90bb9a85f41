/*
 * Checks that a headless runtime holding one object counts each step as a frame.
 */
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

TEST(Smoke, RuntimeSteps)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject::Create("A");
    rt.Step(3);
    EXPECT_EQ(rt.runtime().time().frameCount, 3u);
}

// The live virtual camera (highest priority, latest enabled among equals) places the main camera
// at its follow offset, looking at its target.

#include "engine/render/VirtualCamera.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

TEST(VirtualCamera, TheLiveOnePlacesTheMainCamera)
{
    engine::testing::TestRuntime rt;
    SceneObject* main = SceneObject::Create("Main");
    // The tag marks which camera the live virtual camera moves.
    main->tag = Camera::MAIN_CAMERA_TAG;
    main->AddComponent<Camera>();
    SceneObject* target = SceneObject::Create("Target");
    target->transform().SetPosition({0, 0, 10});
    auto* low = SceneObject::Create("Low")->AddComponent<VirtualCamera>();
    auto* high = SceneObject::Create("High")->AddComponent<VirtualCamera>();
    low->transform().SetPosition({5, 5, 5});
    high->priority = 1;
    high->follow = &target->transform();
    high->lookAt = &target->transform();
    // Ten units behind a target at z = 10 puts the camera at the origin, facing +z towards the
    // target.
    high->followOffset = {0, 0, -10};
    // The main camera moves only when a frame runs, so a step is needed before its transform is
    // read.
    rt.Step();
    EXPECT_EQ(VirtualCamera::Live(), high);
    EXPECT_EQ(main->transform().position(), Vector3(0, 0, 0));
    EXPECT_NEAR(main->transform().forward().z, 1.0f, 1e-5f);

    high->SetEnabled(false);
    rt.Step();
    EXPECT_EQ(VirtualCamera::Live(), low);
    // Low follows nothing, so the main camera takes Low's own position.
    EXPECT_EQ(main->transform().position(), Vector3(5, 5, 5));
    low->SetEnabled(false);
    // No step is needed here: Live() reflects the disabling at once, and is null when no virtual
    // camera is enabled.
    EXPECT_EQ(VirtualCamera::Live(), nullptr);
}

} // namespace

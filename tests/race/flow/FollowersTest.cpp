// The two followers keep their distance along the road: one from a camera, one from the player car.

#include "race/cars/PlayerCarController.h"
#include "race/flow/FlowCamera.h"
#include "race/flow/FollowPlayer.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

// Each follower keeps its own x and y and moves along z alone. The sky starts 410 ahead of the
// camera, so a camera at 240 puts it at 650, although the camera has also moved sideways. The
// warning starts 20 behind the car's 100, so a car at 350 gives 330.
TEST(Followers, KeepTheirDistanceAlongTheRoad)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject* camera = engine::SceneObject::Create("Camera");
    camera->transform().SetPosition({0, 5, -10});
    engine::SceneObject* sky = engine::SceneObject::Create("Sky");
    sky->transform().SetPosition({2, 30, 400});
    sky->AddComponent<FlowCamera>()->transCamera = &camera->transform();

    engine::SceneObject* carObject = engine::SceneObject::Create("Car");
    carObject->AddComponent<PlayerCarController>();
    carObject->SetActive(true);
    carObject->transform().SetPosition({-3.5f, 0, 100});
    engine::SceneObject* warning = engine::SceneObject::Create("Warning");
    warning->transform().localPosition = {1, 2, 80};
    auto* follow = warning->AddComponent<FollowPlayer>();
    // The local position and the car are both in place before this call, so the gap it starts from
    // is 80 - 100 = -20.
    follow->InitPosition();

    // A frame runs before anything moves, so that the starting gaps are known by then.
    rt.Step();
    camera->transform().SetPosition({1, 5, 240});
    carObject->transform().SetPosition({0, 0, 350});
    rt.Step(2);
    EXPECT_EQ(sky->transform().position(), engine::Vector3(2, 30, 650));
    EXPECT_EQ(warning->transform().localPosition, engine::Vector3(1, 2, 330));
}

} // namespace

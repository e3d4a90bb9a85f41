/*
 * Checks the shortcuts that tween a transform's position, rotation and scale, and the shake.
 * Objects are placed under a moved parent, so that world and local values differ and a tween
 * working in the wrong space ends in the wrong place. The shake is recorded frame by frame and
 * compared across random seeds.
 */
#include "engine/tween/TransformTweens.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

// The seed goes to the runtime, and the shake test relies on it to repeat or vary a path.
TestRuntimeOptions Frames(double seconds, std::uint64_t seed = 1)
{
    TestRuntimeOptions o;
    o.frameTime = seconds;
    o.seed = seed;
    return o;
}

// World values pass through the parent's rotation and back, so they are compared with a tolerance.
void ExpectNear(Vector3 actual, Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Positions of a shaken object after each frame; the object sits under a moved parent.
std::vector<Vector3> ShakePath(std::uint64_t seed, ShakeSettings settings)
{
    TestRuntime rt(Frames(0.02, seed));
    SceneObject* rig = SceneObject::Create("Rig");
    rig->transform().SetPosition({0, 5, 0});
    SceneObject* camera = SceneObject::Create("Camera", &rig->transform());
    camera->transform().localPosition = {1, 2, 3};
    ShakePosition(camera->transform(), 0.5f, settings);
    std::vector<Vector3> path;
    // The shake lasts 25 frames of 0.02 s. One more frame makes sure that the last entry is taken
    // after its end, even if the summed frame times fall slightly short.
    for (int i = 0; i < 26; ++i) {
        rt.Step();
        path.push_back(camera->transform().position());
    }
    return path;
}

} // namespace

TEST(TransformTweens, ShortcutsMoveRotateAndScaleInTheirSpace)
{
    TestRuntime rt(Frames(0.25));
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition({10, 0, 0});
    // With a quarter turn and an offset of 10, no child's world position matches its local one.
    parent->transform().SetRotation(Quaternion::AngleAxis(90, Vector3::Up()));
    auto child = [&](const char* name) {
        Transform& t = SceneObject::Create(name, &parent->transform())->transform();
        t.localPosition = {1, 2, 3};
        return &t;
    };
    Transform* world = child("World");
    Transform* local = child("Local");
    Transform* by = child("By");
    Transform* turned = child("Turned");
    Transform* turnedLocal = child("TurnedLocal");
    Transform* grown = child("Grown");
    const Quaternion yaw = Quaternion::AngleAxis(30, Vector3::Up());
    TweenPosition(*world, {0, 1, 0}, 1);
    TweenLocalPosition(*local, {0, 1, 0}, 1);
    // Relative to the start: (1, 2, 3) plus (1, 1, 1) gives the (2, 3, 4) expected below.
    TweenLocalMoveBy(*by, {1, 1, 1}, 1);
    TweenRotation(*turned, yaw, 1);
    TweenLocalRotation(*turnedLocal, yaw, 1);
    TweenScale(*grown, {2, 3, 4}, 1);

    rt.Step(4);
    ExpectNear(world->position(), {0, 1, 0});
    ExpectNear(local->localPosition, {0, 1, 0});
    ExpectNear(by->localPosition, {2, 3, 4});
    EXPECT_NEAR(Quaternion::Angle(turned->rotation(), yaw), 0.0f, 0.05f);
    EXPECT_NEAR(Quaternion::Angle(turnedLocal->localRotation, yaw), 0.0f, 0.05f);
    EXPECT_EQ(grown->localScale, (Vector3{2, 3, 4}));
}

TEST(TransformTweens, ShakeReplaysWithItsSeedStaysInStrengthAndEndsWhereItBegan)
{
    ShakeSettings settings;
    // A different limit on each axis. The zero on z must give no movement at all there, which is
    // checked exactly.
    settings.strength = {0.5f, 2, 0};
    settings.vibrato = 12;
    const std::vector<Vector3> path = ShakePath(7, settings);
    const Vector3 origin{1, 7, 3}; // the rig's (0, 5, 0) plus the camera's local (1, 2, 3)

    // The same seed must repeat the path to the last bit, and another seed must change it.
    EXPECT_EQ(path, ShakePath(7, settings));
    EXPECT_NE(path, ShakePath(8, settings));
    bool moved = false;
    for (const Vector3& p : path) {
        const Vector3 offset = p - origin;
        EXPECT_LE(std::fabs(offset.x), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(offset.y), 2.0f + 1e-4f);
        EXPECT_EQ(offset.z, 0.0f);
        // More than 0.1 units from the origin counts as movement. Without this, a shake that did
        // nothing would pass the limits above.
        moved = moved || offset.SqrMagnitude() > 0.01f;
    }
    EXPECT_TRUE(moved);
    // Exact, so that repeated shakes cannot make an object drift.
    EXPECT_EQ(path.back(), origin);
}

TEST(TransformTweens, DestroyingTheObjectKillsItsTweens)
{
    // Every shortcut writes through the transform: a write after destruction touches freed memory.
    TestRuntime rt(Frames(0.25));
    SceneObject* car = SceneObject::Create("Car");
    Transform& t = car->transform();
    // The handles are kept so that they can be asked after the object and its tweens are gone.
    std::vector<Tween> tweens{TweenPosition(t, {1, 1, 1}, 1), TweenLocalMoveBy(t, {1, 0, 0}, 1),
                              TweenRotation(t, Quaternion::AngleAxis(40, Vector3::Up()), 1),
                              TweenScale(t, {2, 2, 2}, 1), ShakePosition(t, 1)};
    // One frame gets all five tweens under way before the object is destroyed.
    rt.Step();
    Destroy(car);
    rt.Step(4);
    for (const Tween& tween : tweens)
        EXPECT_FALSE(tween.IsActive());
}

/*
 * Checks how a body moves over fixed steps: by velocity and gravity, by spin, by requested moves,
 * and when given bad numbers. The tests start a fresh runtime with one step per frame, set fields
 * on a new body, advance with Step and then read the body back. Set-up has to come before the
 * step, because a requested move waits for it. Fifty steps of 0.02 s make one second.
 */
#include "PhysicsTestKit.h"

#include <cmath>

using namespace physics_test;

namespace {

// Semi-implicit Euler: after n steps of dt from v0, y = y0 + n·dt·v0 + g·dt²·n(n+1)/2.
TEST(Rigidbody, IntegratesVelocityAndGravityOverSteps)
{
    struct Row
    {
        const char* name;
        Vector3 velocity;
        bool useGravity;
        bool isKinematic;
        Vector3 gravity;
        Vector3 position; // after 50 steps of 0.02 s
        Vector3 finalVelocity;
    };
    const Vector3 DOWN{0, -9.81f, 0};
    // Fifty steps give n(n+1)/2 = 1275, so a fall from rest covers -9.81 · 0.0004 · 1275 =
    // -5.0031. A throw at 10 adds 10 to that, giving 4.9969, and leaves 10 - 9.81 = 0.19 as
    // velocity.
    const Row rows[] = {
        {"moves at its velocity", {1, 0, 5}, false, false, DOWN, {1, 0, 5}, {1, 0, 5}},
        {"falls from rest", {}, true, false, DOWN, {0, -5.0031f, 0}, {0, -9.81f, 0}},
        {"thrown upwards", {0, 10, 0}, true, false, DOWN, {0, 4.9969f, 0}, {0, 0.19f, 0}},
        {"kinematic ignores velocity and gravity", {3, 0, 0}, true, true, DOWN, {}, {3, 0, 0}},
        {"world gravity along the road", {}, true, false, {0, 0, -2}, {0, 0, -1.02f}, {0, 0, -2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime rt(OneStepPerFrame());
        rt.runtime().physics().gravity = row.gravity;
        auto* body = SceneObject::Create("Body")->AddComponent<Rigidbody>();
        body->velocity = row.velocity;
        body->useGravity = row.useGravity;
        body->isKinematic = row.isKinematic;
        rt.Step(50);
        const Vector3 p = body->position();
        EXPECT_NEAR(p.x, row.position.x, 1e-3f);
        EXPECT_NEAR(p.y, row.position.y, 1e-3f);
        EXPECT_NEAR(p.z, row.position.z, 1e-3f);
        EXPECT_NEAR((body->velocity - row.finalVelocity).Magnitude(), 0.0f, 1e-3f);
    }
}

TEST(Rigidbody, AngularVelocityTurnsInDegreesPerSecond)
{
    engine::testing::TestRuntime rt(OneStepPerFrame());
    auto* body = SceneObject::Create("Body")->AddComponent<Rigidbody>();
    body->useGravity = false;
    // 90 degrees per second for one second is a quarter turn about y, which brings forward from +z
    // to +x.
    body->angularVelocity = {0, 90, 0};
    rt.Step(50);
    const Vector3 forward = body->transform().forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-4f);
}

TEST(Rigidbody, MovesLandAtTheNextStepAndOnlyOnce)
{
    engine::testing::TestRuntime rt(OneStepPerFrame());
    SceneObject* parent = SceneObject::Create("Road");
    parent->transform().localPosition = {0, 0, 100};
    auto* body = SceneObject::Create("Body", &parent->transform())->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, 10};
    body->MovePosition({5, 0, 0}); // world position, whatever the parent
    body->MoveRotation(engine::Quaternion::Euler(0, 180, 0));
    // Still the parent's z: the request has not touched the transform yet.
    EXPECT_FLOAT_EQ(body->position().z, 100.0f);
    rt.Step();
    EXPECT_FLOAT_EQ(body->position().x, 5.0f);
    // Exactly 0, not 0.2: in the step that lands the move, velocity adds nothing.
    EXPECT_FLOAT_EQ(body->position().z, 0.0f);
    EXPECT_NEAR(body->transform().forward().z, -1.0f, 1e-5f);
    rt.Step();
    EXPECT_NEAR(body->position().z, 0.2f, 1e-4f); // back to its velocity
}

TEST(Rigidbody, BadNumbersAreReportedAndNeverSpread)
{
    engine::testing::TestRuntime rt(OneStepPerFrame());
    auto* body = SceneObject::Create("Body")->AddComponent<Rigidbody>();
    body->useGravity = false;
    body->velocity = {0, 0, std::nanf("")};
    body->angularVelocity = {INFINITY, 0, 0};
    body->MovePosition({std::nanf(""), 0, 0});
    // Several steps, so that a bad value which slipped through would reach position or rotation.
    rt.Step(3);
    EXPECT_EQ(body->velocity, Vector3::Zero());
    EXPECT_EQ(body->angularVelocity, Vector3::Zero());
    EXPECT_EQ(body->position(), Vector3::Zero());
    EXPECT_EQ(body->rotation(), engine::Quaternion::Identity());
    EXPECT_TRUE(rt.log().Contains("Rigidbody on 'Body': velocity is not a number", engine::LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("Rigidbody on 'Body': angular velocity", engine::LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("Rigidbody on 'Body': MovePosition", engine::LogLevel::Error));

    body->velocity = {0, 0, 1};
    // The velocity is valid now, so a step of -0.02 that got through would leave z at -0.02.
    for (float dt : {0.0f, -0.02f, std::nanf(""), INFINITY})
        rt.runtime().physics().Step(dt);
    EXPECT_EQ(body->position(), Vector3::Zero());
}

} // namespace

/*
 * Checks the bend that shifts points sideways and up or down with the square of their distance
 * along z from a pivot. BendPoint is the plain calculation on explicit parameters, and the
 * component's Bend feeds it from its own fields and its pivot's current position. Active returns
 * the component most recently enabled, or null if there is none. Unusable values must leave points
 * where they are and log once.
 */
#include "engine/render/WorldBend.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(WorldBend, BendPointTable)
{
    struct Row
    {
        const char* name;
        float horizontal, vertical;
        Vector3 point, expected;
    };
    // Origin (2, 0, 50), bend distance 100.
    const Row rows[] = {
        {"pivot stays", 5, 3, {2, 0, 50}, {2, 0, 50}},
        {"beside the pivot stays", 5, 3, {-4, 1, 50}, {-4, 1, 50}},
        {"right bend moves ahead to +x", 5, 0, {2, 0, 150}, {7, 0, 150}},
        {"left bend moves ahead to -x", -5, 0, {2, 0, 150}, {-3, 0, 150}},
        {"up bend lifts ahead", 0, 3, {2, 0, 150}, {2, 3, 150}},
        {"down bend lowers ahead", 0, -3, {2, 0, 150}, {2, -3, 150}},
        {"grows with the square", 5, 3, {2, 0, 250}, {22, 12, 250}},
        {"both axes at once, half way", 4, 2, {0, 1, 100}, {1, 1.5f, 100}},
        {"behind bends the same way", 5, 0, {2, 0, -50}, {7, 0, -50}},
    };
    // Origin, horizontal bend, vertical bend and distance; each row replaces only the two bends.
    const WorldBendParameters base{{2, 0, 50}, 0, 0, 100};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        WorldBendParameters p = base;
        p.horizontal = row.horizontal;
        p.vertical = row.vertical;
        Vector3 b = WorldBend::BendPoint(row.point, p);
        EXPECT_NEAR(b.x, row.expected.x, 1e-4f);
        EXPECT_NEAR(b.y, row.expected.y, 1e-4f);
        EXPECT_NEAR(b.z, row.expected.z, 1e-4f);
    }
}

TEST(WorldBend, BendsAroundThePivotTransform)
{
    engine::testing::TestRuntime rt;
    EXPECT_EQ(WorldBend::Active(), nullptr);
    SceneObject* manager = SceneObject::Create("GameManager");
    auto* bend = manager->AddComponent<WorldBend>();
    bend->horizontalBend = 5;
    SceneObject* car = SceneObject::Create("Player1");
    car->transform().SetPosition({0, 0, 300});

    // Without a pivot it bends around its own object.
    EXPECT_NEAR(bend->Bend({0, 0, 100}).x, 5.0f, 1e-4f);

    bend->pivot = &car->transform();
    EXPECT_EQ(bend->Bend({0, 0, 300}), Vector3(0, 0, 300));
    // Measured from the car at z = 300, this point is again 100 ahead.
    EXPECT_NEAR(bend->Bend({0, 0, 400}).x, 5.0f, 1e-4f);
    car->transform().SetPosition({0, 0, 400}); // the bend travels with the car
    EXPECT_EQ(bend->Bend({0, 0, 400}), Vector3(0, 0, 400));

    EXPECT_EQ(WorldBend::Active(), bend);
    auto* intro = SceneObject::Create("Intro")->AddComponent<WorldBend>();
    // The newer component takes over, and disabling it hands the role back to the earlier one.
    EXPECT_EQ(WorldBend::Active(), intro);
    intro->SetEnabled(false);
    EXPECT_EQ(WorldBend::Active(), bend);
}

TEST(WorldBend, UnusableValuesBendNothingAndLogOnce)
{
    engine::testing::TestRuntime rt;
    auto* bend = SceneObject::Create("Bend")->AddComponent<WorldBend>();
    bend->horizontalBend = NAN;
    bend->verticalBend = INFINITY;
    bend->bendDistance = 0;
    // Three calls with the same bad values, to show that the warning comes only once.
    for (int frame = 0; frame < 3; ++frame)
        EXPECT_EQ(bend->Bend({1, 2, 150}), Vector3(1, 2, 150));
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(rt.log().Contains("bend distance", LogLevel::Warning));

    bend->horizontalBend = 5; // a good value bends again with the default distance
    bend->verticalBend = 0;
    // The component's distance is still 0, so the full shift of 5 at z = 100 shows that 100 is
    // used in its place.
    EXPECT_NEAR(bend->Bend({0, 0, 100}).x, 5.0f, 1e-4f);
    // The plain calculation has no such fallback: with a distance of 0 it returns the point
    // unchanged.
    EXPECT_EQ(WorldBend::BendPoint({1, 2, 3}, {{}, 5, 5, 0}), Vector3(1, 2, 3));
}

} // namespace

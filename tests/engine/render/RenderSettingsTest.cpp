/*
 * Checks the scene-wide render settings: the fog factor as a function of distance, and the
 * full-screen passes drawn for a camera. The settings belong to the runtime, so each new
 * TestRuntime brings fresh defaults and a fresh log. FogFactor returns 1 for no fog and 0 for full
 * fog, and bad fog values must give a finite factor and a single warning. PreparePasses picks the
 * usable passes, sorts them by order and lets each one fill in its material before drawing.
 */
#include "engine/render/RenderSettings.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

TEST(RenderSettings, EachRuntimeStartsFromDefaults)
{
    {
        // This runtime ends with the block, so the changes made here must be gone when the next
        // one starts.
        engine::testing::TestRuntime rt;
        RenderSettings& rs = Runtime::Current().renderSettings();
        rs.fog = true;
        rs.lightmaps.push_back({"Lightmap-0_comp_light", "Lightmap-0_comp_dir", "Lightmap-0_comp_shadowmask"});
    }
    engine::testing::TestRuntime rt;
    RenderSettings& rs = Runtime::Current().renderSettings();
    EXPECT_FALSE(rs.fog);
    EXPECT_EQ(rs.fogMode, FogMode::Linear);
    EXPECT_EQ(rs.fogStartDistance, 0.0f);
    EXPECT_EQ(rs.fogEndDistance, 300.0f);
    EXPECT_TRUE(rs.lightmaps.empty());
    EXPECT_EQ(rs.skybox, nullptr);
}

TEST(RenderSettings, FogFactorByMode)
{
    engine::testing::TestRuntime rt;
    struct Row
    {
        const char* name;
        bool on;
        FogMode mode;
        float density, start, end, distance, expected;
    };
    // Halfway in linear fog is (120 - 70) / (120 - 20) = 0.5. Exponential is exp(-0.01 * 100) =
    // exp(-1), and the squared form is exp(-(0.01 * 200)^2) = exp(-4).
    const Row rows[] = {
        {"off", false, FogMode::Linear, 0, 0, 100, 50, 1},
        {"linear before start", true, FogMode::Linear, 0, 20, 120, 10, 1},
        {"linear halfway", true, FogMode::Linear, 0, 20, 120, 70, 0.5f},
        {"linear past end", true, FogMode::Linear, 0, 20, 120, 500, 0},
        {"exponential", true, FogMode::Exponential, 0.01f, 0, 0, 100, std::exp(-1.0f)},
        {"exponential squared", true, FogMode::ExponentialSquared, 0.01f, 0, 0, 200, std::exp(-4.0f)},
        {"exponential at the camera", true, FogMode::Exponential, 0.5f, 0, 0, 0, 1},
    };
    RenderSettings& rs = rt.runtime().renderSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All rows use the same settings object, so every fog field is written each time and
        // nothing carries over from the row before.
        rs.fog = row.on;
        rs.fogMode = row.mode;
        rs.fogDensity = row.density;
        rs.fogStartDistance = row.start;
        rs.fogEndDistance = row.end;
        EXPECT_NEAR(rs.FogFactor(row.distance), row.expected, 1e-5f);
    }
    // The exponential rows have start and end both zero, which must not warn because those modes
    // do not use the range.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 0u);
}

TEST(RenderSettings, UnusableFogIsLoggedOnceAndStaysFinite)
{
    struct Row
    {
        const char* name;
        FogMode mode;
        float density, start, end;
        float near, far; // factors expected at distance 5 and 50
    };
    // An inverted or empty range acts as a step: clear at 5, full fog at 50. A NaN start falls
    // back to the default range 0 to 300, giving 1 - 5/300 = 0.983 and 1 - 50/300 = 0.833. An
    // unusable density means no fog at all.
    const Row rows[] = {
        {"inverted range", FogMode::Linear, 0, 30, 10, 1, 0},
        {"empty range", FogMode::Linear, 0, 30, 30, 1, 0},
        {"nan range", FogMode::Linear, 0, NAN, 100, 1.0f - 5.0f / 300.0f, 1.0f - 50.0f / 300.0f},
        {"negative density", FogMode::Exponential, -1, 0, 0, 1, 1},
        {"nan density", FogMode::ExponentialSquared, NAN, 0, 0, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new runtime for each row, since the warning comes once per runtime and the count below
        // must start at zero.
        engine::testing::TestRuntime rt;
        RenderSettings& rs = rt.runtime().renderSettings();
        rs.fog = true;
        rs.fogMode = row.mode;
        rs.fogDensity = row.density;
        rs.fogStartDistance = row.start;
        rs.fogEndDistance = row.end;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_NEAR(rs.FogFactor(5), row.near, 1e-5f);
            EXPECT_NEAR(rs.FogFactor(50), row.far, 1e-5f);
            EXPECT_TRUE(std::isfinite(rs.FogFactor(NAN)));
        }
        // Nine calls were made, three of them with a NaN distance, and still only one warning is
        // expected.
        EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(rt.log().Contains("RenderSettings", LogLevel::Warning));
    }
}

TEST(RenderSettings, FullScreenPassesRunInOrderAndArePreparedPerCamera)
{
    engine::testing::TestRuntime rt;
    SceneObject* o = SceneObject::Create("Main Camera");
    // Away from the origin, so the camera matrix differs from the identity that an unset matrix
    // property reads as.
    o->transform().SetPosition({1, 2, 3});
    Camera* cam = o->AddComponent<Camera>();
    RenderSettings& rs = rt.runtime().renderSettings();

    auto fog = std::make_shared<Material>("Effects/Fog");
    auto grade = std::make_shared<Material>("Effects/Grade");
    auto pass = [](const char* name, std::shared_ptr<Material> m, bool enabled = true, int order = 500) {
        FullScreenPass p;
        p.name = name;
        p.material = std::move(m);
        p.enabled = enabled;
        p.order = order;
        return p;
    };
    // Added first but with order 600, so it has to come out after Fog, which has the default 500.
    rs.fullScreenPasses.push_back(pass("Grade", grade, true, 600));
    rs.fullScreenPasses.push_back(pass("Fog", fog));
    // The callback receives the pass's own material, so what it writes can be read back from fog
    // after PreparePasses.
    rs.fullScreenPasses.back().prepare = [](const Camera& c, Material& m) {
        m.SetMatrix("_InverseView", c.cameraToWorldMatrix());
    };
    rs.fullScreenPasses.push_back(pass("Off", fog, false));
    rs.fullScreenPasses.push_back(pass("No material", nullptr));
    rs.fullScreenPasses.push_back(pass("Throws", grade, true, 700));
    // Throws an int, not a std::exception, so the handler has to catch everything for the other
    // passes to survive.
    rs.fullScreenPasses.back().prepare = [](const Camera&, Material&) { throw 1; };

    std::vector<const FullScreenPass*> due = rs.PreparePasses(*cam);
    // Of the five passes, the disabled one and the one without a material are left out.
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0]->name, "Fog");
    EXPECT_EQ(due[1]->name, "Grade");
    EXPECT_EQ(due[2]->name, "Throws"); // a failing preparation is logged, the pass still draws
    EXPECT_EQ(fog->GetMatrix("_InverseView"), cam->cameraToWorldMatrix());
    EXPECT_TRUE(rt.log().Contains("Throws", LogLevel::Error));
}

} // namespace

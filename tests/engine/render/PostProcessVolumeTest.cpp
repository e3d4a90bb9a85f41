/*
 * Blends weighted effect layers into one set of final values and checks the numbers. Blend works
 * on an explicit list: it starts from neutral values and pulls them towards each layer by its
 * weight, from lowest to highest priority. Evaluate applies the same idea to the volumes in the
 * scene that are enabled and reach the given camera position. Bad numbers are clamped or skipped,
 * so they never reach the result.
 */
#include "engine/render/PostProcessVolume.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Builds a profile with all three effects present and active, so a test varies only the strengths
// and the tint. Vignette smoothness is fixed at 0.5.
VolumeProfile Look(float vignette, float aberration, float saturation, Color tint = Color::Black())
{
    VolumeProfile p;
    p.vignette = Vignette{true, tint, vignette, 0.5f};
    p.chromaticAberration = ChromaticAberration{true, aberration};
    p.colorAdjustments = ColorAdjustments{true, saturation, 0.0f};
    return p;
}

TEST(PostProcessBlend, WeightAndPriorityDecideTheValues)
{
    engine::testing::TestRuntime rt;
    const VolumeProfile base = Look(0.3f, 0.0f, 30.0f, Color(0.45f, 0.4f, 0.36f));
    const VolumeProfile nitro = Look(0.5f, 0.25f, 0.0f, Color(0.37f, 0.29f, 0.99f));
    const VolumeProfile death = Look(0.0f, 0.0f, -100.0f);
    // Uses extreme strengths, so that if an inactive override leaked into the blend the result
    // would clearly change.
    VolumeProfile inactive = Look(1.0f, 1.0f, 100.0f);
    inactive.vignette->active = false;
    inactive.chromaticAberration->active = false;
    inactive.colorAdjustments->active = false;
    // The other two effects stay unset, which is different from being set to zero: an unset effect
    // must not pull the values below it.
    VolumeProfile vignetteOnly;
    vignetteOnly.vignette = Vignette{true, Color::White(), 1.0f, 1.0f};

    struct Row
    {
        const char* name;
        std::vector<VolumeLayer> layers;
        float vignette, aberration, saturation;
        // Compared with the vignette's flag alone, which is enough because every profile that
        // counts in these rows carries an active vignette.
        bool anyActive;
    };
    // Each layer is name, profile, weight, priority. List order matters only between equal
    // priorities. For the partial weight row, base gives saturation 30 and death then pulls it
    // halfway to -100: 30 + 0.5 * (-100 - 30) = -35, while the vignette falls from 0.3 to 0.15.
    const Row rows[] = {
        {"nothing", {}, 0.0f, 0.0f, 0.0f, false},
        {"one full volume", {{"base", &base, 1, 0}}, 0.3f, 0.0f, 30.0f, true},
        {"half weight pulls halfway from neutral", {{"nitro", &nitro, 0.5f, 0}}, 0.25f, 0.125f, 0.0f, true},
        {"zero weight does nothing", {{"death", &death, 0, 5}}, 0.0f, 0.0f, 0.0f, false},
        {"higher priority wins though created first",
         {{"death", &death, 1, 2}, {"base", &base, 1, 0}},
         0,
         0,
         -100,
         true},
        {"equal priority: the later one wins",
         {{"base", &base, 1, 0}, {"nitro", &nitro, 1, 0}},
         0.5f,
         0.25f,
         0.0f,
         true},
        {"partial weight over a full one",
         {{"base", &base, 1, 0}, {"death", &death, 0.5f, 1}},
         0.15f,
         0.0f,
         -35.0f,
         true},
        {"inactive overrides are ignored", {{"base", &base, 1, 0}, {"off", &inactive, 1, 9}}, 0.3f, 0.0f, 30.0f, true},
        {"absent effects are left alone", {{"base", &base, 1, 0}, {"v", &vignetteOnly, 1, 9}}, 1.0f, 0.0f, 30.0f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PostProcessValues v = PostProcessVolume::Blend(row.layers);
        EXPECT_NEAR(v.vignette.intensity, row.vignette, 1e-5f);
        EXPECT_NEAR(v.chromaticAberration.intensity, row.aberration, 1e-5f);
        EXPECT_NEAR(v.colorAdjustments.saturation, row.saturation, 1e-4f);
        EXPECT_EQ(v.vignette.active, row.anyActive);
    }

    // Colours blend like the numbers: blue goes halfway from 0.36 to 0.99, which is 0.675.
    PostProcessValues tinted = PostProcessVolume::Blend({{"base", &base, 1, 0}, {"nitro", &nitro, 0.5f, 1}});
    EXPECT_NEAR(tinted.vignette.color.b, (0.36f + 0.99f) / 2, 1e-5f);
    EXPECT_NEAR(tinted.vignette.smoothness, 0.5f, 1e-5f);
    // An effect that no layer sets stays inactive in the result.
    EXPECT_FALSE(PostProcessVolume::Blend({{"v", &vignetteOnly, 1, 0}}).colorAdjustments.active);
    // Zero weights, inactive overrides and empty lists are normal input and must not log.
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 0u);
}

TEST(PostProcessBlend, BadNumbersAreClampedOrIgnoredWithOneLogLine)
{
    engine::testing::TestRuntime rt;
    const VolumeProfile base = Look(0.3f, 0.1f, 30.0f);
    // One value that is not a number and two beyond their limits, which clamp to 1 for the
    // aberration and -100 for the saturation.
    VolumeProfile wild = Look(NAN, 4.0f, -500.0f);
    wild.vignette->color = Color(NAN, 0, 0);
    // The last layer has a good profile but a NaN weight, and the top priority. If it counted in
    // full it would bring back aberration 0.1 and saturation 30, so the checks below also show
    // that it is skipped.
    const std::vector<VolumeLayer> layers = {{"base", &base, 1, 0}, {"wild", &wild, 1, 1}, {"nan", &base, NAN, 2}};
    // Repeats the same bad layers as successive frames would, to show that the warning is not
    // repeated.
    for (int frame = 0; frame < 3; ++frame) {
        PostProcessValues v = PostProcessVolume::Blend(layers);
        EXPECT_NEAR(v.vignette.intensity, 0.3f, 1e-5f); // NaN ignored
        EXPECT_EQ(v.vignette.color, Color::Black());
        EXPECT_NEAR(v.chromaticAberration.intensity, 1.0f, 1e-5f); // clamped
        EXPECT_NEAR(v.colorAdjustments.saturation, -100.0f, 1e-4f);
    }
    EXPECT_EQ(rt.log().Count(LogLevel::Warning), 1u);
    // Both layer names appear although only one warning was counted, so a single line reports them
    // together.
    EXPECT_TRUE(rt.log().Contains("'wild'", LogLevel::Warning));
    EXPECT_TRUE(rt.log().Contains("'nan'", LogLevel::Warning));
}

TEST(PostProcessVolume, EvaluateTakesEnabledVolumesThatApplyAtTheCamera)
{
    engine::testing::TestRuntime rt;
    auto* global = SceneObject::Create("Global")->AddComponent<PostProcessVolume>();
    global->profile = Look(0.3f, 0.0f, 30.0f);

    SceneObject* tunnel = SceneObject::Create("Tunnel");
    tunnel->transform().SetPosition({0, 0, 100});
    tunnel->transform().localScale = {1, 1, 2};
    auto* local = tunnel->AddComponent<PostProcessVolume>();
    local->isGlobal = false;
    // Ranks the tunnel above the global volume, so its look wins where both apply.
    local->priority = 1;
    local->size = {10, 10, 20}; // spans z 80..120 after the object's scale
    local->profile = Look(0.8f, 0.0f, -50.0f);

    // The three points lie before, inside and past the tunnel's box. Its depth is 20 * 2 = 40
    // centred on z = 100, so 85 is inside and 125 is 5 units beyond the far face.
    EXPECT_NEAR(PostProcessVolume::Evaluate({0, 0, 0}).colorAdjustments.saturation, 30.0f, 1e-4f);
    EXPECT_NEAR(PostProcessVolume::Evaluate({0, 0, 85}).colorAdjustments.saturation, -50.0f, 1e-4f);
    EXPECT_NEAR(PostProcessVolume::Evaluate({0, 0, 125}).colorAdjustments.saturation, 30.0f, 1e-4f);

    // The camera's own changes to a volume (as the race camera's nitro look does) show at once.
    global->profile.chromaticAberration->intensity = 0.25f;
    EXPECT_NEAR(PostProcessVolume::Evaluate({0, 0, 0}).chromaticAberration.intensity, 0.25f, 1e-5f);

    // With the global volume disabled, nothing applies at the origin, which lies outside the
    // tunnel.
    global->SetEnabled(false);
    EXPECT_FALSE(PostProcessVolume::Evaluate({0, 0, 0}).colorAdjustments.active);
    // Switching off the whole object also removes its volume, even for a camera inside the box.
    tunnel->SetActive(false);
    EXPECT_FALSE(PostProcessVolume::Evaluate({0, 0, 85}).colorAdjustments.active);
}

} // namespace

/*
 * Checks that lighting presets stack up and that a preset can store and reapply light maps.
 * Activating a LightmapConfig puts its setting in force, and destroying it hands the lighting to
 * the newest preset left, or back to the runtime's own state when none is. The stacking test runs
 * through different orders of destruction. The other test stores the current light maps and
 * renderer places, wipes them, applies the preset and finally restores what was there before.
 */
#include "core/lighting/LightmapConfig.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Each preset is told apart by its linear fog end.
SettingProperty Foggy(float end)
{
    SettingProperty p;
    p.UseFog = true;
    // Fog and this mode both differ from the runtime's own state, which has no fog and linear
    // mode, so the last checks can tell a true restore from values left behind.
    p.FogMode = engine::FogMode::Exponential;
    p.FogDensity = 0.02f;
    p.LinearFogEndDistance = end;
    p.AmbientMode = engine::AmbientMode::Flat;
    p.AmbientColor = engine::Color(0.4f, 0.3f, 0.2f, 1);
    return p;
}

// The object stays inactive until Setting is filled, because activation is what applies it. A
// preset may also have no setting.
LightmapConfig* Preset(const char* name, std::optional<SettingProperty> setting)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetActive(false);
    auto* config = object->AddComponent<LightmapConfig>();
    config->Setting = std::move(setting);
    object->SetActive(true);
    return config;
}

// The three lists run in parallel: entry i of instances and fogEnds holds what is expected once
// entry i of destroyOrder is gone.
struct StackRow
{
    const char* name;
    std::vector<std::string> destroyOrder;
    // After each destruction: the preset in force ("" for none) and the fog end in force.
    std::vector<std::string> instances;
    std::vector<float> fogEnds;
};

} // namespace

TEST(LightmapConfig, StackOfPresetsCreatedABCAndDestroyedInTurn)
{
    const float base = 300.0f; // the runtime's own fog end
    // When a lower preset goes first, the lighting in force must not change, but what is restored
    // later must. In "oldest first" the fog end stays 30 while A and B go, and destroying C then
    // has to bring back 300, not the 10 or 20 of a preset that no longer exists.
    const std::vector<StackRow> rows = {
        {"middle, top, bottom", {"B", "C", "A"}, {"C", "A", ""}, {30, 10, base}},
        {"newest first", {"C", "B", "A"}, {"B", "A", ""}, {20, 10, base}},
        {"oldest first", {"A", "B", "C"}, {"C", "C", ""}, {30, 30, base}},
        {"bottom, top, middle", {"A", "C", "B"}, {"C", "B", ""}, {30, 20, base}},
        {"preset without setting in the middle", {"N", "C", "A"}, {"C", "A", ""}, {30, 10, base}},
    };
    for (const StackRow& row : rows) {
        SCOPED_TRACE(row.name);
        engine::testing::TestRuntime rt;
        engine::RenderSettings& r = rt.runtime().renderSettings();
        ASSERT_FLOAT_EQ(r.fogEndDistance, base);
        std::map<std::string, LightmapConfig*> presets;
        presets["A"] = Preset("A", Foggy(10));
        // The word "without" in the row's name selects the blank middle preset, so renaming that
        // row changes what is built.
        const bool withBlank = std::string(row.name).find("without") != std::string::npos;
        presets[withBlank ? "N" : "B"] = withBlank ? Preset("N", std::nullopt) : Preset("B", Foggy(20));
        presets["C"] = Preset("C", Foggy(30));
        ASSERT_EQ(LightmapConfig::sInstance(), presets["C"]);
        ASSERT_FLOAT_EQ(r.fogEndDistance, 30);

        for (std::size_t i = 0; i < row.destroyOrder.size(); ++i) {
            SCOPED_TRACE("after destroying " + row.destroyOrder[i]);
            // at() throws for a name that was not created, where operator[] would insert a null
            // pointer and then dereference it.
            engine::Destroy(&presets.at(row.destroyOrder[i])->gameObject());
            rt.Step();
            LightmapConfig* in = LightmapConfig::sInstance();
            // sInstance gives null once the last preset is gone, which the rows write as an empty
            // name.
            EXPECT_EQ(in ? in->gameObject().name : std::string(), row.instances[i]);
            EXPECT_FLOAT_EQ(r.fogEndDistance, row.fogEnds[i]);
        }
        EXPECT_FALSE(r.fog) << "the lighting before the first preset is back";
        EXPECT_EQ(r.fogMode, engine::FogMode::Linear);
    }
}

TEST(LightmapConfig, LightMapsAndRendererPlacesAreStoredAndAppliedAgain)
{
    engine::testing::TestRuntime rt;
    engine::RenderSettings& r = rt.runtime().renderSettings();
    // The gaps are deliberate: a missing direction map or shadow mask must be stored as an empty
    // entry, or the lists would lose step with the light map indices.
    r.lightmaps = {{"CityLight0", "CityDir0", ""}, {"CityLight1", "", "CityMask1"}};

    engine::SceneObject* root = engine::SceneObject::Create("Lighting");
    root->SetActive(false);
    auto* config = root->AddComponent<LightmapConfig>();
    engine::SceneObject* child = engine::SceneObject::Create("Road", &root->transform());
    auto* baked = child->AddComponent<engine::MeshRenderer>();
    baked->lightmapIndex = 1;
    baked->lightmapScaleOffset = {0.5f, 0.5f, 0.25f, 0};
    // This renderer gets no light map index, so storing has to pass it over.
    engine::SceneObject::Create("Car", &root->transform())->AddComponent<engine::MeshRenderer>();
    root->SetActive(true);

    config->StoreCurrentConfig();
    ASSERT_TRUE(config->Setting);
    EXPECT_EQ(config->Setting->LightmapsColor, (std::vector<std::string>{"CityLight0", "CityLight1"}));
    EXPECT_EQ(config->Setting->LightmapsDir, (std::vector<std::string>{"CityDir0", ""}));
    EXPECT_EQ(config->Setting->ShadowMask, (std::vector<std::string>{"", "CityMask1"}));
    ASSERT_EQ(config->Setting->RendererInfos.size(), 1u) << "only renderers placed in a light map";
    EXPECT_EQ(config->Setting->RendererInfos[0].renderer.get(), baked);

    // Both the light maps and the index are wiped, so what is found after the switch can come from
    // the stored setting alone.
    r.lightmaps.clear();
    baked->lightmapIndex = engine::Renderer::NO_LIGHTMAP;
    // The state being replaced is kept in OriginalSetting. The maps were cleared just before, so
    // that copy has none, and restoring it empties the list again.
    config->SwichLightmapConfig();
    EXPECT_EQ(r.lightmaps.size(), 2u);
    EXPECT_EQ(r.lightmaps[1].shadowMask, "CityMask1");
    EXPECT_EQ(baked->lightmapIndex, 1);
    EXPECT_EQ(baked->lightmapScaleOffset, (engine::Vector4{0.5f, 0.5f, 0.25f, 0}));
    ASSERT_TRUE(config->OriginalSetting);
    EXPECT_TRUE(config->OriginalSetting->LightmapsColor.empty());

    config->RestoreLightmapConfig();
    EXPECT_TRUE(r.lightmaps.empty()) << "a setting without light maps leaves none";
}

#include "core/lighting/LightmapConfig.h"

#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

namespace {

SettingProperty Foggy(float end)
{
    SettingProperty p;
    p.UseFog = true;
    p.FogMode = engine::FogMode::Exponential;
    p.FogDensity = 0.02f;
    p.LinearFogEndDistance = end;
    p.AmbientMode = engine::AmbientMode::Flat;
    p.AmbientColor = engine::Color(0.4f, 0.3f, 0.2f, 1);
    return p;
}

LightmapConfig* Preset(const char* name, std::optional<SettingProperty> setting)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->SetActive(false);
    auto* config = object->AddComponent<LightmapConfig>();
    config->Setting = std::move(setting);
    object->SetActive(true);
    return config;
}

} // namespace

TEST(LightmapConfig, NewestPresetIsInForceAndTheOneBelowReturnsWhenTheTopGoes)
{
    engine::testing::TestRuntime rt;
    engine::RenderSettings& r = rt.runtime().renderSettings();
    const float defaultEnd = r.fogEndDistance;

    LightmapConfig* a = Preset("A", Foggy(200));
    EXPECT_EQ(LightmapConfig::sInstance(), a);
    EXPECT_TRUE(r.fog);
    EXPECT_EQ(r.fogMode, engine::FogMode::Exponential);
    EXPECT_EQ(r.ambientMode, engine::AmbientMode::Flat);
    EXPECT_FLOAT_EQ(r.fogEndDistance, 200);
    EXPECT_FLOAT_EQ(a->OriginalSetting->LinearFogEndDistance, defaultEnd) << "what was in force before";

    LightmapConfig* none = Preset("None", std::nullopt);
    EXPECT_EQ(LightmapConfig::sInstance(), none);
    EXPECT_FLOAT_EQ(r.fogEndDistance, 200) << "a preset without a setting changes nothing";

    Preset("B", Foggy(90));
    EXPECT_FLOAT_EQ(r.fogEndDistance, 90);

    // Destroying the oldest pops the newest entry and applies the one below it again.
    engine::Destroy(&a->gameObject());
    rt.Step();
    EXPECT_EQ(LightmapConfig::sInstance(), none);
    EXPECT_FLOAT_EQ(r.fogEndDistance, 90) << "the entry below has no setting to apply";
}

#include "core/lighting/LightmapConfig.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/StaticReset.h"

ENGINE_REGISTER_COMPONENT(LightmapConfig);

#include <vector>

namespace {

engine::Ref<LightmapConfig> _instance;
std::vector<engine::Ref<LightmapConfig>> sConfigStack; // in creation order

engine::StaticReset s_reset([] {
    _instance.reset();
    sConfigStack.clear();
});

} // namespace

LightmapConfig* LightmapConfig::sInstance()
{
    return _instance.get();
}

void LightmapConfig::Fields(engine::Archive& a)
{
    a("Setting", Setting);
}

void LightmapConfig::Awake()
{
    _instance = this;
    SwichLightmapConfig();
    sConfigStack.push_back(this);
}

void LightmapConfig::OnDestroy()
{
    if (sConfigStack.empty())
        return;
    sConfigStack.pop_back();
    while (!sConfigStack.empty() && !sConfigStack.back())
        sConfigStack.pop_back();
    if (sConfigStack.empty())
        return;
    _instance = sConfigStack.back();
    _instance->SwichLightmapConfig();
}

void LightmapConfig::SwichLightmapConfig()
{
    if (!Setting)
        return;
    OriginalSetting.emplace();
    StoreSettings(*OriginalSetting);
    ApplyConfig(*Setting);
}

void LightmapConfig::StoreSettings(SettingProperty& prop)
{
    const engine::RenderSettings& r = engine::Runtime::Current().renderSettings();
    prop.Skybox = r.skybox;
    prop.AmbientColor = r.ambientLight;
    prop.AmbientMode = r.ambientMode;
    prop.SkyColor = r.ambientSkyColor;
    prop.EquatorColor = r.ambientEquatorColor;
    prop.GroundColor = r.ambientGroundColor;
    prop.UseFog = r.fog;
    prop.FogColor = r.fogColor;
    prop.FogMode = r.fogMode;
    prop.FogDensity = r.fogDensity;
    prop.LinearFogStartDistance = r.fogStartDistance;
    prop.LinearFogEndDistance = r.fogEndDistance;
}

void LightmapConfig::ApplyConfig(const SettingProperty& prop)
{
    engine::RenderSettings& r = engine::Runtime::Current().renderSettings();
    r.skybox = prop.Skybox;
    r.ambientLight = prop.AmbientColor;
    r.fog = prop.UseFog;
    r.fogColor = prop.FogColor;
    r.fogMode = prop.FogMode;
    r.fogDensity = prop.FogDensity;
    r.fogStartDistance = prop.LinearFogStartDistance;
    r.fogEndDistance = prop.LinearFogEndDistance;
    r.ambientMode = prop.AmbientMode;
    r.ambientSkyColor = prop.SkyColor;
    r.ambientEquatorColor = prop.EquatorColor;
    r.ambientGroundColor = prop.GroundColor;
}

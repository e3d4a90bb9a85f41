/*
 * Swaps the runtime's global lighting when a preset awakes and puts it back when the preset goes.
 * Awake saves the lighting in force, applies Setting and joins a static stack; OnDestroy uses its
 * place in that stack to choose between handing the saved lighting upwards and restoring it.
 * StoreSettings and ApplyConfig are the two directions of one copy, so a field added to one
 * belongs in the other as well.
 */
#include "core/lighting/LightmapConfig.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <vector>

ENGINE_REGISTER_COMPONENT(LightmapConfig);

namespace {

engine::Ref<LightmapConfig> _instance;
std::vector<engine::Ref<LightmapConfig>> sConfigStack; // in creation order

// These variables belong to no component, so they are emptied together here.
engine::StaticReset s_reset([] {
    _instance.reset();
    sConfigStack.clear();
});

// Lets the direction and shadow-mask lists be shorter than the colour list: a missing entry counts
// as an empty name.
std::string At(const std::vector<std::string>& names, std::size_t i)
{
    return i < names.size() ? names[i] : std::string();
}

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

// Only a preset with a setting changes the lighting, so the one in force is the newest of those;
// a preset that goes from below it hands what it replaced to the next one above it.
void LightmapConfig::OnDestroy()
{
    // Drops references that no longer resolve, because the searches below dereference every entry
    // they visit.
    std::erase_if(sConfigStack, [](const engine::Ref<LightmapConfig>& c) { return !c; });
    auto self = std::find(sConfigStack.begin(), sConfigStack.end(), engine::Ref<LightmapConfig>(this));
    // Not on the stack, as after a static reset: the lighting and the current instance are left
    // alone.
    if (self == sConfigStack.end())
        return;
    const std::size_t index = std::size_t(self - sConfigStack.begin());
    // After the erase, `index` names the entry that stood directly above. With A, B, C and B
    // leaving, index 1 is now C.
    sConfigStack.erase(self);
    if (Setting && OriginalSetting) {
        // With settings in A, B and C, C saved B's lighting. When B leaves, C gets what B had
        // saved, A's lighting, so C's later removal does not bring B back.
        auto above = std::find_if(sConfigStack.begin() + std::ptrdiff_t(index), sConfigStack.end(),
                                  [](const engine::Ref<LightmapConfig>& c) { return c->Setting.has_value(); });
        if (above != sConfigStack.end()) {
            (*above)->OriginalSetting = OriginalSetting;
        } else {
            // No preset with a setting is above, so this one was in force. The saved lighting goes
            // back first, then the nearest setting below is applied over it, including its
            // renderers' light-map places.
            ApplyConfig(*OriginalSetting);
            auto below = std::find_if(sConfigStack.rbegin(), sConfigStack.rend(),
                                      [](const engine::Ref<LightmapConfig>& c) { return c->Setting.has_value(); });
            if (below != sConfigStack.rend())
                (*below)->ApplyConfig(*(*below)->Setting);
        }
    }
    // The newest survivor counts here even if it has no setting.
    _instance = sConfigStack.empty() ? engine::Ref<LightmapConfig>() : sConfigStack.back();
}

void LightmapConfig::SwichLightmapConfig()
{
    if (!Setting)
        return;
    // Saving must come before applying, or the preset would save itself. Each call replaces what
    // an earlier one saved.
    OriginalSetting.emplace();
    StoreSettings(*OriginalSetting);
    ApplyConfig(*Setting);
}

void LightmapConfig::StoreCurrentConfig()
{
    Setting.emplace();
    StoreSettings(*Setting);
}

// Keeps OriginalSetting, so it can be called again; without one it does nothing.
void LightmapConfig::RestoreLightmapConfig()
{
    if (OriginalSetting)
        ApplyConfig(*OriginalSetting);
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

    // All three lists get the same length, so index i means the same light map in each.
    prop.LightmapsColor.assign(r.lightmaps.size(), {});
    prop.LightmapsDir.assign(r.lightmaps.size(), {});
    prop.ShadowMask.assign(r.lightmaps.size(), {});
    for (std::size_t i = 0; i < r.lightmaps.size(); ++i) {
        prop.LightmapsColor[i] = r.lightmaps[i].color;
        prop.LightmapsDir[i] = r.lightmaps[i].direction;
        prop.ShadowMask[i] = r.lightmaps[i].shadowMask;
    }
    prop.RendererInfos.clear();
    // Renderers without a light map are left out, so applying the stored preset does not touch
    // them.
    for (engine::MeshRenderer* renderer : gameObject().GetComponentsInChildren<engine::MeshRenderer>(true))
        if (renderer->lightmapIndex != engine::Renderer::NO_LIGHTMAP)
            prop.RendererInfos.push_back({renderer, renderer->lightmapIndex, renderer->lightmapScaleOffset});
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

    // The list is rebuilt from nothing, and the number of colour names alone decides how many
    // light maps there are.
    r.lightmaps.clear();
    for (std::size_t i = 0; i < prop.LightmapsColor.size(); ++i)
        r.lightmaps.push_back({prop.LightmapsColor[i], At(prop.LightmapsDir, i), At(prop.ShadowMask, i)});
    // A renderer that no longer resolves is skipped; the others still get their places.
    for (const RendererInfo& info : prop.RendererInfos)
        if (engine::Renderer* renderer = info.renderer.get()) {
            renderer->lightmapIndex = info.LightmapIndex;
            renderer->lightmapScaleOffset = info.LightmapOffsetScale;
        }
}

#pragma once
// One lighting preset of a scene: skybox, ambient light, fog, the light maps and where the
// renderers under the preset's object sit in them.

#include "engine/core/Ref.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Vector4.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Archive;
class Material;
class Renderer;
} // namespace engine

// A renderer's place in the light maps.
struct RendererInfo
{
    engine::Ref<engine::Renderer> renderer;
    int LightmapIndex = -1;
    engine::Vector4 LightmapOffsetScale{1, 1, 0, 0}; // x, y scale; z, w offset

    void Fields(engine::Archive& a);
};

struct SettingProperty
{
    std::shared_ptr<engine::Material> Skybox;
    // Texture names by light-map index; an empty name is a light map without that texture.
    std::vector<std::string> LightmapsColor;
    std::vector<std::string> LightmapsDir;
    std::vector<std::string> ShadowMask;
    engine::Color AmbientColor{0.2f, 0.2f, 0.2f, 1.0f};
    engine::AmbientMode AmbientMode = engine::AmbientMode::Skybox;
    engine::Color SkyColor{0.2f, 0.2f, 0.2f, 1.0f};
    engine::Color EquatorColor{0.11f, 0.13f, 0.13f, 1.0f};
    engine::Color GroundColor{0.05f, 0.04f, 0.03f, 1.0f};
    bool UseFog = false;
    engine::Color FogColor{0.5f, 0.5f, 0.5f, 1.0f};
    engine::FogMode FogMode = engine::FogMode::Linear;
    float FogDensity = 0.0f;
    float LinearFogStartDistance = 0.0f;
    float LinearFogEndDistance = 300.0f;
    std::vector<RendererInfo> RendererInfos;

    void Fields(engine::Archive& a);
};

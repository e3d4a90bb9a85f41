#pragma once
// One lighting preset of a scene: skybox, ambient light and fog.

#include "engine/render/RenderSettings.h"

#include <memory>

namespace engine {
class Archive;
class Material;
} // namespace engine

struct SettingProperty
{
    std::shared_ptr<engine::Material> Skybox;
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

    void Fields(engine::Archive& a);
};

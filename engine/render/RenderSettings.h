#pragma once
// Scene-wide render state: fog, ambient light, skybox, the light maps in force, and the full-screen
// passes drawn over every camera's finished picture. The runtime owns one; lighting presets swap
// its values as scenes change.

#include "engine/assets/EnumNames.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/WarningLatch.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Camera;

enum class FogMode
{
    Linear,
    Exponential,
    ExponentialSquared
};

enum class AmbientMode
{
    Skybox,
    Trilight, // sky, equator and ground colours blended by the surface's facing
    Flat
};

} // namespace engine

template <> struct engine::EnumNames<engine::FogMode>
{
    static constexpr std::pair<engine::FogMode, std::string_view> values[] = {
        {engine::FogMode::Linear, "Linear"},
        {engine::FogMode::Exponential, "Exponential"},
        {engine::FogMode::ExponentialSquared, "ExponentialSquared"}};
};

template <> struct engine::EnumNames<engine::AmbientMode>
{
    static constexpr std::pair<engine::AmbientMode, std::string_view> values[] = {
        {engine::AmbientMode::Skybox, "Skybox"},
        {engine::AmbientMode::Trilight, "Trilight"},
        {engine::AmbientMode::Flat, "Flat"}};
};

namespace engine {

// One light map: the names of its colour, direction and shadow-mask textures (empty when absent).
struct LightmapPreset
{
    std::string color;
    std::string direction;
    std::string shadowMask;

    bool operator==(const LightmapPreset&) const = default;
};

// A pass that copies the camera's picture through a material and back, after the scene is drawn.
struct FullScreenPass
{
    static constexpr int AFTER_TRANSPARENTS = 500;

    std::string name;
    std::shared_ptr<Material> material; // a pass without one draws nothing
    bool enabled = true;
    int order = AFTER_TRANSPARENTS; // passes run in rising order, equal orders as added
    int shaderPass = 0;
    // Runs for each camera before the pass draws, to set per-camera material values.
    std::function<void(const Camera&, Material&)> prepare;
};

class RenderSettings
{
public:
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::Linear;
    float fogDensity = 0.0f;
    float fogStartDistance = 0.0f;
    float fogEndDistance = 300.0f;

    AmbientMode ambientMode = AmbientMode::Skybox;
    Color ambientLight{0.2f, 0.2f, 0.2f, 1.0f}; // the flat ambient colour
    Color ambientSkyColor{0.2f, 0.2f, 0.2f, 1.0f};
    Color ambientEquatorColor{0.11f, 0.13f, 0.13f, 1.0f};
    Color ambientGroundColor{0.05f, 0.04f, 0.03f, 1.0f};
    float ambientIntensity = 1.0f;

    std::shared_ptr<Material> skybox; // none: the cameras that clear to the skybox clear to black

    std::vector<LightmapPreset> lightmaps; // a renderer's lightmapIndex points in here

    std::vector<FullScreenPass> fullScreenPasses;

    // How much of a surface at `distance` from the camera shows through the fog: 1 without fog,
    // 0 when fully fogged. Unusable fog values are replaced and logged once while they stay bad.
    float FogFactor(float distance) const;

    // The enabled passes that have a material, in drawing order, each prepared for the camera.
    std::vector<const FullScreenPass*> PreparePasses(const Camera& camera);

private:
    mutable WarningLatch _warnings;
};

} // namespace engine

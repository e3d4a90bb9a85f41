#pragma once
// Atmospheric fog drawn over each camera's finished picture, after the transparent objects: a
// full-screen pass through the shader "Nimbo/AtmosphericFog", fed this feature's settings and the
// camera's camera-to-world matrix. Without that shader the pass has no material and draws nothing.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
class Material;
} // namespace engine

namespace Nimbo {

class AtmosphericFogRenderFeature : public engine::Component
{
public:
    static constexpr const char* SHADER_NAME = "Nimbo/AtmosphericFog";
    static constexpr const char* PASS_NAME = "AtmosphericFog";

    struct Settings
    {
        engine::Color color{0.7490196f, 0.8901961f, 1.0f, 1.0f};
        engine::Color sunColor{0.8773585f, 0.8098478f, 0.6911268f, 1.0f};
        float fogDensity = 0.01f;
        float fogDensityPower = 1.0f;
        float skyAlpha = 1.0f;
        bool useHeightFog = false;
        float fogHeightStart = 0.0f;
        float fogHeightEnd = 30.0f;
        float fogHeightPower = 0.5f;
        float extraFogHeightEnd = 0.0f;
        float extraFogHeightPower = 0.5f;
        float directionalIntesity = 1.0f;
        float directionalPower = 1.0f;

        void Fields(engine::Archive& a);
    };

    // Writes the settings into the fog material for one camera.
    class CustomRenderPass
    {
    public:
        static const std::string _InverseView, _Color, _SunColor, _FogDensity, _FogDensityPower, _UseHeightFog,
            _FogHeightStart, _FogHeightEnd, _FogHeightPower, _ExtraFogHeightEnd, _ExtraFogHeightPower,
            _DirectionalIntesity, _DirectionalPower, _SkyAlpha;

        CustomRenderPass();

        std::shared_ptr<const Settings> settings;
        std::shared_ptr<engine::Material> material; // none while the shader is unknown

        // Tries the shader again when it was missing; true once the pass has its material.
        bool FindShader();
        void Execute(const engine::Camera& camera, engine::Material& target) const;
    };

    Settings settings;

    void Fields(engine::Archive& a) override;

    const CustomRenderPass* pass() const { return m_ScriptablePass.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // A backend may register its shaders after the scene has loaded.
    void Update() override;

private:
    std::string PassName() const;
    void Enqueue();
    void Dequeue();

    std::unique_ptr<CustomRenderPass> m_ScriptablePass;
};

} // namespace Nimbo

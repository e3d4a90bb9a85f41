/*
 * Keeps one full-screen fog pass listed in the current runtime's render settings while the
 * component is enabled. OnEnable builds the pass object, points it at the member settings and
 * queues it; Update looks for a missing shader and queues the pass again once a material exists;
 * OnDisable takes it out. When the renderer calls the entry's prepare callback, Execute writes the
 * settings and the camera's matrix into the material it is handed. The callback holds a raw
 * pointer to the pass object, so the entry has to leave the list before that object is destroyed.
 */
#include "core/lighting/AtmosphericFogRenderFeature.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"

#include <algorithm>

ENGINE_REGISTER_COMPONENT(Nimbo::AtmosphericFogRenderFeature);

namespace Nimbo {

using Pass = AtmosphericFogRenderFeature::CustomRenderPass;

const std::string Pass::_InverseView = "_InverseView", Pass::_Color = "_Color", Pass::_SunColor = "_SunColor",
                  Pass::_FogDensity = "_FogDensity", Pass::_FogDensityPower = "_FogDensityPower",
                  Pass::_UseHeightFog = "_UseHeightFog", Pass::_FogHeightStart = "_FogHeightStart",
                  Pass::_FogHeightEnd = "_FogHeightEnd", Pass::_FogHeightPower = "_FogHeightPower",
                  Pass::_ExtraFogHeightEnd = "_ExtraFogHeightEnd", Pass::_ExtraFogHeightPower = "_ExtraFogHeightPower",
                  Pass::_DirectionalIntesity = "_DirectionalIntesity", Pass::_DirectionalPower = "_DirectionalPower",
                  Pass::_SkyAlpha = "_SkyAlpha";

void AtmosphericFogRenderFeature::Settings::Fields(engine::Archive& a)
{
    a("color", color);
    a("sunColor", sunColor);
    a("fogDensity", fogDensity);
    a("fogDensityPower", fogDensityPower);
    a("skyAlpha", skyAlpha);
    a("useHeightFog", useHeightFog);
    a("fogHeightStart", fogHeightStart);
    a("fogHeightEnd", fogHeightEnd);
    a("fogHeightPower", fogHeightPower);
    a("extraFogHeightEnd", extraFogHeightEnd);
    a("extraFogHeightPower", extraFogHeightPower);
    a("directionalIntesity", directionalIntesity);
    a("directionalPower", directionalPower);
}

Pass::CustomRenderPass()
{
    FindShader();
}

bool Pass::FindShader()
{
    // Asked every frame until a renderer registers the shader (never, headless): a kept name allocates nothing.
    static const std::string shaderName = AtmosphericFogRenderFeature::SHADER_NAME;
    // Once a material exists the lookup is skipped, so each pass object creates its material at
    // most once and later calls just return true.
    if (!material)
        if (const engine::Shader* shader = engine::Shader::Find(shaderName))
            material = std::make_shared<engine::Material>(*shader);
    return material != nullptr;
}

void Pass::Execute(const engine::Camera& camera, engine::Material& target) const
{
    // The constructor leaves this pointer empty; it is set by OnEnable, and until then the target
    // material stays untouched.
    if (!settings)
        return;
    const Settings& s = *settings;
    target.SetMatrix(_InverseView, camera.cameraToWorldMatrix());
    target.SetColor(_Color, s.color);
    target.SetColor(_SunColor, s.sunColor);
    target.SetFloat(_FogDensity, s.fogDensity);
    target.SetFloat(_FogDensityPower, s.fogDensityPower);
    target.SetFloat(_SkyAlpha, s.skyAlpha);
    target.SetInt(_UseHeightFog, s.useHeightFog ? 1 : 0);
    target.SetFloat(_FogHeightStart, s.fogHeightStart);
    target.SetFloat(_FogHeightEnd, s.fogHeightEnd);
    target.SetFloat(_FogHeightPower, s.fogHeightPower);
    target.SetFloat(_ExtraFogHeightEnd, s.extraFogHeightEnd);
    target.SetFloat(_ExtraFogHeightPower, s.extraFogHeightPower);
    target.SetFloat(_DirectionalIntesity, s.directionalIntesity);
    target.SetFloat(_DirectionalPower, s.directionalPower);
}

void AtmosphericFogRenderFeature::Fields(engine::Archive& a)
{
    a("settings", settings);
}

// The pointer given to the pass aliases the member `settings` with an empty owner: it counts and
// frees nothing, so it is valid only as long as this component lives.
void AtmosphericFogRenderFeature::OnEnable()
{
    m_ScriptablePass = std::make_unique<CustomRenderPass>();
    // Shared, not copied: changes to the settings show in the next frame.
    m_ScriptablePass->settings = std::shared_ptr<const Settings>(std::shared_ptr<const Settings>(), &settings);
    // Comes last because Enqueue copies the material and captures the pass object made above. The
    // material may still be null here.
    Enqueue();
}

// Each feature's pass is named after it, so that a scene's feature arriving before the last one's
// leaves does not lose its pass.
std::string AtmosphericFogRenderFeature::PassName() const
{
    // Instance id 42, for example, gives "AtmosphericFog#42".
    return std::string(PASS_NAME) + "#" + std::to_string(InstanceId());
}

void AtmosphericFogRenderFeature::Dequeue()
{
    auto& passes = engine::Runtime::Current().renderSettings().fullScreenPasses;
    std::erase_if(passes, [name = PassName()](const engine::FullScreenPass& p) { return p.name == name; });
}

void AtmosphericFogRenderFeature::Enqueue()
{
    // Makes repeated calls harmless to the list: Update queues a pass that OnEnable has already
    // listed without a material, and one entry remains.
    Dequeue();
    engine::FullScreenPass fog;
    fog.name = PassName();
    // Taken once, at this moment. A material found later does not reach an entry already in the
    // list, which is why Update queues again.
    fog.material = m_ScriptablePass->material;
    fog.order = engine::FullScreenPass::AFTER_TRANSPARENTS;
    fog.prepare = [pass = m_ScriptablePass.get()](const engine::Camera& camera, engine::Material& material) {
        pass->Execute(camera, material);
    };
    engine::Runtime::Current().renderSettings().fullScreenPasses.push_back(std::move(fog));
}

void AtmosphericFogRenderFeature::Update()
{
    // True only in the frame where the shader is first found, so the list is not rebuilt every
    // frame. The pass object must exist, so this relies on running between OnEnable and OnDisable.
    if (!m_ScriptablePass->material && m_ScriptablePass->FindShader())
        Enqueue();
}

void AtmosphericFogRenderFeature::OnDisable()
{
    // Before the reset, because the listed callback still points at the pass object.
    Dequeue();
    m_ScriptablePass.reset();
}

} // namespace Nimbo

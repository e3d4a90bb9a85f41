/*
 * Start collects the matching materials once, then a 0 to 1 loop has Apply colour each from its
 * own gradient. Without a renderer or a match no loop starts.
 */
#include "core/lighting/MaterialColorGradient.h"

#include "core/lighting/EnvironmentLoop.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(MaterialColorGradient);

void MaterialColorGradient::Fields(engine::Archive& a)
{
    a("materialsName", materialsName);
    a("startPercent", startPercent);
    a("meshRenderer", meshRenderer);
    a("animTime", animTime);
    a("gradient", gradient);
}

void MaterialColorGradient::Start()
{
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer)
        return;
    // Names form the outer loop, so the gradient order follows the names and not the renderer. A
    // material matching two names is listed twice, and its later gradient wins in each step.
    for (const std::string& name : materialsName)
        for (const auto& material : renderer->materials())
            if (material && material->name.find(name) != std::string::npos)
                _material.push_back(material);
    if (_material.empty())
        return;
    timeCount = 0.0f;
    _loop = EnvironmentLoop::Start(*this, LOOP_LABEL, animTime, 0.0f, 1.0f, [this](float v) {
        timeCount = v;
        Apply();
    });
}

void MaterialColorGradient::Apply()
{
    // The same wrap as a one-cycle phase: 0.5 + 0.75 = 1.25 becomes 0.25.
    float p = timeCount + startPercent;
    if (p > 1.0f)
        p -= 1.0f;
    // Stops at the shorter list, so materials beyond the last gradient keep their colour.
    for (std::size_t i = 0; i < _material.size() && i < gradient.size(); ++i)
        _material[i]->SetColor(gradient[i].Evaluate(p));
}

void MaterialColorGradient::OnDestroy()
{
    _loop.Kill();
}

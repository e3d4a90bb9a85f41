/*
 * Start picks one material and runs a loop from offsetStartNum to offsetEndNum that writes the
 * value straight into its horizontal texture offset. Without a renderer or a match nothing runs.
 */
#include "core/lighting/RiverMaterialAnim.h"

#include "core/lighting/EnvironmentLoop.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

ENGINE_REGISTER_COMPONENT(RiverMaterialAnim);

void RiverMaterialAnim::Fields(engine::Archive& a)
{
    a("materialsName", materialsName);
    a("meshRenderer", meshRenderer);
    a("animTime", animTime);
    a("offsetStartNum", offsetStartNum);
    a("offsetEndNum", offsetEndNum);
}

void RiverMaterialAnim::Start()
{
    engine::MeshRenderer* renderer = meshRenderer.get();
    if (!renderer)
        return;
    // No break on a match, so a later material replaces an earlier one.
    for (const auto& material : renderer->materials())
        if (material && material->name.find(materialsName) != std::string::npos)
            _material = material;
    if (!_material)
        return;
    // Read once before the loop: each step sets x outright and reuses this y.
    _vector2 = _material->mainTextureOffset();
    _loop = EnvironmentLoop::Start(*this, LOOP_LABEL, animTime, offsetStartNum, offsetEndNum, [this](float v) {
        _material->SetMainTextureOffset({v, _vector2.y});
    });
}

void RiverMaterialAnim::OnDestroy()
{
    _loop.Kill();
}

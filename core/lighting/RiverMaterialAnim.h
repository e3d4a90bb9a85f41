#pragma once
// Scrolls a material's main texture sideways over an endless cycle, as for flowing water: the
// last of the renderer's materials whose name holds `materialsName`.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class RiverMaterialAnim : public engine::Component
{
public:
    static constexpr const char* LOOP_LABEL = "RiverFlow";

    std::string materialsName;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float animTime = 1.0f;
    float offsetStartNum = 0.0f; // horizontal texture offset at the start of a cycle
    float offsetEndNum = 1.0f;   // and at its end

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<engine::Material> _material;
    engine::Vector2 _vector2; // the offset found at the start; its y is kept
    engine::Tween _loop;
};

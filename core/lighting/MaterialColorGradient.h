#pragma once
// Runs the main colours of a renderer's materials along gradients over an endless cycle: the
// materials whose names hold each of `materialsName`, in that order, the i-th taking gradient i.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Gradient.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

class MaterialColorGradient : public engine::Component
{
public:
    static constexpr const char* LOOP_LABEL = "MaterialColor";

    std::vector<std::string> materialsName;
    float startPercent = 0.0f;
    engine::Ref<engine::MeshRenderer> meshRenderer;
    float animTime = 1.0f;
    std::vector<engine::Gradient> gradient;
    float timeCount = 0.0f;

    void Fields(engine::Archive& a) override;

    const std::vector<std::shared_ptr<engine::Material>>& animatedMaterials() const { return _material; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Apply();

    std::vector<std::shared_ptr<engine::Material>> _material;
    engine::Tween _loop;
};

#pragma once
// The shield bubble around a protected car: two rings turn and a scan line runs down the body.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
class SceneObject;
} // namespace engine

class Shield : public engine::Component
{
public:
    static constexpr const char* SCAN_PROPERTY = "_ScanningOffsetY";
    static constexpr float SCAN_BOTTOM = -2.0f;  // the scan line eases towards this
    static constexpr float SCAN_RATE = 0.01f;    // part of the way it moves each frame
    static constexpr float SCAN_RESTART = -1.5f; // below this it starts at the top again
    static constexpr float SCAN_TOP = 1.0f;

    engine::Ref<engine::SceneObject> ShieldBody;
    engine::Ref<engine::SceneObject> Ring1;
    engine::Ref<engine::SceneObject> Ring2;
    float RotateSpeed = 10.0f; // degrees per second, applied twice a frame
    float offsetY = SCAN_TOP;
    std::shared_ptr<engine::Material> shieldMat; // the body's own copy, taken at start

    void Fields(engine::Archive& a) override;

protected:
    void Start() override;
    void Update() override;
};

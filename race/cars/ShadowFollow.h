#pragma once
// The blob shadow under a car: stays on the road while the car jumps and fades with its height.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <memory>

namespace engine {
class Material;
}
class CarController;

class ShadowFollow : public engine::Component
{
public:
    static constexpr float SHADOW_Y_OFFSET = 0.03f;
    static constexpr float GROUND_ALPHA = 0.9019f;
    static constexpr float FLY_DOWN_LIFT = 0.5f;

    float minValue = -6.5f;
    float alpahRate = 9.0f;

    void Fields(engine::Archive& a) override;

protected:
    // The shadow's own material is made when the pool builds the car, not when it first drives.
    void Awake() override;
    void Update() override;

private:
    engine::Vector3 _initPosition;
    float _initPosY = 0.0f;
    std::shared_ptr<engine::Material> _mat;
    engine::Color _initColor;
    engine::Ref<CarController> _carController;
};

/*
 * Moves a shadow against its car's height and fades it through its material. The car is found
 * through the parents on the first updates, and later frames work from the height offset recorded
 * then.
 */
#include "race/cars/ShadowFollow.h"

#include "race/cars/CarController.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>

ENGINE_REGISTER_COMPONENT(ShadowFollow);

void ShadowFollow::Fields(engine::Archive& a)
{
    a("minValue", minValue);
    a("alpahRate", alpahRate);
    // Update divides by this rate; the negated test also refuses a NaN.
    if (a.isReading() && !(alpahRate > 0.0f))
        a.Fail("alpahRate must be above 0");
}

void ShadowFollow::Awake()
{
    if (engine::MeshRenderer* renderer = GetComponent<engine::MeshRenderer>()) {
        _mat = renderer->material();
        if (_mat)
            _initColor = _mat->GetColor(engine::Material::MAIN_COLOR);
    }
}

void ShadowFollow::Update()
{
    engine::Transform& t = transform();
    CarController* car = _carController.get();
    // Searched for each frame until a car turns up. The frame that finds it just records the
    // offsets; the shadow first moves on the next.
    if (!car) {
        engine::Transform* parent = t.parent();
        car = parent ? parent->gameObject().GetComponentInParent<CarController>() : nullptr;
        if (car) {
            _carController = car;
            _initPosition = t.localPosition - car->transform().position();
            _initPosY = _initPosition.y;
        }
        return;
    }
    // With an offset of 0 and the car at height 3, the default limits give y -3 and alpha 1 - 3 /
    // 9, about 0.67. While flying down y becomes -2.5, but alpha stays, as it was worked out
    // before the lift.
    const float clamped = engine::Mathf::Clamp(_initPosY - car->transform().position().y, minValue, SHADOW_Y_OFFSET);
    float y = clamped;
    float alpha = 1.0f - std::fabs(y) / alpahRate;
    if (car->carState() == CarState::Normal) {
        y = SHADOW_Y_OFFSET;
        alpha = GROUND_ALPHA;
    } else if (car->carState() == CarState::FlyDown) {
        y = clamped + FLY_DOWN_LIFT;
    }
    t.localPosition.y = y;
    if (_mat) {
        // Starts from the colour read in Awake, so only alpha changes.
        engine::Color color = _initColor;
        color.a = alpha;
        _mat->SetColor(engine::Material::MAIN_COLOR, color);
    }
}

#pragma once
// The anchor points on a car model under which the race effects switch their effects on and off.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class CarEffect : public engine::Component
{
public:
    CarEffect() { _wantsCallbacks = false; }

    engine::Ref<engine::SceneObject> speedLineContainer;
    engine::Ref<engine::SceneObject> traillightContainer;
    engine::Ref<engine::SceneObject> crashContainer;
    engine::Ref<engine::SceneObject> leftCrashContainer;
    engine::Ref<engine::SceneObject> rightCrashContainer;
    engine::Ref<engine::SceneObject> sparkContainer;
    engine::Ref<engine::SceneObject> spurtContainer;
    engine::Ref<engine::SceneObject> traillightSpurtContainer;
    engine::Ref<engine::SceneObject> stuntContainer;
    engine::Ref<engine::SceneObject> pickupCoinContainer;
    engine::Ref<engine::SceneObject> pickupTimeContainer;
    engine::Ref<engine::SceneObject> pickupSmallNO2Container;
    engine::Ref<engine::SceneObject> pickupBigNO2Container;
    engine::Ref<engine::SceneObject> smallSprintContainer;
    engine::Ref<engine::SceneObject> protectContainer;

    void Fields(engine::Archive& a) override;
};

#pragma once
// The anchor points on a car model under which the race effects switch their effects on and off,
// and the switching itself: a delayed switch-off gives way to any later switch of the same container.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <map>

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

    // Each does nothing for a missing container, and cancels a pending switch-off of it.
    void SwitchOn(const engine::Ref<engine::SceneObject>& container);
    void SwitchOff(const engine::Ref<engine::SceneObject>& container);
    // Off after `seconds` of game time, unless the container is switched again meanwhile.
    void SwitchOffAfter(const engine::Ref<engine::SceneObject>& container, float seconds);

private:
    std::uint32_t Touch(const engine::SceneObject* container);
    engine::Routine OffLater(engine::Ref<engine::SceneObject> container, std::uint32_t switchCount, float seconds);

    // How often each container has been switched, so a delayed switch-off can tell it is stale.
    std::map<const engine::SceneObject*, std::uint32_t> _switchCounts;
};

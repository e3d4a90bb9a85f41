/*
 * Switches effect objects on a car model on and off, at once or after a delay. Every actual switch
 * raises a counter for its container through Touch. SwitchOffAfter hands the current count to the
 * OffLater routine, which acts after its wait only if the count is unchanged.
 */
#include "race/cars/CarEffect.h"

#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

ENGINE_REGISTER_COMPONENT(CarEffect);

void CarEffect::Fields(engine::Archive& a)
{
    a("speedLineContainer", speedLineContainer);
    a("traillightContainer", traillightContainer);
    a("crashContainer", crashContainer);
    a("leftCrashContainer", leftCrashContainer);
    a("rightCrashContainer", rightCrashContainer);
    a("sparkContainer", sparkContainer);
    a("spurtContainer", spurtContainer);
    a("traillightSpurtContainer", traillightSpurtContainer);
    a("stuntContainer", stuntContainer);
    a("pickupCoinContainer", pickupCoinContainer);
    a("pickupTimeContainer", pickupTimeContainer);
    a("pickupSmallNO2Container", pickupSmallNO2Container);
    a("pickupBigNO2Container", pickupBigNO2Container);
    a("smallSprintContainer", smallSprintContainer);
    a("protectContainer", protectContainer);
}

std::uint32_t CarEffect::Touch(const engine::SceneObject* container)
{
    // A container seen for the first time starts from 0.
    return ++_switchCounts[container];
}

void CarEffect::SwitchOn(const engine::Ref<engine::SceneObject>& container)
{
    if (engine::SceneObject* o = container.get()) {
        Touch(o);
        o->SetActive(true);
    }
}

void CarEffect::SwitchOff(const engine::Ref<engine::SceneObject>& container)
{
    if (engine::SceneObject* o = container.get()) {
        Touch(o);
        o->SetActive(false);
    }
}

void CarEffect::SwitchOffAfter(const engine::Ref<engine::SceneObject>& container, float seconds)
{
    engine::SceneObject* o = container.get();
    if (!o)
        return;
    // Read without raising it, so overlapping delays share a count and the shortest wins: at count
    // 4, delays of 1 and 3 seconds end with the first switching off and making it 5, and the
    // second doing nothing.
    const std::uint32_t count = _switchCounts[o];
    StartRoutine(OffLater(container, count, seconds));
}

engine::Routine CarEffect::OffLater(engine::Ref<engine::SceneObject> container, std::uint32_t switchCount,
                                    float seconds)
{
    co_await engine::Seconds(seconds);
    // Looked up again because the object may have gone during the wait.
    engine::SceneObject* o = container.get();
    if (o && _switchCounts[o] == switchCount)
        SwitchOff(container);
}

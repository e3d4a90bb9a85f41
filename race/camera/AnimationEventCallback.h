#pragma once
// On a car model: relays the stunt clip's two animation events to the model's animator and car.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
}
class CarController;

class AnimationEventCallback : public engine::Component
{
public:
    static constexpr const char* STOP_ANIMATION = "OnStopAnimation";
    static constexpr const char* STOP_STUNT_IN = "OnStopStuntIn";

    // The stunt clip has ended: the stunt flag goes down and the car counts the spin as complete.
    void OnStopAnimation();
    // The stunt's take-off part has ended: a car still rising is no longer on the ground.
    void OnStopStuntIn();

    bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;

protected:
    void Awake() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<CarController> _carController;
};

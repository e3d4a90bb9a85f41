#pragma once
// A scripted ghost racer: drives past at a part of the player's top speed with a start burst, never
// follows traffic, swerves or goes back to a pool, and takes part in no contact.

#include "race/cars/CarController.h"

class CarEffect;

class GhostCarController : public CarController
{
public:
    // The burst drives 10% faster and lights the tail-light spurt.
    static constexpr float SPRINT_SPEED_RATE = 1.1f;

    bool UseSmallSprint(float sprintTime, float vincibleTime) override;
    void EndUseSamallSprint() override;

protected:
    void Awake() override;
    void OnTriggerEnter(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}

private:
    engine::Ref<CarEffect> _carEffect;
};

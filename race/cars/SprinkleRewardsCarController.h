#pragma once
// The sprinkle-rewards car: drives straight, takes part in no contact, and goes back to its spawner
// when far ahead of or behind the player.

#include "race/cars/CarController.h"

class SprinkleRewardsCarController : public CarController
{
protected:
    void Update() override;
    void OnTriggerEnter(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}
};

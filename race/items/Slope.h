#pragma once
// The ramp: a player-type car (the player or a rival) that drives onto it jumps; the registry treats
// items of this class as ramps, which traffic swerves around.

#include "race/items/ItemTrigger.h"

class Slope : public ItemTrigger
{
public:
    float angle = 45.0f; // degrees

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};

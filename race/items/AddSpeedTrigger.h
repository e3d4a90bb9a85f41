#pragma once
// The speed boost: any player-type car that drives over it gets a small sprint.

#include "race/items/ItemTrigger.h"

class AddSpeedTrigger : public ItemTrigger
{
public:
    static constexpr float VINCIBLE_TIME = 1.0f;

    float sprintTime = 1.0f; // seconds

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};

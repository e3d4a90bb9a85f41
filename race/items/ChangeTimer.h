#pragma once
// The time pickup: gives seconds back to the race clock and is used up. Any player-type car takes
// it, a rival included.

#include "race/items/ItemTrigger.h"

class ChangeTimer : public ItemTrigger
{
public:
    int addValue = 0; // seconds

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};

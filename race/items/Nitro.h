#pragma once
// The nitro can: the player's car takes a full nitro burst and the can is used up.

#include "race/items/ItemTrigger.h"

class Nitro : public ItemTrigger
{
public:
    int addValue = 0; // kept with the data; the burst is always a full one

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};

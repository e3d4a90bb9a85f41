#pragma once
// A coin: the player's own car counts it and it goes into the saved profile at once. A coin of a
// group vanishes and comes back with the group's next placing; a coin placed on its own goes back to
// its pool.

#include "race/items/ItemTrigger.h"

class Coin : public ItemTrigger
{
public:
    int addCoin = 10;

    void Fields(engine::Archive& a) override;
    void OnCarEnter(CarController* carController) override;
};

#pragma once
// A row of coins: the coins are Coin components on its children. Each placing brings every coin back,
// in the group's lane, spaced `offset` apart; the group itself reacts to no car.

#include "race/items/ItemTrigger.h"

#include <vector>

class Coin;

class CoinGroup : public ItemTrigger
{
public:
    static constexpr float EXTRA_DESPAWN_DISTANCE = 20.0f;

    float offset = 3.0f;

    void Fields(engine::Archive& a) override;
    float despawnDistance() const override;
    void OnCarEnter(CarController*) override {}
    void OnSpawned() override;

private:
    std::vector<Coin*> _coins; // found anew at each placing, in a kept vector
};

#pragma once
// A car that keeps pace with the player once it is in view and then cuts into the player's lane.
// Placed without a rule (by another mode), it drives as plain traffic.

#include "race/cars/CarController.h"

#include <memory>

class RushCarSpawnRule;

class RushCarController : public CarController
{
public:
    std::shared_ptr<const RushCarSpawnRule> rushCarSpawnRule; // given by the rush check

    // Nearer than the rule's viewDistance ahead of the player.
    bool IsInView() const;
    float checkChangeLaneTimer() const { return _checkChangeLaneTimer; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    float _checkChangeLaneTimer = 0.0f;
};

#pragma once
// The registry of live cars and items. Minimal for now: it keeps the racers.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

#include <vector>

class CarController;

class SpawnManager : public engine::Component
{
public:
    static engine::Ref<SpawnManager> instance;

    // Appends the player car to the racers.
    void AddPlayerCar();
    const std::vector<engine::Ref<CarController>>& raceCarControllers() const { return _raceCarControllers; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<engine::Ref<CarController>> _raceCarControllers;
};

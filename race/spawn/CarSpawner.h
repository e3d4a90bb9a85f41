#pragma once
// Puts traffic, special cars and rivals on the road. Minimal for now: the operations the race
// set-up calls, doing nothing, the rivals' table, and taking a car off the road.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <functional>
#include <map>

namespace engine {
class Transform;
}
class CarController;

class CarSpawner : public engine::Component
{
public:
    std::function<bool(CarSpawner&)> checkCanSpawn;
    std::map<int, engine::Ref<CarController>> raceCars;

    engine::Routine Init();
    void CheckForSpawnNormalCar(bool isInit);
    engine::Routine CheckForSpawnRaceCar(engine::Transform* markerParent);
    void AdjustFixedSpawnOffset(float val);
    void CalLaneSpawnDistance(float offset);

    // Off the road at once: out of the registry and inactive.
    void Despawn(CarController* carController);
    // After `delay` seconds of game time and one more; a car placed again meanwhile stays.
    void Despawn(float delay, CarController* carController);

private:
    engine::Routine DelayDespawn(float delay, engine::Ref<CarController> car);
};

#pragma once
// Puts traffic, special cars and rivals on the road. Minimal for now: the operations the race
// set-up calls, doing nothing, and the rivals' table.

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
};

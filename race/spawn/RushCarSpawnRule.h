#pragma once
// Cars that keep pace with the player and then cut into the player's lane, one at each listed z.

#include "race/spawn/CarSpawnGroup.h"

#include <memory>
#include <vector>

namespace engine {
class Archive;
}

class RushCarSpawnRule
{
public:
    std::shared_ptr<CarSpawnGroup> spawnGroup;
    float spawnTime = 1;
    std::vector<float> spawnDistance; // absolute z of each rushing car, ascending
    float viewDistance = 200;         // a rushing car acts only while nearer than this ahead
    float changeLaneTime = 5;         // time it keeps pace before cutting in
    float turnLaneAlertTime = 2;
    float turnLaneTime = 1; // duration of its lateral move

    void Fields(engine::Archive& a);
};

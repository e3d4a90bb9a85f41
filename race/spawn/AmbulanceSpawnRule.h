#pragma once
// Ambulances that come from behind the player after a warning, one at each listed z.

#include "race/spawn/CarSpawnGroup.h"

#include <memory>
#include <vector>

namespace engine {
class Archive;
}

class AmbulanceSpawnRule
{
public:
    std::shared_ptr<CarSpawnGroup> spawnGroup;
    std::vector<float> spawnDistance; // absolute z at which the player triggers each ambulance
    float dropBehind = 0;             // how far behind the player it is placed
    float speedDiff = 0;              // percent above the player's top speed

    void Fields(engine::Archive& a);
};

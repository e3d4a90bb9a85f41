#pragma once
// Waves of scripted ghost racers, each triggered when the player passes its z.

#include "engine/core/Math.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

struct CarPosition
{
    engine::Vector2Int position; // x: forward lane, y: z offset from the wave's z
    std::string prefab;          // template and pool key
    float maxSpeedPercent = 1;   // speed as a part of the player's top speed

    void Fields(engine::Archive& a);
};

struct CarSpawnPosition
{
    float spawnDistance = 0; // z that triggers the wave, and its base z
    std::vector<CarPosition> cars;

    void Fields(engine::Archive& a);
};

class GhostCarSpawnRule
{
public:
    std::vector<CarSpawnPosition> spawnPositions;

    void Fields(engine::Archive& a);
};

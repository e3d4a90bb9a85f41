#pragma once
// Hand-laid traffic segments, laid one after another in a cycle as the player comes near.

#include "race/spawn/FixedCarSpawnSegment.h"

#include <memory>
#include <vector>

namespace engine {
class Archive;
}

class FixedCarSpawnRule
{
public:
    float spawnDistance = 300; // a segment is laid once its start is nearer than this ahead of the player
    float viewDistance = 100;
    std::vector<std::shared_ptr<FixedCarSpawnSegment>> fixedCarSpawnSegments;

    void Fields(engine::Archive& a);
};

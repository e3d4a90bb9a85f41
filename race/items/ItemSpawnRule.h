#pragma once
// The item plan of a level: one entry per kind of placement, either at fixed course positions or at
// random spacing, in a lane of the road.

#include "core/config/ItemType.h"
#include "core/config/MinMax.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

struct ItemSpawnInfo
{
    ItemType propType = ItemType::Slope; // the item kind; also its template key and pool
    // Random placement: each item lies a random min..max beyond the entry's cursor, which then
    // advances by max.
    MinMaxFloat spawnDistance;
    // When not empty, one item at each of these course positions instead (kept ascending).
    std::vector<float> fixedDistances;
    // A lane index; at or above the lane count a random lane per item; negative: x 0.
    int lane = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    float offsetZ = 0.0f;
    bool preSpawn = false; // kept with the data; the spawner does not read it

    bool IsFixed() const { return !fixedDistances.empty(); }
    // What makes the entry unusable; empty when it is fine.
    std::string Problem() const;

    // Reading sorts fixedDistances and refuses an unusable entry.
    void Fields(engine::Archive& a);
};

class ItemSpawnRule
{
public:
    std::vector<ItemSpawnInfo> propSpawnInfos;

    // The first unusable entry, named by its index; empty when the rule is fine.
    std::string Problem() const;

    void Fields(engine::Archive& a);
};

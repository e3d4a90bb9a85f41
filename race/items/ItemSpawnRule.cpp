/*
 * Reads the entries of an item rule and checks that they can be placed. Reading an entry fails the
 * archive with the text from its Problem; the rule's Problem runs the same check over its entries,
 * which also covers a rule built in code.
 */
#include "race/items/ItemSpawnRule.h"

#include "engine/assets/Archive.h"

#include <algorithm>
#include <cmath>

namespace {

std::string Number(float value)
{
    return std::isfinite(value) ? std::to_string(value) : std::string(std::isnan(value) ? "NaN" : "infinity");
}

} // namespace

void ItemSpawnInfo::Fields(engine::Archive& a)
{
    a("propType", propType);
    a("spawnDistance", spawnDistance);
    a("fixedDistances", fixedDistances);
    a("lane", lane);
    a("offsetX", offsetX);
    a("offsetY", offsetY);
    a("offsetZ", offsetZ);
    a("preSpawn", preSpawn);
    if (a.isReading()) {
        if (std::string problem = Problem(); !problem.empty())
            a.Fail(problem);
        // The spawner walks the positions with one index and stops at the first one past its
        // horizon, so 300, 100 has to become 100, 300.
        std::sort(fixedDistances.begin(), fixedDistances.end());
    }
}

std::string ItemSpawnInfo::Problem() const
{
    for (float offset : {offsetX, offsetY, offsetZ})
        if (!std::isfinite(offset))
            return "has an offset of " + Number(offset);
    // Fixed positions make spawnDistance unused, so its range is not checked for them.
    if (IsFixed()) {
        for (std::size_t j = 0; j < fixedDistances.size(); ++j)
            if (!std::isfinite(fixedDistances[j]))
                return "fixedDistances[" + std::to_string(j) + "] is " + Number(fixedDistances[j]);
        return {};
    }
    // The cursor advances by max after each item: without a positive max it would never move on.
    if (!(spawnDistance.max > 0.0f) || !std::isfinite(spawnDistance.max))
        return "spawnDistance.max must be above 0 when there are no fixedDistances, found " + Number(spawnDistance.max);
    // Equal values are accepted and give even spacing: 20 and 20 places items 20 apart.
    if (!std::isfinite(spawnDistance.min) || spawnDistance.min > spawnDistance.max)
        return "spawnDistance.min must be a number not above max " + Number(spawnDistance.max) + ", found " +
               Number(spawnDistance.min);
    return {};
}

void ItemSpawnRule::Fields(engine::Archive& a)
{
    a("propSpawnInfos", propSpawnInfos);
}

std::string ItemSpawnRule::Problem() const
{
    for (std::size_t i = 0; i < propSpawnInfos.size(); ++i)
        if (std::string problem = propSpawnInfos[i].Problem(); !problem.empty())
            return "propSpawnInfos[" + std::to_string(i) + "] " + problem;
    return {};
}

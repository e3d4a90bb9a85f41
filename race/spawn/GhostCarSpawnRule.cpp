/*
 * Moves ghost waves through an archive from rule to wave to car; the values are checked on reading
 * at the lower two levels.
 */
#include "race/spawn/GhostCarSpawnRule.h"

#include "engine/assets/Archive.h"

#include <cmath>

void CarPosition::Fields(engine::Archive& a)
{
    a("position", position);
    a("prefab", prefab);
    a("maxSpeedPercent", maxSpeedPercent);
    if (a.isReading()) {
        if (prefab.empty())
            a.Fail("prefab names no template");
        // The negated test refuses NaN along with negatives; 0 passes, and so does a ghost faster
        // than the player, such as 1.2.
        if (!(maxSpeedPercent >= 0.0f))
            a.Fail("maxSpeedPercent must be a number not below 0, found " + std::to_string(maxSpeedPercent));
    }
}

void CarSpawnPosition::Fields(engine::Archive& a)
{
    a("spawnDistance", spawnDistance);
    a("cars", cars);
    if (a.isReading() && !std::isfinite(spawnDistance))
        a.Fail("spawnDistance is not a number");
}

void GhostCarSpawnRule::Fields(engine::Archive& a)
{
    a("spawnPositions", spawnPositions);
}

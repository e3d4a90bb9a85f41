/*
 * Moves the cut-in rule through an archive and checks its group, times and distances when reading.
 */
#include "race/spawn/RushCarSpawnRule.h"

#include "engine/assets/AssetManager.h"

#include <algorithm>

void RushCarSpawnRule::Fields(engine::Archive& a)
{
    a("spawnGroup", spawnGroup);
    a("spawnTime", spawnTime);
    a("spawnDistance", spawnDistance);
    a("viewDistance", viewDistance);
    a("changeLaneTime", changeLaneTime);
    a("turnLaneAlertTime", turnLaneAlertTime);
    a("turnLaneTime", turnLaneTime);
    if (a.isReading()) {
        if (!spawnGroup)
            a.Fail("spawnGroup names no group");
        if (!(spawnTime > 0.0f))
            a.Fail("spawnTime must be above 0, found " + std::to_string(spawnTime));
        // The duration of a move has to be positive, while a changeLaneTime of 0 is accepted
        // below.
        if (!(turnLaneTime > 0.0f))
            a.Fail("turnLaneTime must be above 0, found " + std::to_string(turnLaneTime));
        if (!(changeLaneTime >= 0.0f) || !(viewDistance >= 0.0f))
            a.Fail("changeLaneTime and viewDistance must be numbers not below 0");
        // Equal neighbours pass: 100, 100, 250 is accepted, 100, 90 is not. An empty list passes
        // too.
        if (!std::is_sorted(spawnDistance.begin(), spawnDistance.end()))
            a.Fail("spawnDistance must be in ascending order");
    }
}

/*
 * Reads or writes the ambulance rule and, on reading, rejects a missing group or unusable numbers.
 */
#include "race/spawn/AmbulanceSpawnRule.h"

#include "engine/assets/AssetManager.h"

#include <cmath>

void AmbulanceSpawnRule::Fields(engine::Archive& a)
{
    a("spawnGroup", spawnGroup);
    a("spawnDistance", spawnDistance);
    a("dropBehind", dropBehind);
    a("speedDiff", speedDiff);
    if (a.isReading()) {
        if (!spawnGroup)
            a.Fail("spawnGroup names no group");
        // The negated comparison also catches NaN; at -100 the ambulance's speed would come out as
        // zero.
        if (!std::isfinite(dropBehind) || !(speedDiff > -100.0f))
            a.Fail("dropBehind must be a number and speedDiff above -100");
    }
}

/*
 * Moves the rule's fields through an archive and, when reading, refuses a cycle of segments that
 * could never lay a car.
 */
#include "race/spawn/FixedCarSpawnRule.h"

#include "engine/assets/AssetManager.h"

#include <cmath>

void FixedCarSpawnRule::Fields(engine::Archive& a)
{
    a("spawnDistance", spawnDistance);
    a("viewDistance", viewDistance);
    a("fixedCarSpawnSegments", fixedCarSpawnSegments);
    if (a.isReading()) {
        if (!std::isfinite(spawnDistance))
            a.Fail("spawnDistance is not a number");
        bool anyCar = false;
        for (std::size_t i = 0; i < fixedCarSpawnSegments.size(); ++i) {
            // The null test comes before the dereference below. A single empty segment is accepted
            // as long as another holds a car.
            if (!fixedCarSpawnSegments[i])
                a.Fail("fixedCarSpawnSegments[" + std::to_string(i) + "] names no segment");
            anyCar = anyCar || !fixedCarSpawnSegments[i]->fixedCarSpawnInfos.empty();
        }
        // Segments without any car would only count up, never laying traffic.
        if (!fixedCarSpawnSegments.empty() && !anyCar)
            a.Fail("no segment of fixedCarSpawnSegments holds a car");
    }
}

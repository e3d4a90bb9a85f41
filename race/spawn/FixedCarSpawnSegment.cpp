/*
 * Moves a segment, its lane speeds and its cars through an archive, and on reading ties the two
 * lists together by lane index.
 */
#include "race/spawn/FixedCarSpawnSegment.h"

#include "engine/assets/AssetManager.h"

#include <cmath>

void LaneSpawnSpeed::Fields(engine::Archive& a)
{
    a("minSpeedOffset", minSpeedOffset);
    a("maxSpeedOffset", maxSpeedOffset);
}

void FixedCarSpawnInfo::Fields(engine::Archive& a)
{
    a("lane", lane);
    a("offset", offset);
    a("carSpawnGroup", carSpawnGroup);
    if (a.isReading()) {
        if (!carSpawnGroup)
            a.Fail("carSpawnGroup names no group");
        if (!std::isfinite(offset))
            a.Fail("offset is not a number");
    }
}

void FixedCarSpawnSegment::Fields(engine::Archive& a)
{
    a("laneSpawnSpeeds", laneSpawnSpeeds);
    a("offset", offset);
    a("fixedCarSpawnInfos", fixedCarSpawnInfos);
    if (a.isReading()) {
        // The comparison is negated so that NaN fails too; `offset < 0` would let it through.
        if (!(offset >= 0.0f))
            a.Fail("offset must be a number not below 0, found " + std::to_string(offset));
        for (std::size_t i = 0; i < fixedCarSpawnInfos.size(); ++i) {
            const int lane = fixedCarSpawnInfos[i].lane;
            // GetLaneSpeed and GetMaxLaneSpeed index the vector without a bounds check. With 3
            // lane speeds, lane 2 is the last one accepted.
            if (lane < 0 || lane >= int(laneSpawnSpeeds.size()))
                a.Fail("fixedCarSpawnInfos[" + std::to_string(i) + "].lane is " + std::to_string(lane) +
                       ", but laneSpawnSpeeds has " + std::to_string(laneSpawnSpeeds.size()) + " lanes");
        }
    }
}

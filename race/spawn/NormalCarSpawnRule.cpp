/*
 * Draws the content of the timed lane traffic and checks the rule's data on reading. Two separate
 * draws are involved: CanSpawn decides whether a lane gets a car, and GetRandomSpawnGroup which
 * weighted group it comes from. KindShare works out the same weighting as an expected fraction,
 * without drawing. The checks in Fields establish what the group draw relies on: no null group and
 * at least one positive weight.
 */
#include "race/spawn/NormalCarSpawnRule.h"

#include "core/foundation/RandomHelper.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <cmath>

void LaneSpawnInfo::Fields(engine::Archive& a)
{
    a("spawnDistance", spawnDistance);
    a("speed", speed);
    a("maxSpeed", maxSpeed);
    a("prob", prob);
    if (a.isReading() && !(std::isfinite(spawnDistance) && std::isfinite(speed) && speed >= 0.0f))
        a.Fail("spawnDistance must be a number and speed a number not below 0");
}

const CarSpawnGroup* NormalCarSpawnRule::GetRandomSpawnGroup()
{
    // Refilled in the order of carSpawnGroups, so the drawn index is valid in both lists.
    _probs.clear();
    for (const auto& group : carSpawnGroups)
        _probs.push_back(group->prob);
    const int index = RandomHelper::RandomIndexByProb(_probs);
    return index < 0 ? nullptr : carSpawnGroups[std::size_t(index)].get();
}

bool NormalCarSpawnRule::CanSpawn(int lane) const
{
    return engine::Random::Range(1, 100) < laneInfos[std::size_t(lane)].prob;
}

float NormalCarSpawnRule::KindShare(CarType kind) const
{
    double total = 0.0, share = 0.0;
    for (const auto& group : carSpawnGroups) {
        total += group->prob;
        // A kind listed twice in a group counts twice. If a group of weight 30 has the kind in 1
        // of its 2 places and another of weight 10 lacks it, the share is 15 / 40 = 0.375.
        const auto matches = std::count(group->carTypes.begin(), group->carTypes.end(), kind);
        share += double(group->prob) * double(matches) / double(group->carTypes.size());
    }
    return total > 0.0 ? float(share / total) : 0.0f;
}

void NormalCarSpawnRule::Fields(engine::Archive& a)
{
    a("spawnTime", spawnTime);
    a("spawnDistance", spawnDistance);
    if (a.isReading()) {
        std::vector<LaneSpawnInfo> lanes;
        a("laneInfos", lanes);
        if (lanes.size() > laneInfos.size())
            a.Fail("laneInfos has " + std::to_string(lanes.size()) + " entries; the road has at most " +
                   std::to_string(LANE_COUNT) + " lanes");
        // A shorter list leaves the remaining lanes as they were, which in a fresh rule means prob
        // 0 and so no cars.
        for (std::size_t i = 0; i < lanes.size(); ++i)
            laneInfos[i] = lanes[i];
    } else {
        std::vector<LaneSpawnInfo> lanes(laneInfos.begin(), laneInfos.end());
        a("laneInfos", lanes);
    }
    a("carSpawnGroups", carSpawnGroups);
    a("viewDistance", viewDistance);
    if (a.isReading()) {
        if (!(spawnTime > 0.0f))
            a.Fail("spawnTime must be above 0, found " + std::to_string(spawnTime));
        if (!std::isfinite(spawnDistance))
            a.Fail("spawnDistance is not a number");
        if (carSpawnGroups.empty())
            a.Fail("carSpawnGroups is empty: the lanes would have nothing to draw from");
        for (std::size_t i = 0; i < carSpawnGroups.size(); ++i)
            if (!carSpawnGroups[i])
                a.Fail("carSpawnGroups[" + std::to_string(i) + "] names no group");
        bool weighted = false;
        for (const auto& group : carSpawnGroups)
            weighted = weighted || group->prob > 0;
        if (!weighted)
            a.Fail("every group of carSpawnGroups has the weight 0");
    }
}

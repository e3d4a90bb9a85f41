#pragma once
// Timed per-lane traffic: each forward lane has a cursor that starts at its first spawn distance and,
// once the lane has had a car, travels with the lane's traffic; a lane whose cursor is behind the
// horizon may spawn a car there, and then an oncoming car level with it.

#include "race/spawn/CarSpawnGroup.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Archive;
}

struct LaneSpawnInfo
{
    float spawnDistance = 0; // first cursor z
    float speed = 0;         // speed of the lane's traffic and of its cursor
    float maxSpeed = 0;
    int prob = 0; // percent chance that the lane spawns when its turn comes

    void Fields(engine::Archive& a);
};

class NormalCarSpawnRule
{
public:
    static constexpr int LANE_COUNT = 4;

    float spawnTime = 0.1f;
    float spawnDistance = 0; // horizon ahead of the player
    std::array<LaneSpawnInfo, LANE_COUNT> laneInfos{};
    std::vector<std::shared_ptr<CarSpawnGroup>> carSpawnGroups;
    float viewDistance = 100;

    // A group by the weights of carSpawnGroups; null when every weight is 0.
    const CarSpawnGroup* GetRandomSpawnGroup();
    float GetLaneSpeed(int lane) const { return laneInfos[std::size_t(lane)].speed; }
    float GetMaxLaneSpeed(int lane) const { return laneInfos[std::size_t(lane)].maxSpeed; }
    // A draw from 1 to 99 below the lane's prob: 100 always spawns, 1 never does.
    bool CanSpawn(int lane) const;
    // The share of the draws that give `kind`: a group by its weight, then one of its kinds evenly.
    float KindShare(CarType kind) const;

    void Fields(engine::Archive& a);

private:
    std::vector<int> _probs;
};

#pragma once
// A hand-laid stretch of traffic: cars at lanes and z offsets from the segment start, with a speed
// cap per lane below the player's top speed.

#include "race/spawn/CarSpawnGroup.h"

#include <memory>
#include <vector>

namespace engine {
class Archive;
}

struct LaneSpawnSpeed
{
    float minSpeedOffset = 0; // a car of the lane drives at least this much below the player's top speed
    float maxSpeedOffset = 0;

    void Fields(engine::Archive& a);
};

struct FixedCarSpawnInfo
{
    int lane = 0;
    float offset = 0; // z from the segment start
    std::shared_ptr<CarSpawnGroup> carSpawnGroup;

    void Fields(engine::Archive& a);
};

class FixedCarSpawnSegment
{
public:
    std::vector<LaneSpawnSpeed> laneSpawnSpeeds; // by lane
    float offset = 0;                            // from the last car of the previous segment to the start of this one
    std::vector<FixedCarSpawnInfo> fixedCarSpawnInfos;

    float GetLaneSpeed(int lane) const { return laneSpawnSpeeds[std::size_t(lane)].minSpeedOffset; }
    float GetMaxLaneSpeed(int lane) const { return laneSpawnSpeeds[std::size_t(lane)].maxSpeedOffset; }

    void Fields(engine::Archive& a);
};

#pragma once
// What the result flow reads of a finished race, taken from the race scene in one place so the
// flow can be run and checked without one.

#include "core/config/LevelData.h"

#include <cstdint>
#include <vector>

struct RaceOutcome
{
    std::uint64_t raceId = 0; // the race manager's object id: a race is handed over once
    Level level;              // the level raced
    float runTime = 0.0f;     // the race clock, seconds
    int damageCrashNum = 0;
    std::vector<bool> extraTasksMet; // one per entry of level.extraTasks
    std::vector<float> endlessModeGetRewardCoefficient;
};

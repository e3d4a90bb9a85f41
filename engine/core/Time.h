#pragma once
// Frame time of one runtime, kept in integer nanoseconds so that replays are exact, and `Time`,
// the static facade the game reads it through.

#include <cstdint>

namespace engine {

struct TimeState
{
    static constexpr std::int64_t NS = 1000000000;

    float timeScale = 1.0f;
    std::int64_t fixedDeltaNs = NS / 50;      // 0.02 s
    std::int64_t maximumDeltaNs = NS / 3;     // a longer frame counts as this long
    int maxFixedStepsPerFrame = 8;

    std::uint64_t frameCount = 0;
    std::int64_t timeNs = 0;                  // scaled time since start
    std::int64_t unscaledTimeNs = 0;
    std::int64_t deltaNs = 0;
    std::int64_t unscaledDeltaNs = 0;
    std::int64_t fixedAccumulatorNs = 0;
    std::int64_t fixedTimeNs = 0;
    std::int64_t realtimeNs = 0;              // since start, not capped
    bool inFixedStep = false;

    static float Seconds(std::int64_t ns) { return float(double(ns) / double(NS)); }
};

class Time
{
public:
    static float deltaTime();          // the fixed step inside a fixed callback
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float fixedTime();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static std::uint64_t frameCount();
    static float realtimeSinceStartup();
    static bool inFixedTimeStep();
};

} // namespace engine

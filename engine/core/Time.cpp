/*
 * Answers the game's time queries from the current runtime's TimeState, turning integer
 * nanoseconds into float seconds on the way out. Inside a fixed step, deltaTime and time switch to
 * the fixed clock; the unscaled readings do not.
 */
#include "engine/core/Time.h"

#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cmath>

namespace engine {

static TimeState& T() { return Runtime::Current().time(); }

float Time::deltaTime()
{
    const TimeState& t = T();
    return t.inFixedStep ? TimeState::Seconds(t.fixedDeltaNs) : TimeState::Seconds(t.deltaNs);
}
float Time::unscaledDeltaTime() { return TimeState::Seconds(T().unscaledDeltaNs); }
float Time::time() { return TimeState::Seconds(T().inFixedStep ? T().fixedTimeNs : T().timeNs); }
float Time::unscaledTime() { return TimeState::Seconds(T().unscaledTimeNs); }
float Time::fixedTime() { return TimeState::Seconds(T().fixedTimeNs); }
float Time::timeScale() { return T().timeScale; }

void Time::SetTimeScale(float scale)
{
    // Tested before the clamp, which would let NaN through. Infinity is ignored too, while 250
    // becomes 100 and -1 becomes 0.
    if (!std::isfinite(scale))
        return;
    T().timeScale = std::clamp(scale, 0.0f, 100.0f);
}

float Time::fixedDeltaTime() { return TimeState::Seconds(T().fixedDeltaNs); }

void Time::SetFixedDeltaTime(float seconds)
{
    if (!std::isfinite(seconds) || seconds < 0)
        return;
    // Rounded, not truncated: 0.02f is slightly below 0.02 and would otherwise give 19999999 ns
    // instead of 20000000.
    T().fixedDeltaNs = std::llround(double(seconds) * double(TimeState::NS));
}

std::uint64_t Time::frameCount() { return T().frameCount; }
float Time::realtimeSinceStartup() { return TimeState::Seconds(T().realtimeNs); }
bool Time::inFixedTimeStep() { return T().inFixedStep; }

} // namespace engine

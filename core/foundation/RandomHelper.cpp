/*
 * Draws a uniform index from the engine's generator, and builds the weighted choice on it by
 * walking the running sum of the weights.
 */
#include "core/foundation/RandomHelper.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <climits>
#include <cstdint>
#include <string>

int RandomHelper::NextInt(int maximum)
{
    return engine::Random::Range(0, maximum);
}

int RandomHelper::RandomIndexByProb(const std::vector<int>& probs)
{
    std::int64_t total = 0;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        if (probs[i] < 0) {
            engine::Log::Error("RandomIndexByProb: weight " + std::to_string(probs[i]) + " at index " +
                               std::to_string(i) + " is negative");
            return -1;
        }
        total += probs[i];
        // Checked at each step, so the total still fits the int that NextInt takes.
        if (total > INT_MAX) {
            engine::Log::Error("RandomIndexByProb: the weights add up to more than " + std::to_string(INT_MAX));
            return -1;
        }
    }
    if (total == 0)
        return -1;
    // Weights 2, 0, 3 give r in 0 .. 4: 0 and 1 pick index 0, the rest index 2; a weight of 0 is
    // never picked.
    const int r = NextInt(int(total));
    std::int64_t runningSum = 0;
    for (std::size_t i = 0; i < probs.size(); ++i) {
        runningSum += probs[i];
        if (runningSum > r)
            return int(i);
    }
    return -1;
}

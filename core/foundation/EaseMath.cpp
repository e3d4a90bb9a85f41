/*
 * Bends progress along a quarter sine: from 0 to 10 at 0.5, out gives about 7.07, in 2.93.
 */
#include "core/foundation/EaseMath.h"

#include <cmath>

float EaseMath::EaseOutSine(float start, float end, float value)
{
    return start + (end - start) * std::sin(value * HALF_PI);
}

float EaseMath::EaseInSine(float start, float end, float value)
{
    return start + (end - start) * (1.0f - std::cos(value * HALF_PI));
}

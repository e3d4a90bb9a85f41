#pragma once
// Conversions between linear volume (0 silent, 1 full) and decibels, as mixer volumes are set.

#include <algorithm>
#include <cmath>

namespace engine::Decibels {

inline constexpr float SILENCE = -80.0f; // nothing is quieter

// 20 log10(linear); zero, negative or NaN volume gives SILENCE.
inline float FromLinear(float linear)
{
    if (!(linear > 0.0f))
        return SILENCE;
    return std::max(SILENCE, 20.0f * std::log10(linear));
}

// 10^(dB / 20); SILENCE or below, or NaN, gives 0.
inline float ToLinear(float decibels)
{
    if (!(decibels > SILENCE))
        return 0.0f;
    return std::pow(10.0f, decibels / 20.0f);
}

} // namespace engine::Decibels

/*
 * Folds integers, floats and text into one running hash, byte by byte, so the order of the Add
 * calls counts.
 */
#include "devtools/RaceStateHash.h"

#include <cmath>
#include <limits>

void RaceStateHash::Add(std::int64_t value)
{
    std::uint64_t bits = std::uint64_t(value);
    for (int i = 0; i < 8; ++i) {
        _hash ^= bits & 0xffu;
        _hash *= PRIME;
        bits >>= 8;
    }
}

void RaceStateHash::Add(float value)
{
    constexpr double LIMIT = 9.0e15; // well inside int64 after scaling
    const double scaled = double(value) * 1000.0;
    // Floats count in thousandths: 1.5 adds 1500. NaN, infinity and oversized values share one
    // marker.
    if (!std::isfinite(scaled) || std::fabs(scaled) > LIMIT)
        Add(std::numeric_limits<std::int64_t>::min());
    else
        Add(std::int64_t(std::llround(scaled)));
}

void RaceStateHash::Add(std::string_view text)
{
    // The length keeps "ab", "c" apart from "a", "bc".
    Add(std::int64_t(text.size()));
    for (char c : text) {
        _hash ^= std::uint64_t(static_cast<unsigned char>(c));
        _hash *= PRIME;
    }
}

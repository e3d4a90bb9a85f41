/*
 * Expands one 64-bit seed into four state words and advances them once per draw, so the same seed
 * and order of calls repeat the same sequence. The static facade needs a current Runtime and draws
 * from its one shared generator, so an extra draw shifts later results.
 */
#include "engine/core/Random.h"

#include "engine/runtime/Runtime.h"

namespace engine {

static std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void RandomGenerator::Seed(std::uint64_t seed)
{
    for (auto& s : _s)
        s = SplitMix(seed);
}

std::uint64_t RandomGenerator::Next()
{
    // xoshiro256**
    const std::uint64_t result = Rotl(_s[1] * 5, 7) * 9;
    const std::uint64_t t = _s[1] << 17;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 45);
    return result;
}

int RandomGenerator::Range(int min, int max)
{
    // An empty range consumes no draw.
    if (max <= min)
        return min;
    // Widening first keeps the difference from overflowing int. Range(-2, 3) has span 5 and yields
    // -2 to 2.
    std::uint64_t span = std::uint64_t(std::int64_t(max) - std::int64_t(min));
    return int(std::int64_t(min) + std::int64_t(Next() % span));
}

// Keeps the top 24 bits; dividing by 2^24 - 1 makes exactly 1 reachable.
float RandomGenerator::Value() { return float(double(Next() >> 40) / double((1ull << 24) - 1)); }

float RandomGenerator::Range(float min, float max) { return min + (max - min) * Value(); }

static RandomGenerator& Current() { return Runtime::Current().random(); }

int Random::Range(int min, int max) { return Current().Range(min, max); }
float Random::Range(float min, float max) { return Current().Range(min, max); }
float Random::Value() { return Current().Value(); }
void Random::InitState(std::uint64_t seed) { Current().Seed(seed); }

} // namespace engine

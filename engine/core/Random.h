#pragma once
// Seeded pseudo-random numbers, identical on every platform for a given seed (no standard
// library distributions). `Random` is the static facade over the current runtime's generator.

#include <cstdint>

namespace engine {

class RandomGenerator
{
public:
    explicit RandomGenerator(std::uint64_t seed = 1) { Seed(seed); }

    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // [min, max) ; returns min when max <= min.
    int Range(int min, int max);
    // [min, max] inclusive.
    float Range(float min, float max);
    // [0, 1] inclusive.
    float Value();

private:
    std::uint64_t _s[4] = {};
};

class Random
{
public:
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
    static void InitState(std::uint64_t seed);
};

} // namespace engine

#pragma once
// A running hash of the race state, sampled every frame by the race runner: 64-bit FNV-1a over
// fixed-width little-endian integers, floats quantised to thousandths first, so that the same race
// gives the same hash on every run and every machine of the same kind.

#include <cstdint>
#include <string_view>

class RaceStateHash
{
public:
    void Add(std::int64_t value);
    // Quantised to 1/1000; a value that is not a number or out of range hashes as a fixed marker.
    void Add(float value);
    void Add(bool value) { Add(std::int64_t(value ? 1 : 0)); }
    // The length, then the bytes.
    void Add(std::string_view text);

    std::uint64_t value() const { return _hash; }

private:
    static constexpr std::uint64_t OFFSET_BASIS = 14695981039346656037ull;
    static constexpr std::uint64_t PRIME = 1099511628211ull;
    std::uint64_t _hash = OFFSET_BASIS;
};

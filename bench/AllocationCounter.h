#pragma once
// Counts every heap allocation of the bench binary (operator new is replaced once, in
// AllocationCounter.cpp), so that benchmarks can report allocations per frame.

#include <cstdint>

namespace engine::bench {

// Allocations since the binary started.
std::uint64_t AllocationCount();

} // namespace engine::bench

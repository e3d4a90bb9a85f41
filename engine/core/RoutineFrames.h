#pragma once
// Where routine frames live: blocks of a few size classes, kept on free lists when a routine ends and
// handed to the next routine of that class, so that starting routines (pooled cars start theirs at
// every reuse) allocates only while the number alive at once is still growing. Larger frames go to
// the heap directly. One set of lists per thread; blocks are released when the thread ends.

#include <cstddef>

namespace engine {

class RoutineFrames
{
public:
    static constexpr std::size_t GRANULE = 64;   // size classes are multiples of this
    static constexpr std::size_t LARGEST = 2048; // larger frames are not kept

    static void* Allocate(std::size_t size);
    // `size` is the size the block was allocated with.
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks on the free lists of this thread.
    static std::size_t KeptBlocks();
};

} // namespace engine

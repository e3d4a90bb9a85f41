#include "engine/core/RoutineFrames.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace engine {

namespace {

constexpr std::size_t CLASSES = RoutineFrames::LARGEST / RoutineFrames::GRANULE;

constexpr std::size_t BlockSize(std::size_t cls)
{
    return (cls + 1) * RoutineFrames::GRANULE;
}

// A kept frame is out of bounds to the address checker, as freed memory is.
void Poison(void* block, std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    __asan_poison_memory_region(block, size);
#else
    (void)block, (void)size;
#endif
}

void Unpoison(void* block, std::size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    __asan_unpoison_memory_region(block, size);
#else
    (void)block, (void)size;
#endif
}

struct FreeBlock
{
    FreeBlock* next;
};

// Set once this thread's lists are gone (frames freed later, at exit, go to the heap).
thread_local bool t_listsGone = false;

// The free lists of one thread, by size class.
class FreeLists
{
public:
    FreeLists() = default;
    FreeLists(const FreeLists&) = delete;
    FreeLists& operator=(const FreeLists&) = delete;
    ~FreeLists()
    {
        t_listsGone = true;
        for (std::size_t cls = 0; cls < CLASSES; ++cls)
            while (void* block = Take(cls))
                ::operator delete(block);
    }

    void* Take(std::size_t cls)
    {
        FreeBlock* block = _heads[cls];
        if (!block)
            return nullptr;
        Unpoison(block, BlockSize(cls));
        _heads[cls] = block->next;
        --_kept;
        return block;
    }

    void Keep(void* memory, std::size_t cls)
    {
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = _heads[cls];
        _heads[cls] = block;
        ++_kept;
        Poison(block, BlockSize(cls));
    }

    std::size_t kept() const { return _kept; }

private:
    std::array<FreeBlock*, CLASSES> _heads{};
    std::size_t _kept = 0;
};

thread_local FreeLists t_lists;

// The class of a size that is kept; CLASSES for one that is not.
std::size_t ClassOf(std::size_t size)
{
    return size == 0 || size > RoutineFrames::LARGEST || t_listsGone ? CLASSES : (size - 1) / RoutineFrames::GRANULE;
}

} // namespace

void* RoutineFrames::Allocate(std::size_t size)
{
    const std::size_t cls = ClassOf(size);
    if (cls == CLASSES)
        return ::operator new(size);
    if (void* block = t_lists.Take(cls))
        return block;
    return ::operator new(BlockSize(cls));
}

void RoutineFrames::Free(void* block, std::size_t size) noexcept
{
    if (!block)
        return;
    const std::size_t cls = ClassOf(size);
    if (cls == CLASSES)
        ::operator delete(block);
    else
        t_lists.Keep(block, cls);
}

std::size_t RoutineFrames::KeptBlocks()
{
    return t_listsGone ? 0 : t_lists.kept();
}

} // namespace engine

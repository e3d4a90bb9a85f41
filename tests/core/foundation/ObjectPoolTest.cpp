/*
 * Checks ObjectPool, which keeps its live objects in the first slots and the free ones behind
 * them. An object stores its own slot number, so Free can find it directly and swap it with the
 * last live one. Acquire hands out the first free slot, and the pool grows through the creator
 * callback before it would run full.
 */
#include "core/foundation/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct Item : IPoolable
{
    int id = 0;
    // -1 stands for an object that is in no slot.
    int index = -1;
    int inits = 0, deinits = 0;
    int poolIndex() const override { return index; }
    void SetPoolIndex(int i) override { index = i; }
};

struct PoolFixture
{
    // This vector owns the objects, while the pool works with plain pointers to them. It has to be
    // declared before the pool, because the creator callback may add to it while the pool is being
    // built.
    std::vector<std::unique_ptr<Item>> made;
    ObjectPool<Item> pool;

    explicit PoolFixture(int size)
        : pool(
              size,
              [this](ObjectPool<Item>&) {
                  made.push_back(std::make_unique<Item>());
                  made.back()->id = int(made.size()) - 1;
                  return made.back().get();
              },
              [](Item* i) { ++i->inits; }, [](Item* i) { ++i->deinits; }, false)
    {}

    // The rule that Free depends on: the object in slot s reports index s, whether it is live or
    // free.
    void ExpectSlotsMatchIndices() const
    {
        for (int s = 0; s < pool.Capacity(); ++s)
            EXPECT_EQ(pool.SlotObject(s)->poolIndex(), s) << "slot " << s;
    }
};

TEST(ObjectPool, GrowsFourFoldBeforeHandingOutTheLastFreeSlot)
{
    struct Row
    {
        // With size 16 the sixteenth acquire would take the last free slot, so the pool grows to
        // 64 first. An empty pool starts at 4, and its fourth acquire grows it to 16.
        int size, acquires, capacity;
    } rows[] = {{16, 15, 16}, {16, 16, 64}, {2, 1, 2}, {2, 2, 8}, {1, 1, 4}, {0, 1, 4}, {0, 5, 16}};
    for (const Row& r : rows) {
        PoolFixture f(r.size);
        Item* last = nullptr;
        for (int i = 0; i < r.acquires; ++i)
            last = f.pool.Acquire();
        EXPECT_EQ(f.pool.Capacity(), r.capacity) << "size " << r.size << ", acquires " << r.acquires;
        EXPECT_EQ(f.pool.liveObjects(), r.acquires);
        EXPECT_EQ(last->poolIndex(), r.acquires - 1);
        EXPECT_EQ(int(f.made.size()), r.capacity) << "every slot holds an object";
        f.ExpectSlotsMatchIndices();
    }
}

TEST(ObjectPool, FreeSwapsWithTheLastLiveObject)
{
    PoolFixture f(16);
    Item* a = f.pool.Acquire();
    f.pool.Acquire();
    Item* c = f.pool.Acquire();
    // Object a is in slot 0 and c, the last live one, in slot 2. They change places, and slot 2
    // becomes the first free slot.
    f.pool.Free(a);
    EXPECT_EQ(f.pool.liveObjects(), 2);
    EXPECT_EQ(c->poolIndex(), 0);
    EXPECT_EQ(a->poolIndex(), 2);
    EXPECT_EQ(a->deinits, 1);
    f.ExpectSlotsMatchIndices();
    EXPECT_EQ(f.pool.Acquire(), a) << "the freed object is the next one out";
    EXPECT_EQ(a->inits, 2);
}

TEST(ObjectPool, FreeIgnoresFreeObjectsAndGuardsForeignOnes)
{
    PoolFixture f(4);
    Item* a = f.pool.Acquire();
    f.pool.Free(a);
    f.pool.Free(a);
    EXPECT_EQ(f.pool.liveObjects(), 0);
    EXPECT_EQ(a->deinits, 1);

    Item stranger;
    f.pool.Acquire();
    f.pool.Acquire();
    // Index 0 is a valid slot but holds another object, and the negative ones are no slots at all.
    // A foreign object is ignored by default and throws when the second argument is true.
    for (int index : {0, -1, -1000}) {
        stranger.index = index;
        EXPECT_NO_THROW(f.pool.Free(&stranger));
        EXPECT_THROW(f.pool.Free(&stranger, true), std::invalid_argument) << "index " << index;
    }
    EXPECT_EQ(f.pool.liveObjects(), 2);
    EXPECT_THROW(f.pool.Free(nullptr), std::invalid_argument);
}

TEST(ObjectPool, FreeAllClearAndPerform)
{
    PoolFixture f(16);
    for (int i = 0; i < 5; ++i)
        f.pool.Acquire();
    EXPECT_EQ(f.pool.FreeAll([](Item*) { return true; }), 5);
    EXPECT_EQ(f.pool.liveObjects(), 0);
    f.ExpectSlotsMatchIndices();

    for (int i = 0; i < 3; ++i)
        f.pool.Acquire();
    // Just the three live objects are visited, not all sixteen slots.
    int seen = 0;
    f.pool.Perform([&](Item*) { ++seen; });
    EXPECT_EQ(seen, 3);
    Item* first = f.pool.SlotObject(0);
    f.pool.Clear();
    EXPECT_EQ(f.pool.liveObjects(), 0);
    EXPECT_EQ(f.pool.Acquire(), first) << "clear keeps every object in its slot";
}

TEST(ObjectPool, CreatorMustExist)
{
    EXPECT_THROW(ObjectPool<Item>(nullptr, false), std::invalid_argument);
}

} // namespace

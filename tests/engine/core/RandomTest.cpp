// Seeded random numbers: ranges and replay.

#include "engine/core/Random.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using namespace engine;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

TEST(Random, IntRangeExcludesTheTop)
{
    struct Row
    {
        int min, max;
    };
    // The fixed seed makes each run draw the same numbers. With 2000 draws for at most four
    // values, a missing value points to the range and not to bad luck.
    RandomGenerator random(7);
    for (Row row : {Row{0, 3}, Row{-2, 2}, Row{10, 11}, Row{INT_MIN, INT_MIN + 2}, Row{INT_MAX - 2, INT_MAX}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(random.Range(row.min, row.max));
        std::set<int> expected;
        for (long long v = row.min; v < row.max; ++v)
            expected.insert(int(v));
        // Equal sets check both directions: nothing outside the range was drawn, and each value
        // inside it was. Row{-2, 2} must give exactly -2, -1, 0 and 1.
        EXPECT_EQ(seen, expected) << row.min << ".." << row.max;
    }
    // The widest range stays inside the ints.
    for (int i = 0; i < 100; ++i)
        EXPECT_LT(random.Range(INT_MIN, INT_MAX), INT_MAX);
    // An empty or reversed range gives its minimum.
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 1), 5);
}

TEST(Random, FloatRangeIsInclusiveAndCoversTheSpan)
{
    RandomGenerator random(3);
    // Both start at the opposite end of the 0 to 1 span, so the draws have to pull them apart.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 10000; ++i) {
        float v = random.Range(2.0f, 4.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 4.0f);
        float u = random.Value();
        lo = std::min(lo, u);
        hi = std::max(hi, u);
    }
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, TheSameSeedReplaysTheSameSequence)
{
    auto draw = [](std::uint64_t seed) {
        // Each call builds a runtime of its own, whose seed option sets the shared generator
        // behind the static Random functions.
        TestRuntime rt({.seed = seed});
        std::vector<float> values;
        for (int i = 0; i < 50; ++i) {
            values.push_back(float(Random::Range(0, 1000)));
            values.push_back(Random::Range(-1.0f, 1.0f));
            values.push_back(Random::Value());
        }
        return values;
    };
    EXPECT_EQ(draw(42), draw(42));
    EXPECT_NE(draw(42), draw(43));

    TestRuntime rt;
    Random::InitState(9);
    // With 2^30 possible values, a match by chance is practically ruled out.
    const int first = Random::Range(0, 1 << 30);
    Random::InitState(9);
    EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

} // namespace

/*
 * Checks the weighted pick and the small choice helpers of RandomHelper on the headless runtime.
 * The exact tests keep a second generator with the same seed beside the shared one, so the picked
 * index and the number of draws both have to agree, and a last Range on either side shows whether
 * they are still in step. The other tests collect outcomes over many calls. A fresh TestRuntime
 * for each seed or row starts the shared sequence anew.
 */
#include "core/foundation/RandomHelper.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

using engine::LogLevel;
using engine::testing::TestRuntime;
using engine::testing::TestRuntimeOptions;

namespace {

TestRuntimeOptions Seed(std::uint64_t seed)
{
    TestRuntimeOptions o;
    o.seed = seed;
    return o;
}

} // namespace

TEST(RandomHelper, IndexByWeightOverASeededSequence)
{
    // A twin of the run's generator replays the draws: one draw below the total per pick, the first
    // index whose running sum exceeds it, and no draw at all when there is nothing to pick.
    const std::vector<std::vector<int>> rows = {{2, 0, 3}, {0, 0}, {1}, {0, 5, 0}, {}, {4, 4, 0, 1}, {0}};
    for (std::uint64_t seed : {1u, 42u, 977u}) {
        TestRuntime rt(Seed(seed));
        engine::RandomGenerator twin(seed);
        // Rows that draw are mixed with rows that must not, so one surplus draw on an empty or
        // all-zero row would shift the picks that follow.
        for (int pass = 0; pass < 60; ++pass)
            for (const auto& weights : rows) {
                int total = 0;
                for (int w : weights)
                    total += w;
                int expected = -1;
                if (total > 0) {
                    // With {2, 0, 3} the total is 5 and r lies in 0 to 4: 0 and 1 give index 0, 2
                    // to 4 give index 2. The zero weight adds nothing to the sum, so index 1
                    // cannot come up.
                    const int r = twin.Range(0, total);
                    int sum = 0;
                    // The loop needs no size bound: r is below the total, so the running sum
                    // exceeds it at the last positive weight at the latest.
                    for (std::size_t i = 0; expected < 0; ++i)
                        if ((sum += weights[i]) > r)
                            expected = int(i);
                }
                ASSERT_EQ(RandomHelper::RandomIndexByProb(weights), expected) << "seed " << seed << " pass " << pass;
            }
        EXPECT_EQ(engine::Random::Range(0, 1000000), twin.Range(0, 1000000)) << "still in step, seed " << seed;
    }
}

TEST(RandomHelper, IndexByWeightFollowsTheWeights)
{
    TestRuntime rt;
    int counts[3] = {};
    for (int i = 0; i < 8000; ++i)
        ++counts[RandomHelper::RandomIndexByProb({1, 0, 3})];
    EXPECT_EQ(counts[1], 0);
    // The expected share is 3 / (1 + 0 + 3). Over 8000 picks the standard deviation is about
    // 0.005, so 0.02 leaves some four deviations of room.
    EXPECT_NEAR(counts[2] / 8000.0, 0.75, 0.02);
}

TEST(RandomHelper, RefusedWeightsPickNothing)
{
    struct Row
    {
        std::vector<int> weights;
        const char* says; // the error, or none
    };
    const Row rows[] = {
        {{}, nullptr},
        {{0, 0, 0}, nullptr},
        {{3, -1, 2}, "weight -1 at index 1 is negative"},
        {{INT_MAX, 1}, "add up to more than"},
    };
    for (const Row& r : rows) {
        TestRuntime rt;
        // Seed 1 has to equal the default seed of TestRuntime, or the last check of the loop fails
        // even when nothing was drawn.
        engine::RandomGenerator twin(1);
        EXPECT_EQ(RandomHelper::RandomIndexByProb(r.weights), -1);
        EXPECT_EQ(rt.log().Count(LogLevel::Error), r.says ? 1u : 0u);
        if (r.says) {
            EXPECT_TRUE(rt.log().Contains(r.says, LogLevel::Error)) << r.says;
        }
        EXPECT_EQ(engine::Random::Range(0, 1000), twin.Range(0, 1000)) << "nothing was drawn";
    }
}

TEST(RandomHelper, ChooseAmongTwoThreeOrFour)
{
    TestRuntime rt;
    std::set<int> two, three, four;
    for (int i = 0; i < 400; ++i) {
        two.insert(RandomHelper::Choose(-1, 1));
        three.insert(RandomHelper::Choose(0, -1, 1));
        four.insert(RandomHelper::Choose(10, 20, 30, 40));
        const int n = RandomHelper::NextInt(5);
        ASSERT_TRUE(n >= 0 && n < 5);
    }
    EXPECT_EQ(two, (std::set<int>{-1, 1}));
    EXPECT_EQ(three, (std::set<int>{-1, 0, 1}));
    EXPECT_EQ(four, (std::set<int>{10, 20, 30, 40}));
    // The upper bound is exclusive, so 1 leaves just 0; a bound of 0 also yields 0.
    EXPECT_EQ(RandomHelper::NextInt(1), 0);
    EXPECT_EQ(RandomHelper::NextInt(0), 0);
}

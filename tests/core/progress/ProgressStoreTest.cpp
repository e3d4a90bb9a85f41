/*
 * Pins down when progress becomes durable and how a file time is read back, against the key store
 * of a TestRuntime. SaveCount shows that Flush saves at once on its own, waits inside a Batch for
 * the outermost one to end, and is dropped when an exception ends the Batch. A file time is read
 * from the key with "Ticks" added, or from the plain float key when that is absent or unusable.
 */
#include "core/progress/ProgressStore.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

using engine::testing::TestRuntime;

namespace {

TEST(ProgressStore, ABatchFlushesOnceAtItsEndAndNotWhenCutShort)
{
    TestRuntime rt;
    {
        ProgressStore::Batch outer;
        rt.store().SetInt("a", 1);
        ProgressStore::Flush();
        {
            ProgressStore::Batch inner;
            rt.store().SetInt("b", 2);
            ProgressStore::Flush();
        }
        EXPECT_EQ(rt.store().SaveCount(), 0) << "the inner batch waits for the outer";
    }
    EXPECT_EQ(rt.store().SaveCount(), 1);
    EXPECT_TRUE(rt.store().IsSaved("b"));

    try {
        ProgressStore::Batch batch;
        rt.store().SetInt("c", 3);
        ProgressStore::Flush();
        throw std::runtime_error("cut short");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(rt.store().SaveCount(), 1);
    ProgressStore::Flush();
    EXPECT_EQ(rt.store().SaveCount(), 2) << "flushes outside a batch are immediate again";
}

TEST(ProgressStore, TimesAreKeptExactlyAndOldFloatKeysAreAFallback)
{
    TestRuntime rt;
    const std::int64_t ticks = 134000000000000001LL; // a 2025 file time; odd, so a float cannot hold it
    EXPECT_FALSE(ProgressStore::GetFileTime("CarGiftTimeGTR"));

    rt.store().SetFloat("CarGiftTimeGTR", float(ticks));
    auto legacy = ProgressStore::GetFileTime("CarGiftTimeGTR");
    ASSERT_TRUE(legacy);
    // Near 1.34e17 neighbouring floats lie 2^33 ticks apart, about 859 seconds, so rounding errs
    // by at most half of that, just under 430 seconds.
    EXPECT_LE(std::llabs(*legacy - ticks), 430LL * 10000000LL) << "an old build's float is good to about 7 minutes";

    ProgressStore::SetFileTime("CarGiftTimeGTR", ticks);
    EXPECT_EQ(ProgressStore::GetFileTime("CarGiftTimeGTR"), ticks);
    EXPECT_FALSE(rt.store().HasKey("CarGiftTimeGTR")) << "the rounded copy is gone";

    // Text that is not a whole number is logged as an error and the float answers instead; a
    // negative float counts as no time.
    rt.store().SetString("CarGiftTimeGTRTicks", "12x");
    rt.store().SetFloat("CarGiftTimeGTR", 1.0e17f);
    EXPECT_EQ(ProgressStore::GetFileTime("CarGiftTimeGTR"), std::int64_t(1.0e17f));
    EXPECT_TRUE(rt.log().Contains("CarGiftTimeGTRTicks", engine::LogLevel::Error));
    rt.store().SetFloat("CarGiftTimeGTR", -5.0f);
    EXPECT_FALSE(ProgressStore::GetFileTime("CarGiftTimeGTR"));
}

} // namespace

/*
 * Checks the table of layer names and the masks built from it: lookups both ways, refused names
 * with their logged reasons, and a fresh table for each runtime.
 */
#include "engine/physics/Layers.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

using engine::LayerMask;
using engine::Layers;

namespace {

TEST(Layers, NamesMasksAndBadNames)
{
    engine::testing::TestRuntime rt;
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_TRUE(Layers::SetLayerName(8, "Car"));
    EXPECT_TRUE(Layers::SetLayerName(31, "Item"));
    EXPECT_EQ(Layers::NameToLayer("Car"), 8);
    EXPECT_EQ(Layers::LayerToName(31), "Item");

    // The unknown name adds no bit, so only bits 8 and 31 are set.
    const LayerMask mask = LayerMask::GetMask({"Car", "Item", "Nowhere"});
    EXPECT_EQ(mask.value, (1u << 8) | (1u << 31));
    EXPECT_TRUE(mask.Contains(31));
    EXPECT_FALSE(mask.Contains(0));
    // Shifting a 32-bit value by 32 or -1 is undefined in C++, so layers out of range must simply
    // give false.
    EXPECT_FALSE(mask.Contains(32));
    EXPECT_FALSE(mask.Contains(-1));

    struct Row
    {
        int layer;
        const char* name;
        const char* logged;
    };
    const Row bad[] = {{32, "Far", "outside 0..31"},
                       {-1, "Neg", "outside 0..31"},
                       {9, "", "empty name"},
                       {9, "Car", "already belongs to layer 8"}};
    for (const Row& row : bad) {
        SCOPED_TRACE(row.logged);
        EXPECT_FALSE(Layers::SetLayerName(row.layer, row.name));
        EXPECT_TRUE(rt.log().Contains(row.logged, engine::LogLevel::Error));
    }
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1);
    EXPECT_EQ(Layers::LayerToName(40), "");
    // Both refused attempts on layer 9 must have left it unnamed.
    EXPECT_EQ(Layers::LayerToName(9), "");
}

TEST(Layers, EveryRuntimeStartsWithOnlyDefaultNamed)
{
    {
        // The inner scope ends this runtime before the second one starts, so a name that survived
        // would show below.
        engine::testing::TestRuntime first;
        Layers::SetLayerName(8, "Car");
    }
    engine::testing::TestRuntime second;
    EXPECT_EQ(Layers::NameToLayer("Car"), -1);
    EXPECT_EQ(Layers::LayerToName(0), "Default");
}

} // namespace

// Every sprite the game ships loads from its catalog address, and the sliced ones can be sliced.

#include "engine/assets/AssetManager.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/ui/SpriteAsset.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ShippedSprites, EverySpriteAddressLoads)
{
    engine::testing::TestRuntime rt;
    auto& assets = rt.runtime().assets();
    // Counts the matching addresses, so that a catalogue without sprites cannot pass by giving the
    // loop nothing to do.
    int sprites = 0;
    for (const std::string& address : assets.Addresses()) {
        if (!address.starts_with("Sprites/"))
            continue;
        ++sprites;
        std::string error;
        auto sprite = assets.TryLoad<engine::Sprite>(address, error);
        ASSERT_TRUE(sprite) << error;
        EXPECT_GT(sprite->rect.width, 0) << address;
        // The left and right borders must leave at least some width between them: with a width of
        // 32, borders of 12 and 12 leave 8, while 16 and 16 fail. The height check below is
        // looser, so top and bottom borders may meet.
        EXPECT_LT(sprite->border.x + sprite->border.z, sprite->rect.width) << address << ": a middle to stretch";
        EXPECT_LE(sprite->border.y + sprite->border.w, sprite->rect.height) << address;
    }
    EXPECT_GE(sprites, 30);
    for (const char* needed : {"Sprites/White", "Sprites/PanelRound", "Sprites/ButtonGreen", "Sprites/BarFill",
                               "Sprites/Coin", "Sprites/StarFilled", "Sprites/ModeEndless"})
        EXPECT_TRUE(assets.HasAddress(needed)) << needed;
}

} // namespace

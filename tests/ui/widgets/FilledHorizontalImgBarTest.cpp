// The bar that grows its image's width from the lock width to the full width.

#include "ui/widgets/FilledHorizontalImgBar.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

// The fill is clamped to 0..1 and spread over the width above the lock: 20 + 0.5 x (200 - 20) =
// 110. Reading back reverses this, (110 - 20) / 180 = 0.5, so an overfull 1.5 returns as 1.
TEST(FilledHorizontalImgBar, WidthFollowsTheFillAndReadsBack)
{
    struct Row
    {
        const char* name;
        float per;
        float width;
        float readBack;
    };
    // Full width 200, of which 20 always shows.
    const Row rows[] = {
        {"empty", 0, 20, 0},         {"half", 0.5f, 110, 0.5f},  {"full", 1, 200, 1},
        {"over full", 1.5f, 200, 1}, {"below empty", -1, 20, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new scene for each row, so no width carries over from the row before.
        UiFixture f;
        auto* image = f.Box("Bar", {540, 1000}, {50, 30})->GetComponent<engine::Image>();
        FilledHorizontalImgBar bar(*image, 200, 20);
        bar.SetFillAmount(row.per);
        EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta.x, row.width);
        EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta.y, 30) << "the height is the image's own";
        EXPECT_FLOAT_EQ(bar.FillAmount(), row.readBack);
        EXPECT_EQ(bar.Img(), image);
        EXPECT_EQ(bar.RectTransform(), &image->rectTransform());
    }
}

TEST(FilledHorizontalImgBar, ABarNoWiderThanItsLockReadsEmpty)
{
    UiFixture f;
    auto* image = f.Box("Bar", {540, 1000}, {20, 30})->GetComponent<engine::Image>();
    // Full and lock width are equal, so the growing range is 0 and reading back cannot divide by
    // it. The answer must be exactly 0, whatever fill was set.
    FilledHorizontalImgBar bar(*image, 20, 20);
    bar.SetFillAmount(0.7f);
    EXPECT_FLOAT_EQ(image->rectTransform().sizeDelta.x, 20);
    EXPECT_EQ(bar.FillAmount(), 0.0f);
}

// Scroll views: the normalised position against the content's size, drags past the ends clamped or
// stretched and sprung back, and a flung list coasting to a stop, on unscaled time.

#include "UiFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ScrollRect;
using engine::Vector2;

TEST(ScrollRect, NormalisedPositionSpansTheContentBeyondTheViewport)
{
    struct Row
    {
        const char* name;
        bool horizontal;
        // For the list 1 is the top and 0 the bottom, so the content sits at (1 - value) * 800: a
        // quarter gives 600. For the strip 0 is the left, and the content moves to -value * 400: a
        // half gives -200.
        float value;
        float anchored; // along the axis
    };
    // The list is 1200 tall in a view of 400 (800 hidden); the strip 1000 wide in 600 (400 hidden).
    const Row rows[] = {
        {"list at the top", false, 1, 0},         {"list at the bottom", false, 0, 800},
        {"list a quarter up", false, 0.25f, 600}, {"strip at the left", true, 0, 0},
        {"strip at the right", true, 1, -400},    {"strip half way", true, 0.5f, -200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh fixture, so a strip's changed anchors never reach the next row.
        UiFixture f;
        ScrollView view(f);
        if (row.horizontal) {
            view.scroll->horizontal = true;
            view.scroll->vertical = false;
            // Anchored to the left edge and stretched over the full height: the size delta's x is
            // then the real width of 1000, and its y of 0 means exactly as tall as the parent.
            view.content->anchorMin = {0, 0};
            view.content->anchorMax = {0, 1};
            view.content->pivot = {0, 0.5f};
            view.content->sizeDelta = {1000, 0};
            view.content->SetAnchoredPosition({0, 0});
        }
        // The normalised position is a share of the hidden length, so it is set only once the view
        // has been shown.
        f.Show();
        if (row.horizontal)
            view.scroll->SetHorizontalNormalizedPosition(row.value);
        else
            view.scroll->SetVerticalNormalizedPosition(row.value);
        const Vector2 p = view.content->anchoredPosition();
        EXPECT_NEAR(row.horizontal ? p.x : p.y, row.anchored, 1e-3);
        // Reading the position back checks the reverse conversion, from pixels to a share.
        EXPECT_NEAR(row.horizontal ? view.scroll->horizontalNormalizedPosition()
                                   : view.scroll->verticalNormalizedPosition(),
                    row.value, 1e-5);
    }
}

TEST(ScrollRect, ADragPastTheTopIsClampedOrStretchedAndSprungBack)
{
    struct Row
    {
        const char* name;
        ScrollRect::MovementType movement;
        float timeScale;
    };
    const Row rows[] = {
        {"clamped", ScrollRect::MovementType::Clamped, 1},
        {"elastic", ScrollRect::MovementType::Elastic, 1},
        {"elastic while paused", ScrollRect::MovementType::Elastic, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UiFixture f;
        ScrollView view(f);
        view.scroll->movementType = row.movement;
        // With a scale of 0 scaled time stands still, so the spring can bring the content back
        // only if it runs on unscaled time.
        f.rt.runtime().time().timeScale = row.timeScale;
        f.Show();
        std::vector<float> seen;
        view.scroll->onValueChanged.Subscribe([&](Vector2 p) { seen.push_back(p.y); });
        // Pulled 200 down from the top, past the 26-pixel threshold.
        const int frames = f.rt.TouchPath(UiFixture::Line(view.card, {0, -20}, 10));
        // Stops one frame short of the path's end, so the content is read while the finger is
        // still down; the next step finishes the touch.
        f.rt.Step(frames - 1);
        const float held = view.content->anchoredPosition().y;
        f.rt.Step();
        if (row.movement == ScrollRect::MovementType::Clamped) {
            // The list starts at its top, so a clamped pull has nowhere to go: the content stays
            // put and no change is announced.
            EXPECT_EQ(held, 0);
            EXPECT_TRUE(seen.empty());
        } else {
            // Stretched, by less than the finger moved.
            EXPECT_LT(held, -20);
            // The finger went 200 down in ten moves of 20; the content must lag clearly behind it.
            EXPECT_GT(held, -160);
            EXPECT_FALSE(seen.empty());
        }
        f.rt.RunFor(1.0);
        EXPECT_NEAR(view.content->anchoredPosition().y, 0, 1e-3);
        // Compared with exactly 0: the spring has to come to rest, not just grow very slow.
        EXPECT_EQ(view.scroll->velocity().y, 0);
    }
}

TEST(ScrollRect, AFlungListCoastsSlowerAndSlowerToAStopWhilePaused)
{
    UiFixture f;
    ScrollView view(f);
    view.scroll->inertia = true;
    f.rt.runtime().time().timeScale = 0;
    f.Show();
    // Four moves of 30 upwards, towards the hidden end of the list, and then let go.
    f.Path(UiFixture::Line(view.card, {0, 30}, 4));
    const float released = view.content->anchoredPosition().y;
    // Without speed at release the comparisons below would say nothing about coasting.
    ASSERT_GT(view.scroll->velocity().y, 0);
    f.rt.Step(10);
    const float early = view.content->anchoredPosition().y - released;
    f.rt.Step(10);
    // What was covered in the second ten frames alone. Both spans are equally long, so a smaller
    // distance means a lower speed.
    const float late = view.content->anchoredPosition().y - released - early;
    EXPECT_GT(early, late);
    EXPECT_GT(late, 0);
    ASSERT_TRUE(f.rt.RunUntil([&] { return view.scroll->velocity().y == 0; }, 600));
    const float stopped = view.content->anchoredPosition().y;
    // A few more frames show that zero velocity really means the content stays where it is.
    f.rt.Step(5);
    EXPECT_EQ(view.content->anchoredPosition().y, stopped);
    // 800 is the hidden length, so the list may reach its end but not coast past it.
    EXPECT_LE(stopped, 800);
}

} // namespace

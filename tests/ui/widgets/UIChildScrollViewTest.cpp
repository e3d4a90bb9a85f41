// A scroll view inside a pager: sideways drags (60 to 120 degrees from up) go to the pager, the
// others stay with the inner view, and a drag that did not move stays where it is.

#include "ui/widgets/UIChildScrollView.h"
#include "PagerScene.h"

#include "engine/core/Math.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;

namespace {

// A unit drag `degrees` from up, clockwise.
Vector2 At(float degrees)
{
    // Sine gives x and cosine gives y because the angle starts at up instead of at the x axis: 0
    // degrees is (0, 1), 90 is (1, 0) and 180 is (0, -1).
    const float r = degrees * engine::Mathf::DEG2RAD;
    return {std::sin(r), std::cos(r)};
}

// A pager of three pages with a vertical list on its first page (600x300, 1200 tall).
struct NestedScene : PagerScene
{
    engine::ScrollRect* inner = nullptr;
    engine::RectTransform* innerContent = nullptr;
    UIChildScrollView* child = nullptr;

    NestedScene() : PagerScene(3)
    {
        engine::SceneObject* list = f.Box("List", {400, 200}, {600, 300}, &content->gameObject());
        inner = list->AddComponent<engine::ScrollRect>();
        engine::SceneObject* rows = engine::SceneObject::Create("Rows", &list->transform());
        innerContent = &engine::RectTransform::Of(*rows);
        // Anchored along the top edge with the pivot at the top, the rows hang down from the view.
        // An anchored y of 0 is then the unscrolled list, and scrolling on makes y grow.
        innerContent->anchorMin = {0, 1};
        innerContent->anchorMax = {1, 1};
        innerContent->pivot = {0.5f, 1};
        innerContent->sizeDelta = {0, 1200};
        inner->content = innerContent;
        inner->horizontal = false;
        // Clamped movement without inertia leaves the list where the drag put it, so its position
        // can be checked straight after the release.
        inner->movementType = engine::ScrollRect::MovementType::Clamped;
        inner->inertia = false;
        child = list->AddComponent<UIChildScrollView>();
        f.rt.Step(2);
    }
};

} // namespace

TEST(UIChildScrollView, SidewaysDragsFrom60To120DegreesGoToTheOuterPager)
{
    struct Row
    {
        const char* name;
        Vector2 delta;
        bool outer;
    };
    // Both limits belong to the pager, so 60 and 120 go out while 59 and 121 stay. Leftward drags
    // mirror them: 240 and 300 degrees are 120 and 60 counted the other way. Length plays no part,
    // and a zero drag has no direction, so it stays inside.
    const Row rows[] = {
        {"up", At(0), false},
        {"59", At(59), false},
        {"60", At(60), true},
        {"90 right", At(90), true},
        {"120", At(120), true},
        {"121", At(121), false},
        {"down", At(180), false},
        {"240 leftwards", At(240), true},
        {"300 leftwards", At(300), true},
        {"301", At(301), false},
        {"long 60", At(60) * 500, true},
        {"no movement", {0, 0}, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(UIChildScrollView::GoesToOuter(row.delta), row.outer) << row.name;
}

TEST(UIChildScrollView, FindsThePagerAboveItWhenNoneIsSet)
{
    NestedScene s;
    EXPECT_EQ(s.child->thisScrollRect.get(), s.inner);
    EXPECT_EQ(s.child->anotherScrollRect.get(), s.scroll);
}

TEST(UIChildScrollView, ASidewaysDragOnTheListTurnsThePageAndAnUpwardOneScrollsTheList)
{
    {
        NestedScene s;
        // The scroll range is 2400 - 800 = 1600 pixels, so 300 pixels are about 0.19 of it. That
        // passes the pager's quick threshold of 0.05 but not the slow one of 0.25, so the short
        // 0.3 seconds matters.
        ASSERT_EQ(s.ui.Drag("Canvas/Pager/Content/List", {-300, 0}, 0.3), "");
        EXPECT_EQ(s.pager->currentPageIndex, 1);
        EXPECT_NEAR(s.innerContent->anchoredPosition().y, 0.0f, 1e-3) << "the list stayed";
        EXPECT_TRUE(s.inner->enabled() && s.scroll->enabled()) << "both take drags again";
        // The page index changes on release but the content is still sliding, so the position is
        // read only after the move has had time to end.
        s.f.rt.RunFor(0.6);
        EXPECT_NEAR(s.position(), 0.5f, 1e-4);
    }
    {
        NestedScene s;
        ASSERT_EQ(s.ui.Drag("Canvas/Pager/Content/List", {0, 200}, 0.3), "");
        EXPECT_GT(s.innerContent->anchoredPosition().y, 100.0f) << "the list scrolled";
        EXPECT_EQ(s.pager->currentPageIndex, 0);
        EXPECT_NEAR(s.position(), 0.0f, 1e-4);
        EXPECT_TRUE(s.inner->enabled() && s.scroll->enabled());
    }
}

TEST(UIChildScrollView, AStillPointerLeavesTheDragWithTheList)
{
    NestedScene s;
    engine::PointerEventData data;
    // The event data carries no movement, so the drag falls to the list. For its duration the
    // pager is switched off, and OnEndDrag has to switch it on again.
    s.child->OnBeginDrag(data);
    s.child->OnDrag(data);
    EXPECT_TRUE(s.inner->enabled());
    EXPECT_FALSE(s.scroll->enabled());
    s.child->OnEndDrag(data);
    EXPECT_TRUE(s.inner->enabled() && s.scroll->enabled());
}

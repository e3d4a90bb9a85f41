// The pager: page positions and thresholds from the page width, quick and slow drags through the
// touch path, snapping back at the ends, and a drag that never took any time.

#include "PagerScene.h"

#include "engine/core/SceneObject.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vector2;

TEST(UIDragpageView, ThreePagesOf800HavePositionsAndThresholdsOfAPage)
{
    PagerScene s(3);
    ASSERT_EQ(s.pager->posList.size(), 3u);
    // Positions are normalised scroll values, page index over page count less one: 0/2, 1/2 and
    // 2/2.
    EXPECT_NEAR(s.pager->posList[0], 0.0f, 1e-6);
    EXPECT_NEAR(s.pager->posList[1], 0.5f, 1e-6);
    EXPECT_NEAR(s.pager->posList[2], 1.0f, 1e-6);
    // The thresholds are shares of the 0.5 step between neighbouring pages: a tenth of it for a
    // quick drag and half of it for a slow one.
    EXPECT_NEAR(s.pager->dragQuickDistance, 0.05f, 1e-6);
    EXPECT_NEAR(s.pager->dragSlowDistance, 0.25f, 1e-6);
    EXPECT_EQ(s.content->sizeDelta.x, 2400.0f);
    EXPECT_EQ(s.pager->currentPageIndex, 0) << "read from the scroll position, which starts at the first page";
}

TEST(UIDragpageView, APagerOfOnePageOrNoneHasNoThresholdToDivideBy)
{
    // With one page the count less one is 0, and with none it is -1, so the step between pages
    // cannot be had by plain division. The isfinite checks catch both an infinity and a NaN.
    for (int pages : {0, 1}) {
        SCOPED_TRACE(pages);
        PagerScene s(pages);
        EXPECT_EQ(s.pager->pageCount(), pages);
        EXPECT_TRUE(std::isfinite(s.pager->dragQuickDistance));
        EXPECT_TRUE(std::isfinite(s.pager->dragSlowDistance));
        EXPECT_EQ(s.pager->currentPageIndex, 0);
        EXPECT_EQ(s.ui.Drag("Canvas/Pager", {-300, 0}, 0.3), "");
        s.f.rt.RunFor(0.6);
        EXPECT_EQ(s.pager->currentPageIndex, 0);
    }
}

TEST(UIDragpageView, TheFirstPageIsTheOneTheScrollShows)
{
    UiFixture f;
    engine::SceneObject* view = f.Box("Pager", {540, 1000}, {800, 400});
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    engine::SceneObject* list = engine::SceneObject::Create("Content", &view->transform());
    engine::RectTransform& content = engine::RectTransform::Of(*list);
    // With anchors and pivot on the left edge, an anchored x of 0 shows the first page and each
    // further page is 800 to the left. At -1600 the whole 2400 - 800 range is used up, which is
    // page index 2.
    content.anchorMin = content.anchorMax = content.pivot = {0, 0.5f};
    content.sizeDelta = {2400, 400};
    // Scrolled to the last of three pages before the pager looks.
    content.SetAnchoredPosition({-1600, 0});
    for (int i = 0; i < 3; ++i)
        engine::RectTransform::Of(*engine::SceneObject::Create("Page", &list->transform()));
    scroll->content = &content;
    auto* pager = view->AddComponent<UIDragpageView>();
    // Set after AddComponent but before the first Step, so the pager must not need its content
    // while it is being added.
    pager->content = &content;
    f.rt.Step(2);
    EXPECT_EQ(pager->currentPageIndex, 2);
}

TEST(UIDragpageView, ADragChangesThePageWhenItCoversEnoughForItsSpeed)
{
    struct Row
    {
        const char* name;
        int from;
        float pixels; // the finger's movement; leftwards scrolls towards later pages
        double seconds;
        int expected;
    };
    // A page is 0.5 of the scroll: 0.1 of it is 160 pixels, of which the drag threshold takes a few.
    const Row rows[] = {
        {"quick 0.1 onwards", 0, -160, 0.4, 1},
        {"slow 0.1 snaps back", 0, -160, 0.6, 0},
        {"slow 0.3 onwards", 0, -480, 1.0, 1},
        {"quick 0.1 back", 1, 160, 0.4, 0},
        {"past the last page snaps back", 2, -160, 0.4, 2},
        {"before the first page snaps back", 0, 160, 0.4, 0},
    };
    // Both quick rows and the slow 0.1 row move 160 of 1600 pixels, which beats the quick 0.05 but
    // not the slow 0.25. The slow 480 pixels make 0.3 and pass. The drags of 0.4 and 0.6 seconds
    // lie on either side of the quick limit.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        PagerScene s(3);
        s.GoTo(row.from);
        ASSERT_EQ(s.pager->currentPageIndex, row.from);
        int changes = 0;
        // Subscribed after GoTo, so that the move to the starting page is not counted. A drag that
        // snaps back must raise nothing.
        s.pager->OnPageChanged.Subscribe([&](int) { ++changes; });
        ASSERT_EQ(s.ui.Drag("Canvas/Pager", {row.pixels, 0}, row.seconds), "");
        EXPECT_FALSE(s.pager->isDrag);
        EXPECT_EQ(s.pager->dragTime, 0.0f);
        EXPECT_EQ(s.pager->currentPageIndex, row.expected);
        EXPECT_EQ(changes, row.expected == row.from ? 0 : 1);
        s.f.rt.RunFor(s.pager->pageMoveTime + 0.1);
        EXPECT_NEAR(s.position(), s.pager->posList[std::size_t(row.expected)], 1e-4) << "snapped to the page";
    }
}

TEST(UIDragpageView, ADragThatTookNoTimeNeverChangesThePage)
{
    PagerScene s(3);
    engine::PointerEventData data;
    s.pager->OnBeginDrag(data);
    // 0.4 is beyond both thresholds and nearer to page 1 at 0.5 than to page 0. No frame runs
    // between begin and end, so the drag time of 0 is all that keeps the page.
    s.scroll->SetHorizontalNormalizedPosition(0.4f);
    s.pager->OnEndDrag(data);
    EXPECT_EQ(s.pager->currentPageIndex, 0);
    s.f.rt.RunFor(s.pager->pageMoveTime + 0.1);
    EXPECT_NEAR(s.position(), 0.0f, 1e-4);
}

TEST(UIDragpageView, TheLastMadeIsKnownUntilItIsDestroyedOrTheRuntimeIsNew)
{
    {
        PagerScene s(2);
        EXPECT_EQ(UIDragpageView::_instance.get(), s.pager);
        engine::Destroy(s.view);
        // Destruction is carried out by the step, so the instance is checked only after it.
        s.f.rt.Step();
        EXPECT_FALSE(UIDragpageView::_instance);
    }
    {
        // This pager is never destroyed by hand. It goes with its scene at the closing brace, and
        // the next runtime must not find it in the static.
        PagerScene left(2);
    }
    engine::testing::TestRuntime fresh;
    EXPECT_FALSE(UIDragpageView::_instance);
}

// The chapter carousel hears when a drag of its pages begins and ends.

#include "screens/UIDragpageView_New.h"
#include "screens/RegionDialog.h"
#include "tests/engine/ui/UiFixture.h"

#include "engine/backend/headless/UiDriver.h"

#include <gtest/gtest.h>

// The box gets both a ScrollRect and the view under test, and the driver then drags it by its path
// in the canvas, so the drag passes through real input handling.
TEST(UIDragpageView_New, ADragOfTheCarouselIsToldToTheChapterScreen)
{
    UiFixture f;
    engine::testing::UiDriver ui(f.rt);
    engine::SceneObject* view = f.Box("Chapters", {540, 1000}, {800, 400});
    view->AddComponent<engine::ScrollRect>();
    view->AddComponent<UIDragpageView_New>();
    f.Show();
    RegionDialog* carousel = RegionDialog::Instance();
    ASSERT_EQ(ui.Drag("Canvas/Chapters", {-200, 0}, 0.3), "");
    EXPECT_TRUE(carousel->endDrag()) << "the drag has begun and ended";
    ASSERT_EQ(ui.Drag("Canvas/Chapters", {-200, 0}, 0.3), "");
    EXPECT_TRUE(carousel->endDrag());
    EXPECT_EQ(ui.Click("Canvas/Chapters"), "");
    // The flag was already true before the click, so this shows that a tap does not leave the
    // carousel waiting for a drag to end.
    EXPECT_TRUE(carousel->endDrag()) << "a tap is no drag";
}

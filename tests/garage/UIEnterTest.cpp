// The preview button of the car detail screen: pointing at it shows the car at its star level's
// best, leaving it shows the car as it is.

#include "garage/UIEnter.h"
#include "garage/VehicleInfoDialog.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

TEST(UIEnter, PointingAtThePreviewShowsTheBestOfTheStarLevel)
{
    UiFixture f;
    f.Box("Preview", {540, 1000}, {200, 200})->AddComponent<UIEnter>();
    f.Show();
    VehicleInfoDialog* dialog = VehicleInfoDialog::Instance();
    f.rt.MouseMove({540, 1000});
    f.rt.Step();
    EXPECT_EQ(dialog->showCurStarMaxCarInfoCount, 1);
    EXPECT_EQ(dialog->showCarInfoCount, 0);
    f.rt.MouseMove({100, 100});
    f.rt.Step();
    EXPECT_EQ(dialog->showCurStarMaxCarInfoCount, 1);
    EXPECT_EQ(dialog->showCarInfoCount, 1);
}

// The level-test screen in a real window: the first chapter's six levels as blue buttons under the
// title, and the orange back button at the bottom.

#include "PngImage.h"

#include "devtools/LevelTestDialog.h"
#include "ui/UIManager.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

// Opens the screen on a runtime without any saved progress set up, then judges the saved picture
// by its colours.
TEST(LevelTestWindow, TheLevelsOfTheFirstChapterAreButtons)
{
    {
        TestRuntime rt;
        rt.runtime().screen().SetResolution(540, 960, true);
        UIManager::Instance()->Init({});
        // The binding comes after the UI manager's Init and before the first Show.
        LevelTestDialog::BindTestScene();
        LevelTestDialog::Instance()->Show();
        // Waits for the dialog to be up, 60 at most, and ends the test here if it is not, before
        // any window opens.
        ASSERT_TRUE(rt.RunUntil([] { return LevelTestDialog::Instance()->IsVisble(); }, 60));
        WindowedOptions options;
        options.width = 540;
        options.height = 960;
        options.frames = 3;
        options.realTime = false;
        options.sound = false;
        options.screenshotPath = "level-test.png";
        ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
        // Read while the runtime still exists, so it covers the set-up as well as the window's
        // frames.
        EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
    }
    const PngImage image = PngImage::Load("level-test.png");
    ASSERT_EQ(image.width, 540);
    // Blue has to lead red by more than 60, which keeps white and grey out: for (255, 255, 255),
    // 255 > 315 is false.
    auto blue = [](const unsigned char* p) { return p[2] > 150 && p[2] > p[0] + 60; };
    // Green is held between 80 and 190, so neither pure red nor bright yellow counts as orange.
    auto orange = [](const unsigned char* p) { return p[0] > 200 && p[1] > 80 && p[1] < 190 && p[2] < 90; };
    EXPECT_GT(image.CountPixels(0, 200, 540, 700, blue), 20000) << "six level buttons";
    EXPECT_GT(image.CountPixels(0, 780, 540, 960, orange), 3000) << "the back button";
}

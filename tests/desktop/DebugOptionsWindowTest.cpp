// The debug options in a real window: with the F1 overlay shown, a panel of one button per action
// at the right edge, beside the overlay; a press runs its action between frames. The frame-rate
// label is drawn over the picture whether the overlay shows or not.

#include "PngImage.h"

#include "devtools/DebugOptions.h"
#include "devtools/DrawFps.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

TEST(DebugOptionsWindow, ThePanelOfActionsShowsBesideTheOverlay)
{
    {
        TestRuntime rt;
        rt.runtime().screen().SetResolution(540, 960, true);
        DrawFps::Instance();
        WindowedOptions options;
        options.width = 540;
        options.height = 960;
        options.frames = 100;
        options.realTime = false;
        options.sound = false;
        options.showOverlay = true;
        options.debugActions = DebugOptions::Instance()->Actions();
        options.screenshotPath = "debug-options.png";
        ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
        EXPECT_EQ(DrawFps::Instance()->Label(), "60.0") << "fixed frames of 1/60 s";
    }
    const PngImage image = PngImage::Load("debug-options.png");
    ASSERT_EQ(image.width, 540);
    // Dear ImGui's dark-theme buttons are a steel blue.
    auto buttonBlue = [](const unsigned char* p) { return p[2] > 100 && p[2] > p[0] + 50 && p[1] > 50; };
    EXPECT_GT(image.CountPixels(300, 0, 540, 700, buttonBlue), 20000) << "seventeen buttons at the right";
    EXPECT_LT(image.CountPixels(0, 0, 260, 700, buttonBlue), 500) << "none over the overlay";
    auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 80 && p[2] < 80; };
    EXPECT_GT(image.CountPixels(0, 0, 540, 60, green), 30) << "the frame-rate label";
}

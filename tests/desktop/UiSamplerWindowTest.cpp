// The toolkit's sample layout in a real window: a sliced panel, Latin and Chinese text, a filled bar,
// a clipped scrolling list and a button, checked by pixels and against the same layout headless.

#include "PngImage.h"

#include "engine/assets/Assets.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace engine::testing;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

void ShowSampler(TestRuntime& rt)
{
    rt.runtime().screen().SetResolution(WIDTH, HEIGHT, true);
    SceneObject* root = SceneObject::Create("Canvas");
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;
    root->AddComponent<Canvas>();
    Assets::Instantiate("UiSampler", &root->transform());
}

} // namespace

TEST(UiSamplerWindow, DrawsTheSampleLayoutAsLaidOutAndAsHeadless)
{
    std::uint64_t windowed = 0;
    {
        TestRuntime rt;
        ShowSampler(rt);
        WindowedOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        options.frames = 3;
        options.screenshotPath = "ui-sampler.png";
        options.realTime = false;
        options.sound = false; // a machine without a sound device would warn
        ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
        ASSERT_TRUE(rt.log().Captured().empty()) << rt.log().Captured().front().message;
        windowed = UiDriver(rt).Hash();
    }
    TestRuntime headless;
    ShowSampler(headless);
    headless.Step(3);
    EXPECT_EQ(UiDriver(headless).Hash(), windowed) << "the same screen windowed and headless";

    const PngImage image = PngImage::Load("ui-sampler.png");
    ASSERT_EQ(image.width, WIDTH);
    ASSERT_EQ(image.height, HEIGHT);
    auto dark = [](const unsigned char* p) { return p[0] < 110 && p[1] < 110 && p[2] < 130; };
    auto green = [](const unsigned char* p) { return p[1] > p[0] + 40 && p[1] > p[2] + 40; };
    auto blue = [](const unsigned char* p) { return p[2] > p[0] + 60 && p[2] > p[1] + 20; };
    auto light = [](const unsigned char* p) { return p[0] > 180 && p[1] > 180 && p[2] > 180; };
    // The canvas is 1080x1920 at half scale; the panel spans x 45..495, y 105..855 from the top.
    EXPECT_TRUE(dark(image.At(10, 10))) << "the backdrop";
    EXPECT_TRUE(light(image.At(60, 480))) << "the sliced panel's body";
    EXPECT_GT(image.CountPixels(65, 125, 475, 170, dark), 300) << "the Latin title";
    EXPECT_GT(image.CountPixels(65, 170, 475, 205, dark), 200) << "the Chinese subtitle";
    EXPECT_TRUE(green(image.At(200, 232))) << "the bar's fill at a third";
    EXPECT_FALSE(green(image.At(420, 232))) << "no fill beyond 0.6";
    EXPECT_TRUE(blue(image.At(100, 300))) << "the first row of the list";
    EXPECT_TRUE(light(image.At(270, 690))) << "rows beyond the list are clipped";
    EXPECT_TRUE(green(image.At(160, 790))) << "the button";
    EXPECT_GT(image.CountPixels(150, 770, 390, 815, light), 100) << "the button's label";
}

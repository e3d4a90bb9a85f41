// The atmospheric fog drawn over the window's picture: the far road turns toward the fog colour,
// the near car far less, and a scene without the fog feature is drawn as before.

#include "DesktopScene.h"
#include "PngImage.h"

#include "core/lighting/AtmosphericFogRenderFeature.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int WIDTH = 270;
constexpr int HEIGHT = 480;

PngImage Shot(const std::string& path, bool fog)
{
    engine::testing::TestRuntime rt;
    BuildDesktopScene(rt.runtime());
    rt.runtime().renderSettings().fog = false; // only the atmospheric pass fogs here
    if (fog) {
        auto* feature = engine::SceneObject::Create("Fog")->AddComponent<Nimbo::AtmosphericFogRenderFeature>();
        feature->settings.color = {1.0f, 0.0f, 1.0f, 1.0f};
        feature->settings.sunColor = {1.0f, 0.0f, 1.0f, 1.0f};
        feature->settings.fogDensity = 0.04f;
    }
    engine::WindowedOptions o;
    o.width = WIDTH;
    o.height = HEIGHT;
    o.frames = 4;
    o.screenshotPath = path;
    o.realTime = false;
    EXPECT_EQ(engine::RunWindowed(rt.runtime(), o).error, "");
    return PngImage::Load(path);
}

// Mean of red + blue - 2 green over a band of rows: how magenta it is.
double Magenta(const PngImage& image, int y0, int y1)
{
    double sum = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = image.At(x, y);
            sum += double(p[0]) + double(p[2]) - 2.0 * double(p[1]);
        }
    return sum / double((y1 - y0) * image.width);
}

TEST(AtmosphericFogWindow, TheFarRoadTakesTheFogColourAndTheNearCarMuchLess)
{
    const PngImage clear = Shot("fog-off.png", false);
    const PngImage fogged = Shot("fog-on.png", true);
    ASSERT_EQ(fogged.width, WIDTH);
    // Rows from the top: the far road lies just under the middle, the car near the bottom.
    const int farTop = HEIGHT * 30 / 100, farBottom = HEIGHT * 38 / 100;
    const int nearTop = HEIGHT * 80 / 100, nearBottom = HEIGHT * 95 / 100;
    const double farShift = Magenta(fogged, farTop, farBottom) - Magenta(clear, farTop, farBottom);
    const double nearShift = Magenta(fogged, nearTop, nearBottom) - Magenta(clear, nearTop, nearBottom);
    EXPECT_GT(farShift, 80.0);
    EXPECT_LT(nearShift, farShift * 0.7) << "fog grows with distance";
}

} // namespace

// The level briefing and the vehicle selection in a real window, in English and in Chinese, over the
// garage of a returning player. Each screenshot is checked for its panels by pixels and kept
// (start-*.png in the working folder) for a look.

#include "PngImage.h"

#include "tests/screens/GarageRun.h"

#include "screens/TaskExplainDialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/progress/CarManager.h"

#include "engine/backend/desktop/RunWindowed.h"

#include <gtest/gtest.h>

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

void Shoot(GarageRun& g, const std::string& file)
{
    engine::WindowedOptions options;
    options.width = WIDTH;
    options.height = HEIGHT;
    options.frames = 3;
    options.realTime = false;
    options.sound = false;
    options.screenshotPath = file;
    ASSERT_EQ(engine::RunWindowed(g.run.rt.runtime(), options).error, "");
}

} // namespace

TEST(RaceStartWindow, TheBriefingAndTheSelectionInEnglishAndChinese)
{
    struct Row
    {
        const char* name;
        int language;
    };
    for (const Row& row : {Row{"en", 2}, Row{"zh", 1}}) {
        SCOPED_TRACE(row.name);
        GarageRun g(std::string("window-") + row.name, row.language);
        ASSERT_TRUE(g.ready);
        g.run.rt.runtime().screen().SetResolution(WIDTH, HEIGHT, true);
        g.progress().Buy(CarManager::Instance()->GetCarInfo(2));
        g.progress().SetEnergy(7);
        g.Choose(1, 2);

        TaskExplainDialog::Instance()->Show();
        ASSERT_TRUE(g.Until([] { return TaskExplainDialog::Instance()->caritems().size() >= 2; }));
        g.Seconds(0.5);
        const std::string briefing = std::string("start-briefing-") + row.name + ".png";
        Shoot(g, briefing);

        // Next, as the player presses it: the lobby and the briefing make way for the selection.
        ASSERT_EQ(g.ui.Click("UICanvas_Height/TaskPopup/MiddlePart/ButtonNext"), "");
        ASSERT_TRUE(g.Until([] { return VehicleSeletDialog::Instance()->caritems().size() == 2; }));
        g.Seconds(1.2);
        const std::string selection = std::string("start-selection-") + row.name + ".png";
        Shoot(g, selection);

        const auto lit = [](const unsigned char* p) { return p[0] + p[1] + p[2] > 120; };
        const PngImage shotBriefing = PngImage::Load(briefing);
        ASSERT_EQ(shotBriefing.width, WIDTH);
        EXPECT_GT(shotBriefing.CountPixels(40, 200, 500, 800, lit), 20000) << "the briefing's panel";
        const PngImage shotSelection = PngImage::Load(selection);
        ASSERT_EQ(shotSelection.width, WIDTH);
        EXPECT_GT(shotSelection.CountPixels(0, 600, 540, 960, lit), 20000) << "the selection's bars, cards and buttons";
    }
}

// The lobby's three pages and the options in a real window, in English and in Chinese, over the lit
// garage with the car on its turntable: each page is shot as the player sees it.

#include "PngImage.h"

#include "tests/core/boot/BootFixture.h"

#include "garage/MainDialog.h"
#include "garage/OptionsDialog.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"

#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

TEST(GarageWindow, EveryLobbyPageAndTheOptionsInEnglishAndChinese)
{
    struct Row
    {
        const char* name;
        LanguageType language;
        const char* garageLabel;
    };
    const Row rows[] = {{"en", LanguageType::English, "Garage"}, {"zh", LanguageType::Chinese, "车库"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const auto folder = BootFolder(std::string("garage-window-") + row.name);
        std::filesystem::remove_all(folder);
        BootRun run(folder);
        run.rt.runtime().screen().SetResolution(540, 960, true);
        run.rt.runtime().store().SetInt("FirstTutorial", 0);
        ASSERT_TRUE(run.RunToScene("Garage"));
        MainDialog* lobby = MainDialog::Instance();
        ASSERT_TRUE(run.rt.RunUntil([&] { return lobby->IsVisble(); }, 300));
        LanguageManager::Instance()->ChangeLanguageType(row.language);
        lobby->Hide();
        lobby->Show();
        const std::size_t cars = CarManager::Instance()->CarConfigSum->carConfigs.size();
        ASSERT_TRUE(run.rt.RunUntil([&] { return lobby->caritems.size() == cars; }, 300));
        engine::testing::UiDriver ui(run.rt);
        const std::string panel = lobby->PanelTran()->Path() + "/";

        // Frame by frame: a press, then the shot of the page it opens once its slide is over.
        const std::string shot = std::string("garage-") + row.name;
        std::map<int, std::function<std::string()>> at = {
            {40, [&] { return shot + "-match.png"; }},
            {45, [&] { return ui.ScheduleClick(panel + MainDialog::PATH_BTN_GARAGE).empty() ? "" : "!"; }},
            {90, [&] { return shot + "-garage.png"; }},
            {95, [&] { return ui.ScheduleClick(panel + MainDialog::PATH_BTN_SHOP).empty() ? "" : "!"; }},
            {140, [&] { return shot + "-shop.png"; }},
            {145, [&] { return ui.ScheduleClick(panel + MainDialog::PATH_OPTIONS).empty() ? "" : "!"; }},
            {190, [&] { return shot + "-options.png"; }},
        };
        int frame = 0;
        std::string refused;
        engine::WindowedOptions options;
        options.width = 540;
        options.height = 960;
        options.frames = 195;
        options.realTime = false;
        options.sound = false;
        // The test runtime's own step, so that the presses it schedules reach the game.
        options.step = [&] {
            run.rt.Step();
            return true;
        };
        options.screenshotNow = [&]() -> std::string {
            ++frame;
            auto it = at.find(frame);
            if (it == at.end())
                return "";
            const std::string answer = it->second();
            if (answer == "!")
                refused += "frame " + std::to_string(frame) + " ";
            return answer.ends_with(".png") ? answer : "";
        };
        ASSERT_EQ(engine::RunWindowed(run.rt.runtime(), options).error, "");
        EXPECT_EQ(refused, "");
        EXPECT_EQ(ui.TextOf(panel + "BottomPart/ButtonGarage/TextValue"), row.garageLabel);
        EXPECT_TRUE(OptionsDialog::Instance()->IsVisble());

        for (const char* page : {"match", "garage", "shop"}) {
            const PngImage image = PngImage::Load(shot + "-" + page + ".png");
            ASSERT_EQ(image.width, 540) << page;
            auto coin = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; };
            EXPECT_GT(image.CountPixels(20, 20, 80, 80, coin), 200) << page << ": the coin of the top bar";
        }
        // On the match page the car and its turntable fill the middle of the screen.
        const PngImage match = PngImage::Load(shot + "-match.png");
        auto lit = [](const unsigned char* p) { return p[0] + p[1] + p[2] > 150; };
        EXPECT_GT(match.CountPixels(60, 380, 480, 560, lit), 20000) << "the car behind the lobby";
    }
}

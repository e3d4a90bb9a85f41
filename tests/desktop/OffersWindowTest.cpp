// The gift car panel and the coins tip in a real window, in English and in Chinese: dark-blue
// panels, the green video button, the gift box and the coin pile, and the texts in both languages.

#include "PngImage.h"

#include "garage/GiveVehiclePanel.h"
#include "garage/ResourcesNotEnoughTipdialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/GameManagerEX.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

// File time counts in steps of 100 ns, 10,000,000 to the second. An hour is 36,000,000,000 of
// them, more than 32 bits hold, hence the LL.
constexpr std::int64_t TICKS_PER_HOUR = 3600LL * 10000000LL;

// One panel to shoot: how it is bound to the UI, how it is opened, and the text expected in each
// language. A further panel needs only another row in the test's table.
struct Shot
{
    const char* name;
    UIDialogType type;
    UICanvasType layer;
    const char* layout;
    // A function and not a pointer to the dialog, because the table is built before any runtime
    // exists; Instance() is first called once the row's runtime is up. As a plain function pointer
    // it takes only lambdas without captures.
    IUIDialog* (*dialog)();
    std::function<void()> open;
    const char* textPath; // under the panel
    const char* english;
    const char* chinese;
};

} // namespace

TEST(OffersWindow, TheGiftPanelAndTheCoinsTipInEnglishAndChinese)
{
    const Shot shots[] = {
        {"gift", UIDialogType::GiveVehiclePanel, UICanvasType::Mid, "GiveVehiclePanel",
         [] { return static_cast<IUIDialog*>(GiveVehiclePanel::Instance()); },
         [] {
             // The gift time is put 36 hours ahead of the runtime's clock before the panel shows.
             // Runtime::Current() is reached when `open` is called, so it is the runtime of that
             // turn.
             GameManagerEX::Instance()->SetGtrGiftTime(Runtime::Current().clock().UtcFileTime() + 36 * TICKS_PER_HOUR);
             GiveVehiclePanel::Instance()->Show();
         },
         GiveVehiclePanel::PATH_TIPS, "A sponsor is giving you a new car!", "赞助商将送你一辆新车！"},
        {"coins-tip", UIDialogType::ResourcesNotEnoughTipdialog, UICanvasType::Top, "ResourcesTipsPanel",
         [] { return static_cast<IUIDialog*>(ResourcesNotEnoughTipdialog::Instance()); },
         [] {
             // Written before ShowTip, so the tip opens with this count already in place.
             EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(10);
             ResourcesNotEnoughTipdialog::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
         },
         ResourcesNotEnoughTipdialog::PATH_TITLE, "Not enough coins", "金币不足"},
    };
    // Two panels in two languages make four turns, each with its own runtime and its own file,
    // such as offers-gift-en.png, so nothing one turn sets up in its runtime is carried to the
    // next.
    for (const Shot& shot : shots) {
        for (const LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
            const bool english = language == LanguageType::English;
            const std::string file = std::string("offers-") + shot.name + (english ? "-en" : "-zh") + ".png";
            SCOPED_TRACE(file);
            {
                TestRuntime rt;
                rt.runtime().screen().SetResolution(540, 960, true);
                // The fake host is in place, with its "gift" video ready, before any dialog is
                // bound or opened.
                auto host = FakeHost::Install(rt.runtime());
                host->SetVideoReady("gift", true);
                LanguageManager::Instance()->ChangeLanguageType(language);
                CarManager::Instance()->CarConfigSum = Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
                GameManagerEX::Instance()->curLevelData = Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
                GameManagerEX::Instance()->Build();
                UIManager::Instance()->Init({});
                // Binds only the dialog of this row, after Init and ahead of CheckPreload. The two
                // steps that follow let the UI run before the panel is opened.
                UIContent::Instance()->BindDialog(shot.type, shot.layer, shot.layout, shot.dialog(), true);
                UIManager::Instance()->CheckPreload();
                rt.Step(2);
                shot.open();
                WindowedOptions options;
                options.width = 540;
                options.height = 960;
                options.frames = 30; // the in clip has played
                options.realTime = false;
                options.sound = false;
                options.screenshotPath = file;
                ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
                UiDriver ui(rt);
                const std::string panel = shot.dialog()->PanelTran()->Path() + "/";
                // The whole text has to match, so a missing translation or the wrong language
                // fails here, which the colour checks below could not tell.
                EXPECT_EQ(ui.TextOf(panel + shot.textPath), english ? shot.english : shot.chinese);
                // Counts errors logged during set-up, opening and drawing alike; it has to be read
                // before the block ends and takes the runtime with it.
                EXPECT_EQ(rt.log().Count(LogLevel::Error), 0u);
            }
            const PngImage image = PngImage::Load(file);
            ASSERT_EQ(image.width, 540);
            // Blue leads red by more than 15 but stays under 130: (20, 40, 80) counts, while a
            // bright blue or a neutral grey does not.
            auto darkBlue = [](const unsigned char* p) { return p[2] > p[0] + 15 && p[2] < 130 && p[0] < 90; };
            auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 140 && p[2] < 140; };
            auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; };
            // All three counts search the full 540 * 960 = 518400 pixels and set lower limits
            // only, about 4, 1 and 0.15 percent, so the layout may shift without failing them.
            EXPECT_GT(image.CountPixels(0, 0, 540, 960, darkBlue), 20000) << "the dark-blue panel";
            EXPECT_GT(image.CountPixels(0, 0, 540, 960, green), 5000) << "the green video button";
            EXPECT_GT(image.CountPixels(0, 0, 540, 960, gold), 800) << "the gold title and pictures";
        }
    }
}

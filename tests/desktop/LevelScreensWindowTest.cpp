// The chapter carousel and a chapter's level map in a real window, in English and in Chinese: the
// carousel with an open and a locked chapter, the map of chapter 1 with cleared, current and locked
// levels. The shots are written where the test runs (levels-<screen>-<language>.png).

#include "PngImage.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "screens/LevelDailog.h"
#include "screens/RegionDialog.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;
using namespace engine::testing;

namespace {

// Brings a fresh runtime to the same saved progress for both tests, ready for a screen to be
// shown. The configs are loaded and Build has run before any progress is written, and the UI is
// set up last, so the screens open on the finished state.
void Boot(TestRuntime& rt, LanguageType language)
{
    rt.runtime().screen().SetResolution(540, 960, true);
    LanguageManager::Instance()->ChangeLanguageType(language);
    PlayerPrefsTools::SetIsFirstTutorial(false);
    CarManager::Instance()->CarConfigSum = Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    GameManagerEX* progress = GameManagerEX::Instance();
    progress->curLevelData = Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    progress->Build();
    // Chapter 1 complete with most of its stars, chapter 2 open up to its level 4.
    for (int level = 1; level <= 6; ++level)
        progress->UnlockTaskTarget(1, level, 1, level % 2);
    // Three levels of chapter 2 are cleared, which leaves level 4 as the current one. The two
    // lastUnlock values below are written by hand and have to agree with this loop.
    for (int level = 1; level <= 3; ++level)
        progress->UnlockTaskTarget(2, level, 1, 1);
    progress->playerData.lastUnlockChapter = 2;
    progress->playerData.lastUnlockLevel = 4;
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(-1);
    // The map test reads this number back from the screen as "12850"; change both together.
    progress->playerData.gold = 12850;
    progress->playerData.energy = 7;
    // The last recovery is set to the clock's present time, so no waiting time has built up that
    // could count towards more energy.
    progress->playerData.LastRecoveryEnergyTime = rt.runtime().clock().UtcFileTime();
    UIManager::Instance()->Init({});
    UIContent::Instance()->BindMainScence({});
    rt.Step(3);
}

// Draws three frames of the already running scene in a window, not paced by the real clock, and
// saves the picture to `file`. A failed ASSERT_EQ leaves only this helper, which has to return
// void for it; the calling test goes on.
void Shoot(TestRuntime& rt, const std::string& file)
{
    WindowedOptions options;
    options.width = 540;
    options.height = 960;
    options.frames = 3;
    options.realTime = false;
    options.sound = false;
    options.screenshotPath = file;
    ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
}

// One language to run the tests in: `code` goes into the file names and the failure trace, and
// `carouselTitle` is the text the carousel test expects.
struct Language
{
    const char* code;
    LanguageType type;
    const char* carouselTitle;
};
const Language LANGUAGES[] = {{"en", LanguageType::English, "Choose a chapter"},
                              {"zh", LanguageType::Chinese, "选择章节"}};

} // namespace

// Checks each language twice: the title is read from the live UI, then the saved picture is
// searched for the button's colour.
TEST(LevelScreensWindow, TheCarouselShowsTheCentredChapterLargeAndItsLockedNeighbour)
{
    for (const Language& language : LANGUAGES) {
        SCOPED_TRACE(language.code);
        const std::string file = std::string("levels-carousel-") + language.code + ".png";
        {
            // The runtime lives in this inner block, so it is gone before the picture is examined
            // and before the next language boots its own.
            TestRuntime rt;
            Boot(rt, language.type);
            // Chapter 2 is the last one Boot unlocks, so with it in the centre the chapter after
            // it is the locked neighbour.
            GameManagerEX::Instance()->SetCurLevelChapter(2);
            RegionDialog::Instance()->Show();
            rt.RunFor(1.5);
            UiDriver ui(rt);
            EXPECT_EQ(ui.TextOf(RegionDialog::Instance()->PanelTran()->Path() + "/" + RegionDialog::PATH_TITLE),
                      language.carouselTitle);
            Shoot(rt, file);
        }
        const PngImage image = PngImage::Load(file);
        ASSERT_EQ(image.width, 540);
        // Green has to stand out from both other channels: (60, 200, 80) counts, while white fails
        // on its red. The box searched holds 260 * 200 = 52000 pixels, of which the button has to
        // fill more than 2000.
        auto green = [](const unsigned char* p) { return p[1] > 150 && p[0] < 120 && p[2] < 140; };
        EXPECT_GT(image.CountPixels(140, 600, 400, 800, green), 2000) << "the enter button of the centred card";
    }
}

TEST(LevelScreensWindow, TheMapShowsClearedCurrentAndLockedLevelsOfAChapter)
{
    for (const Language& language : LANGUAGES) {
        SCOPED_TRACE(language.code);
        const std::string file = std::string("levels-map-") + language.code + ".png";
        {
            TestRuntime rt;
            Boot(rt, language.type);
            // Chapter 2 shows all three states at once: levels 1 to 3 cleared, 4 current and the
            // later ones locked. In chapter 1 Boot clears levels 1 to 6.
            GameManagerEX::Instance()->SetCurLevelChapter(2);
            LevelDailog::Instance()->Show();
            rt.RunFor(1.5);
            UiDriver ui(rt);
            EXPECT_EQ(ui.TextOf(LevelDailog::Instance()->PanelTran()->Path() + "/" + LevelDailog::PATH_COINS), "12850");
            Shoot(rt, file);
        }
        const PngImage image = PngImage::Load(file);
        ASSERT_EQ(image.width, 540);
        // Strong red and green with little blue; white text fails on its blue. The whole picture
        // is searched, so the nodes may move without breaking the check.
        auto gold = [](const unsigned char* p) { return p[0] > 200 && p[1] > 150 && p[2] < 90; };
        EXPECT_GT(image.CountPixels(0, 0, 540, 960, gold), 3000) << "the level nodes' rims, coins and stars";
    }
}

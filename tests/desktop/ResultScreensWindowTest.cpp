// The settlement, the fail screen and the endless result in a real window, in English and in
// Chinese, each reached through the result flow of a finished race.

#include "PngImage.h"

#include "screens/EndlessSettlementDialog.h"
#include "screens/FailDialog.h"
#include "screens/SettlementDialog.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/desktop/RunWindowed.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;
using namespace engine::testing;

namespace {

enum class ResultScreen
{
    Settlement,
    Fail,
    Endless
};

// Level 1-3 won with both tasks, level 1-2 lost, the second endless level run for 2345 m.
void FinishRace(ResultScreen screen)
{
    // The race is described by hand rather than driven: the branches below pick its level, and one
    // shared tail passes it on as the pass data and as a result.
    GameManagerEX* p = GameManagerEX::Instance();
    RaceOutcome race;
    race.raceId = 7;
    if (screen == ResultScreen::Endless) {
        // The endless branch reads curLevelData directly, so the level config has to be loaded
        // before this function is called. Index 1 is the second entry, and at() throws if the list
        // is shorter.
        race.level = p->curLevelData->endlessModeLevel.at(1);
        race.endlessModeGetRewardCoefficient = {1.0f, 0.5f, 0.25f};
        p->endlessModeDistanceValue = 2345.8f;
    } else {
        const int level = screen == ResultScreen::Settlement ? 3 : 2;
        p->playerData.lastUnlockLevel = level;
        p->SetCurLevel(level);
        race.level = p->GetLevel(1, level);
        // The flags are sized from the level's own task list, so race.level must be filled first.
        // With two extra tasks this gives {true, true}.
        race.extraTasksMet.assign(race.level.extraTasks.size(), true);
        LevelPassData::Instance()->chapterId = 1;
    }
    race.runTime = 30;
    LevelPassData::Instance()->SetCurLevel(race.level);
    // Only the Fail row reports a loss; an endless run goes in as a win and is told apart by the
    // level it carries.
    p->HandResult(screen != ResultScreen::Fail, race);
}

} // namespace

TEST(ResultScreensWindow, SettlementFailAndEndlessResultInBothLanguages)
{
    struct Row
    {
        const char* name;
        ResultScreen screen;
        LanguageType language;
        const char* file;
        // Asks for the dialog's instance only when called, because the table is built before any
        // runtime exists.
        std::function<bool()> shown;
    };
    const Row rows[] = {
        {"SettlementEnglish", ResultScreen::Settlement, LanguageType::English, "settlement-en.png",
         [] { return SettlementDialog::Instance()->IsVisble(); }},
        {"SettlementChinese", ResultScreen::Settlement, LanguageType::Chinese, "settlement-zh.png",
         [] { return SettlementDialog::Instance()->IsVisble(); }},
        {"FailEnglish", ResultScreen::Fail, LanguageType::English, "fail-en.png",
         [] { return FailDialog::Instance()->IsVisble(); }},
        {"FailChinese", ResultScreen::Fail, LanguageType::Chinese, "fail-zh.png",
         [] { return FailDialog::Instance()->IsVisble(); }},
        {"EndlessEnglish", ResultScreen::Endless, LanguageType::English, "endless-result-en.png",
         [] { return EndlessSettlementDialog::Instance()->IsVisble(); }},
        {"EndlessChinese", ResultScreen::Endless, LanguageType::Chinese, "endless-result-zh.png",
         [] { return EndlessSettlementDialog::Instance()->IsVisble(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        {
            // Each row gets a runtime of its own, and the closing brace ends it before the picture
            // is examined.
            TestRuntime rt;
            rt.runtime().screen().SetResolution(540, 960, true);
            LanguageManager::Instance()->ChangeLanguageType(row.language);
            CarManager::Instance()->CarConfigSum = Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
            // Has to precede FinishRace, which takes its endless level from this object.
            GameManagerEX::Instance()->curLevelData = Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
            GameManagerEX::Instance()->Build();
            PlayerPrefsTools::SetIsFirstTutorial(false);
            UIManager::Instance()->Init({});
            UIContent::Instance()->BindGameScence({});
            rt.Step(3);
            FinishRace(row.screen);
            // The popup's two seconds, then the screen's reveal (goals, cards, chest bar, Continue).
            rt.RunFor(2.0);
            // Waiting on the dialog itself keeps the test from photographing a screen that has not
            // opened. A failed ASSERT leaves the whole test, so the rows after it do not run.
            ASSERT_TRUE(rt.RunUntil(row.shown, 10));
            rt.RunFor(4.0);
            WindowedOptions options;
            options.width = 540;
            options.height = 960;
            // The window only has to draw the state already reached by stepping, so a few unpaced
            // frames are enough.
            options.frames = 3;
            options.realTime = false;
            options.sound = false;
            options.screenshotPath = row.file;
            ASSERT_EQ(RunWindowed(rt.runtime(), options).error, "");
        }
        const PngImage image = PngImage::Load(row.file);
        ASSERT_EQ(image.width, 540);
        auto light = [](const unsigned char* p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; };
        // Blue must lead red by more than 20 yet stay under 160: (20, 30, 70) counts, while white
        // text at (230, 230, 230) fails both conditions. Green is not looked at.
        auto panel = [](const unsigned char* p) { return p[2] > p[0] + 20 && p[2] < 160; };
        // The region is 460 by 400, or 184000 pixels, so about 11 percent of it must be panel.
        // That leaves room for cards and texts drawn on top.
        EXPECT_GT(image.CountPixels(40, 300, 500, 700, panel), 20000) << "the dark-blue panel";
        EXPECT_GT(image.CountPixels(0, 0, 540, 960, light), 500) << "its texts";
    }
}

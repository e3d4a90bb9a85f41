// The level test and the test behaviours: a level-test item starting its level, the keyboard and
// button controls of a test race, the chest test scene, and the scratch behaviours that only log.

#include "devtools/LevelTest.h"
#include "devtools/Booast.h"
#include "devtools/LevelTestDialog.h"
#include "devtools/Tes.h"
#include "devtools/TestChangeNameAnimation.h"
#include "devtools/TestController.h"
#include "devtools/TestLoad.h"
#include "devtools/UIGameConfig.h"
#include "devtools/UITestButton.h"
#include "garage/ChestDialog.h"

#include "tests/race/cars/PlayerCarRig.h"
#include "tests/ui/RaceScreens.h"

#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::KeyCode;
using engine::LogLevel;

// The sum is capped at 100: gauges of 0, 40 and 95 become 15, 55 and 100, since 95 + 15 would be
// 110. The use count of 1 shows that a single press does not fire again on later frames.
TEST(TestController, OneNPressStartsNitroAndAddsFifteen)
{
    for (int gauge : {0, 40, 95}) {
        SCOPED_TRACE("gauge " + std::to_string(gauge));
        PlayerRace r;
        engine::SceneObject::Create("TestController")->AddComponent<TestController>();
        r.Play();
        // Set after Play, so that nothing in the start of the race changes the gauge the sum is
        // built on.
        r.car().SetNitro(gauge);
        // PressKey returns the number of frames that Step then runs, so the press has been handled
        // before the checks.
        r.rt().Step(r.rt().PressKey(KeyCode::N));
        EXPECT_TRUE(r.car().usingNitro());
        EXPECT_EQ(r.car().nitro(), std::min(gauge + 15, 100));
        EXPECT_EQ(r.car().useNitroCount, 1);
    }
}

TEST(TestController, TheOtherKeysActOnTheRace)
{
    PlayerRace r;
    engine::SceneObject::Create("TestController")->AddComponent<TestController>();
    // B acts on the intro, so the test waits only until the car exists and does not call Play,
    // which would already have passed the intro.
    ASSERT_TRUE(r.race->rt.RunUntil([&] { return r.race->car() != nullptr; }, 600));
    r.rt().Step(r.rt().PressKey(KeyCode::B));
    EXPECT_NE(r.race->manager->gameState(), GameState::Intro) << "B skips the intro";
    r.Play();
    // A cooldown still running would hold back a normal spin. Afterwards the timer must be back at
    // the full cooling time, less the few frames that ran, which shows that S ignores the wait.
    r.car().specailCooldownTimer = 3.0f;
    r.rt().Step(r.rt().PressKey(KeyCode::S));
    EXPECT_NEAR(r.car().specailCooldownTimer, r.car().stat.coolingTime, 0.05f) << "S spins at once";
    r.rt().RunFor(2.0);
    r.rt().Step(r.rt().PressKey(KeyCode::P));
    EXPECT_TRUE(r.car().usingSmallSprint());
    const int nitro = r.car().nitro();
    r.rt().Step(r.rt().PressKey(KeyCode::D));
    EXPECT_EQ(r.car().nitro(), nitro) << "D does nothing";
}

TEST(UITestButton, TheButtonsUseNitroAndSpin)
{
    PlayerRace r;
    auto* buttons = engine::SceneObject::Create("TestButtons")->AddComponent<UITestButton>();
    r.Play();
    buttons->OnClickSpeed();
    EXPECT_TRUE(r.car().usingNitro());
    r.rt().RunFor(3.0);
    buttons->OnClickSpin();
    // No frame runs after the click, so the timer is compared exactly and needs no tolerance like
    // the one in the keyboard test.
    EXPECT_FLOAT_EQ(r.car().specailCooldownTimer, r.car().stat.coolingTime) << "a spin has begun";
}

TEST(LevelTestDialog, AnItemStartsItsLevelInTheTestScene)
{
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui(rt);
    int levelAtLoad = -1;
    // The callback notes which level is current at the moment the scene is loaded. The -1 it
    // starts from would show that the scene was never opened.
    rt.runtime().scenes().RegisterScene(
        LevelTest::TEST_SCENE, [&](engine::Scene&) { levelAtLoad = LevelPassData::Instance()->curLevel().levelId; });
    UIManager::Instance()->Init({});
    // The test scene is bound after the UI manager is set up and before the dialog is shown, which
    // builds its panel from what was bound.
    LevelTestDialog::BindTestScene();
    LevelTestDialog* dialog = LevelTestDialog::Instance();
    dialog->Show();
    std::string logged;
    // The wait ends after 60 frames at most. Its result is asserted only after the log has been
    // collected, so a failure prints what went wrong.
    const bool shown = rt.RunUntil([&] { return dialog->IsVisble(); }, 60);
    for (const engine::LogEntry& e : rt.log().Captured())
        logged += e.message + "\n";
    ASSERT_TRUE(shown) << logged;
    const std::string items = dialog->PanelTran()->Path() + "/" + LevelTestDialog::PATH_LEVEL_PART;
    // Items are numbered from 1, and the number in the name is also the id of the level that the
    // item starts.
    for (int i = 1; i <= 6; ++i) {
        const std::string item = items + "/LevelItem" + std::to_string(i);
        ASSERT_TRUE(ui.IsShown(item)) << item;
        EXPECT_EQ(ui.Find(item)->GetComponent<LevelTest>()->level.levelId, i);
    }
    EXPECT_EQ(ui.TextOf(dialog->PanelTran()->Path() + "/" + LevelTestDialog::PATH_BACK), "Back");
    EXPECT_EQ(ui.Click(dialog->PanelTran()->Path() + "/" + LevelTestDialog::PATH_BACK), "");
    EXPECT_TRUE(dialog->IsVisble()) << "the back button does nothing more";

    EXPECT_EQ(ui.Click(items + "/LevelItem3"), "");
    rt.Step(2);
    EXPECT_FALSE(dialog->IsVisble());
    EXPECT_EQ(rt.runtime().scenes().ActiveSceneName(), LevelTest::TEST_SCENE);
    EXPECT_EQ(levelAtLoad, 3) << "the level is chosen before the scene opens";
    // The choice is written to the store as well as to LevelPassData, so both are checked.
    EXPECT_EQ(rt.store().GetInt(UIGameConfig::LEVEL_TEST, 0), 3);
    EXPECT_FALSE(rt.log().Contains("", LogLevel::Error));
}

TEST(LevelTest, TheScratchSortAndSearchOnlyLog)
{
    engine::testing::TestRuntime rt;
    // The list is static and shared by all LevelTest objects, so the test fills it itself and does
    // not rely on what an earlier user left.
    LevelTest::lis = {1, 44, 32, 4, 56, 6, 7, 67, 19, 50};
    LevelTest* item = engine::SceneObject::Create("LevelItem")->AddComponent<LevelTest>();
    rt.Step(rt.PressKey(KeyCode::M));
    EXPECT_EQ(LevelTest::lis, (std::vector<int>{1, 4, 6, 7, 19, 32, 44, 50, 56, 67}));
    EXPECT_TRUE(rt.log().Contains("1,4,6,7,19,32,44,50,56,67", LogLevel::Info));
    EXPECT_EQ(item->mid, 3);
    std::vector<int> values = {5, 3, 9, 3, 1};
    // Both bounds are included, so five values are sorted with 0 and 4. The 3 occurs twice and
    // must still be there twice afterwards.
    LevelTest::QuickSort(values, 0, 4);
    EXPECT_EQ(values, (std::vector<int>{1, 3, 3, 5, 9}));
}

TEST(Tes, TheChestTestSceneShowsTheChestScreenASecondAfterTheUiIsUp)
{
    engine::testing::TestRuntime rt;
    BindRaceScreens();
    // The count and the time start at values other than the expected 3 and 0, so the checks after
    // two frames prove that Tes wrote them.
    rt.store().SetInt("ChestSumCount", 0);
    rt.store().SetInt("OpenChestTime", 2);
    rt.store().SetInt("ChestDialogBoxBar", 100); // a full bar keeps the chest screen up
    engine::SceneObject::Create("Tes")->AddComponent<Tes>();
    rt.Step(2);
    EXPECT_EQ(rt.store().GetInt("ChestSumCount", 0), 3);
    EXPECT_EQ(rt.store().GetInt("OpenChestTime", -1), 0);
    // The two runs close in on the delay from both sides: still hidden after about 0.8 s, shown
    // after about 1.3 s.
    rt.RunFor(0.8);
    EXPECT_FALSE(ChestDialog::Instance()->IsVisble());
    rt.RunFor(0.5);
    EXPECT_TRUE(ChestDialog::Instance()->IsVisble());
}

TEST(TestBehaviours, LoadFillAndConfigFile)
{
    engine::testing::TestRuntime rt;
    engine::SceneObject::Create("TestLoad")->AddComponent<TestLoad>();
    engine::SceneObject::Create("Booast")->AddComponent<Booast>();
    engine::SceneObject* bar = engine::SceneObject::Create("Bar");
    auto* image = bar->AddComponent<engine::Image>();
    // Starts empty, so that the 0.5 after R is a change. T then moves the bar on from 0.5 to 0.8.
    image->fillAmount = 0.0f;
    bar->AddComponent<TestChangeNameAnimation>()->image = image;
    rt.Step(rt.PressKey(KeyCode::R));
    // Each key gets 1.1 s before its fill is checked, so the bar is read at its final value and
    // not on the way.
    rt.RunFor(1.1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    rt.Step(rt.PressKey(KeyCode::T));
    rt.RunFor(1.1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.8f);
    EXPECT_TRUE(rt.log().Contains("load car", LogLevel::Info));
    EXPECT_FALSE(rt.log().Contains("booast result", LogLevel::Info)) << "no config file is shipped";
    EXPECT_FALSE(rt.log().Contains("", LogLevel::Error));
}

} // namespace

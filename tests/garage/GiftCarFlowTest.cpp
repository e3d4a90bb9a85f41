// The gift car from the boot scene on, as the game host runs it headless with its fake video host:
// a player past the tutorial race wins level 1-4, the return to the garage opens the gift panel
// instead of the level map, a video cuts six hours off, and the car is given once when the wait ends.

#include "garage/GetCarOrUpStarDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "screens/LevelDailog.h"
#include "screens/SettlementDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/boot/GameScenes.h"
#include "core/boot/Loading.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/RaceOutcome.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

namespace {

constexpr double HOUR = 3600.0;

bool LoadingShown()
{
    const Loading* overlay = Loading::Instance();
    return overlay && overlay->gameObject().activeInHierarchy();
}

} // namespace

TEST(GiftCarFlow, TheFirstReturnAtOneFiveOpensTheGiftPanelWhoseVideoCutsTheWaitAndWhoseEndGivesTheCarOnce)
{
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui(rt);
    // The game host's fake videos: ready on every page, watched a second after they start.
    auto host = engine::testing::FakeHost::Install(rt.runtime());
    for (const char* page : {"gift", "main", "StarGame", "try"})
        host->SetVideoReady(page, true);
    host->SetVideoDelaySeconds(1.0);
    rt.store().SetInt("FirstTutorial", 0);
    GameScenes::RegisterAll();
    rt.runtime().scenes().LoadScene(GameScenes::BOOT_SCENE);
    ASSERT_TRUE(rt.RunUntil([] { return MainDialog::Instance()->IsVisble(); }, 60 * 30)) << "the lobby after boot";

    // The frontier at 1-4, which the player races and wins.
    GameManagerEX* progress = GameManagerEX::Instance();
    progress->playerData.lastUnlockChapter = 1;
    progress->playerData.lastUnlockLevel = 4;
    progress->SetCurLevelChapter(1);
    progress->SetCurLevel(4);
    const Level level = progress->GetLevel(1, 4);
    LevelPassData::Instance()->SetCurLevel(level);
    GameScenes::SwitchTo(level.sceneName());
    ASSERT_TRUE(rt.RunUntil([&] { return rt.runtime().scenes().ActiveSceneName() == level.sceneName(); }, 600));
    RaceOutcome race;
    race.raceId = 1;
    race.level = level;
    race.runTime = 40.0f;
    race.extraTasksMet.assign(level.extraTasks.size(), false);
    progress->HandResult(true, race);
    ASSERT_TRUE(rt.RunUntil([] { return SettlementDialog::Instance()->IsVisble(); }, 60 * 5));
    EXPECT_EQ(progress->playerData.lastUnlockLevel, 5);
    EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftTutorial());

    // The settlement's way back after a win.
    progress->BackMain(BackMainType::BackFromGameWin);
    ASSERT_TRUE(rt.RunUntil([] { return GiveVehiclePanel::Instance()->IsVisble(); }, 600)) << "instead of the map";
    EXPECT_FALSE(LevelDailog::Instance()->IsVisble());
    rt.RunFor(GiveVehiclePanel::LOADING_TIME + 0.1);
    EXPECT_FALSE(LoadingShown()) << "the panel takes the loading overlay away after a second";
    const std::string panel = GiveVehiclePanel::Instance()->PanelTran()->Path() + "/";
    EXPECT_EQ(ui.TextOf(panel + GiveVehiclePanel::PATH_REMAIN).substr(0, 25), "Sponsor car arrives in 35");

    // The gift lesson's story is not under test here: put it aside.
    TutorialPlayDialog::Instance()->Hide();
    rt.Step();
    ASSERT_EQ(ui.Click(panel + GiveVehiclePanel::PATH_VIDEO), "");
    rt.RunFor(1.2);
    EXPECT_EQ(PlayerPrefsTools::VideoCarCutTimeNum(), 1);
    EXPECT_EQ(progress->NowVideoCarGiftTime(), 2);
    EXPECT_EQ(ui.TextOf(panel + GiveVehiclePanel::PATH_REMAIN).substr(0, 25), "Sponsor car arrives in 29");

    int grants = 0;
    progress->onGetGtr.Subscribe([&] { ++grants; });
    rt.runtime().clock().Advance(29 * HOUR);
    rt.RunFor(0.5);
    EXPECT_EQ(grants, 0) << "an hour is still left";
    rt.runtime().clock().Advance(HOUR);
    rt.RunFor(0.5);
    EXPECT_EQ(grants, 1);
    EXPECT_NE(progress->GetBoughtCar(5), nullptr);
    EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftEnd());
    EXPECT_FALSE(GiveVehiclePanel::Instance()->IsVisble());
    EXPECT_TRUE(GetCarOrUpStarDialog::Instance()->IsVisble());
    GiveVehiclePanel::Instance()->Show();
    rt.RunFor(2.0);
    EXPECT_EQ(grants, 1) << "once";
}

// The way back from a race to the level map: 1-1 won by the autopilot in a headless race, the result
// flow's return to the garage opens the map, which plays the unlock of 1-2 once; a tap on 1-2 opens
// its briefing, and the next opening of the map plays nothing again.

#include "devtools/RaceRunner.h"
#include "screens/LevelDailog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/UILevelItem.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

RaceRunOptions Autopilot()
{
    RaceRunOptions o;
    o.level = "1-1";
    o.autopilot = true;
    o.seed = 3;
    o.headless = true;
    return o;
}

std::string ItemPath(int level, const std::string& child = "")
{
    return LevelDailog::Instance()->PanelTran()->Path() +
           "/MiddlePart/Scroll View/Viewport/Content/MiddlePart/Region1/LevelItem" + std::to_string(level) +
           (child.empty() ? "" : "/" + child);
}

} // namespace

TEST(LevelFlow, AFirstClearOfOneOneByTheAutopilotComesBackToTheMapWhichUnlocksOneTwoOnce)
{
    RaceRunner runner(Autopilot());
    std::ostringstream err;
    ASSERT_EQ(runner.Begin(err), RaceRunner::EXIT_ENDED) << err.str();
    while (runner.Step()) {
    }
    std::ostringstream out;
    runner.Finish(out, err);
    ASSERT_TRUE(runner.result().won) << out.str() << err.str();
    GameManagerEX* progress = GameManagerEX::Instance();
    EXPECT_EQ(progress->playerData.lastUnlockLevel, 2);
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), 1);

    engine::Runtime& rt = runner.runtime();
    const auto run = [&](double seconds) {
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
            rt.Frame(1.0 / 60.0);
    };
    run(2.5); // the result popup's wait
    progress->BackMain(BackMainType::BackFromGameWin);
    LevelDailog* map = LevelDailog::Instance();
    for (int i = 0; i < 600 && !map->IsVisble(); ++i)
        rt.Frame(1.0 / 60.0);
    ASSERT_TRUE(map->IsVisble()) << "the way back after a win lands on the level map";
    const auto playing = [&](int level, const char* clip) {
        return runner.ui().Find(ItemPath(level))->GetComponent<engine::Animation>()->IsPlaying(clip);
    };
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), -1);
    run(0.55);
    EXPECT_TRUE(playing(1, UILevelItem::ANIM_OUT)) << "1-1 plays its clear";
    run(1.3);
    EXPECT_TRUE(playing(2, UILevelItem::ANIM_IN)) << "1-2 comes in";
    run(0.8);
    EXPECT_TRUE(playing(2, UILevelItem::ANIM_STANDBY));
    run(1.2); // the coin lesson's blocker, armed with 1-2, lifts at 3.6 s
    // The coin lesson's story is not under test here: put it aside.
    TutorialPlayDialog::Instance()->Hide();
    run(0.05);

    ASSERT_EQ(runner.ui().Click(ItemPath(2, UILevelItem::PATH_START)), "");
    run(0.2);
    EXPECT_TRUE(TaskExplainDialog::Instance()->IsVisble());
    EXPECT_EQ(LevelPassData::Instance()->curLevel().levelId, 2);
    EXPECT_EQ(LevelPassData::Instance()->chapterId, 1);

    TaskExplainDialog::Instance()->Hide();
    map->Hide();
    map->Show();
    run(0.1);
    EXPECT_TRUE(playing(2, UILevelItem::ANIM_STANDBY)) << "at once, with nothing to unlock";
    run(2.0);
    EXPECT_FALSE(playing(1, UILevelItem::ANIM_OUT));
    EXPECT_FALSE(playing(2, UILevelItem::ANIM_IN));
}

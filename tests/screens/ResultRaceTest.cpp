// Races of the shipped levels raced to their end from the recorded inputs, then the result screens
// tapped through as a player would: a first clear of 1-1 to the map with 1-2 unlocked, a crash out
// of 1-1 to the vehicle selection, an endless run to the lobby with its endless game.

#include "devtools/RaceRunner.h"
#include "garage/MainDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "race/cars/PlayerCarController.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/FailDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ResuitPoppupDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/boot/GameScenes.h"
#include "core/config/LevelPassData.h"
#include "core/progress/GameManagerEX.h"

#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <sstream>

namespace {

// The constructor plays the whole recorded race, so a test starts with the result already decided.
// Run and RunUntil then move the same runtime on frame by frame through the screens that follow.
class RecordedRace
{
public:
    // Options is static because it is called while the runner is still being built, before the
    // object can be used.
    RecordedRace(const std::string& level, const std::string& input) : runner(Options(level, input))
    {
        std::ostringstream err;
        // A constructor cannot use the ASSERT macros, which return from the function, so a failed
        // start is only recorded here.
        EXPECT_EQ(runner.Begin(err), RaceRunner::EXIT_ENDED) << err.str();
        // The way back loads the garage scene, as the game registers it at boot.
        GameScenes::RegisterAll();
        // The loop has no body, as Step does the work and returns false once the race is over.
        while (runner.Step()) {
        }
        std::ostringstream out;
        runner.Finish(out, err);
    }

    static RaceRunOptions Options(const std::string& level, const std::string& input)
    {
        RaceRunOptions o;
        o.level = level;
        o.headless = true;
        // The directory macro must be a string literal, since it is joined to the following
        // literal at compile time.
        o.inputFile = std::string(NITRO_SOURCE_DIR "/tests/data/runner/") + input;
        return o;
    }

    void Run(double seconds)
    {
        // Adding 0.5 rounds to the nearest frame, so a product that lands just below a whole
        // number, as 1.9 * 60 may, does not lose one.
        for (int i = 0; i < int(seconds * 60.0 + 0.5); ++i)
            runner.runtime().Frame(RaceRunner::FRAME_TIME);
    }
    bool RunUntil(const std::function<bool()>& done, double seconds)
    {
        // The condition is tested before every frame and once more after the last, so one that
        // already holds costs no frame. A limit of 0.3 s allows 18 frames.
        for (int i = 0; i < int(seconds * 60.0) && !done(); ++i)
            runner.runtime().Frame(RaceRunner::FRAME_TIME);
        return done();
    }
    template <class Dialog> std::string Path(const std::string& child)
    {
        return Dialog::Instance()->PanelTran()->Path() + "/" + child;
    }

    RaceRunner runner;
};

} // namespace

TEST(ResultRace, AFirstClearOfOneOneGoesThroughThePopupAndTheSettlementToTheMap)
{
    RecordedRace race("1-1", "1-1-win.txt");
    ASSERT_TRUE(race.runner.result().won) << race.runner.result().ToJson();
    ASSERT_TRUE(ResuitPoppupDialog::Instance()->IsVisble());
    std::cout << "popup: " << ResuitPoppupDialog::Instance()->message() << "\n";
    EXPECT_EQ(ResuitPoppupDialog::Instance()->message(), "Race complete!");
    // 1.9 s and then up to 0.3 s bracket the two seconds of the popup.
    race.Run(1.9);
    EXPECT_FALSE(SettlementDialog::Instance()->IsVisble()) << "the popup stands for two seconds";
    ASSERT_TRUE(race.RunUntil([] { return SettlementDialog::Instance()->IsVisble(); }, 0.3));
    // The settlement gets four seconds to build its cards and values before they are read.
    race.Run(4.0);
    engine::testing::UiDriver& ui = race.runner.ui();
    // The player car may be gone by now, which counts as no coins and therefore one card instead
    // of two.
    const int coins = PlayerCarController::instance ? PlayerCarController::instance->coin : 0;
    std::cout << "settlement: stars " << GameManagerEX::Instance()->CurLevelStar << ", score "
              << ui.TextOf(race.Path<SettlementDialog>(SettlementDialog::PATH_SCORE)) << ", cards "
              << SettlementDialog::Instance()->cards().size() << " (coins " << coins << "), chest "
              << ui.TextOf(race.Path<SettlementDialog>(SettlementDialog::PATH_BOX_VALUE)) << "\n";
    EXPECT_GE(GameManagerEX::Instance()->CurLevelStar, 1);
    EXPECT_EQ(SettlementDialog::Instance()->cards().size(), std::size_t(coins > 0 ? 2 : 1));
    EXPECT_TRUE(ui.IsShown(race.Path<SettlementDialog>(SettlementDialog::PATH_BOX)));
    EXPECT_EQ(ui.TextOf(race.Path<SettlementDialog>(SettlementDialog::PATH_BOX_VALUE)), "1/4");
    EXPECT_EQ(ui.Click(race.Path<SettlementDialog>(SettlementDialog::PATH_NEXT)), "");
    ASSERT_TRUE(race.RunUntil([] { return LevelDailog::Instance()->IsVisble(); }, 2.0));
    // Clearing 1-1 moves both the frontier and the chosen level on to 1-2.
    EXPECT_EQ(GameManagerEX::Instance()->playerData.lastUnlockLevel, 2);
    EXPECT_EQ(LevelPassData::Instance()->curLevel().levelId, 2);
}

TEST(ResultRace, ALossGoesThroughTheFailScreenToTheVehicleSelection)
{
    RecordedRace race("1-1", "1-1-crash.txt");
    ASSERT_FALSE(race.runner.result().won) << race.runner.result().ToJson();
    EXPECT_EQ(ResuitPoppupDialog::Instance()->message(), "Race failed");
    ASSERT_TRUE(race.RunUntil([] { return FailDialog::Instance()->IsVisble(); }, 8.0))
        << ResuitPoppupDialog::Instance()->IsVisble();
    race.Run(1.5);
    EXPECT_EQ(race.runner.ui().Click(race.Path<FailDialog>(FailDialog::PATH_AGAIN)), "");
    ASSERT_TRUE(race.RunUntil([] { return VehicleSeletDialog::Instance()->IsVisble(); }, 2.0));
    // The loss leaves the frontier at level 1.
    EXPECT_EQ(GameManagerEX::Instance()->playerData.lastUnlockLevel, 1);
}

TEST(ResultRace, AnEndlessRunGoesThroughItsResultToTheLobbysEndlessGame)
{
    RecordedRace race("endless-1", "endless-1-win.txt");
    ASSERT_TRUE(race.RunUntil([] { return EndlessSettlementDialog::Instance()->IsVisble(); }, 2.2));
    race.Run(2.5);
    engine::testing::UiDriver& ui = race.runner.ui();
    GameManagerEX* p = GameManagerEX::Instance();
    std::cout << "endless: " << ui.TextOf(race.Path<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_DISTANCE))
              << ", distance coins " << p->endlessModeDistanceCoins << ", cards "
              << EndlessSettlementDialog::Instance()->cards().size() << ", gold " << p->playerData.gold << "\n";
    // The distance is shown in whole metres with the fraction cut off, so 812.9 reads 812m.
    EXPECT_EQ(ui.TextOf(race.Path<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_DISTANCE)),
              std::to_string(int(p->endlessModeDistanceValue)) + "m");
    EXPECT_GT(p->endlessModeDistanceCoins, 0);
    // The frontier is set only after the run but before the tap, because a new game at 1-1 would
    // not have the endless game open.
    p->playerData.lastUnlockChapter = 2; // the endless game is open from 2-5
    p->playerData.lastUnlockLevel = 5;
    EXPECT_EQ(ui.Click(race.Path<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_CONTINUE)), "");
    ASSERT_TRUE(race.RunUntil([] { return MainDialog::Instance()->IsVisble(); }, 2.0));
    EXPECT_TRUE(EndlessTaskExplainDialog::Instance()->IsVisble()) << "the lobby goes on to the endless game";
}

// The race HUD's rules as tables: the goal area of every mode, the clock, the checkpoint chain of the
// progress strip, the shield bar's thirds, and where the markers go (strip and screen edges).

#include "screens/GamePlayDialog.h"
#include "screens/UIFollowPlayer.h"
#include "screens/UILevelInfoCon.h"
#include "screens/UIPlayerMarker.h"
#include "screens/UIRivalitem.h"

#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::testing::TestRuntime;

// The layout is a pure function of the mode, so no runtime or HUD is needed. The failure trace
// shows the mode as its number.
TEST(HudRules, TheGoalAreaOfEveryMode)
{
    using M = LevelModel;
    struct Row
    {
        M model;
        bool target, middle, time, checkPoint, checkpointLayer, rivalLayer, coins;
        int line1, line2, endless;
    };
    // The exceptions are the rows to watch: Race alone has no time, EndlessMode alone shows coins,
    // Time and Segment have no target, and Segment is the one that keeps the checkpoint layer
    // while hiding the rivals.
    const Row rows[] = {
        {M::Distance, true, false, true, false, true, true, false, 0, 0, 0},
        {M::Time, false, true, true, false, false, false, false, 0, 0, 0},
        {M::Race, true, true, false, false, true, true, false, 2008008, 0, 0},
        {M::Overtake, true, false, true, false, true, true, false, 2008001, 0, 0},
        {M::Checkpoint, true, true, true, true, false, false, false, 2008006, 0, 0},
        {M::Special, true, false, true, false, true, true, false, 2008011, 0, 0},
        {M::Point, true, false, true, false, true, true, false, 0, 2008004, 0},
        {M::Crash, true, false, true, false, true, true, false, 2008005, 0, 0},
        {M::PerfectOvertake, true, false, true, false, true, true, false, 0, 0, 0},
        {M::NoCrash, true, false, true, false, true, true, false, 0, 0, 0},
        {M::Segment, false, true, true, false, true, false, false, 0, 0, 0},
        {M::EndlessMode, true, false, true, false, true, true, true, 0, 0, 2008007},
        {M::Combo, true, false, true, false, true, true, false, 2008010, 0, 0},
        {M::HitFlyAway, true, false, true, false, true, true, false, 2008002, 0, 0},
        {M::KeepSpeed, true, true, true, false, false, false, false, 2008009, 0, 0},
        {M::ContinuePassCheckPoint, true, true, true, true, false, false, false, 2008003, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.model));
        const GamePlayDialog::GoalArea a = GamePlayDialog::GoalAreaOf(row.model);
        EXPECT_EQ(a.target, row.target);
        EXPECT_EQ(a.middle, row.middle);
        EXPECT_EQ(a.time, row.time);
        EXPECT_EQ(a.checkPoint, row.checkPoint);
        EXPECT_EQ(a.checkpointLayer, row.checkpointLayer);
        EXPECT_EQ(a.rivalLayer, row.rivalLayer);
        EXPECT_EQ(a.coins, row.coins);
        EXPECT_EQ(a.line1, row.line1);
        EXPECT_EQ(a.line2, row.line2);
        EXPECT_EQ(a.endless, row.endless);
    }
}

TEST(HudRules, TheClockShowsMinutesSecondsAndTruncatedHundredths)
{
    struct Row
    {
        float seconds;
        const char* shown;
    };
    // Minutes are not carried into hours, so 3660 seconds read 61:00. Negative times and NaN read
    // as zero; otherwise -75 would give negative minutes, and NaN has no valid conversion to a
    // whole number.
    const Row rows[] = {
        {65.3f, "01:05.30"}, {60.0f, "01:00.00"},  {9.05f, "00:09.05"},   {10.0f, "00:10.00"},   {0.0f, "00:00.00"},
        {-0.5f, "00:00.00"}, {-75.0f, "00:00.00"}, {3599.5f, "59:59.50"}, {3660.0f, "61:00.00"}, {NAN, "00:00.00"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(GamePlayDialog::ClockText(row.seconds), row.shown) << row.seconds;
}

// Asking for the fraction also moves the chain on, so the steps of a chain depend on their order.
// Past the last known checkpoint a new one is added, as far on as the first one lies from the
// start.
TEST(HudRules, TheCheckpointChainClimbsFromOneCheckpointToTheNext)
{
    TestRuntime rt;
    GamePlayDialog* hud = GamePlayDialog::Instance();
    struct Step
    {
        float driven;
        float fraction;
        int index;
    };
    struct Chain
    {
        const char* name;
        std::vector<float> announced;
        std::vector<Step> steps;
        std::vector<float> listAfter;
    };
    // In the second chain 325 m lies halfway from 250 to 400, giving 0.5. Reaching 400 uses up the
    // list, so 400 + 250 = 650 is added, and 525 is again halfway. With two checkpoints at 300 m,
    // two calls at 300 are needed to pass both: one call moves the index by one at most.
    const Chain chains[] = {
        {"one at 300 m",
         {300.0f},
         {{150, 0.5f, 0}, {300, 0.0f, 1}, {450, 0.5f, 1}, {600, 0.0f, 2}, {750, 0.5f, 2}},
         {300, 600, 900}},
        {"250 m and 400 m",
         {250.0f, 400.0f},
         {{125, 0.5f, 0}, {250, 0.0f, 1}, {325, 0.5f, 1}, {400, 0.0f, 2}, {525, 0.5f, 2}},
         {250, 400, 650}},
        {"none announced", {}, {{100, 0.0f, 0}, {5000, 0.0f, 0}}, {}},
        // Equal distances leave no way between them: the marker stays until the chain moves on.
        {"two at 300 m",
         {300.0f, 300.0f},
         {{150, 0.5f, 0}, {300, 0.0f, 1}, {300, 0.0f, 2}, {450, 0.5f, 2}},
         {300, 300, 600}},
        // A first checkpoint at the start would add the same one for ever: the chain stops instead.
        {"one at 0 m", {0.0f}, {{0, 0.0f, 1}, {50, 0.0f, 1}, {80, 0.0f, 1}}, {0}},
    };
    for (const Chain& chain : chains) {
        SCOPED_TRACE(chain.name);
        // The HUD is one shared instance, so the distances and the index of the previous chain
        // must be cleared or they would run into this one.
        hud->DestroyObj();
        for (float d : chain.announced)
            hud->PropSpawner_onSpawnCheckPoint(d);
        for (const Step& step : chain.steps) {
            // Has to come before the index is read, because this call is what advances it.
            EXPECT_FLOAT_EQ(hud->CheckPointGetPercent(step.driven), step.fraction) << step.driven;
            EXPECT_EQ(hud->tempIndex(), step.index) << step.driven;
        }
        EXPECT_EQ(hud->checkPointDistance, chain.listAfter);
    }
    hud->DestroyObj();
    EXPECT_TRUE(hud->checkPointDistance.empty());
    EXPECT_EQ(hud->tempIndex(), 0);
    EXPECT_EQ(hud->tempDistance(), 0.0f);
}

TEST(HudRules, TheShieldBarFillsByThirdsAndAMaximumOfZeroShowsNoCharge)
{
    struct Row
    {
        int charge, max;
        float percent, full;
    };
    // The percentage is continuous while the full bar moves only in whole thirds: 450 of 900 is
    // 0.5 but fills one third, and 2 of 9 fills nothing. A maximum of zero or below gives 0
    // percent and a full bar of 1, with no division by it.
    const Row rows[] = {
        {2, 9, 2.0f / 9.0f, 0.0f}, {3, 9, 3.0f / 9.0f, 0.333f}, {6, 9, 6.0f / 9.0f, 0.666f}, {9, 9, 1.0f, 1.0f},
        {450, 900, 0.5f, 0.333f},  {0, 0, 0.0f, 1.0f},          {5, 0, 0.0f, 1.0f},          {5, -3, 0.0f, 1.0f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.charge) + "/" + std::to_string(row.max));
        EXPECT_FLOAT_EQ(UIFollowPlayer::ChargePercent(row.charge, row.max), row.percent);
        EXPECT_FLOAT_EQ(UIFollowPlayer::FullBarFill(row.charge, row.max), row.full);
        EXPECT_TRUE(std::isfinite(UIFollowPlayer::ChargePercent(row.charge, row.max)));
    }
}

TEST(HudRules, MarkersOnTheStripAndAtTheScreenEdges)
{
    // A rival's height on the strip; a level of no length keeps every marker at the bottom.
    EXPECT_FLOAT_EQ(UIRivalitem::StripY(1500.0f, 3000.0f, 800.0f), 400.0f);
    // The height is the share of the level driven times the height of the strip: 1500 of 3000 on
    // 800 gives 400, and the full length gives the top.
    EXPECT_FLOAT_EQ(UIRivalitem::StripY(3000.0f, 3000.0f, 800.0f), 800.0f);
    EXPECT_FLOAT_EQ(UIRivalitem::StripY(1500.0f, 0.0f, 800.0f), 0.0f);
    EXPECT_FLOAT_EQ(UIRivalitem::StripY(1500.0f, -5.0f, 800.0f), 0.0f);

    struct Row
    {
        const char* name;
        engine::Vector3 viewport;
        engine::Vector2 anchor;
    };
    // The third viewport number is the depth. From zero upwards the position is passed on
    // unclamped, so 1.4 stays beyond the right edge. Below zero the projected position would
    // mislead, and the marker is sent to (-1, -1), outside the screen.
    const Row rows[] = {
        {"centre", {0.5f, 0.5f, 20.0f}, {0.5f, 0.5f}},
        {"left edge", {0.0f, 0.4f, 20.0f}, {0.0f, 0.4f}},
        {"right edge", {1.0f, 0.4f, 20.0f}, {1.0f, 0.4f}},
        {"bottom edge", {0.3f, 0.0f, 20.0f}, {0.3f, 0.0f}},
        {"top edge", {0.3f, 1.0f, 20.0f}, {0.3f, 1.0f}},
        {"beyond the right", {1.4f, 0.5f, 20.0f}, {1.4f, 0.5f}},
        {"in the camera's plane", {0.5f, 0.5f, 0.0f}, {0.5f, 0.5f}},
        {"behind the camera", {0.5f, 0.5f, -3.0f}, {-1.0f, -1.0f}},
        {"behind and at an edge", {1.0f, 0.0f, -0.1f}, {-1.0f, -1.0f}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const engine::Vector2 anchor = UIPlayerMarker::MarkerAnchor(row.viewport);
        EXPECT_FLOAT_EQ(anchor.x, row.anchor.x);
        EXPECT_FLOAT_EQ(anchor.y, row.anchor.y);
    }
}

TEST(HudRules, GoalTextsNameTheLevelsNumbers)
{
    TestRuntime rt;
    Level time;
    time.model = LevelModel::Time;
    time.time = 60;
    // Metres are shown as kilometres with at most two decimals and no trailing zeros: 2500 reads
    // 2.5, 3000 reads 3 and 1234 reads 1.23.
    time.distance = 2500;
    EXPECT_EQ(UILevelInfoCon::MainTarget(time), "Within 60 s, drive 2.5 km");
    time.distance = 3000;
    EXPECT_EQ(UILevelInfoCon::MainTarget(time), "Within 60 s, drive 3 km");
    EXPECT_EQ(UILevelInfoCon::Kilometres(1234), "1.23");

    Level race;
    race.model = LevelModel::Race;
    // The first place has a wording of its own, since "top 1" would read oddly; a higher target
    // names the range of places that count.
    race.targetValue = 1;
    EXPECT_EQ(UILevelInfoCon::MainTarget(race), "Finish in place 1");
    race.targetValue = 3;
    EXPECT_EQ(UILevelInfoCon::MainTarget(race), "Finish in the top 3");

    Level keep;
    keep.model = LevelModel::KeepSpeed;
    // The text does not show the stored speed as it is: 33 is displayed as 82, while the 5 seconds
    // are taken over unchanged.
    keep.targetValue = 33;
    keep.extraTargetValue = 5;
    EXPECT_EQ(UILevelInfoCon::MainTarget(keep), "Hold a speed of 82 for 5 s");

    LevelTask crash{LevelModel::Crash, 4, 0};
    // For this task the flag makes no difference to the text, so the two results are compared with
    // each other instead of with a fixed wording.
    EXPECT_EQ(UILevelInfoCon::ExtraTask(crash, true), UILevelInfoCon::ExtraTask(crash, false));
    EXPECT_EQ(UILevelInfoCon::ExtraTask(LevelTask{LevelModel::NoCrash, 0, 0}, false), "Finish without a crash");
    EXPECT_EQ(UILevelInfoCon::ExtraTask(LevelTask{LevelModel::EndlessMode, 0, 0}, true), "");
    // A number cast to the mode gets an empty text, just as EndlessMode does, so a caller has to
    // cope with an empty task line.
    EXPECT_EQ(UILevelInfoCon::ExtraTask(LevelTask{LevelModel(40), 0, 0}, true), "");
}

// The tutorial's entry points on the game's assets: the flag or stage that guards each numbered
// entry, what each shows and the state it leaves, the level-start rows, the boss-result entry, the
// region entry and the check of the level-start rows against the level data.

#include "screens/SettlementDialog.h"
#include "tests/tutorial/TutorialScreens.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/boot/GameScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/RaceOutcome.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <functional>

using Tools = PlayerPrefsTools;
using S = TutorialState;
using D = TutorialPlayDialog;

namespace {

// The overlay, the runtime and helpers such as Reset, Disarm and Race come from TutorialScreens;
// the gtest base adds only the test life cycle.
class Triggers : public ::testing::Test, public TutorialScreens
{};

} // namespace

// Asks IsEntryArmed for each entry under a given set of flags, which opens nothing, and then shows
// with entry 2 that ShowTutorial obeys the same answer.
TEST_F(Triggers, EachEntryRunsOnlyWhileItsFlagOrStageIsArmed)
{
    using Arm = std::function<void()>;
    // `arm` sets up the flags, stage or state on a disarmed tutorial, and `runs` is the answer
    // expected from IsEntryArmed.
    struct Row
    {
        const char* name;
        int entry;
        Arm arm;
        bool runs;
    };
    // Arms nothing. A row that uses it and still expects true stands for an entry without a guard
    // of its own.
    const Arm none = [] {};
    const Arm synthesis = [] { Tools::SetIsCanSynthesisVehicleTutorial(true); };
    const Arm startGame = [] { Tools::SetIsFirstStartGameTutorial(true); };
    const Arm rivals = [] { Tools::SetIsAgainMeetJapanTeamTutorial(true); };
    const Row rows[] = {
        {"first race pending", 1, [] { Tools::SetIsFirstTutorial(true); }, true},
        {"first race done", 1, none, false},
        {"lobby, synthesis armed", 2, synthesis, true},
        {"lobby, nothing armed", 2, none, false},
        {"car detail opened by the card's step", 3,
         [&] {
             // Entry 3 needs both the flag and the state left by the car card. The next row arms
             // the flag alone and expects a refusal, so Disarm must also clear the state set here.
             synthesis();
             overlay()->tutorialState = S::onClickVehicleItemBtn;
         },
         true},
        {"car detail opened any other way", 3, synthesis, false},
        {"lobby, first start armed", 4, startGame, true},
        {"vehicle selection, first start", 5, startGame, true},
        {"vehicle selection, nothing armed", 5, none, false},
        {"garage button", 6, synthesis, true},
        {"car card", 7, synthesis, true},
        {"car card, synthesis done", 7, none, false},
        {"assembled: the next lesson armed", 9, startGame, true},
        {"new car back to the detail", 10, startGame, true},
        {"first ambulance: the spawner cleared its flag", 11, none, true},
        {"level map, first start", 12, startGame, true},
        {"briefing, first start", 13, startGame, true},
        {"briefing, nothing armed", 13, none, false},
        {"level map, first reward", 14, [] { Tools::SetIsFirstGetCoinsTutorial(true); }, true},
        {"level map, first reward under the first start", 14,
         [&] {
             // Both flags are set and the first start wins: entry 14 has to wait although its own
             // flag is armed.
             startGame();
             Tools::SetIsFirstGetCoinsTutorial(true);
         },
         false},
        {"vehicle selection, rival team", 16, rivals, true},
        {"vehicle selection, rival team under the first start", 16,
         [&] {
             // The same precedence for entry 16, where the first start holds back the rival team.
             startGame();
             rivals();
         },
         false},
        {"chest, second car", 17, [] { Tools::SetIsAgainSynthesisVehicleTutorial(true); }, true},
        {"no caller", 19, synthesis, false},
        {"boss result stage 1", 21, [] { Tools::SetPassBossJudgeTutorial(1); }, true},
        {"boss result stage 2 asked for stage 1's entry", 21, [] { Tools::SetPassBossJudgeTutorial(2); }, false},
        {"boss result stage 4", 27, [] { Tools::SetPassBossJudgeTutorial(4); }, true},
        {"boss ahead stage 1", 22, [] { Tools::SetPrepareBossLevelTutorial(1); }, true},
        {"boss ahead stage 3", 26, [] { Tools::SetPrepareBossLevelTutorial(3); }, true},
        {"boss ahead under the rival team", 24,
         [&] {
             // The rival team in turn holds back a boss stage that would otherwise match entry 24.
             rivals();
             Tools::SetPrepareBossLevelTutorial(2);
         },
         false},
        {"boss ahead, stage passed", 22, none, false},
        {"lobby, endless unlocked", 28, [] { Tools::SetIsFirstUnlockEndlessMode(true); }, true},
        {"gift panel", 29, [this] { rt.store().SetInt("IsVehicleGiftTutorial", 1); }, true},
        {"gift panel, gift told", 29, none, false},
        {"out of range", 30, synthesis, false},
        {"out of range", 0, synthesis, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The flags outlive a row, so without this a row would pass or fail on what the one before
        // it armed.
        Disarm();
        row.arm();
        EXPECT_EQ(overlay()->IsEntryArmed(row.entry), row.runs) << "entry " << row.entry;
    }
    // And ShowTutorial keeps to it.
    Disarm();
    // With nothing armed the call must leave the overlay closed; after arming, the same call opens
    // it and records the entry number.
    overlay()->ShowTutorial(2);
    EXPECT_FALSE(overlay()->IsVisble());
    synthesis();
    overlay()->ShowTutorial(2);
    EXPECT_TRUE(overlay()->IsVisble());
    EXPECT_EQ(overlay()->lastShownTutorial(), 2);
}

// For each entry that begins with a spoken line, follows one timeline: the overlay opens at once
// with its tap catcher, the line comes after the entry's delay, and about half a second later the
// state moves on and taps are accepted.
TEST_F(Triggers, EachLineEntrySlidesInItsLineByItsSpeakerAfterItsDelayAndLeavesItsState)
{
    using P = TutorialPersonType;
    // `next` is the state once the line has fully appeared, and `pauses` tells whether the game
    // stands still while it is shown.
    struct Row
    {
        int entry;
        std::function<void()> arm;
        float delay;
        int text;
        P speaker;
        S next;
        bool pauses;
    };
    const auto startGame = [] { Tools::SetIsFirstStartGameTutorial(true); };
    // The rows with an empty `arm` are entries 8, 15, 18 and 20. They are the ones started by the
    // level-start table, and also the only ones that stop the game.
    const Row rows[] = {
        {2, [] { Tools::SetIsCanSynthesisVehicleTutorial(true); }, 1.0f, 3003001, P::Corra,
         S::stageSynthesisVehicleSpeakOneAfter, false},
        {4, startGame, 0.0f, 3003006, P::Corra, S::stagePlayGameSpeakOneAfter, false},
        {8, [] {}, 1.0f, 3005001, P::Tessik, S::stageMilitaryExerciseSpeakOneAfter, true},
        {10, startGame, 1.0f, 3003004, P::Corra, S::stageSynthesisVehicleSpeakFourAfter, false},
        {14, [] { Tools::SetIsFirstGetCoinsTutorial(true); }, 1.0f, 3004001, P::Corra, S::stageGetRewardSpeakOneAfter,
         false},
        {15, [] {}, 1.0f, 3008001, P::Corra, S::stageOneBossSpeakOneAfter, true},
        {16, [] { Tools::SetIsAgainMeetJapanTeamTutorial(true); }, 0.5f, 3007001, P::Belvane,
         S::stageAgainMeetJapanTeamSpeakOneAfter, false},
        {17, [] { Tools::SetIsAgainSynthesisVehicleTutorial(true); }, 0.5f, 3006001, P::Corra,
         S::stageSynthesisNewVehicleSpeakOneAfter, false},
        {18, [] {}, 1.0f, 3018001, P::Corra, S::stageObstacleLevelSpeakOneAfter, true},
        {20, [] {}, 1.0f, 3010001, P::Belvane, S::stageTwoBoss1SpeakOneAfter, true},
        {21, [] { Tools::SetPassBossJudgeTutorial(1); }, 1.0f, 3010005, P::Corra, S::stageTwoBoss1SpeakFiveAfter,
         false},
        {22, [] { Tools::SetPrepareBossLevelTutorial(1); }, 1.0f, 3011001, P::Belvane, S::stageTwoBoss2SpeakOneAfter,
         false},
        {23, [] { Tools::SetPassBossJudgeTutorial(2); }, 1.0f, 3011007, P::Corra, S::stageTwoBoss2SpeakSevenAfter,
         false},
        {24, [] { Tools::SetPrepareBossLevelTutorial(2); }, 1.0f, 3013001, P::Brenn, S::stageThreeBoss1SpeakOneAfter,
         false},
        {25, [] { Tools::SetPassBossJudgeTutorial(3); }, 1.0f, 3013004, P::Brenn, S::stageThreeBoss1SpeakFourAfter,
         false},
        {26, [] { Tools::SetPrepareBossLevelTutorial(3); }, 1.0f, 3014001, P::Corra, S::stageThreeBoss2SpeakOneAfter,
         false},
        {27, [] { Tools::SetPassBossJudgeTutorial(4); }, 1.0f, 3014005, P::Brenn, S::stageThreeBoss2SpeakFiveAfter,
         false},
        {28, [] { Tools::SetIsFirstUnlockEndlessMode(true); }, 1.0f, 3015001, P::Corra,
         S::stageUnlockEndlessModeSpeakOneAfter, false},
        {29, [this] { rt.store().SetInt("IsVehicleGiftTutorial", 1); }, 1.0f, 3016001, P::Corra,
         S::stageUnlockVehicleGiftSpeakOneAfter, false},
    };
    LanguageManager* texts = LanguageManager::Instance();
    for (const Row& row : rows) {
        SCOPED_TRACE("entry " + std::to_string(row.entry));
        Reset();
        // A leftover state is planted on purpose, so the `normal` expected below proves that
        // ShowTutorial resets it.
        overlay()->tutorialState = S::stageOneBossSpeakFourAfter; // a finished sequence
        row.arm();
        overlay()->ShowTutorial(row.entry);
        ASSERT_TRUE(overlay()->IsVisble());
        EXPECT_EQ(overlay()->tutorialState, S::normal) << "a new sequence";
        EXPECT_TRUE(Shown(D::PATH_CLICK_BTN));
        // Entry 4 has no delay, so there is no earlier moment to check, and delay - 0.1 would be
        // negative.
        if (row.delay > 0.0f) {
            rt.RunFor(row.delay - 0.1);
            EXPECT_FALSE(Shown(D::PATH_DIALOGUE)) << "not before its delay";
        }
        // With a delay of 1 s the checks fall at 0.9 s, where nothing is shown yet, and at 1.1 s,
        // where the line is there.
        rt.RunFor(0.2);
        ASSERT_TRUE(Shown(D::PATH_DIALOGUE));
        EXPECT_EQ(TextOf(D::PATH_DISCOURSE), texts->GetValue(row.text));
        EXPECT_EQ(TextOf(D::PATH_NAME), texts->GetValue(TutorialPersonNameId(row.speaker)));
        EXPECT_EQ(engine::Time::timeScale(), row.pauses ? 0.0f : 1.0f);
        // For the pausing entries the time scale is 0 during this wait, yet the line must finish,
        // so its appearance can't depend on scaled time.
        rt.RunFor(0.5);
        EXPECT_EQ(overlay()->tutorialState, row.next);
        EXPECT_TRUE(overlay()->isCanClickDiscourse);
    }
}

// Entries that show a finger instead of a line come in two kinds. Either the tap catcher goes
// away, so that the real button gets the tap and the state stays normal, or it stays and the state
// names the step that a tap anywhere will run.
TEST_F(Triggers, FingerEntriesEitherWaitForTheButtonOrLetATapAnywhereGoOn)
{
    struct Row
    {
        int entry;
        float delay;
        bool catcherAfter; // a tap anywhere goes on
        S stateAfter;
    };
    const Row rows[] = {
        {3, 1.0f, false, S::normal},
        {5, 0.5f, true, S::onClickPlayCompleteVehicleSelectBtn},
        {6, 0.5f, true, S::onClickVehicleItemBtn},
        {12, 0.5f, false, S::normal},
        {13, 0.5f, false, S::normal},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("entry " + std::to_string(row.entry));
        Reset();
        // Both flags are armed so that one setup serves all rows: entries 3 and 6 ask for the
        // synthesis flag, entries 5, 12 and 13 for the first start.
        Tools::SetIsCanSynthesisVehicleTutorial(true);
        Tools::SetIsFirstStartGameTutorial(true);
        overlay()->tutorialState = S::onClickVehicleItemBtn; // entry 3 comes from the car card's step
        overlay()->ShowTutorial(row.entry);
        // Until the finger appears the catcher covers the screen while its taps are still refused,
        // so nothing underneath can be pressed too early.
        rt.RunFor(row.delay - 0.1);
        EXPECT_TRUE(Shown(D::PATH_CLICK_BTN));
        EXPECT_FALSE(overlay()->isCanClickDiscourse);
        rt.RunFor(0.2);
        EXPECT_EQ(Shown(D::PATH_CLICK_BTN), row.catcherAfter);
        EXPECT_EQ(overlay()->isCanClickDiscourse, row.catcherAfter);
        // For entry 3 this also shows that the state planted above is reset.
        EXPECT_EQ(overlay()->tutorialState, row.stateAfter);
    }
    // The car card and the assemble button take the overlay away without opening it.
    Reset();
    Tools::SetIsCanSynthesisVehicleTutorial(true);
    overlay()->ShowTutorial(6);
    // No time runs between the two calls, so the overlay closes before the finger of entry 6 is
    // due. The state is left at the car card's step, which is what entry 3 looks for when the car
    // detail opens.
    overlay()->ShowTutorial(7);
    EXPECT_FALSE(overlay()->IsVisble());
    EXPECT_EQ(overlay()->tutorialState, S::onClickVehicleItemBtn);
    // Entry 9 is guarded by the first start and not by the synthesis flag. It clears the state
    // that entry 7 left behind.
    Tools::SetIsFirstStartGameTutorial(true);
    overlay()->ShowTutorial(9);
    EXPECT_EQ(overlay()->tutorialState, S::normal);
    EXPECT_FALSE(overlay()->IsVisble());
}

// The overload of ShowTutorial without an argument picks its row by the level being raced and
// returns whether it showed something.
TEST_F(Triggers, TheLevelStartEntryFiresOnTheFirstAttemptAtItsLevelsOnly)
{
    // `chapter` and `level` are the race being started, `frontierLevel` the furthest level reached
    // in that chapter. A first attempt is one where the level and the frontier are equal.
    struct Row
    {
        const char* name;
        int chapter, level, frontierLevel;
        bool result;
        int entry; // the numbered entry it runs, 0 for a pop-up
    };
    // The last row races 1-2 with the frontier at 3, so the level has been passed before and its
    // pop-up stays away, while the same level with the frontier at 2 shows it.
    const Row rows[] = {
        {"1-1 speed race", 1, 1, 1, true, 0},
        {"1-2 fraction race", 1, 2, 2, true, 0},
        {"1-3 timed race", 1, 3, 3, true, 8},
        {"1-5 has none", 1, 5, 5, false, 0},
        {"1-6 first boss", 1, 6, 6, true, 15},
        {"2-1 overtake race", 2, 1, 1, true, 0},
        {"2-5 obstacle level", 2, 5, 5, true, 18},
        {"2-6 boss", 2, 6, 6, true, 20},
        {"chapter 3 has none", 3, 1, 1, false, 0},
        {"chapter 3 boss has none", 3, 10, 10, false, 0},
        {"4-1", 4, 1, 1, true, 0},
        {"7-1", 7, 1, 1, true, 0},
        {"1-2 replayed once the frontier moved on", 1, 2, 3, false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Reset();
        Race(row.chapter, row.level, row.frontierLevel);
        // A pop-up has no entry number and must leave the last one as it was. Comparing with the
        // value from before the call tells it apart from a numbered entry.
        const int before = overlay()->lastShownTutorial();
        EXPECT_EQ(overlay()->ShowTutorial(), row.result);
        if (row.entry)
            EXPECT_EQ(overlay()->lastShownTutorial(), row.entry);
        else
            EXPECT_EQ(overlay()->lastShownTutorial(), before);
    }
    // An endless race never shows one.
    Reset();
    // Race(1, 1) alone would fire, as the first row of the table shows. Replacing the current
    // level with an endless one is therefore what makes the call return false.
    Race(1, 1);
    LevelPassData::Instance()->SetCurLevel(progress()->curLevelData->endlessModeLevel.at(0));
    EXPECT_FALSE(overlay()->ShowTutorial());
}

// Follows the pop-up of 1-2 from the start of the race to Continue, then loses the race and asks
// again for the same level.
TEST_F(Triggers, ALevelStartPopUpFreezesTheRaceAfterASecondAndALossLeavesTheRetryWithout)
{
    Race(1, 2);
    ASSERT_TRUE(overlay()->ShowTutorial());
    // The checks at 0.9 s and 1.2 s enclose the one-second delay: the race runs until then and
    // stands still once the pop-up is there.
    rt.RunFor(0.9);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    rt.RunFor(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_TRUE(Shown(D::PATH_EXPLAIN));
    EXPECT_TRUE(Shown(std::string(D::PATH_EXPLAIN_GROUP) + "/ExplainItem_FractionRace"));
    EXPECT_EQ(ui.Click(Path(D::PATH_CONTINUE_BTN)), "");
    // The race was frozen when Continue was pressed, so this wait must let the pop-up close and
    // set the time scale back to 1.
    rt.RunFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay()->IsVisble());

    // The race is lost: its retry starts without the pop-up.
    progress()->HandResult(false, Outcome());
    // Handling the result takes about two seconds. Afterwards the level is still the frontier, so
    // it is the cleared flag and not the level that keeps the pop-up away.
    rt.RunFor(2.1);
    EXPECT_FALSE(Tools::IsFirstShowLevelTutorial());
    EXPECT_FALSE(overlay()->ShowTutorial());
}

// Covers both ways out of a won race: with a boss stage pending the story comes first and the
// settlement waits, and with the stage passed the settlement comes directly.
TEST_F(Triggers, TheBossResultStoresMinusOneOnceAndTheSettlementComesOnce)
{
    int settlements = 0;
    // Counts only changes to visible, so hiding the dialog further down adds nothing and a second
    // opening would show up as 2.
    SettlementDialog::Instance()->OnVisbleChangedEvent.Subscribe([&](bool shown) { settlements += shown ? 1 : 0; });
    // Stage 3: the won race's popup stands 2 s, then entry 25 tells the result.
    Race(3, 5, 6);
    Tools::SetPassBossJudgeTutorial(3);
    progress()->HandResult(true, Outcome());
    // Just after the 2 s of the popup. The stage is already -1 although the line of entry 25 is
    // still a second away, so it is stored when the entry starts and not when the story ends.
    rt.RunFor(2.05);
    EXPECT_EQ(Tools::PassBossJudgeTutorial(), -1);
    EXPECT_EQ(overlay()->lastShownTutorial(), 25);
    EXPECT_EQ(settlements, 0) << "the story's last step shows it";
    // Covers the one-second delay of entry 25 and the half second in which its line appears.
    rt.RunFor(1.6);
    EXPECT_EQ(overlay()->tutorialState, S::stageThreeBoss1SpeakFourAfter);
    EXPECT_EQ(TextOf(D::PATH_DISCOURSE), LanguageManager::Instance()->GetValue(3013004));
    // With the stage at -1 a further call has nothing to tell and returns false, and it must leave
    // the -1 in place.
    EXPECT_FALSE(overlay()->ShowBossCompleteTutorial()) << "told once";
    EXPECT_EQ(Tools::PassBossJudgeTutorial(), -1);

    // With the stage passed, the next win goes to the settlement directly, once.
    Reset();
    // Starts the second win from a closed dialog; if it were still open, showing it might not
    // raise another change.
    SettlementDialog::Instance()->Hide();
    progress()->HandResult(true, Outcome());
    rt.RunFor(2.1);
    EXPECT_EQ(settlements, 1);
    EXPECT_TRUE(SettlementDialog::Instance()->IsVisble());
    EXPECT_FALSE(overlay()->IsVisble());
}

// The region entry is chosen by chapter and not by entry number, and the newRegion argument is
// passed along with it.
TEST_F(Triggers, TheRegionEntrySpeaksTheFirstLineOfItsChapterAfterHalfASecond)
{
    // `next` is the state once the line has appeared, or normal when the chapter has no line.
    struct Row
    {
        int chapter;
        bool newRegion;
        int text; // 0: no line
        S next;
    };
    // Chapters 5 and 7 speak the same line but leave different states, so the text alone would not
    // tell them apart. Chapter 8 has no line: the overlay opens with its catcher and the state
    // stays normal.
    const Row rows[] = {
        {1, true, 3009001, S::stageUnlockNewRegionSpeakOneAfter},
        {2, true, 3012001, S::stageUnlockRegion3SpeakOneAfter},
        {5, true, 3017001, S::stageUnlockNewRegion6GetRewardAfter},
        {7, false, 3017001, S::stageUnlockNewRegionFinalGetRewardAfter},
        {8, true, 0, S::normal},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("chapter " + std::to_string(row.chapter));
        Reset();
        overlay()->ShowUnlockRegionsTutorial(row.chapter, row.newRegion);
        EXPECT_TRUE(overlay()->IsVisble());
        EXPECT_TRUE(Shown(D::PATH_CLICK_BTN));
        // At 0.4 s nothing is shown yet. At 1.1 s in total the line has come after its half second
        // and has also finished appearing, so the state can be checked.
        rt.RunFor(0.4);
        EXPECT_FALSE(Shown(D::PATH_DIALOGUE));
        rt.RunFor(0.7);
        // Works in both directions: the dialogue has to be visible for a row with a text and
        // hidden for the row without one.
        EXPECT_EQ(Shown(D::PATH_DIALOGUE), row.text != 0);
        if (row.text) {
            EXPECT_EQ(TextOf(D::PATH_DISCOURSE), LanguageManager::Instance()->GetValue(row.text));
        }
        EXPECT_EQ(overlay()->tutorialState, row.next);
    }
}

// The level-start rows name a chapter, a level and the index they expect in the level data. The
// test first accepts the shipped data, then shifts a chapter and expects a report for its rows and
// no tutorial in the race.
TEST_F(Triggers, ALevelStartRowThatTheLevelDataNumbersOtherwiseIsReportedAndNeverFires)
{
    EXPECT_TRUE(D::CheckLevelStartTable(*progress()->curLevelData, "LevelData.json")) << "the shipped data agrees";
    // Has to come before the shifted data is checked, because that check writes the very errors
    // whose absence is tested here.
    EXPECT_FALSE(rt.log().Contains("level-start", engine::LogLevel::Error));

    // Chapter 2 starts one index late: its level 1 is 8 where the rows expect 7.
    auto shifted = std::make_shared<LevelData>(*progress()->curLevelData);
    // Changes only the copy. Level 1 goes from 7 to 8 and level 5 from 11 to 12, so both rows of
    // the chapter checked below disagree with the data.
    for (Level& level : shifted->levelChapters[1].levels)
        ++level.levelIndex;
    EXPECT_FALSE(D::CheckLevelStartTable(*shifted, "LevelData.json"));
    EXPECT_TRUE(rt.log().Contains("'LevelData.json': levelChapters[1].levels[0].levelIndex is 8, but the level-start "
                                  "tutorial of chapter 2 level 1 (ExplainItem_OvertakeRace) expects 7",
                                  engine::LogLevel::Error));
    // A second error from the same call shows that the check goes on after the first mismatch.
    EXPECT_TRUE(rt.log().Contains("chapter 2 level 5 (entry 18) expects 11", engine::LogLevel::Error));
    // The shifted data is put in place before the race is set up, so the race and the lookup of
    // its row see the same numbers.
    progress()->curLevelData = shifted;
    Race(2, 1);
    EXPECT_FALSE(overlay()->ShowTutorial()) << "the shifted level is not the row's";
    // Nor does a level of another chapter that now has the row's index take its place.
    LevelPassData::Instance()->SetCurLevel(shifted->levelChapters[0].levels[0]);
    Level stray = shifted->levelChapters[0].levels[0];
    // 7 is the index expected for chapter 2 level 1, but this copy is level 1 of chapter 1. A row
    // that matched by index alone would fire here.
    stray.levelIndex = 7;
    LevelPassData::Instance()->SetCurLevel(stray);
    EXPECT_FALSE(overlay()->ShowTutorial());
}

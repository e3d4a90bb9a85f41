// The story dialogues in the garage: taps that wait for each line, the ends of the sequences, the
// button fingers over the real buttons, and the chapter reward that pays once.

#include "tests/garage/GarageFixture.h"

#include "garage/MainDialog.h"
#include "garage/SynthesisNewCarTipDialog.h"
#include "garage/UIVehicleCarditem.h"
#include "screens/TaskExplainDialog.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/config/LanguageManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using S = TutorialState;
using D = TutorialPlayDialog;

// The lookup happens at the moment of the call, so an expected value follows the language set then
// and must not be kept across a ChangeLanguageType.
std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Plays the story on a CarDetailRun with a save folder of its own. The run is made by Boot and not
// by a SetUp, so that a test can hand in a seed; until Boot is called `run` is null and none of
// the helpers below may be used.
class Story : public ::testing::Test
{
public:
    // The folder carries the name of the running test, so two tests of this fixture don't share a
    // save. The seed is passed on to the CarDetailRun for tests that need a value in the store
    // from the beginning.
    void Boot(const std::function<void(engine::KeyValueStore&)>& seed = {})
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = GarageSaveFolder(std::string("story-") + info->name());
        // An aborted earlier run of the same test would not have reached TearDown, and its
        // leftover save would change the starting state.
        std::filesystem::remove_all(folder);
        run = std::make_unique<CarDetailRun>(folder, seed);
    }
    void TearDown() override
    {
        // The run is destroyed before its folder is removed, so nothing it does on the way out
        // works on a deleted folder.
        run.reset();
        std::filesystem::remove_all(folder);
    }

    D* overlay() { return D::Instance(); }
    // Returns an empty string when the tap went through and some other text when it did not.
    // Comparing with "" therefore puts the reason into the failure message.
    std::string Tap(const char* child) { return run->Tap<D>(child); }
    bool Shown(const char* child) { return run->Shown<D>(child); }
    std::string TextOf(const char* child) { return run->TextOf<D>(child); }
    // A step of the story whose line has appeared and waits for its tap.
    void AtStep(S state)
    {
        // Jumps into the middle of a sequence instead of playing the lines before it. Both fields
        // are written after Open, so the result doesn't depend on what Open sets. Without
        // isCanClickDiscourse the next tap would count as too early and be ignored.
        overlay()->Open();
        overlay()->tutorialState = state;
        overlay()->isCanClickDiscourse = true;
        run->rt.Step();
    }

    std::filesystem::path folder;
    std::unique_ptr<CarDetailRun> run;
};

// The screen rect of a scene object with a rect transform.
engine::Rect ScreenRect(const engine::SceneObject* object)
{
    const auto* rt = object ? object->GetComponent<engine::RectTransform>() : nullptr;
    // A missing object gives an all-zero rect instead of a crash. Two missing objects would then
    // match each other, so a caller has to check the width as well.
    if (!rt)
        return {};
    engine::Vector2 c[4];
    rt->GetWorldCorners(c);
    // Corners 0 and 2 lie diagonally opposite, which is enough for an unrotated rect: (10, 20) and
    // (110, 60) give x 10, y 20, width 100 and height 40.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

} // namespace

// Every row runs in both languages and takes two steps of a sequence, from `from` over `mid` to
// `last`. The state moves only when a line has finished appearing, so a tap is judged by the state
// after the wait and not by what Tap returns.
TEST_F(Story, ATapWaitsForItsLineAndADoubleTapAdvancesOnce)
{
    // `firstLine` appears on the tap made in state `from` and leaves `mid`; `secondLine` appears
    // on the tap made in `mid` and leaves `last`.
    struct Row
    {
        const char* name;
        S from, mid, last;
        int firstLine, secondLine;
        TutorialPersonType firstSpeaker;
        const char* firstSpeakerEnglish;
    };
    const Row rows[] = {
        {"first car", S::stageSynthesisVehicleSpeakOneAfter, S::stageSynthesisVehicleSpeakTwoAfter,
         S::stageSynthesisVehicleSpeakThreeAfter, 3003002, 3003003, TutorialPersonType::Corra, "Corra"},
        {"rival team", S::stageAgainMeetJapanTeamSpeakOneAfter, S::stageAgainMeetJapanTeamSpeakTwoAfter,
         S::stageAgainMeetJapanTeamSpeakThreeAfter, 3007002, 3007003, TutorialPersonType::Belvane, "Belvane"},
        {"first boss", S::stageOneBossSpeakOneAfter, S::stageOneBossSpeakTwoAfter, S::stageOneBossSpeakThreeAfter,
         3008002, 3008003, TutorialPersonType::Tessik, "Tessik"},
        {"region 3", S::stageUnlockRegion3SpeakTwoAfter, S::stageUnlockRegion3SpeakThreeAfter,
         S::stageUnlockRegion3SpeakFourAfter, 3012003, 3012004, TutorialPersonType::Brenn, "Brenn"},
    };
    Boot();
    for (const LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        LanguageManager::Instance()->ChangeLanguageType(language);
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(row.name) + (language == LanguageType::English ? " EN" : " ZH"));
            AtStep(row.from);
            ASSERT_EQ(Tap(D::PATH_CLICK_BTN), "");
            // The second tap still reaches the button, hence the empty string, but it must not
            // count. If it did, the text below would already be the second line.
            EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
            EXPECT_EQ(TextOf(D::PATH_DISCOURSE), Text(row.firstLine));
            EXPECT_EQ(TextOf(D::PATH_NAME), Text(TutorialPersonNameId(row.firstSpeaker)));
            // The literal name guards against a lookup that returns the same wrong text on both
            // sides of the comparison above. In Chinese the name has to differ from it, which
            // shows that the language change reached the dialogue.
            if (language == LanguageType::English)
                EXPECT_EQ(TextOf(D::PATH_NAME), row.firstSpeakerEnglish);
            else
                EXPECT_NE(TextOf(D::PATH_NAME), row.firstSpeakerEnglish);
            // At 0.2 s the line is still appearing, and the tap made then must be dropped and not
            // saved up. The further 0.4 s bring the total to 0.6 s, by which time the state has
            // moved exactly one step.
            run->rt.RunFor(0.2);
            EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
            EXPECT_EQ(overlay()->tutorialState, row.from) << "the line is still appearing";
            run->rt.RunFor(0.4);
            EXPECT_EQ(overlay()->tutorialState, row.mid) << "two quick taps and a tap too early advance once";
            // The same double tap from `mid`: had both taps counted, the state would have gone
            // past `last` or the text past the second line.
            EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
            EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
            run->rt.RunFor(0.6);
            EXPECT_EQ(overlay()->tutorialState, row.last);
            EXPECT_EQ(TextOf(D::PATH_DISCOURSE), Text(row.secondLine));
            // All rows share one run, so the overlay is closed and a frame passes before the next
            // row opens it again.
            overlay()->Hide();
            run->rt.Step();
        }
    }
    // The language belongs to a singleton, so it is put back rather than left for whatever uses
    // the manager next.
    LanguageManager::Instance()->ChangeLanguageType(LanguageType::English);
}

// Puts the overlay on the last step of a sequence, arms what that step should clear, taps once and
// looks at the result after 0.8 s.
TEST_F(Story, EachSequenceEndsWithItsOwnStep)
{
    // `before` may be empty. `check` gets the fixture as an argument, so a lambda without captures
    // can use its helpers too.
    struct Row
    {
        const char* name;
        S state;
        std::function<void()> before;
        std::function<void(Story&)> check;
    };
    auto hidden = [](Story& t) { EXPECT_FALSE(t.overlay()->IsVisble()) << "the overlay is taken away"; };
    const std::vector<Row> rows = {
        {"second car: the new-car tip for the second catalogue car", S::stageSynthesisNewVehicleSpeakTwoAfter,
         [] { PlayerPrefsTools::SetIsAgainSynthesisVehicleTutorial(true); },
         [&](Story& t) {
             hidden(t);
             EXPECT_TRUE(SynthesisNewCarTipDialog::Instance()->IsVisble());
             // Compares addresses: the config must be the very catalogue entry of car 2, not an
             // equal one.
             EXPECT_EQ(GameManagerEX::Instance()->backVehicleInfoCarConfig, &t.run->car(2));
             EXPECT_FALSE(PlayerPrefsTools::IsAgainSynthesisVehicleTutorial());
             // The loop hides only the overlay, so this row has to close the tip itself or it
             // would stand over the rows that follow.
             SynthesisNewCarTipDialog::Instance()->Hide();
         }},
        {"rival team", S::stageAgainMeetJapanTeamSpeakFourAfter,
         [] { PlayerPrefsTools::SetIsAgainMeetJapanTeamTutorial(true); },
         [&](Story& t) {
             hidden(t);
             EXPECT_FALSE(PlayerPrefsTools::IsAgainMeetJapanTeamTutorial());
         }},
        {"chapter 2 boss 2 before the race", S::stageTwoBoss2SpeakSixAfter,
         [] { PlayerPrefsTools::SetPrepareBossLevelTutorial(1); },
         [&](Story& t) {
             hidden(t);
             // -1 marks the stage as passed. The row sets 1 beforehand, so the value must have
             // been written by this step.
             EXPECT_EQ(PlayerPrefsTools::PrepareBossLevelTutorial(), -1);
         }},
        {"chapter 3 boss 1 before the race", S::stageThreeBoss1SpeakThreeAfter,
         [] { PlayerPrefsTools::SetPrepareBossLevelTutorial(2); },
         [&](Story&) { EXPECT_EQ(PlayerPrefsTools::PrepareBossLevelTutorial(), -1); }},
        {"chapter 3 boss 2 before the race", S::stageThreeBoss2SpeakFourAfter,
         [] { PlayerPrefsTools::SetPrepareBossLevelTutorial(3); },
         [&](Story&) { EXPECT_EQ(PlayerPrefsTools::PrepareBossLevelTutorial(), -1); }},
        {"gift car", S::stageUnlockVehicleGiftSpeakTwoAfter, [] { PlayerPrefsTools::SetIsVehicleGiftTutorial(true); },
         [&](Story& t) {
             hidden(t);
             EXPECT_FALSE(PlayerPrefsTools::IsVehicleGiftTutorial());
         }},
        {"obstacle level: the paused race goes on", S::stageObstacleLevelSpeakTwoAfter,
         [] { engine::Time::SetTimeScale(0.0f); },
         [&](Story& t) {
             hidden(t);
             EXPECT_EQ(engine::Time::timeScale(), 1.0f);
         }},
        {"endless mode: the Endless finger and the lobby's own button",
         S::stageUnlockEndlessModeSpeakTwoAfter,
         {},
         [](Story& t) {
             // The overlay stays open for its finger, but the tap catcher and the dialogue are
             // gone and the state is back to normal.
             EXPECT_TRUE(t.overlay()->IsVisble());
             EXPECT_EQ(t.overlay()->tutorialState, S::normal);
             EXPECT_TRUE(t.Shown("GuideItem/SelectEndlessBtn"));
             EXPECT_FALSE(t.Shown(D::PATH_CLICK_BTN)) << "the next tap reaches the lobby";
             EXPECT_FALSE(t.Shown(D::PATH_DIALOGUE));
         }},
        {"first car: the Garage finger half a second later",
         S::stageSynthesisVehicleSpeakThreeAfter,
         {},
         [](Story& t) {
             EXPECT_TRUE(t.Shown("GuideItem/SelectGarage"));
             EXPECT_FALSE(t.Shown(D::PATH_CLICK_BTN));
         }},
        {"first start: the Start finger",
         S::stagePlayGameSpeakOneAfter,
         {},
         [](Story& t) { EXPECT_TRUE(t.Shown("GuideItem/SelectPlayGame")); }},
        {"vehicle selection: its finger goes and the rival slides in", S::onClickPlayCompleteVehicleSelectBtn,
         [] { D::Instance()->ShowGuideFinger(S::onClickPlayCompleteVehicleSelectBtn, {}, true); },
         [](Story& t) {
             EXPECT_FALSE(t.Shown("GuideItem/SelectVehicleSelect"));
             EXPECT_TRUE(t.Shown(D::PATH_DIALOGUE));
             EXPECT_EQ(t.TextOf(D::PATH_NAME), "Belvane");
             EXPECT_EQ(t.overlay()->tutorialState, S::stagePlayGameSpeakTwoAfter);
         }},
    };
    Boot();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AtStep(row.state);
        // Runs after AtStep, because the finger needs an open overlay and the time scale of 0
        // should not be in force before the step is set up.
        if (row.before)
            row.before();
        EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
        // Long enough for the steps that act half a second after the tap.
        run->rt.RunFor(0.8);
        row.check(*this);
        overlay()->Hide();
        // Restored for every row, so a failed obstacle row can't leave the rest running at time
        // scale 0.
        engine::Time::SetTimeScale(1.0f);
        run->rt.Step();
        EXPECT_FALSE(Shown("GuideItem/SelectEndlessBtn")) << "hiding takes every finger away";
    }
}

TEST_F(Story, EachFingerLandsOnTheButtonItPointsAt)
{
    Boot();
    MainDialog* lobby = MainDialog::Instance();
    // Shows one finger and compares its rect with that of the real button. The ASSERT leaves only
    // this lambda, so the remaining buttons are still checked.
    auto centresMatch = [&](S finger, const engine::SceneObject* target, const char* name) {
        SCOPED_TRACE(name);
        ASSERT_NE(target, nullptr);
        overlay()->ShowGuideFinger(finger, {}, true);
        run->rt.Step(2);
        const engine::Rect button = ScreenRect(target);
        const char* group = nullptr;
        // The finger's object is looked up by state in the dialog's own table, so a renamed group
        // needs no change here.
        for (const D::GuideFinger& f : D::GUIDE_FINGERS)
            if (f.state == finger)
                group = f.group;
        const engine::Rect hint = ScreenRect(run->ui.Find(run->PathIn<D>(group)));
        // Rules out the all-zero rect that ScreenRect returns for a missing object.
        EXPECT_GT(button.width, 0.0f);
        // Centres are compared, not corners: a button at x 100 with width 60 and a hint at x 99
        // with width 62 both have their centre at 130, and the width differs by the 2 units still
        // allowed. The height itself is not compared.
        EXPECT_NEAR(hint.x + hint.width / 2, button.x + button.width / 2, 2.0f);
        EXPECT_NEAR(hint.y + hint.height / 2, button.y + button.height / 2, 2.0f);
        EXPECT_NEAR(hint.width, button.width, 2.0f);
    };
    overlay()->Open();
    run->rt.Step(2);
    centresMatch(S::onClickGarageBtn, run->ui.Find(run->PathIn<MainDialog>(MainDialog::PATH_BTN_GARAGE)), "Garage");
    centresMatch(S::onClickPlayGameBtn, run->ui.Find(run->PathIn<MainDialog>(MainDialog::PATH_START)), "Start");
    centresMatch(S::onClickEndlessBtn, run->ui.Find(run->PathIn<MainDialog>(MainDialog::PATH_ENDLESS)), "Endless");
    // The car cards are on another page, so this comes after the three lobby buttons and waits a
    // second for the page change.
    lobby->pageTo(2);
    run->rt.RunFor(1.0);
    // Must stop the test here, since front() on an empty list is undefined.
    ASSERT_FALSE(lobby->caritems.empty());
    centresMatch(S::onClickVehicleItemBtn, &lobby->caritems.front()->gameObject(), "first car card");
}

TEST_F(Story, TheFirstChapterRewardPaysOnceAndLeadsToTheUpgradeLesson)
{
    Boot([](engine::KeyValueStore& store) { store.SetInt("FirstGetCoinsTutorial", 1); });
    GameManagerEX* progress = GameManagerEX::Instance();
    progress->playerData.lastUnlockChapter = 1;
    // Read before the payment, so the test checks the difference and not a fixed balance.
    const int gold = progress->playerData.gold;
    overlay()->Open();
    overlay()->tutorialState = S::stageGetRewardSpeakTwoAfter;
    overlay()->ShowTutorialCoinsRewardDialog();
    // 0.3 s and then 0.6 s in total enclose the half-second delay from both sides.
    run->rt.RunFor(0.3);
    EXPECT_FALSE(Shown(D::PATH_REWARD)) << "half a second first";
    run->rt.RunFor(0.3);
    ASSERT_TRUE(Shown(D::PATH_REWARD));
    EXPECT_EQ(TextOf(D::PATH_COIN_NUM), "5000");
    EXPECT_EQ(TextOf(D::PATH_RECEIVE_TEXT), Text(2018004));
    EXPECT_EQ(TextOf(D::PATH_COIN_NAME), Text(1003006));
    EXPECT_EQ(TextOf(D::PATH_REWARD_TIP), Text(2027001));
    EXPECT_EQ(Tap(D::PATH_RECEIVE_BTN), "");
    // The handler is called directly because the pop-up has closed and a tap could no longer reach
    // its button. With 200 gold at the start the balance must be 5200; 10200 would mean that the
    // late press paid too.
    overlay()->OnPressReceiveTutorialCoinsRewardBtn(); // a second press arriving late
    EXPECT_EQ(progress->playerData.gold, gold + 5000) << "paid once";
    EXPECT_FALSE(Shown(D::PATH_REWARD));
    EXPECT_FALSE(PlayerPrefsTools::IsFirstGetCoinsTutorial());
    run->rt.RunFor(0.7);
    ASSERT_TRUE(Shown(D::PATH_EXPLAIN)) << "the Upgrade pop-up half a second later";
    EXPECT_EQ(TextOf(D::PATH_EXPLAIN_TITLE), Text(2020012));
    EXPECT_EQ(Tap(D::PATH_CONTINUE_BTN), "");
    // Continue leads back to the dialogue, and the second is enough for the line to appear
    // completely, so the state is already the one after it.
    run->rt.RunFor(1.0);
    EXPECT_TRUE(Shown(D::PATH_DIALOGUE));
    EXPECT_EQ(TextOf(D::PATH_DISCOURSE), Text(3004003));
    EXPECT_EQ(overlay()->tutorialState, S::stageGetRewardSpeakThreeAfter);
}

TEST_F(Story, ARegionRewardPaysTheChapterBeforeTheFrontier)
{
    Boot();
    GameManagerEX* progress = GameManagerEX::Instance();
    progress->playerData.lastUnlockChapter = 3;
    // Chapters count from 1 and the list from 0: with the frontier at chapter 3 the reward is that
    // of chapter 2, which is index 1.
    const int expected = progress->curLevelData->levelChapters[1].PassLevelChapterRewardCoins;
    const int gold = progress->playerData.gold;
    // Starts from 0 so that the -1 expected below can only come from taking the reward.
    PlayerPrefsTools::SetIsPlayLevelUnlockAnim(0);
    AtStep(S::stageUnlockNewRegion3GetRewardAfter);
    EXPECT_EQ(Tap(D::PATH_CLICK_BTN), "");
    run->rt.RunFor(0.7);
    ASSERT_TRUE(Shown(D::PATH_REWARD));
    EXPECT_EQ(TextOf(D::PATH_COIN_NUM), std::to_string(expected));
    EXPECT_EQ(Tap(D::PATH_RECEIVE_BTN), "");
    // Two ways to ask twice: a tap, which no longer finds the button, and the handler called
    // directly, which runs but must not pay.
    EXPECT_NE(Tap(D::PATH_RECEIVE_BTN), "") << "the pop-up is gone";
    overlay()->OnPressReceiveTutorialCoinsRewardBtn();
    EXPECT_EQ(progress->playerData.gold, gold + expected);
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), -1);
    EXPECT_FALSE(overlay()->IsVisble()) << "not a new region: the overlay only hides";
    EXPECT_FALSE(TaskExplainDialog::Instance()->IsVisble());
}

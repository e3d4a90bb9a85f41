// The guided first race: its lessons on the shipped tutorial level driven by the race runner, the
// turn gate that lets only the taught swipe through, and the overlay's explain pop-up and combo tip.

#include "devtools/RaceRunner.h"
#include "race/cars/PlayerCarController.h"
#include "race/items/ItemTrigger.h"
#include "race/spawn/SpawnManager.h"
#include "tests/race/flow/RaceRig.h"
#include "tests/ui/RaceScreens.h"
#include "tutorial/NewbieGuideMnager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/progress/PlayerPrefsTools.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <vector>

using engine::testing::TestRuntime;
using engine::testing::UiDriver;

namespace {

// A child of the overlay's panel, by its path in the layout, as the UI driver finds it.
std::string OverlayPath(const std::string& child)
{
    // The path is built anew on each call from the current panel. With no panel the bare child
    // name goes to the driver, so a lookup made too early does not dereference null.
    const engine::Transform* panel = TutorialPlayDialog::Instance()->PanelTran();
    return panel ? panel->Path() + "/" + child : child;
}

// The swipe-hint area on show: "LeftArea", "RightArea", "OnArea", or empty for none.
std::string ShownSwipeArea(const UiDriver& ui)
{
    // The first match wins, so with two areas up at once the earlier one in this list is reported.
    // The result is the short constant, not the full path that was looked up.
    for (const char* area :
         {TutorialPlayDialog::PATH_TURN_LEFT, TutorialPlayDialog::PATH_TURN_RIGHT, TutorialPlayDialog::PATH_JUMP})
        if (ui.IsShown(OverlayPath(area)))
            return area;
    return {};
}

// What a frame hook sees of the lessons over a whole tutorial race.
struct LessonLog
{
    std::vector<TutorialState> states;    // each new state in order
    std::vector<std::string> frozenHints; // the swipe-hint area up as each freeze began
    int carsBeforeField = 0;              // most live cars before the field of traffic
    int itemsBeforeField = 0;             // most live items before the nitro lesson
    int fieldCars = 0;                    // cars more than 200 ahead the frame the field appears
    int nitroItems = 0;                   // items on the road that frame
    // Overwritten on every frame, so after the run it holds what the last hooked frame saw.
    bool guideCompleteAtEnd = false;
};

// `meddle` runs after every frame, before the log reads it, to do to the race what a test needs.
LessonLog RaceTheTutorial(RaceRunOptions options, RaceRunResult& result, std::string& errors,
                          const std::function<void()>& meddle = {})
{
    // options is the caller's copy: level and headless are forced here, while the choice of
    // autopilot or input file stays as given.
    options.level = "tutorial";
    options.headless = true;
    RaceRunner runner(options);
    LessonLog log;
    // Starts at the running scale, so a race already frozen on its first frame would still count
    // as a freeze.
    float lastScale = 1.0f;
    // Set by the first live item and never cleared, it splits the log into the time before the
    // field and the one frame on which it is counted.
    bool fieldSeen = false;
    std::ostringstream out, err;
    const int status = runner.Run(out, err, [&](engine::Runtime&) {
        if (meddle)
            meddle();
        const TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
        // A stage held for many frames gives one entry. The hook looks once per frame, so a stage
        // entered and left within a single frame would not be recorded.
        if (log.states.empty() || log.states.back() != tutorial->tutorialState)
            log.states.push_back(tutorial->tutorialState);
        const float scale = engine::Time::timeScale();
        // Only the step from a running to a stopped clock counts: scales of 1, 0, 0, 1, 0 on
        // successive frames give two entries. The hint is read in that same frame, before a swipe
        // can take it down.
        if (scale == 0.0f && lastScale != 0.0f)
            log.frozenHints.push_back(ShownSwipeArea(runner.ui()));
        lastScale = scale;
        if (!fieldSeen && runner.liveItems() > 0) {
            fieldSeen = true;
            const float z = PlayerCarController::instance->posZ();
            std::vector<CarController*> cars;
            SpawnManager::instance->CollectCars(cars);
            // With the player at z 1000, a car at 1200 is not counted and one at 1201 is. The
            // margin keeps cars close to the player out of the field's number.
            for (const CarController* car : cars)
                log.fieldCars += car->posZ() > z + 200.0f ? 1 : 0;
            log.nitroItems = runner.liveItems();
        }
        // Checked after the block above has had its chance to set the flag, so the frame that
        // brings the field does not enter these maxima.
        if (!fieldSeen) {
            log.carsBeforeField = std::max(log.carsBeforeField, runner.liveCars());
            log.itemsBeforeField = std::max(log.itemsBeforeField, runner.liveItems());
        }
        log.guideCompleteAtEnd = PlayerPrefsTools::IsCompleteGuide();
        // True keeps the race going; a hook that returns false stops the run early.
        return true;
    });
    // A non-fatal check, so the caller still gets the log and can report which lesson went
    // missing. Ending is not winning, which callers check through the result.
    EXPECT_EQ(status, RaceRunner::EXIT_ENDED) << out.str() << err.str();
    result = runner.result();
    errors = err.str();
    return log;
}

} // namespace

// Recorded input and autopilot must lead through the same stages. Comparing the whole list, not
// just its end, catches a lesson that is skipped, repeated or out of order.
TEST(FirstRace, EachLessonWaitsForItsSwipeAndTheRaceThenRunsToItsFinish)
{
    struct Row
    {
        const char* name;
        bool autopilot;
    };
    for (const Row row : {Row{"input file", false}, Row{"autopilot", true}}) {
        SCOPED_TRACE(row.name);
        RaceRunOptions options;
        // Each row sets one source of steering and leaves the other at its default.
        if (row.autopilot)
            options.autopilot = true;
        else
            options.inputFile = std::string(NITRO_SOURCE_DIR) + "/tests/data/runner/tutorial-win.txt";
        RaceRunResult result;
        std::string errors;
        const LessonLog log = RaceTheTutorial(options, result, errors);

        using S = TutorialState;
        EXPECT_EQ(log.states, (std::vector<S>{S::normal, S::stageOneSpeakOneAfter, S::stageOneSpeakTwoAfter,
                                              S::stageOneSpeakThreeAfter, S::stageTwoCompleteAfter,
                                              S::stageThreeLeftTurnCompleteAfter, S::stageFourRightTurnCompleteAfter,
                                              S::stageCompleteSpeakOneAfter, S::stageCompleteSpeakTwoAfter}));
        // The race froze once per prompt, each with its own swipe hint up.
        EXPECT_EQ(log.frozenHints, (std::vector<std::string>{"LeftArea", "RightArea", "OnArea"}));
        // Nothing but the lesson cars (two to pass, a wall of four) until the nitro lesson, which lays
        // four big nitro cans and a field of forty cars ahead.
        EXPECT_LE(log.carsBeforeField, 6);
        EXPECT_EQ(log.itemsBeforeField, 0);
        EXPECT_EQ(log.nitroItems, 4);
        EXPECT_EQ(log.fieldCars, 40);
        EXPECT_TRUE(log.guideCompleteAtEnd);
        EXPECT_TRUE(result.won);
        EXPECT_EQ(result.reason, "goal");
        EXPECT_EQ(result.crashes, 0);
        EXPECT_GE(result.perfectOvertakes, 1) << "the taught left turn counts as a perfect overtake";
        EXPECT_EQ(result.errors, 0u) << errors;
    }
}

// Each row takes away something a lesson might wait for and expects the guided part to carry on
// regardless, with the same three prompts in the same order.
TEST(FirstRace, NeitherALessonCarPassedInOneLongFrameNorAMissedNitroHoldsTheLessonsUp)
{
    using S = TutorialState;
    struct Row
    {
        const char* name;
        // A factory, not the hook itself: each call returns a new hook with its own done flag, so
        // no run inherits a flag already set by another.
        std::function<std::function<void()>()> meddle;
    };
    const Row rows[] = {
        {"the first lesson car passed between two frames",
         [] {
             // mutable lets the hook change its own copy of done, which lasts from frame to frame
             // for the whole run and limits the jump to one.
             return [done = false]() mutable {
                 PlayerCarController* car = PlayerCarController::instance.get();
                 // Acts on the first frame of this stage with the clock running. An accepted left
                 // swipe would already have moved the state on, so the jump comes before that
                 // prompt is answered. The null check is needed because the hook also runs on
                 // frames without a player car.
                 if (done || !car || TutorialPlayDialog::Instance()->tutorialState != S::stageTwoCompleteAfter ||
                     engine::Time::timeScale() == 0.0f)
                     return;
                 // Well past the car of the left-turn prompt, short of the next one.
                 engine::Vector3 p = car->transform().position();
                 // Only z changes, so the car keeps its place across the road: from z 300 it lands
                 // at 550 without passing through the points between.
                 p.z += 250.0f;
                 car->transform().SetPosition(p);
                 done = true;
             };
         }},
        {"the nitro cans out of reach",
         [] {
             return [done = false]() mutable {
                 // The hook runs from the first frame on, so it must wait for the overtaking part
                 // to be complete and for a spawner to exist before it can ask for items.
                 if (done || TutorialPlayDialog::Instance()->isCompleteOvertake == false || !SpawnManager::instance)
                     return;
                 std::vector<ItemTrigger*> items;
                 SpawnManager::instance->CollectItems(items);
                 // Off the road, out of the car's reach.
                 for (ItemTrigger* item : items) {
                     engine::Vector3 p = item->transform().position();
                     // Moving x alone leaves each item at its distance along the road, so the car
                     // still drives past it but cannot touch it.
                     p.x += 100.0f;
                     item->transform().SetPosition(p);
                 }
                 // An empty collection leaves the hook armed, so it tries again next frame if the
                 // cans arrive later than the flag.
                 done = !items.empty();
             };
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RaceRunOptions options;
        options.autopilot = true;
        RaceRunResult result;
        std::string errors;
        const LessonLog log = RaceTheTutorial(options, result, errors, row.meddle());
        // back() needs at least one entry, which the hook adds on its first frame. The stages in
        // between are not compared here, only the prompts and the end.
        EXPECT_EQ(log.states.back(), S::stageCompleteSpeakTwoAfter) << "the closing lines came";
        EXPECT_EQ(log.frozenHints, (std::vector<std::string>{"LeftArea", "RightArea", "OnArea"}));
        EXPECT_TRUE(log.guideCompleteAtEnd);
        // A win is not asked for, since lost nitro or a jump ahead can change the outcome of the
        // race.
        EXPECT_TRUE(result.ended);
    }
}

// The gates object outlives the race manager that subscribes to it, so the manager has to take its
// handler off when it is destroyed, or the event would call into a dead object.
TEST(FirstRace, ARaceManagerGoneBeforeTheGuidedPartEndsIsNotCalledWhenItDoes)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 300, 120), {.firstTutorial = true});
    race.rt.Step(5);
    NewbieGuideMnager* gates = NewbieGuideMnager::instance();
    ASSERT_EQ(gates->onTutorialComplete.Count(), 1u) << "the race manager waits for the guided part";
    engine::Destroy(&race.manager->gameObject());
    // Gives the destruction a frame to be carried out before the handlers are counted again.
    race.rt.Step();
    EXPECT_EQ(gates->onTutorialComplete.Count(), 0u);
    // Fired by hand with no subscribers left. The completed-guide flag is the visible trace a
    // surviving handler would leave, so it must stay false.
    gates->TutorialComplete();
    EXPECT_FALSE(PlayerPrefsTools::IsCompleteGuide()) << "no handler of the destroyed race ran";
}

// Counts the handlers on the race's car just before and just after Hide, within one frame, so
// nothing else can subscribe or leave in between.
TEST(FirstRace, HidingTheOverlayDropsTheComboTipFromTheRacesCarOnly)
{
    RaceRunOptions options;
    options.level = "tutorial";
    options.headless = true;
    options.autopilot = true;
    RaceRunner runner(options);
    std::size_t before = 0, after = 0;
    std::ostringstream out, err;
    runner.Run(out, err, [&](engine::Runtime&) {
        TutorialPlayDialog* tutorial = TutorialPlayDialog::Instance();
        if (tutorial->tutorialState != TutorialState::stageOneSpeakOneAfter)
            return true;
        PlayerCarController* car = PlayerCarController::instance.get();
        // The difference matters, not the totals, as others may listen to the same two events: 5
        // before and 3 after would pass. If the stage never came, both counts would stay 0 and the
        // check for 2 would fail.
        before = car->onOvertake.Count() + car->onDamage.Count();
        tutorial->Hide();
        after = car->onOvertake.Count() + car->onDamage.Count();
        // Ends the run once both counts are taken. The status of Run is not checked, because a
        // race stopped from the hook has not reached its finish.
        return false;
    });
    EXPECT_EQ(before - after, 2u) << "the tip's two handlers";
}

namespace {

// The overlay on its own, outside a race.
class Overlay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Set before the screens are bound and the first step, so whatever reads the flag while
        // the panels load sees a first-time player.
        PlayerPrefsTools::SetIsFirstTutorial(true);
        BindRaceScreens();
        rt.Step(); // the panels arrive
    }

    TutorialPlayDialog* overlay() { return TutorialPlayDialog::Instance(); }
    bool Shown(const char* child) const { return ui.IsShown(OverlayPath(child)); }
    std::string TextOf(const char* child) const { return ui.TextOf(OverlayPath(child)); }
    // An empty result means the button took the press; otherwise the text says why not, such as
    // "not interactable".
    std::string Click(const char* child) { return ui.Click(OverlayPath(child)); }

    // Must stay declared before ui: members are built in this order and destroyed in reverse, and
    // ui is constructed from rt.
    TestRuntime rt;
    UiDriver ui{rt};
};

} // namespace

// The rows share one overlay, so each of them sets the stage, direction, free-turn flag and clock
// itself and depends on nothing left by the row before.
TEST_F(Overlay, TheTurnGateLetsOnlyTheTaughtSwipeThroughOnce)
{
    using S = TutorialState;
    struct Row
    {
        const char* name;
        S state;
        // Zero means that no prompt is armed. The rows use -1 for the left prompt and 1 for both
        // the right and the jump prompt, which the stage then tells apart.
        float direction;
        bool freeTurn;
        // The offset is negative to the left; the flag is true for a sideways swipe and false for
        // an upward one.
        CarTutorialCheckCanTurn swipe;
        bool accepted;
        S stateAfter;
    };
    // Zero offset falls on the right-hand side: it is refused at the left prompt and accepted at
    // the right one. The jump prompt accepts without changing stage, so there the stage cannot be
    // what blocks a repeat. Free driving accepts with no prompt armed and must leave the clock
    // alone.
    const Row rows[] = {
        {"before a prompt", S::stageOneSpeakThreeAfter, 0.0f, false, {-80.0f, true}, false, S::stageOneSpeakThreeAfter},
        {"left prompt not armed yet",
         S::stageTwoCompleteAfter,
         0.0f,
         false,
         {-80.0f, true},
         false,
         S::stageTwoCompleteAfter},
        {"left swipe",
         S::stageTwoCompleteAfter,
         -1.0f,
         false,
         {-80.0f, true},
         true,
         S::stageThreeLeftTurnCompleteAfter},
        {"left prompt, zero offset",
         S::stageTwoCompleteAfter,
         -1.0f,
         false,
         {0.0f, true},
         false,
         S::stageTwoCompleteAfter},
        {"left prompt, right swipe",
         S::stageTwoCompleteAfter,
         -1.0f,
         false,
         {80.0f, true},
         false,
         S::stageTwoCompleteAfter},
        {"left prompt, upward swipe",
         S::stageTwoCompleteAfter,
         -1.0f,
         false,
         {50.0f, false},
         false,
         S::stageTwoCompleteAfter},
        {"right prompt, zero offset",
         S::stageThreeLeftTurnCompleteAfter,
         1.0f,
         false,
         {0.0f, true},
         true,
         S::stageFourRightTurnCompleteAfter},
        {"jump prompt, upward swipe",
         S::stageFourRightTurnCompleteAfter,
         1.0f,
         false,
         {50.0f, false},
         true,
         S::stageFourRightTurnCompleteAfter},
        {"jump prompt, sideways swipe",
         S::stageFourRightTurnCompleteAfter,
         1.0f,
         false,
         {-80.0f, true},
         false,
         S::stageFourRightTurnCompleteAfter},
        {"free driving",
         S::stageFourRightTurnCompleteAfter,
         0.0f,
         true,
         {80.0f, true},
         true,
         S::stageFourRightTurnCompleteAfter},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        overlay()->tutorialState = row.state;
        overlay()->turnDirection = row.direction;
        overlay()->isCanFreeTurn = row.freeTurn;
        // Every row starts frozen, so a scale of 1 afterwards can come only from the gate.
        engine::Time::SetTimeScale(0.0f);
        EXPECT_EQ(NewbieGuideMnager::CheckCanTurn(row.swipe), row.accepted);
        EXPECT_EQ(overlay()->tutorialState, row.stateAfter);
        // An accepted lesson swipe resumes the race and is not accepted a second time.
        const bool lesson = row.accepted && !row.freeTurn;
        EXPECT_EQ(engine::Time::timeScale(), lesson ? 1.0f : 0.0f);
        if (lesson) {
            // Accepting a swipe disarms the prompt, so the same swipe sent again meets the unarmed
            // case and is refused.
            EXPECT_EQ(overlay()->turnDirection, 0.0f);
            EXPECT_FALSE(NewbieGuideMnager::CheckCanTurn(row.swipe));
        }
    }
}

TEST_F(Overlay, TheExplainPopupShowsItsItemAndClosesOnceOnADoublePress)
{
    using D = TutorialPlayDialog;
    // A counter and not a flag, so a callback run twice would show as 2.
    int closed = 0;
    overlay()->Show();
    overlay()->SetExplainPopup(TutorialExplainPopupType::ExplainItem_Jump, [&] { ++closed; });
    EXPECT_FALSE(Shown(D::PATH_EXPLAIN)) << "the item loads on a later frame";
    rt.RunFor(0.1);
    ASSERT_TRUE(Shown(D::PATH_EXPLAIN));
    EXPECT_EQ(TextOf(D::PATH_EXPLAIN_TITLE), "Jump");
    EXPECT_FALSE(TextOf(D::PATH_EXPLAIN_CONTENT).empty());
    EXPECT_EQ(TextOf(D::PATH_CONTINUE_TEXT), "Continue");
    EXPECT_TRUE(Shown((std::string(D::PATH_EXPLAIN_GROUP) + "/ExplainItem_Jump").c_str())) << "the picture";
    // The button goes dead with the first press, while the pop-up itself takes time to close. That
    // is why the callback and the hiding are checked only after a further second.
    EXPECT_EQ(Click(D::PATH_CONTINUE_BTN), "");
    EXPECT_NE(Click(D::PATH_CONTINUE_BTN).find("not interactable"), std::string::npos) << "closing already";
    rt.RunFor(1.0);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Shown(D::PATH_EXPLAIN));
    // Hidden is not enough here: the lookup must find no such object at all.
    EXPECT_EQ(ui.Find(OverlayPath(std::string(D::PATH_EXPLAIN_GROUP) + "/ExplainItem_Jump")), nullptr)
        << "the item goes with the pop-up";
}
TEST(OverlayWithoutItems, AnExplainPopupWhoseItemIsMissingIsReportedAndStaysClosed)
{
    // Uses an assets directory of its own, which the fixture's default runtime does not, so that
    // the item cannot be loaded.
    TestRuntime rt({.assetsDir = std::string(NITRO_SOURCE_DIR) + "/tests/data/race"});
    TutorialPlayDialog* overlay = TutorialPlayDialog::Instance();
    overlay->Show();
    bool closed = false;
    overlay->SetExplainPopup(TutorialExplainPopupType::ExplainItem_Notice, [&] { closed = true; });
    rt.RunFor(0.5);
    // Called directly, since there is no open pop-up to click. Even then the callback must not
    // run, because nothing was shown that could be closed.
    overlay->OnPressContinueBtn();
    rt.RunFor(0.5);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(rt.runtime().logger().Contains("ExplainItem_Notice", engine::LogLevel::Error));
}

// The overtakes come at 0 s and 3 s, and the checks at about 5, 6.5 and 7.5 s, which is 2, 3.5 and
// 4.5 s after the second. If the second overtake did not restart the drain, the tip would be gone
// at 4 s.
TEST_F(Overlay, TheComboTipDrainsFromTheLastOvertakeAndAHitEndsIt)
{
    overlay()->Show();
    overlay()->Instance_onOvertake(true, 1);
    rt.RunFor(3.0);
    overlay()->Instance_onOvertake(false, 2);
    rt.Step();
    // The tip must show the latest call: false gives the plain word, and 2 becomes the X2.
    EXPECT_EQ(TextOf(TutorialPlayDialog::PATH_OVERTAKE_TEXT), "Overtake");
    EXPECT_EQ(TextOf(TutorialPlayDialog::PATH_COMBO_NUM), "X2");
    EXPECT_GT(ui.FillOf(OverlayPath(TutorialPlayDialog::PATH_COMBO_BAR)), 0.95f);
    rt.RunFor(2.0);
    const float fill = ui.FillOf(OverlayPath(TutorialPlayDialog::PATH_COMBO_BAR));
    EXPECT_GT(fill, 0.0f);
    EXPECT_LT(fill, 0.9f) << "draining";
    rt.RunFor(1.5);
    EXPECT_TRUE(Shown(TutorialPlayDialog::PATH_OVERTAKE)) << "4 s from the second overtake";
    rt.RunFor(1.0);
    EXPECT_FALSE(Shown(TutorialPlayDialog::PATH_OVERTAKE));

    overlay()->Instance_onOvertake(true, 3);
    rt.RunFor(1.0);
    overlay()->Instance_onDamage();
    // No frame is stepped between the hit and this check, so the tip has to go at once and not
    // fade out.
    EXPECT_FALSE(Shown(TutorialPlayDialog::PATH_OVERTAKE));
    EXPECT_GT(ui.FillOf(OverlayPath(TutorialPlayDialog::PATH_COMBO_BAR)), 0.0f)
        << "the drain stopped without completing";
}

TEST_F(Overlay, LinesTakeATapOnlyOnceTheyHaveAppeared)
{
    // Entry 1 opens the overlay and speaks its first line after 2 s, even with the race frozen for the tap.
    overlay()->ShowTutorial(1);
    using D = TutorialPlayDialog;
    // Just past the 2 s delay: the line is on show but still appearing, which the next half second
    // completes.
    rt.RunFor(2.1);
    // From here on a timer running on game time would stand still, so the line can finish
    // appearing only if it runs on real time.
    engine::Time::SetTimeScale(0.0f);
    ASSERT_TRUE(Shown(D::PATH_DIALOGUE));
    EXPECT_EQ(TextOf(D::PATH_NAME), "Corra");
    const std::string first = TextOf(D::PATH_DISCOURSE);
    EXPECT_NE(first.find("Welcome"), std::string::npos) << first;
    EXPECT_FALSE(Shown(D::PATH_CLICK_HINT)) << "no tap is taken yet";
    // The empty result tells only that the button was pressed; whether the overlay acted on it is
    // seen from the state.
    EXPECT_EQ(Click(D::PATH_CLICK_BTN), "");
    EXPECT_EQ(overlay()->tutorialState, TutorialState::normal) << "a tap while the line appears does nothing";
    rt.RunFor(0.5);
    ASSERT_EQ(overlay()->tutorialState, TutorialState::stageOneSpeakOneAfter);
    EXPECT_TRUE(Shown(D::PATH_CLICK_HINT));
    EXPECT_EQ(TextOf(D::PATH_CLICK_HINT), "Tap to continue");
    // Two presses with no frame between them, so the second arrives before the next line has had
    // time to appear.
    EXPECT_EQ(Click(D::PATH_CLICK_BTN), "");
    EXPECT_EQ(Click(D::PATH_CLICK_BTN), "");
    rt.RunFor(0.6);
    EXPECT_EQ(overlay()->tutorialState, TutorialState::stageOneSpeakTwoAfter) << "two quick taps advance once";
    EXPECT_NE(TextOf(D::PATH_DISCOURSE), first) << "the next line replaces the first";
}

TEST_F(Overlay, TheFirstAmbulanceIsExplainedOverAFrozenRace)
{
    overlay()->ShowTutorial(11);
    // The checks at 0.9 s and 1.2 s bracket the one-second wait, so a freeze that comes too early
    // fails as surely as one that never comes.
    rt.RunFor(0.9);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "a second of game time first";
    rt.RunFor(0.3);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(overlay()->IsVisble());
    ASSERT_TRUE(Shown(TutorialPlayDialog::PATH_EXPLAIN));
    EXPECT_TRUE(Shown((std::string(TutorialPlayDialog::PATH_EXPLAIN_GROUP) + "/ExplainItem_Ambulance").c_str()));
    EXPECT_EQ(TextOf(TutorialPlayDialog::PATH_EXPLAIN_TITLE), "Ambulance");
    EXPECT_EQ(Click(TutorialPlayDialog::PATH_CONTINUE_BTN), "") << "the frozen race's pop-up takes its press";
    // A close that waited on game time before restoring the clock would never finish here. Half a
    // second must be enough for the race to resume and for both the pop-up and the overlay to go.
    rt.RunFor(0.5);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(overlay()->IsVisble());
    EXPECT_FALSE(Shown(TutorialPlayDialog::PATH_EXPLAIN));
}

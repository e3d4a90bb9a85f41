// The race HUD and its pop-ups in headless races of the shipped levels, tapped through the UI driver
// as a player would: the pre-race popup's skip, pause and resume, the continue offer with the fake
// publisher host, and the strip's markers across a hide.

#include "devtools/RaceRunner.h"
#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/CarSpawner.h"
#include "screens/BeginDialog.h"
#include "screens/GamePlayDialog.h"
#include "screens/PauseDialog.h"
#include "screens/RebirthDialog.h"
#include "screens/UIRivalitem.h"

#include "core/foundation/TimerManager.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>

using engine::testing::FakeHost;

namespace {

// The runner's own limit of 400 seconds is a backstop for a race that would otherwise not end; the
// tests stop earlier through their frame counts.
RaceRunOptions Options(const std::string& level)
{
    RaceRunOptions o;
    o.level = level;
    o.headless = true;
    o.maxSeconds = 400.0;
    return o;
}

// One race of a shipped level without swipes, stepped by the test.
class Race
{
public:
    // Begin reports a started race with EXIT_ENDED, and its error text becomes the failure
    // message. The check is an EXPECT because a gtest ASSERT returns from its function, which a
    // constructor does not allow, so a failed start shows again when Playing() is asserted.
    explicit Race(const std::string& level) : runner(Options(level))
    {
        std::ostringstream err;
        begun = runner.Begin(err) == RaceRunner::EXIT_ENDED;
        EXPECT_TRUE(begun) << err.str();
    }

    // Steps until `done` holds; false when it did not within `frames`.
    bool StepUntil(const std::function<bool()>& done, int frames = 2000)
    {
        // The condition is asked before each step, so one that already holds costs no frame. When
        // the runner refuses a step, or the frames are used up, it is asked once more, because the
        // last step may have made it true.
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (!runner.Step())
                return done();
        }
        return done();
    }
    void Steps(int frames)
    {
        // Stops quietly when the runner will not step further, so fewer frames than asked may have
        // run; checks after it must not count on the exact number.
        for (int i = 0; i < frames && runner.Step(); ++i) {
        }
    }
    // Waits for both the Playing state and a visible HUD, since the tests tap the HUD straight
    // afterwards. The manager is checked for null first because the early frames may run before it
    // exists.
    bool Playing()
    {
        return StepUntil([] {
            return GameManager::instance && GameManager::instance->gameState() == GameState::Playing &&
                   GamePlayDialog::Instance()->IsVisble();
        });
    }
    // The child paths are relative to a dialog's panel, while the UI driver wants the full path.
    // Without a panel the bare child is returned, so the lookup goes on with that instead of
    // following a null pointer.
    template <class Dialog> std::string PathIn(const std::string& child)
    {
        const engine::Transform* panel = Dialog::Instance()->PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    // Taps by path and steps the frames the tap spans; empty when it was delivered.
    template <class Dialog> std::string Tap(const std::string& child)
    {
        return runner.ui().Click(PathIn<Dialog>(child));
    }

    // Both helpers dereference the instance unchecked, so they may be used only once the race has
    // made the car and the manager, as after Playing() has held.
    static PlayerCarController& Car() { return *PlayerCarController::instance; }
    static GameManager& Manager() { return *GameManager::instance; }

    RaceRunner runner;
    bool begun = false;
};

// Needs a race that is already constructed, because the host is installed in its runtime. Marking
// the "gift" video ready is what separates the tests that expect a continue offer from the one
// that expects none.
std::shared_ptr<FakeHost> VideoHost(Race& race)
{
    auto host = FakeHost::Install(race.runner.runtime());
    host->SetVideoReady("gift", true);
    return host;
}

// One call is enough to finish the car although its two numbers are zero. The outcome shows on the
// next step: PreGameOver with an offer when a video can be watched, otherwise GameOver.
void CrashFatally()
{
    Race::Car().Damage(0, 0.0f, DamageSource::Normal);
}

} // namespace

// The scale is set to 0.4 before the pause so that a resume which simply wrote 1.0 would fail: the
// pause has to remember the scale it found.
TEST(HudFlow, PauseAndResumeByTapsRestoreTheTimeScaleInForce)
{
    Race race("1-1");
    ASSERT_TRUE(race.Playing());
    ASSERT_TRUE(race.runner.ui().IsShown(race.PathIn<GamePlayDialog>(GamePlayDialog::PATH_PAUSE)));
    // A slow-motion ease is under way when the player pauses.
    engine::Time::SetTimeScale(0.4f);
    EXPECT_EQ(race.Tap<GamePlayDialog>(GamePlayDialog::PATH_PAUSE), "");
    ASSERT_TRUE(PauseDialog::Instance()->IsVisble());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Read after the pause took effect, so the 60 steps that follow must leave it exactly equal; a
    // single frame with a scale above zero would change it.
    const float clock = Race::Manager().runTime();
    race.Steps(60);
    EXPECT_EQ(Race::Manager().runTime(), clock) << "the clock stands still while paused";
    // Here a non-empty answer is the wanted one: the driver reports why the tap did not reach the
    // covered button.
    EXPECT_NE(race.Tap<GamePlayDialog>(GamePlayDialog::PATH_PAUSE), "") << "the pause screen blocks the HUD";
    EXPECT_EQ(race.Tap<PauseDialog>(PauseDialog::PATH_RECOVER), "");
    EXPECT_FALSE(PauseDialog::Instance()->IsVisble());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.4f);
    race.Steps(10);
    EXPECT_GT(Race::Manager().runTime(), clock);
}

// The click handler is called directly instead of by a tap, so it is the handler's own check of
// the health that has to refuse. The scale of 1.0 shows that time was not stopped without a
// dialog.
TEST(HudFlow, PausingWithoutHealthDoesNothing)
{
    Race race("1-1");
    ASSERT_TRUE(race.Playing());
    Race::Car().SetHealth(0);
    GamePlayDialog::Instance()->OnBtnClick(GamePlayDialog::Instance()->pauseButton());
    EXPECT_FALSE(PauseDialog::Instance()->IsVisble());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(HudFlow, QuittingLeavesForTheGarageAndStopsOnlyThePausesOwnRoutines)
{
    Race race("1-1");
    ASSERT_TRUE(race.Playing());
    // Another screen's routine on the hub, and the HUD's own countdown.
    int ticks = 0;
    // The counter is passed as a reference parameter, not captured. The lambda is a temporary that
    // dies with this statement, and its captures would die with it, while the parameters live on
    // in the coroutine's frame.
    TimerManager::Instance()->StartRoutine(
        [](int& n) -> engine::Routine {
            for (;;) {
                ++n;
                co_await engine::NextFrame();
            }
        }(ticks),
        "OtherScreen");
    // Leaves five seconds on the clock, inside the last ten, so that the HUD's countdown is
    // running when the pause comes and its end can be observed.
    Race::Manager().SetRunTime(float(Race::Manager().level.time) - 5.0f);
    race.Steps(2);
    ASSERT_TRUE(GamePlayDialog::Instance()->countdownRunning());
    ASSERT_EQ(race.Tap<GamePlayDialog>(GamePlayDialog::PATH_PAUSE), "");
    EXPECT_EQ(race.Tap<PauseDialog>(PauseDialog::PATH_QUIT), "");
    EXPECT_FALSE(PauseDialog::Instance()->IsVisble());
    EXPECT_FALSE(GamePlayDialog::Instance()->IsVisble());
    EXPECT_FALSE(GamePlayDialog::Instance()->countdownRunning()) << "the HUD's own routine ends with it";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(race.runner.log().Contains("backMainType:BackFromGamePause", engine::LogLevel::Info))
        << "the race is left for the garage's level map";
    // Taken after the quit, so only frames run since then count. The routine ticks once a frame
    // and would stay at this number if the quit had stopped all routines on the hub.
    const int before = ticks;
    race.Steps(3);
    EXPECT_GT(ticks, before) << "a routine of another screen goes on";
}

TEST(HudFlow, TheCountdownStartsAtTenSecondsAndReArmsAboveAndEndsWithTheRace)
{
    Race race("1-3");
    ASSERT_TRUE(race.Playing());
    GamePlayDialog* hud = GamePlayDialog::Instance();
    GameManager& manager = Race::Manager();
    const float limit = float(manager.level.time);
    struct Row
    {
        float left;
        bool once;
    };
    // The order matters because each row starts from the state the last one left: 10.5 s is still
    // too early, 9.9 s starts the countdown, 25 s clears the flag as time won back would, and 8 s
    // can then start it a second time.
    for (const Row row : {Row{10.5f, false}, Row{9.9f, true}, Row{25.0f, false}, Row{8.0f, true}}) {
        manager.SetRunTime(limit - row.left);
        race.Steps(1);
        EXPECT_EQ(hud->isOnce, row.once) << row.left;
        EXPECT_EQ(hud->countdownRunning(), row.once) << row.left;
    }
    // The last row set 8 seconds and one step has passed, so a little under 8 is left and the
    // truncated clock reads 00:07. The hundredths are cut off because they depend on the length of
    // the step.
    EXPECT_EQ(race.runner.ui().TextOf(race.PathIn<GamePlayDialog>(GamePlayDialog::PATH_COUNTDOWN)).substr(0, 5),
              "00:07");
    // The race scene goes: its countdown routine goes with it.
    engine::Destroy(&Race::Manager().gameObject());
    race.runner.runtime().Frame(1.0 / 60.0);
    EXPECT_FALSE(hud->countdownRunning());
}

TEST(HudFlow, SkippingThePreRacePopupBeforeAndAfterTheVoice)
{
    struct Row
    {
        const char* name;
        float at;
        bool voice;
    };
    // At 60 frames a second the taps come after 30 and 270 frames, one on each side of the moment
    // the voice starts.
    for (const Row row : {Row{"at once", 0.5f, false}, Row{"after the voice", 4.5f, true}}) {
        SCOPED_TRACE(row.name);
        Race race("1-1");
        // The intro of the shipped tuning is shorter than the voice's wait: stretch it for the test.
        ASSERT_TRUE(race.StepUntil([] { return GameManager::instance && GameManager::instance->globalConfig; }));
        // Has to be set once the config exists and before the intro runs out. Twenty seconds keep
        // the popup open well past the later tap at 4.5 seconds.
        Race::Manager().globalConfig->introTime = 20.0f;
        ASSERT_TRUE(race.StepUntil([] { return BeginDialog::Instance()->IsVisble(); }));
        // The condition is never true, so this is a plain wait of the given number of frames, and
        // its result has no meaning.
        race.StepUntil([] { return false; }, int(row.at * 60.0f));
        // The skip returns from the whole test, so a row that comes too late also leaves out the
        // rows after it.
        if (!BeginDialog::Instance()->IsVisble())
            GTEST_SKIP() << "the intro ended before the tap";
        EXPECT_EQ(race.Tap<BeginDialog>(BeginDialog::PATH_SKIP), "");
        EXPECT_FALSE(BeginDialog::Instance()->IsVisble());
        EXPECT_EQ(BeginDialog::Instance()->voicePlayed(), row.voice);
        EXPECT_TRUE(GamePlayDialog::Instance()->IsVisble()) << "the skip ends the intro: the HUD is up";
        // 400 frames are over six seconds, longer than the voice's wait, so in the first row a
        // voice still pending after the skip would have played by now.
        race.Steps(400);
        EXPECT_EQ(BeginDialog::Instance()->voicePlayed(), row.voice) << "a skipped voice never comes";
    }
}

TEST(HudFlow, ACrashContinueForAVideoRevivesTheCarAndTheRaceGoesOn)
{
    Race race("1-1");
    auto host = VideoHost(race);
    ASSERT_TRUE(race.Playing());
    // Allows the one continue after a crash. Accepting it uses up this flag alone: after the
    // revival it is false, while the one for running out of time is still true.
    GamePlayDialog::Instance()->isCheckCanWatchCashToRebirth = true;
    CrashFatally();
    race.Steps(1);
    RebirthDialog* offer = RebirthDialog::Instance();
    ASSERT_TRUE(offer->IsVisble());
    EXPECT_EQ(offer->reason(), RebirthDialog::Reason::Crash);
    EXPECT_EQ(Race::Manager().gameState(), GameState::PreGameOver);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // The delay keeps the video playing long enough to be observed: 20 steps after the tap the
    // answer is still due, and after 40 it has come.
    host->SetVideoDelayFrames(30);
    EXPECT_EQ(race.Tap<RebirthDialog>(RebirthDialog::PATH_WATCH), "");
    const float held = offer->countdown();
    race.Steps(20);
    EXPECT_EQ(offer->countdown(), held) << "the count-down stands still while the video plays";
    race.Steps(20);
    EXPECT_FALSE(offer->IsVisble());
    EXPECT_GT(Race::Car().health(), 0) << "revived";
    EXPECT_EQ(Race::Manager().gameState(), GameState::Playing);
    EXPECT_FALSE(GamePlayDialog::Instance()->isCheckCanWatchCashToRebirth);
    EXPECT_TRUE(GamePlayDialog::Instance()->isCheckCanWatchTimeToRebirth);
    const float distance = Race::Manager().distance();
    race.Steps(120);
    EXPECT_GT(Race::Manager().distance(), distance + 10.0f) << "the race goes on";
    // A repeated answer grants nothing more.
    Race::Car().SetHealth(5);
    // Health 5 is a value that a second revival would overwrite, so finding it unchanged proves
    // that the repeated completion was ignored.
    host->SendVideoCompleted(1);
    race.Steps(2);
    EXPECT_EQ(Race::Car().health(), 5);
}

TEST(HudFlow, ATimeContinueForAVideoPutsTheClockBackOncePerRace)
{
    Race race("1-3");
    auto host = VideoHost(race);
    ASSERT_TRUE(race.Playing());
    GameManager& manager = Race::Manager();
    // Puts the clock just past the limit so that the next step runs out of time. No video delay is
    // set here, which is why three steps after the tap are enough for the answer.
    manager.SetRunTime(float(manager.level.time) + 0.01f);
    race.Steps(1);
    RebirthDialog* offer = RebirthDialog::Instance();
    ASSERT_TRUE(offer->IsVisble());
    EXPECT_EQ(offer->reason(), RebirthDialog::Reason::Time);
    EXPECT_EQ(race.Tap<RebirthDialog>(RebirthDialog::PATH_WATCH), "");
    race.Steps(3);
    EXPECT_FALSE(offer->IsVisble());
    EXPECT_EQ(manager.gameState(), GameState::Playing);
    // The continue leaves 15 seconds on the clock; the tolerance of 0.2 covers the few frames
    // raced since.
    EXPECT_NEAR(float(manager.level.time) - manager.runTime(), 15.0f, 0.2f);
    EXPECT_FALSE(GamePlayDialog::Instance()->isCheckCanWatchTimeToRebirth);
    // The second time-out finds the continue used.
    manager.SetRunTime(float(manager.level.time) + 0.01f);
    race.Steps(2);
    EXPECT_FALSE(offer->IsVisble());
    EXPECT_EQ(manager.gameState(), GameState::GameOver);
}

// The host is there but no video was marked ready, so the race goes straight to GameOver without
// halting in PreGameOver.
TEST(HudFlow, WithNoVideoReadyAFatalCrashLosesTheRaceWithoutAnOffer)
{
    Race race("1-1");
    auto host = FakeHost::Install(race.runner.runtime());
    ASSERT_TRUE(race.Playing());
    CrashFatally();
    race.Steps(1);
    EXPECT_FALSE(RebirthDialog::Instance()->IsVisble());
    EXPECT_EQ(Race::Manager().gameState(), GameState::GameOver);
}

TEST(HudFlow, WithoutTheVideoWatchedTheRaceIsLostAfterTheOfferCloses)
{
    struct Row
    {
        const char* name;
        bool tapClose;
    };
    // Both ways of declining must end alike. The second relies on the count-down advancing
    // although the offer holds the time scale at zero, and 700 frames bound the wait.
    for (const Row row : {Row{"closed by its button", true}, Row{"count-down run out", false}}) {
        SCOPED_TRACE(row.name);
        Race race("1-1");
        auto host = VideoHost(race);
        ASSERT_TRUE(race.Playing());
        GamePlayDialog::Instance()->isCheckCanWatchCashToRebirth = true;
        CrashFatally();
        race.Steps(1);
        RebirthDialog* offer = RebirthDialog::Instance();
        ASSERT_TRUE(offer->IsVisble());
        const std::string close = race.PathIn<RebirthDialog>(RebirthDialog::PATH_CLOSE);
        EXPECT_FALSE(race.runner.ui().IsShown(close)) << "the close button comes later";
        race.Steps(101);
        EXPECT_TRUE(race.runner.ui().IsShown(close));
        EXPECT_EQ(Race::Manager().gameState(), GameState::PreGameOver);
        if (row.tapClose)
            EXPECT_EQ(race.Tap<RebirthDialog>(RebirthDialog::PATH_CLOSE), "");
        else
            race.StepUntil([offer] { return !offer->IsVisble(); }, 700);
        race.Steps(2);
        EXPECT_FALSE(offer->IsVisble());
        // -1 marks a count-down that is no longer running, as opposed to one that stands at zero.
        EXPECT_EQ(offer->countdown(), -1.0f);
        EXPECT_EQ(Race::Manager().gameState(), GameState::GameOver);
        EXPECT_EQ(Race::Car().carState(), CarState::Death);
        // A late video answer grants nothing.
        host->SendVideoCompleted(1);
        race.Steps(2);
        EXPECT_EQ(Race::Car().health(), 0);
    }
}

TEST(HudFlow, RivalMarkersFollowTheirRivalsAndGoWhenTheHudHides)
{
    Race race("1-6");
    ASSERT_TRUE(race.Playing());
    GamePlayDialog* hud = GamePlayDialog::Instance();
    // Markers and place labels arrive some frames after the HUD is shown, so the test waits for
    // both before counting.
    ASSERT_TRUE(race.StepUntil([hud] { return !hud->gameObjects.empty() && hud->placeLabelCount() > 0; }));
    // The spawner's list includes the player, hence the one taken off.
    const int rivals = int(Race::Manager().carSpawner->raceCars.size()) - 1;
    EXPECT_EQ(hud->carnum, rivals + 1) << "the racers: the rivals and the player";
    EXPECT_EQ(race.runner.ui().TextOf(race.PathIn<GamePlayDialog>(GamePlayDialog::PATH_SUM1)),
              "/" + std::to_string(rivals + 1));
    // An engine reference turns false when its object is destroyed, which the check after the hide
    // needs; a raw pointer would dangle there.
    engine::Ref<engine::SceneObject> marker = hud->gameObjects.front();
    UIRivalitem* item = marker->GetComponent<UIRivalitem>();
    ASSERT_TRUE(item && item->carController());
    RaceCarController* rival = item->carController();
    race.Steps(60);
    const float y = engine::RectTransform::Of(*marker).anchoredPosition().y;
    EXPECT_GT(y, 0.0f);
    // The rival's car taken off the road: the marker no longer follows it.
    rival->gameObject().SetActive(false);
    EXPECT_EQ(item->carController(), nullptr);
    race.Steps(30);
    EXPECT_EQ(engine::RectTransform::Of(*marker).anchoredPosition().y, y);

    // Markers asked for just before the hide arrive after it: none is kept.
    hud->CreatRivalItem(rival);
    // The request is still open when the HUD hides, and the three steps give it time to arrive.
    // Counting the children of the strip as well catches a marker that was created late but is
    // missing from the HUD's own list.
    hud->Hide();
    race.Steps(3);
    EXPECT_TRUE(hud->gameObjects.empty());
    EXPECT_EQ(hud->placeLabelCount(), 0u);
    EXPECT_FALSE(marker) << "the strip's markers are destroyed with the hide";
    EXPECT_EQ(race.runner.ui().Find(race.PathIn<GamePlayDialog>(GamePlayDialog::PATH_RIVALS))->transform().childCount(),
              0);
    // The next race counts its racers afresh.
    hud->RegistedEvents();
    EXPECT_EQ(hud->carnum, 0);
}

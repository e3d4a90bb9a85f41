// The road to a race from the garage, clicked through the UI driver on the shipped assets: the level
// briefing, the vehicle selection with its car pick, its oil and its starts, and the race that the
// start loads, driven by the autopilot to its result. The lobby and the level map are stand-ins, so
// each flow opens the briefing (or the selection) directly, as the level map does.

#include "tests/screens/GarageRun.h"

#include "devtools/RaceAutopilot.h"
#include "garage/UIUpGradeDialog.h"
#include "race/cars/PlayerCarController.h"
#include "race/flow/GameManager.h"
#include "race/spawn/SpawnManager.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/FailDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/TaskExplainDialog.h"
#include "screens/TrialVehicleDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "screens/VehicleUpgradePromptDialog.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/ProgressStore.h"

#include "engine/core/Time.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

// The slashes at the end matter, because the tests and the constants below append child names
// directly. The order matters too: namespace-scope strings in one file are initialised from top to
// bottom, so SELECTION must stand above START and the other paths built from it.
const std::string BRIEFING = "UICanvas_Height/TaskPopup/MiddlePart/";
const std::string SELECTION = "UICanvas_Height/VehicleSeletPanel/";
const std::string START = SELECTION + "MiddlePart/ButtonPart/ButtonStart";
const std::string START_WARN = SELECTION + "MiddlePart/ButtonPart/ButtonStartWarn";
const std::string START_AD = SELECTION + "MiddlePart/ButtonPart/ButtonAD";
const std::string ENERGY = SELECTION + "TopPart/OilPart/TextValue";
const std::string COUNTDOWN = SELECTION + "TopPart/OilPart/TimePart";
// One card is reached by appending its name, as in CARDS + "Car2/ClickRange" for the second car.
const std::string CARDS =
    SELECTION + "MiddlePart/AttributePart/VehicleCardPart/VehicleCardList/Scroll View/Viewport/Content/";
const std::string POWER = SELECTION + "MiddlePart/VehicleInfoPart/Grade&PerformsPart/TextValue/Text";

VehicleSeletDialog& Selection()
{
    // The instance is looked up at each call and dereferenced unchecked, so it must exist by the
    // time a test uses this helper.
    return *VehicleSeletDialog::Instance();
}

CarManager& Cars()
{
    return *CarManager::Instance();
}

// The selection shown for the chosen level with its cards built and its panel filled.
bool OpenSelection(GarageRun& g, std::size_t cards)
{
    Selection().Show();
    // The comma expression keeps this to one return. When the wait fails, the && stops there and
    // false comes back without more time passing; when it succeeds, 1.1 s run so that the panel
    // can fill, and the result is true.
    return g.Until([&] { return Selection().IsVisble() && Selection().caritems().size() == cards; }) &&
           (g.Seconds(1.1), true);
}

// Steps the race the start has loaded, the autopilot swiping as the race runner's does, until the
// result flow shows its screen.
bool DriveToResult(GarageRun& g)
{
    // One pilot serves the whole drive, while the two lists are declared outside the loop only to
    // reuse their storage between frames.
    RaceAutopilot pilot;
    std::vector<CarController*> cars;
    std::vector<ItemTrigger*> items;
    engine::testing::TestRuntime& rt = g.run.rt;
    // The bound is 24000 steps, so a race that never reaches a result makes the helper return
    // false instead of hanging the test.
    for (int frame = 0; frame < 60 * 400; ++frame) {
        // The result screens are tested before any input is given, so a result that is already
        // showing ends the drive without another swipe or step.
        if (SettlementDialog::Instance()->IsVisble() || FailDialog::Instance()->IsVisble() ||
            EndlessSettlementDialog::Instance()->IsVisble())
            return true;
        // These pointers are read anew in every pass and may be null while the scene is still
        // loading. Keeping them across passes could leave them pointing at objects of a scene that
        // has gone.
        GameManager* race = GameManager::instance.get();
        PlayerCarController* car = PlayerCarController::instance.get();
        SpawnManager* registry = SpawnManager::instance.get();
        // The pilot is asked only in the Playing state and only when no earlier input is still
        // being delivered, so one swipe is finished before the next is decided.
        if (race && car && registry && race->globalConfig && race->gameState() == GameState::Playing &&
            !rt.InputPending()) {
            // Emptying the lists first keeps pointers collected in an earlier frame, whose cars or
            // items may be gone by now, away from the pilot.
            cars.clear();
            items.clear();
            registry->CollectCars(cars);
            registry->CollectItems(items);
            const RaceAutopilot::Road road{*car, *registry, *race->globalConfig, cars, items, engine::Time::time()};
            if (std::optional<RaceAction> action = pilot.Decide(road)) {
                const engine::Screen& screen = rt.runtime().screen();
                // Swipe lengths are shares of the screen, 15 percent of the height for a jump up
                // and a quarter of the width for a lane change, so the gesture scales with the
                // resolution. A width of 1080 gives a sideways swipe of 270.
                if (*action == RaceAction::Up)
                    rt.Swipe(engine::SwipeDirection::Up, 0.15f * float(screen.height), 0.1);
                else
                    rt.Swipe(*action == RaceAction::Left ? engine::SwipeDirection::Left : engine::SwipeDirection::Right,
                             0.25f * float(screen.width), 0.1);
            }
        }
        // Every pass that has not returned takes a step, with or without a swipe, which is what
        // carries the scene through loading and through the states before Playing.
        rt.Step();
    }
    return false;
}

} // namespace

// Follows one oil through the whole flow: 10 before the start, still 10 during the start
// animation, 9 once the race scene is loaded and 9 after the result. The scene load count at the
// end confirms that the repeated starts led to a single race.
TEST(RaceStart, FromTheBriefingThroughACarPickAndStartTheLevelIsRacedWithThatCarForOneOil)
{
    GarageRun g("flow");
    ASSERT_TRUE(g.ready);
    // This is a reference into the car catalogue and not a copy, because a later check compares
    // its address with the car in use.
    CarConfig& second = Cars().GetCarInfo(2);
    ASSERT_TRUE(g.progress().Buy(second));
    // Ten is a full tank, which is why the readout below is 10/10 and no refill countdown is
    // shown.
    g.progress().SetEnergy(10);
    g.Choose(1, 2);

    TaskExplainDialog::Instance()->Show();
    // Cards are made over several frames, so the test waits for both before it goes on.
    ASSERT_TRUE(g.Until([] { return TaskExplainDialog::Instance()->caritems().size() >= 2; }));
    EXPECT_EQ(g.ui.TextOf(BRIEFING + "ButtonNext/Text"), "Next");
    ASSERT_EQ(g.ui.Click(BRIEFING + "ButtonNext"), "");
    EXPECT_FALSE(TaskExplainDialog::Instance()->IsVisble());
    ASSERT_TRUE(g.Until([] { return Selection().IsVisble() && Selection().caritems().size() == 2; }));
    g.Seconds(1.1);
    EXPECT_EQ(g.ui.TextOf(ENERGY), "10/10");
    EXPECT_FALSE(g.ui.IsShown(COUNTDOWN));

    // The pick: the second car's card makes it the car in use and moves the mark.
    ASSERT_EQ(g.ui.Click(CARDS + "Car2/ClickRange"), "");
    EXPECT_EQ(g.progress().CurUseVehicle(), 2);
    // Comparing addresses proves that the car in use is the catalogue entry itself, not a car with
    // equal values.
    EXPECT_EQ(Cars().CurUseCarConfig, &second);
    EXPECT_TRUE(g.ui.IsShown(CARDS + "Car2/StateSelected"));
    EXPECT_FALSE(g.ui.IsShown(CARDS + "Car1/StateSelected"));
    g.Seconds(1.1);
    // The panel shows the power with its fraction cut off, not rounded, so 123.9 would read 123.
    EXPECT_EQ(g.ui.TextOf(POWER), std::to_string(int(Cars().ForceUp(second))));

    // A double tap: one oil, one race.
    ASSERT_EQ(g.ui.Click(START), "");
    EXPECT_TRUE(Selection().isStarting());
    EXPECT_NE(g.ui.Click(START), "") << "the start lock takes the second tap";
    // This call goes past the button, so it tests the guard inside the start itself and not just
    // the blocked tap.
    Selection().StarGame(); // and a start called twice spends once
    g.Seconds(1.0);
    EXPECT_EQ(g.progress().playerData.energy, 10) << "the oil goes when the 1.3 s animation ends";
    // The name is taken before the load, and serves both to wait for the scene and to count its
    // loads at the end.
    const std::string scene = LevelPassData::Instance()->curLevel().sceneName();
    ASSERT_TRUE(g.run.RunToScene(scene, 120));
    EXPECT_EQ(g.progress().playerData.energy, 9);
    ASSERT_TRUE(g.Until([] { return PlayerCarController::instance && GameManager::instance; }, 600));
    // The top speed ties the car on the road to the card that was picked; a race started with the
    // first car would be caught here.
    EXPECT_EQ(PlayerCarController::instance->stat.maxSpeed, second.baseStat.maxSpeed);
    ASSERT_TRUE(DriveToResult(g));
    EXPECT_EQ(g.RaceLoads(scene), 1);
    EXPECT_EQ(g.progress().playerData.energy, 9);
}

// The three rows give 1, 1 and 0 races. The oil stays at 0 in each, and the event count has to
// match the races, so an answer that comes after the close must not be counted either.
TEST(RaceStart, AStartVideoCostsNoOilAndStartsOneRaceForItsFirstAnswerWhileTheScreenWaits)
{
    struct Row
    {
        const char* name;
        int answers;
        bool closeFirst;
        int races;
    };
    const Row rows[] = {{"one answer", 1, false, 1}, {"two answers", 2, false, 1}, {"after a close", 1, true, 0}};
    for (const Row& r : rows) {
        // Each row gets a run of its own with a distinct name: video-1, video-2 and video-1c.
        // Without the suffix the first and third rows would share one.
        GarageRun g(std::string("video-") + std::to_string(r.answers) + (r.closeFirst ? "c" : ""));
        ASSERT_TRUE(g.ready) << r.name;
        g.host->SetVideoReady("StarGame", true);
        // The delay of one second leaves a gap between the tap and the answer, in which the third
        // row closes the selection.
        g.host->SetVideoDelaySeconds(1.0);
        g.host->completionsPerVideo = r.answers;
        g.progress().SetEnergy(0);
        g.progress().ModifyEnergy(0);
        g.Choose(1, 1);
        ASSERT_TRUE(OpenSelection(g, 1)) << r.name;
        // With no oil and a video ready, the video start replaces both other starts.
        EXPECT_TRUE(g.ui.IsShown(START_AD)) << r.name;
        EXPECT_FALSE(g.ui.IsShown(START)) << r.name;
        EXPECT_FALSE(g.ui.IsShown(START_WARN)) << r.name;
        ASSERT_EQ(g.ui.Click(START_AD), "") << r.name;
        if (r.closeFirst)
            ASSERT_EQ(g.ui.Click(SELECTION + "TopPart/ButtonOptions"), "") << r.name;
        const std::string scene = LevelPassData::Instance()->curLevel().sceneName();
        // Three seconds cover the 1 s video and the 1.3 s start animation, and leave about 0.7 s
        // in which a second race from a second answer would show up.
        g.Seconds(3.0);
        EXPECT_EQ(g.RaceLoads(scene), r.races) << r.name;
        EXPECT_EQ(g.progress().playerData.energy, 0) << r.name;
        EXPECT_EQ(g.Events("FinshClickStartVideoCount"), r.races) << r.name;
    }
}

TEST(RaceStart, TheOilReadoutAndTheStartsFollowTheCountEvenBelowZero)
{
    struct Row
    {
        int energy;
        const char* readout;
        bool countdown;
    };
    // Only the full count goes without a countdown, and a negative count is shown as it is instead
    // of being raised to 0.
    const Row rows[] = {{10, "10/10", false}, {1, "1/10", true}, {0, "0/10", true}, {-1, "-1/10", true}};
    GarageRun g("oil");
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    for (const Row& r : rows) {
        g.progress().SetEnergy(r.energy);
        // This adds whatever still separates the count from the row's value. If SetEnergy(-1) left
        // the count at 0, the change would be -1; if it is already right, the change is 0.
        g.progress().ModifyEnergy(r.energy - g.progress().playerData.energy);
        ASSERT_TRUE(OpenSelection(g, 1)) << r.energy;
        EXPECT_EQ(g.ui.TextOf(ENERGY), r.readout) << r.energy;
        EXPECT_EQ(g.ui.IsShown(COUNTDOWN), r.countdown) << r.energy;
        // Without a start video the start is offered whatever the count.
        EXPECT_TRUE(g.ui.IsShown(START)) << r.energy;
        EXPECT_FALSE(g.ui.IsShown(START_AD)) << r.energy;
        // The selection is hidden so that the next row opens and fills it afresh. Left visible, it
        // would satisfy the wait in OpenSelection at once.
        Selection().Hide();
        g.Seconds(0.1);
    }
    // 0 oil and no video: the start takes the count to -1.
    g.progress().ModifyEnergy(-g.progress().playerData.energy);
    ASSERT_TRUE(OpenSelection(g, 1));
    ASSERT_EQ(g.ui.Click(START), "");
    // One second is still inside the start animation, so the readout has not changed yet; the
    // count drops only later, before the scene is up.
    g.Seconds(1.0);
    EXPECT_EQ(g.ui.TextOf(ENERGY), "0/10");
    ASSERT_TRUE(g.run.RunToScene(LevelPassData::Instance()->curLevel().sceneName(), 120));
    EXPECT_EQ(g.progress().playerData.energy, -1);
}

// The limits belong to the milder side. With a power of 100 and a margin of 5, a recommendation of
// 50 or 100 is green, 101 and 105 are yellow, and 106 is red with the warning start.
TEST(RaceStart, ThePowerCheckChoosesTheStartAndItsColours)
{
    GarageRun g("power");
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    const float power = Cars().ForceUp(Cars().GetCarInfo(1));
    const float margin = g.progress().curLevelData->levelDiffcultNum;
    // The rows need a margin above 1: at exactly 1, "just above" and "at the margin" would be the
    // same case, and below 1 the former would already be past the margin.
    ASSERT_GT(margin, 1.0f);
    struct Row
    {
        const char* name;
        float recommended;
        bool warn;
        engine::Color colour;
    };
    const Row rows[] = {
        {"well below", power - 50, false, GameConfig::colorGreen},
        {"equal", power, false, GameConfig::colorGreen},
        {"just above", power + 1, false, GameConfig::colorYellow},
        {"at the margin", power + margin, false, GameConfig::colorYellow},
        {"past the margin", power + margin + 1, true, GameConfig::colorRed},
    };
    for (const Row& r : rows) {
        // The level is copied, so the changed recommendation reaches only the chosen level and not
        // the progress's own level data.
        Level level = g.progress().GetLevel(1, 1);
        level.recomemendForce = r.recommended;
        LevelPassData::Instance()->SetCurLevel(level);
        ASSERT_TRUE(OpenSelection(g, 1)) << r.name;
        EXPECT_EQ(g.ui.IsShown(START_WARN), r.warn) << r.name;
        // Exactly one of the two starts is on show, never both.
        EXPECT_EQ(g.ui.IsShown(START), !r.warn) << r.name;
        const engine::SceneObject* value = g.ui.Find(POWER);
        ASSERT_TRUE(value) << r.name;
        EXPECT_EQ(value->GetComponent<engine::Text>()->color, r.colour) << r.name;
        const engine::SceneObject* upgrade = g.ui.Find(SELECTION + "MiddlePart/ButtonPart/ButtonUp");
        // The upgrade button turns green only when the warning start is shown, drawing the player
        // to it.
        EXPECT_EQ(upgrade->GetComponent<engine::Image>()->color,
                  r.warn ? GameConfig::colorGreen : GameConfig::ColorWhite)
            << r.name;
        Selection().Hide();
        g.Seconds(0.1);
    }
    // The warning start opens the upgrade prompt over the selection until the prompt is waived.
    ASSERT_TRUE(OpenSelection(g, 1));
    ASSERT_EQ(g.ui.Click(START_WARN), "");
    EXPECT_TRUE(VehicleUpgradePromptDialog::Instance()->IsVisble());
    EXPECT_TRUE(Selection().IsVisble());
    EXPECT_FALSE(Selection().isStarting());
    VehicleUpgradePromptDialog::Instance()->Hide();
    // The stored flag is read at the next tap, so the same button on the same open selection now
    // starts at once.
    ProgressStore::Store().SetInt("NotShowVehicleUpgradePromptDialog", 1);
    ASSERT_EQ(g.ui.Click(START_WARN), "");
    EXPECT_TRUE(Selection().isStarting());
}

// The rows sit on both sides of the limits: below 100 gives the first endless level, from 100 to
// below 130 the second, and from 130 upwards the third.
TEST(RaceStart, AnEndlessRunRacesTheEndlessLevelOfTheCarsTopSpeed)
{
    GarageRun g("endless");
    ASSERT_TRUE(g.ready);
    const auto& endless = g.progress().curLevelData->endlessModeLevel;
    // The rows index entries 0 to 2, so the size is asserted before any of them is used.
    ASSERT_EQ(endless.size(), 3u);
    struct Row
    {
        float speed;
        std::size_t entry;
        const char* event;
    };
    const Row rows[] = {{99.9f, 0, "StartEndlessGameLevelOne"},
                        {100.0f, 1, "StartEndlessGameLevelTwo"},
                        {129.9f, 1, "StartEndlessGameLevelTwo"},
                        {130.0f, 2, "StartEndlessGameLevelThree"},
                        {400.0f, 2, "StartEndlessGameLevelThree"}};
    CarConfig& car = Cars().GetCarInfo(1);
    // The rows write the speed straight into the catalogue entry, so the original is kept here and
    // put back after the loop.
    const float kept = car.baseStat.maxSpeed;
    for (const Row& r : rows) {
        // Every row starts from the first endless level, so reaching the second or third shows
        // that the flow itself replaced it by the car's speed.
        LevelPassData::Instance()->SetCurLevel(endless[0]);
        car.baseStat.maxSpeed = r.speed;
        // Two rows can share an event, as 100.0 and 129.9 do, so the check is for one more than
        // before and not for a fixed total.
        const int before = g.Events(r.event);
        EndlessTaskExplainDialog::Instance()->Show();
        ASSERT_TRUE(g.Until([] { return EndlessTaskExplainDialog::Instance()->caritems().size() == 1; })) << r.speed;
        ASSERT_EQ(g.ui.Click("UICanvas_Height/EndlessPopup/MiddlePart/ButtonNext"), "") << r.speed;
        ASSERT_TRUE(g.Until([] { return Selection().IsVisble() && Selection().caritems().size() == 1; })) << r.speed;
        g.Seconds(0.1);
        EXPECT_TRUE(Selection().isEndlessMode()) << r.speed;
        EXPECT_EQ(LevelPassData::Instance()->curLevel().sceneName(), endless[r.entry].sceneName()) << r.speed;
        EXPECT_EQ(g.Events(r.event), before + 1) << r.speed;
        EXPECT_TRUE(g.ui.IsShown(SELECTION + "MiddlePart/VehicleInfoPart/EndlessSelfPart")) << r.speed;
        EXPECT_FALSE(g.ui.IsShown(SELECTION + "MiddlePart/VehicleInfoPart/AdvisePart")) << r.speed;
        // Back goes to the endless briefing again.
        ASSERT_EQ(g.ui.Click(SELECTION + "TopPart/ButtonOptions"), "") << r.speed;
        EXPECT_TRUE(EndlessTaskExplainDialog::Instance()->IsVisble()) << r.speed;
        EndlessTaskExplainDialog::Instance()->Hide();
        g.Seconds(0.1);
    }
    car.baseStat.maxSpeed = kept;
}

// The offers fall on presses 1, 3 and 6, and the button check at the end uses press 9. The counter
// is the daily count of start presses, which moves on an eligible press even when nothing is
// offered.
TEST(RaceStart, TheTrialOfferComesOnTheFirstEligiblePressThenEveryThird)
{
    GarageRun g("trial");
    ASSERT_TRUE(g.ready);
    g.host->SetVideoReady("try", true);
    g.progress().playerData.lastUnlockChapter = 2;
    g.progress().playerData.lastUnlockLevel = 1;
    EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
    // One trial left is enough for all three offers in the loop, so making an offer does not use
    // the trial up.
    daily->SetNowTrialVechicleCount(1);
    daily->SetNowCilckStartCount(0);
    g.Choose(2, 1);
    // Taken by value on purpose: a reference would later compare the catalogue entry with itself
    // and could not show a change.
    const CarConfig catalogueEntry = Cars().GetCarInfo(2);
    const bool offers[] = {true, false, true, false, false, true, false};
    for (int press = 1; press <= 7; ++press) {
        // The call is not a plain query, since it also advances the press counter. It must
        // therefore run exactly once per press.
        EXPECT_EQ(VehicleSeletDialog::IsOfferTrial(), offers[press - 1]) << "press " << press;
        EXPECT_EQ(daily->NowCilckStartCount(), press);
    }
    // The trial car is raised on a copy: the catalogue keeps its statistics.
    ASSERT_TRUE(Cars().TrialVehicleConfig);
    EXPECT_NE(Cars().TrialVehicleConfig, &Cars().GetCarInfo(Cars().TrialVehicleConfig->carId));
    const CarConfig& entry = Cars().GetCarInfo(2);
    EXPECT_EQ(entry.baseStat.carLevel, catalogueEntry.baseStat.carLevel);
    EXPECT_EQ(entry.baseStat.maxSpeed, catalogueEntry.baseStat.maxSpeed);

    // A failed condition neither offers nor counts.
    const struct
    {
        const char* name;
        std::function<void()> spoil, mend;
    } fails[] = {
        {"no video", [&] { g.host->SetVideoReady("try", false); }, [&] { g.host->SetVideoReady("try", true); }},
        {"chapter 1", [&] { g.progress().playerData.lastUnlockChapter = 1; },
         [&] { g.progress().playerData.lastUnlockChapter = 2; }},
        {"boss level", [&] { g.Choose(1, 6); }, [&] { g.Choose(2, 1); }},
        {"no trial left today", [&] { daily->SetNowTrialVechicleCount(0); },
         [&] { daily->SetNowTrialVechicleCount(1); }},
    };
    for (const auto& f : fails) {
        f.spoil();
        // The count is read after the spoiling and just before the call, so only the call itself
        // could move it.
        const int count = daily->NowCilckStartCount();
        EXPECT_FALSE(VehicleSeletDialog::IsOfferTrial()) << f.name;
        EXPECT_EQ(daily->NowCilckStartCount(), count) << f.name;
        f.mend();
    }

    // Through the button: the 9th press offers the trial, and the selection makes way for it.
    daily->SetNowCilckStartCount(8);
    ASSERT_TRUE(OpenSelection(g, 1));
    ASSERT_EQ(g.ui.Click(START), "");
    EXPECT_TRUE(TrialVehicleDialog::Instance()->IsVisble());
    EXPECT_FALSE(Selection().IsVisble());
    // The offer takes the press without taking the start lock.
    EXPECT_FALSE(Selection().isStarting());
}

TEST(RaceStart, TheSelectionsUpgradeButtonOpensTheUpgradesOfTheCarInUseWithTheWayBack)
{
    GarageRun g("upgrade");
    ASSERT_TRUE(g.ready);
    g.Choose(1, 1);
    ASSERT_TRUE(OpenSelection(g, 1)) << g.Problems();
    ASSERT_EQ(g.ui.Click(SELECTION + "MiddlePart/ButtonPart/ButtonUp"), "");
    EXPECT_FALSE(Selection().IsVisble());
    EXPECT_EQ(UIUpGradeDialog::Instance()->dialogBackType(), UIUpGradeDialogBackType::backVehicleSelect);
    // The upgrade screen's car is compared by address with the catalogue entry of the car in use.
    EXPECT_EQ(Cars().CurShowCarConfig, &Cars().GetCarInfo(g.progress().CurUseVehicle()));
}

TEST(RaceStart, FromTheLobbysEndlessButtonTheEndlessRunIsRacedForOneOil)
{
    GarageRun g("lobby-endless");
    ASSERT_TRUE(g.ready);
    // The endless game opens at 2-5. The lobby is then hidden and shown again so that it is set up
    // from the new frontier.
    g.progress().playerData.lastUnlockChapter = 2;
    g.progress().playerData.lastUnlockLevel = 5;
    MainDialog::Instance()->Hide();
    MainDialog::Instance()->Show();
    g.Seconds(0.6);
    ASSERT_EQ(g.ui.Click("UICanvas_Mid/MainPanel/MiddlePart/Viewport/Page/MatchPart/ButtonEndless"), "");
    ASSERT_TRUE(g.Until([] { return EndlessTaskExplainDialog::Instance()->caritems().size() == 1; }));
    g.Seconds(0.4);
    ASSERT_EQ(g.ui.Click("UICanvas_Height/EndlessPopup/MiddlePart/ButtonNext"), "");
    EXPECT_FALSE(MainDialog::Instance()->IsVisble());
    ASSERT_TRUE(g.Until([] { return Selection().IsVisble() && Selection().caritems().size() == 1; }));
    g.Seconds(1.1);
    EXPECT_EQ(LevelPassData::Instance()->curLevel().model, LevelModel::EndlessMode);
    ASSERT_EQ(g.ui.Click(START), "");
    const std::string scene = LevelPassData::Instance()->curLevel().sceneName();
    ASSERT_TRUE(g.run.RunToScene(scene, 200));
    // No energy is set in this test, so the 9 counts one oil off the full ten of a new game.
    EXPECT_EQ(g.progress().playerData.energy, 9);
    ASSERT_TRUE(DriveToResult(g));
    EXPECT_EQ(g.RaceLoads(scene), 1);
}

// The race manager in a race scene built in code: the order of the set-up and the intro, the
// skip, the race clock, the time limit, the continue offer, the single hand-over of the result and
// the set-ups that must refuse to start.

#include "tests/race/flow/RaceRig.h"
#include "tests/services/EventLinesStat.h"

#include "devtools/BehaviourRecord.h"
#include "screens/BeginDialog.h"
#include "screens/GamePlayDialog.h"
#include "screens/RebirthDialog.h"
#include "tutorial/NewbieGuideMnager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/progress/GameManagerEX.h"
#include "services/StatManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/FakeHost.h"
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::LogLevel;

TEST(GameManager, ANormalRacePassesItsStatesInOrder)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    EXPECT_EQ(GameManager::instance.get(), race.manager);
    // No state has been passed yet: the set-up advances as frames run, not in the construction of
    // the rig.
    EXPECT_EQ(race.manager->gameState(), GameState::Prepare);

    ASSERT_TRUE(race.RunUntilState(GameState::Intro));
    ASSERT_TRUE(race.car());
    EXPECT_TRUE(race.car()->gameObject().activeSelf());
    EXPECT_TRUE(race.car()->isOwner);
    EXPECT_EQ(race.car()->curLaneIndex(), 1);
    EXPECT_FLOAT_EQ(race.car()->transform().position().x, -3.5f);
    EXPECT_EQ(race.registry->raceCarControllers().size(), 1u);
    EXPECT_TRUE(BeginDialog::Instance()->IsVisble());
    EXPECT_FALSE(GamePlayDialog::Instance()->IsVisble());

    // The intro takes INTRO_TIME of game time; the clock stands still until the race proper.
    std::vector<GameState> states = race.RecordStates(int(RaceRig::INTRO_TIME / race.rt.frameTime()) + 5);
    // Repeated states are folded into one entry, so the list shows the order of changes however
    // many frames each state lasted.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Intro, GameState::IntroFade, GameState::Playing}));
    EXPECT_TRUE(GamePlayDialog::Instance()->IsVisble());
    EXPECT_FALSE(BeginDialog::Instance()->IsVisble());
    // The car already rolls during the intro, so the zero of the race is where it stands when play
    // begins, not its spawn position.
    EXPECT_GT(race.manager->distanceOffset(), race.manager->globalConfig->initCarPosZ);

    // A few frames of play have already passed, so the checks compare differences from these two
    // readings instead of absolute values.
    const float clock = race.manager->runTime();
    const float distance = race.manager->distance();
    EXPECT_LT(clock, 0.2f);
    // With t = 1 the distance expected is v * t + a * t * t / 2, which is the start speed plus
    // half the acceleration. The tolerance of 2 units absorbs the stepping in whole frames.
    race.rt.RunFor(1.0);
    EXPECT_NEAR(race.manager->runTime() - clock, 1.0f, 0.05f);
    // From the start speed the car accelerates at the tuning's base rate.
    EXPECT_NEAR(race.manager->distance() - distance,
                GameManager::PLAYER_START_SPEED + 0.5f * race.manager->globalConfig->baseAcceleration, 2.0f);
    EXPECT_TRUE(race.results.empty());
}

TEST(GameManager, SkippingTheIntroActsOnceAndOnlyBeforeThePlay)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    race.rt.Step(2);
    race.manager->SkipBeginAnim(); // still setting up: nothing to skip yet
    EXPECT_EQ(race.manager->gameState(), GameState::Prepare);

    ASSERT_TRUE(race.RunUntilState(GameState::Intro));
    race.rt.Step(3);
    // The skip takes effect within the call: state, dialogs and the zero of the race are all
    // checked without another frame.
    race.manager->SkipBeginAnim();
    EXPECT_EQ(race.manager->gameState(), GameState::Playing);
    EXPECT_FALSE(BeginDialog::Instance()->IsVisble());
    EXPECT_TRUE(GamePlayDialog::Instance()->IsVisble());
    const float offset = race.manager->distanceOffset();
    EXPECT_FLOAT_EQ(offset, race.car()->posZ());

    // Neither a second skip nor the stopped intro wait moves the zero of the race again.
    race.manager->SkipBeginAnim();
    // This runs past the moment at which the skipped intro would have ended by itself, so a wait
    // left running would show up as a moved offset.
    race.rt.RunFor(RaceRig::INTRO_TIME + 0.5);
    EXPECT_EQ(race.manager->gameState(), GameState::Playing);
    EXPECT_FLOAT_EQ(race.manager->distanceOffset(), offset);
    // The clock has counted since the skip; had it waited for the normal end of the intro, it
    // would show about half a second.
    EXPECT_GT(race.manager->runTime(), RaceRig::INTRO_TIME);
}

TEST(GameManager, CuttingTheClockRunsIntoTheTimeLimit)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    ASSERT_TRUE(race.RunUntilState(GameState::Playing));
    race.manager->AddTime(-100); // the developer cut: 100 seconds on the clock
    EXPECT_GT(race.manager->runTime(), 100.0f);
    // AddTime gives the player time, so a positive value lowers the clock: 100 - 20 = 80.
    race.manager->AddTime(20);
    EXPECT_GT(race.manager->runTime(), 80.0f);
    EXPECT_LT(race.manager->runTime(), 81.0f);
    // A NaN on the clock would make each comparison with the limit false and the race could not
    // time out, so it is refused with a warning and the old time stays.
    race.manager->SetRunTime(std::nanf(""));
    EXPECT_TRUE(race.rt.log().Contains("is not a race time", LogLevel::Warning));
    EXPECT_GT(race.manager->runTime(), 80.0f);
    race.manager->SetRunTime(89.5f);
    // 89.5 + 0.4 = 89.9 is still within the 90 seconds; the 0.2 that follow carry the clock over
    // the limit.
    race.rt.RunFor(0.4);
    EXPECT_TRUE(race.results.empty());

    // No video on the desktop: the time-out kills the car and loses the race at once.
    race.rt.RunFor(0.2);
    EXPECT_EQ(race.results, std::vector<bool>{false});
    EXPECT_EQ(race.manager->gameState(), GameState::GameOver);
    EXPECT_EQ(race.car()->carState(), CarState::Death);
    // The death slow motion of the camera eases the game down and back to full speed.
    EXPECT_LT(engine::Time::timeScale(), 1.0f);
    race.rt.RunFor(5.0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(RebirthDialog::Instance()->IsVisble());
}

TEST(GameManager, SectionsPassedTogetherRaiseTheirEventsAndGiveTimeBack)
{
    Level level = RaceLevel(LevelModel::Segment, 600, 60);
    level.levelSegments = {{100, 10}, {200, 20}, {300, 30}};
    RaceRig race(level);
    std::vector<int> passed;
    // The listener is added before the race runs, so no section event can be missed.
    race.manager->onPassSegment.Subscribe([&](int i) { passed.push_back(i); });
    ASSERT_TRUE(race.RunUntilState(GameState::Playing));

    // A standing car stays where the test puts it, so the distance measured is the one set below.
    race.car()->speed = 0;
    race.manager->SetRunTime(50);
    // 350 lies past the section ends at 100 and 300 but short of 600. One frame therefore reports
    // sections 0 and 1, and the clock falls from 50 by 10 + 20 to 20.
    race.car()->transform().SetPosition({0, 0, race.manager->distanceOffset() + 350});
    race.rt.Step();
    EXPECT_EQ(passed, (std::vector<int>{0, 1}));
    EXPECT_NEAR(race.manager->runTime(), 20.0f, 0.1f);
    race.car()->transform().SetPosition({0, 0, race.manager->distanceOffset() + 600});
    race.rt.Step();
    // Reaching 600 adds no third event: the last section shows itself as the win.
    EXPECT_EQ(passed, (std::vector<int>{0, 1}));
    EXPECT_EQ(race.results, std::vector<bool>{true});
}

TEST(GameManager, TheResultIsHandedOverOnce)
{
    struct Row
    {
        const char* name;
        // The calls are made back to back with no frame between them, so the guard against a
        // second result has to act at once.
        std::vector<void (GameManager::*)()> calls;
        bool won;
    };
    const std::vector<Row> rows = {
        {"finish, then game over", {&GameManager::InvokeFinishRace, &GameManager::GameOver}, true},
        {"game over twice, then finish",
         {&GameManager::GameOver, &GameManager::GameOver, &GameManager::InvokeFinishRace},
         false},
        {"a crash after the end", {&GameManager::InvokeFinishRace, &GameManager::PreGameOver}, true},
        {"a time-out after the end", {&GameManager::GameOver, &GameManager::TimeGameOver}, false},
    };
    for (const auto& row : rows) {
        RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
        ASSERT_TRUE(race.RunUntilState(GameState::Playing)) << row.name;
        for (auto call : row.calls)
            (race.manager->*call)();
        // Running on for half a second gives a delayed second result the time to arrive before the
        // list is compared.
        race.rt.RunFor(0.5);
        // One entry proves the single hand-over, and its value is that of the first call: a finish
        // followed by a game over remains a win.
        EXPECT_EQ(race.results, std::vector<bool>{row.won}) << row.name;
        EXPECT_EQ(race.manager->gameState(), GameState::GameOver) << row.name;
        race.manager->Continue();
        EXPECT_EQ(race.manager->gameState(), GameState::GameOver) << row.name << ": no continue after the end";
    }
}

TEST(GameManager, ContinueOfferMatrix)
{
    struct Row
    {
        bool video;
        bool allowed;
        bool crash; // a fatal crash, else a time-out
    };
    // All eight combinations of the three flags are run, and just the two with both video and
    // permission may open the offer.
    std::vector<Row> rows;
    for (bool video : {false, true})
        for (bool allowed : {false, true})
            for (bool crash : {false, true})
                rows.push_back({video, allowed, crash});

    for (const Row& row : rows) {
        const std::string name = std::string(row.crash ? "crash" : "time-out") + (row.video ? ", video" : "") +
                                 (row.allowed ? ", allowed" : "");
        RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
        auto host = engine::testing::FakeHost::Install(race.rt.runtime());
        // The answer about the video is set before the race plays, so it stands ready when the
        // loss is decided.
        host->SetVideoReady(GameManager::REBIRTH_PAGE, row.video);
        ASSERT_TRUE(race.RunUntilState(GameState::Playing)) << name;
        auto* hud = GamePlayDialog::Instance();
        // A crash is judged by the cash flag and a time-out by the time flag. The flag that should
        // not matter is held at true, so reading the wrong one would open an offer where none is
        // allowed: a crash without permission has time true and cash false.
        hud->isCheckCanWatchTimeToRebirth = row.crash || row.allowed;
        hud->isCheckCanWatchCashToRebirth = !row.crash || row.allowed;

        if (row.crash) {
            CameraController::SetTimeScale(0);
            race.manager->PreGameOver();
        } else {
            // 95 is past the limit of 90, so the next frame runs into the time-out by the normal
            // path.
            race.manager->SetRunTime(95);
        }
        race.rt.Step(30);

        const bool offer = row.video && row.allowed;
        EXPECT_EQ(RebirthDialog::Instance()->IsVisble(), offer) << name;
        if (offer) {
            EXPECT_EQ(race.manager->gameState(), GameState::PreGameOver) << name;
            EXPECT_TRUE(race.results.empty()) << name;
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f) << name << ": frozen while the offer is open";
            // A second blow while the offer is open changes nothing.
            race.manager->PreGameOver();
            // Both ways of losing are tried again, whatever caused the first, and neither may
            // decline the offer for the player.
            race.manager->TimeGameOver();
            EXPECT_EQ(race.manager->gameState(), GameState::PreGameOver) << name;
            EXPECT_TRUE(race.results.empty()) << name;
        } else {
            EXPECT_EQ(race.results, std::vector<bool>{false}) << name;
            EXPECT_EQ(race.car()->carState(), CarState::Death) << name;
        }
    }
}

TEST(GameManager, AContinueResumesTheRaceWhereItStood)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    auto host = engine::testing::FakeHost::Install(race.rt.runtime());
    host->SetVideoReady(GameManager::REBIRTH_PAGE, true);
    ASSERT_TRUE(race.RunUntilState(GameState::Playing));
    race.manager->SetRunTime(95);
    race.rt.Step();
    ASSERT_EQ(race.manager->gameState(), GameState::PreGameOver);
    // Position and clock are noted at the moment of the offer, to be compared after a second of
    // waiting.
    const float z = race.car()->posZ();
    const float clock = race.manager->runTime();
    race.rt.RunFor(1.0);
    EXPECT_FLOAT_EQ(race.manager->runTime(), clock) << "the clock stands while the offer is open";
    EXPECT_FLOAT_EQ(race.car()->posZ(), z);

    // What the player car's continue after a time-out does.
    CameraController::SetTimeScale(1);
    // 90 - 15 puts the clock at 75, so after one more second of play it must read 76. Without the
    // cut, the old 95 would time out again in the next frame.
    race.manager->SetRunTime(float(race.manager->level.time) - 15);
    race.manager->Continue();
    EXPECT_EQ(race.manager->gameState(), GameState::Playing);
    race.rt.RunFor(1.0);
    EXPECT_NEAR(race.manager->runTime(), 76.0f, 0.05f);
    EXPECT_GT(race.car()->posZ(), z);
    EXPECT_TRUE(race.results.empty());

    // Declining a later offer ends the race as lost, once.
    race.manager->SetRunTime(95);
    race.rt.Step();
    ASSERT_EQ(race.manager->gameState(), GameState::PreGameOver);
    race.car()->Kill();
    // Two calls in a row must still leave one result, now that the race ends from the waiting
    // state.
    race.manager->GameOver();
    race.manager->GameOver();
    EXPECT_EQ(race.results, std::vector<bool>{false});
    EXPECT_TRUE(race.rt.log().Contains("Game Over", LogLevel::Info));
}

TEST(GameManager, SetUpsThatCannotStartSayWhyAndStopThere)
{
    struct Row
    {
        const char* name;
        Level level;
        RaceRigOptions options;
        // Part of the message that has to name the cause, so that a failed set-up can be
        // understood from the log.
        const char* error;
    };
    Level noSections = RaceLevel(LevelModel::Segment, 600, 60);
    // Each row breaks one thing and leaves the others at their defaults. With a single lane, for
    // example, index 0 is the only one on the road, so the normal start lane 1 is refused.
    const std::vector<Row> rows = {
        {"no car template", RaceLevel(LevelModel::Distance, 5000, 90), {.folder = "race-nocar"}, "'Player1'"},
        {"a Segment level without sections", noSections, {}, "levelSegments"},
        {"a mode without a rule", RaceLevel(LevelModel(99), 5000, 90), {}, "mode 99 has no finish rule"},
        {"a start lane the road does not have",
         RaceLevel(LevelModel::Distance, 5000, 90),
         {.lanes = 1},
         "start lane 1"},
        {"no race camera", RaceLevel(LevelModel::Distance, 5000, 90), {.camera = false}, "race camera"},
    };
    for (const auto& row : rows) {
        RaceRig race(row.level, row.options);
        // Three seconds give the race time to leave its first state if the failure did not hold it
        // there.
        race.rt.RunFor(3.0);
        EXPECT_TRUE(race.rt.log().Contains(row.error, LogLevel::Error)) << row.name;
        // A refusal logs two errors: the particular cause, and this one naming the scene whose
        // set-up stopped.
        EXPECT_TRUE(race.rt.log().Contains("Race set-up of City_Day failed", LogLevel::Error)) << row.name;
        EXPECT_EQ(race.manager->gameState(), GameState::Prepare) << row.name;
        EXPECT_FALSE(BeginDialog::Instance()->IsVisble()) << row.name;
        EXPECT_TRUE(race.results.empty()) << row.name;
    }
}

TEST(GameManager, AMissingTuningAssetIsNamed)
{
    // The scene is loaded from the fixture folder instead of being built by the rig, because the
    // broken reference has to come from the scene's own data.
    engine::testing::TestRuntimeOptions options;
    options.assetsDir = RaceFixtureDir();
    engine::testing::TestRuntime rt(options);
    engine::Assets::RegisterScene("BadTuning", "Scenes/BadTuning");
    rt.runtime().scenes().LoadScene("BadTuning");
    rt.RunFor(1.0);
    // The manager exists in spite of the missing asset; what fails is its set-up, which stays in
    // Prepare.
    ASSERT_TRUE(GameManager::instance);
    EXPECT_TRUE(rt.log().Contains("Assets/Missing/GlobalConfig.asset", LogLevel::Error));
    // The path tells which file is missing, and this message adds the field that asked for it.
    EXPECT_TRUE(rt.log().Contains("of 'globalConfig' could not be loaded", LogLevel::Error));
    EXPECT_EQ(GameManager::instance->gameState(), GameState::Prepare);
}

TEST(GameManager, ANewRaceManagerReplacesTheOld)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    GameManager* second = engine::SceneObject::Create("Second")->AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance.get(), second);
    // After a frame the newer manager must still be registered: the old one giving way must not
    // clear the instance it no longer owns.
    race.rt.Step();
    EXPECT_EQ(GameManager::instance.get(), second);
    engine::Destroy(&second->gameObject());
    race.rt.Step();
    // With the second one destroyed the instance is empty; it does not fall back to the first.
    EXPECT_FALSE(GameManager::instance);
}

} // namespace

namespace {

TEST(GameManager, TheTutorialRaceWaitsForItsGuidedPart)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 300, 120), {.firstTutorial = true});
    std::vector<GameState> states = race.RecordStates(30);
    // No pre-race popup and no intro wait: the race proper begins as soon as the car stands, the
    // intro fade ending at once because the camera is told the intro was skipped.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Prepare, GameState::Playing}));
    EXPECT_FALSE(BeginDialog::Instance()->IsVisble());
    EXPECT_EQ(TutorialPlayDialog::Instance()->lastShownTutorial(), 1);
    // The three hooks are set for the guided part. They are tested first because two of them are
    // called right after this.
    ASSERT_TRUE(race.cars->checkCanSpawn && race.items->checkCanSpawn && race.car()->checkCanTurn);
    // During the guided part traffic is held back while items may appear.
    EXPECT_FALSE(race.cars->checkCanSpawn(*race.cars));
    EXPECT_TRUE(race.items->checkCanSpawn(*race.items));
    EXPECT_FLOAT_EQ(race.manager->distanceOffset(), 0.0f);

    // Past the distance, but the guided part is not over: no rule applies and the clock stands.
    race.car()->transform().SetPosition({0, 0, 1000});
    // The car stands at 1000 in a level of 300 units, which would be a win at once if the rules
    // already applied.
    race.rt.RunFor(1.0);
    EXPECT_TRUE(race.results.empty());
    EXPECT_FLOAT_EQ(race.manager->runTime(), 0.0f);

    const float zero = race.car()->posZ();
    // Completing the guided part clears the hooks and moves the zero of the race to where the car
    // is, so the 300 units are counted from here. With the old zero the race would be won in the
    // next frame.
    NewbieGuideMnager::instance()->TutorialComplete();
    EXPECT_TRUE(PlayerPrefsTools::IsCompleteGuide());
    EXPECT_EQ(race.car()->health(), 1000000);
    EXPECT_FALSE(race.cars->checkCanSpawn || race.items->checkCanSpawn || race.car()->checkCanTurn);
    EXPECT_FLOAT_EQ(race.manager->distanceOffset(), zero);
    // The items must measure from the same zero as the manager, or they would be laid out for a
    // different stretch of road.
    EXPECT_FLOAT_EQ(race.items->offset, zero);
    race.rt.RunFor(1.0);
    EXPECT_TRUE(race.results.empty());

    race.car()->transform().SetPosition({0, 0, zero + 300});
    race.rt.Step();
    EXPECT_EQ(race.results, std::vector<bool>{true});
    // The clock has stood still to the end: the tutorial race is not timed, even after its guided
    // part.
    EXPECT_FLOAT_EQ(race.manager->runTime(), 0.0f);
    NewbieGuideMnager::instance()->TutorialComplete(); // the handler has gone
    EXPECT_FLOAT_EQ(race.manager->distanceOffset(), zero);
}

TEST(GameManager, TheCarRacedAndItsTemplate)
{
    struct Row
    {
        const char* name;
        bool trial;
        const char* prefab; // of the car in use
        int dataId;         // of the car raced; 0 when it failed
        const char* error;
    };
    const std::vector<Row> rows = {
        {"the car in use, no template of its own", false, "", 3, nullptr},
        {"a trial car, raced once", true, "", 2, nullptr},
        {"a template of its own that does not exist", false, "Player7", 0, "'Player7'"},
    };
    for (const auto& row : rows) {
        // The target 4 and the extra value 12 come back below as the hit task of the car: 4 to hit
        // within a duration of 12.
        Level level = RaceLevel(LevelModel::HitFlyAway, 5000, 90, 4);
        level.extraTargetValue = 12;
        RaceRig race(level);
        race.catalogue->carConfigs[2].levelPrefab = row.prefab;
        GameManagerEX::Instance()->isTrailCar = row.trial;
        // The trial car is set in all rows, so the flag alone decides whether it is raced: entry 2
        // of the list has id 3, the trial entry 1 has id 2.
        CarManager::Instance()->TrialVehicleConfig = &race.catalogue->carConfigs[1];
        race.rt.RunFor(1.0);
        // The flag is used up by the set-up, even when that fails, so the next race is back to the
        // car in use.
        EXPECT_FALSE(GameManagerEX::Instance()->isTrailCar) << row.name;
        EXPECT_EQ(GameManagerEX::Instance()->isClearTrailCar, row.trial) << row.name;
        if (row.error) {
            EXPECT_TRUE(race.rt.log().Contains(row.error, LogLevel::Error)) << row.name;
            EXPECT_FALSE(race.car()) << row.name;
            // A template that cannot be found leaves no car, so there is nothing more to compare
            // in this row.
            continue;
        }
        ASSERT_TRUE(race.car()) << row.name;
        // An empty template name falls back on Player1, for the trial car too.
        EXPECT_EQ(race.car()->gameObject().name, "Player1") << row.name;
        EXPECT_EQ(race.car()->dataId, row.dataId) << row.name;
        EXPECT_FLOAT_EQ(race.car()->stat.maxSpeed, row.trial ? 0.0f : 240.0f) << row.name;
        ASSERT_EQ(race.car()->hitFlyTasks.size(), 1u) << row.name;
        EXPECT_FLOAT_EQ(race.car()->hitFlyTasks[0].duration, 12.0f) << row.name;
        EXPECT_EQ(race.car()->hitFlyTasks[0].target, 4) << row.name;
    }
}

} // namespace

namespace {

TEST(GameManager, TheRecorderChoosesTheStartLaneOnlyWhenRecording)
{
    struct Row
    {
        bool recording;
        int recorderLane;
        int lane; // -1: the set-up refuses
    };
    // The second row shows that the recorder's lane is ignored without recording, leaving the
    // normal lane 1. Lane 0 is a real choice and not taken as unset, and -1 is refused instead of
    // being replaced by the default.
    for (const Row& row : std::vector<Row>{{true, 3, 3}, {false, 3, 1}, {true, 0, 0}, {true, -1, -1}}) {
        RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
        // The recorder is attached before the first frame, since the set-up reads the lane when it
        // places the car.
        race.manager->gameObject().AddComponent<BehaviourRecord>()->startLane = row.recorderLane;
        race.manager->recordBehaviour = row.recording;
        race.rt.RunFor(0.5);
        const std::string name =
            "recording " + std::to_string(row.recording) + ", lane " + std::to_string(row.recorderLane);
        if (row.lane < 0) {
            EXPECT_TRUE(race.rt.log().Contains("start lane -1 is not one of the 4 lanes", LogLevel::Error)) << name;
            continue;
        }
        ASSERT_TRUE(race.car()) << name;
        EXPECT_EQ(race.car()->curLaneIndex(), row.lane) << name;
        // The lane index and the place on the road must agree, so x is compared with the position
        // the config gives for that lane.
        EXPECT_FLOAT_EQ(race.car()->transform().position().x, race.manager->globalConfig->lanes[row.lane].position)
            << name;
    }
}

TEST(GameManager, TheRaceStartIsReportedWithTheLevelLabelBeforeTheRoadIsLaid)
{
    RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
    // Chapter 1 and level 3 make the label 0103, two digits for each.
    GameManagerEX::Instance()->SetCurLevelChapter(1);
    GameManagerEX::Instance()->SetCurLevel(3);
    auto stat = std::make_shared<EventLinesStat>();
    // The listener has to be added before the first frame, because the start is reported during
    // it.
    StatManager::instance()->Add(stat);
    race.rt.Step(); // the first frame of the scene
    EXPECT_EQ(stat->lines, (std::vector<std::string>{"EveryLevelPlayerNum 0103", "EveryLevelFirstPlayerNum 0103",
                                                     "StartLevel 0103"}));
    // There is no car yet after that frame, which proves that the report does not wait for the
    // rest of the set-up.
    EXPECT_FALSE(race.car());
}

} // namespace

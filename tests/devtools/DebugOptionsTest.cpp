// The debug options: each action on a fresh profile of the shipped data, the race actions in a race
// and outside one, and the settings of the platform they change.

#include "devtools/DebugOptions.h"

#include "tests/race/flow/RaceRig.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerData.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::LogLevel;

// The shipped catalogue and level data, and the profile the first start makes.
void BuildShippedProgress()
{
    // Both tables must be in place before Build makes the profile. An ASSERT leaves only the
    // function it stands in, so if an asset does not load, Build is skipped while the calling test
    // goes on to its next statement.
    CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    GameManagerEX::Instance()->curLevelData = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
    ASSERT_TRUE(CarManager::Instance()->CarConfigSum);
    ASSERT_TRUE(GameManagerEX::Instance()->curLevelData);
    GameManagerEX::Instance()->Build();
}

// The fallback of -99 matches none of the values the tests expect, so a key that was not written
// fails the comparison instead of passing as a 0 or a 1.
int StoredInt(const char* key, int fallback = -99)
{
    return engine::Runtime::Current().store().GetInt(key, fallback);
}

// Each row runs one action on a newly built profile and then inspects the profile or the stored
// flags. Actions are called directly here, not through the list of the panel, so a failure points
// at the action itself.
TEST(DebugOptions, ProgressActionsOnAFreshProfile)
{
    struct Row
    {
        const char* name;
        std::function<void()> act;
        // Runs after act and gets the live profile. Rows that look only at stored flags ignore the
        // argument and read through StoredInt.
        std::function<void(GameManagerEX&)> check;
    };
    const std::vector<Row> rows = {
        {"UnlcokLevel arms the frontier, the tasks and the flags", [] { DebugOptions::Instance()->UnlcokLevel(); },
         [](GameManagerEX& p) {
             // The frontier is a pair: the last chapter, and the last level within it. Chapter 7
             // alone is not enough; the level must be the count of levels that GetSumLevel gives
             // for that chapter.
             EXPECT_EQ(p.playerData.lastUnlockChapter, 7);
             EXPECT_EQ(p.playerData.lastUnlockLevel, p.GetSumLevel(7));
             // Chapters and levels are both numbered from 1, so the loops include their upper
             // bound. For a chapter of 10 levels they visit 1 to 10.
             for (int c = 1; c <= 7; ++c)
                 for (int l = 1; l <= p.GetSumLevel(c); ++l) {
                     const LevalData* record = p.GetLevalData(c, l);
                     // The check for null must be an ASSERT, because the next lines read through
                     // the pointer. It ends this lambda only; the row loop then carries on.
                     ASSERT_TRUE(record) << c << "-" << l;
                     EXPECT_EQ(record->task1, 1) << c << "-" << l;
                     EXPECT_EQ(record->task2, 1) << c << "-" << l;
                 }
             // This flag runs the other way round from the ones below: unlocking stores 0 here and
             // 1 in the others, so it cannot join the loop.
             EXPECT_EQ(StoredInt("FirstTutorial"), 0);
             for (const char* flag : {"FirstGetCoinsTutorial", "FirstAmbulanceTutorial", "IsVehicleGiftTutorial",
                                      "AgainMeetJapanTeamTutorial", "AgainSynthesisNewVehicleTutorial",
                                      "IsFirstUnlockEndlessMode", "IsFirstShowLevelTutorial"})
                 EXPECT_EQ(StoredInt(flag), 1) << flag;
             // These two hold numbers above 1 after the unlock, so they are compared one by one
             // and not as on/off flags.
             EXPECT_EQ(StoredInt("BossJudgeTutorial"), 4);
             EXPECT_EQ(StoredInt("PrepareBossLevelTutorial"), 3);
         }},
        {"UnlockCar twice owns the first nine cars once each",
         [] {
             // The second call finds the cars already owned and must not add them again. Calling
             // once would not show a duplicate.
             DebugOptions::Instance()->UnlockCar();
             DebugOptions::Instance()->UnlockCar();
         },
         [](GameManagerEX& p) {
             // insert reports false in its second member when the id is already there, so the set
             // finds duplicates and afterwards serves to look up the ids.
             std::set<int> ids;
             for (const CarBounghtItem& car : p.playerData.boughtCars)
                 EXPECT_TRUE(ids.insert(car.id).second) << "car " << car.id << " twice";
             for (int id = 1; id <= 9; ++id)
                 EXPECT_TRUE(ids.count(id)) << "car " << id;
             // Car 10 marks the upper edge: the unlock gives 1 to 9 and must not run on through
             // the catalogue.
             EXPECT_FALSE(ids.count(10));
         }},
        {"AddEnergy on a full tank gives 20", [] { DebugOptions::Instance()->AddEnergy(); },
         [](GameManagerEX& p) { EXPECT_EQ(p.playerData.energy, 20); }},
        {"AddCold adds 100000 coins", [] { DebugOptions::Instance()->AddCold(); },
         [](GameManagerEX& p) { EXPECT_EQ(p.playerData.gold, 100000); }},
        {"DisableTutorial writes both flags", [] { DebugOptions::Instance()->DisableTutorial(); },
         [](GameManagerEX&) {
             // Both flags are stored as 0. Since StoredInt falls back to -99, a 0 here means that
             // the action really wrote it.
             EXPECT_EQ(StoredInt("FirstTutorial"), 0);
             EXPECT_EQ(StoredInt("IsFirstIn"), 0);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The runtime comes first because the store is read through Runtime::Current(). A new one
        // for each row keeps the flags and log lines of one action out of the checks of the next.
        engine::testing::TestRuntime rt;
        BuildShippedProgress();
        GameManagerEX& progress = *GameManagerEX::Instance();
        // The energy row depends on starting from a full tank, so this is asserted before the
        // action and not taken for granted.
        ASSERT_EQ(progress.playerData.energy, GameConfig::MAX_ENERGY_COUNT);
        // Gold starts at 0 so that the coins row can compare with the amount added: 0 + 100000 =
        // 100000, whatever a new profile holds.
        progress.playerData.gold = 0;
        row.act();
        row.check(progress);
        EXPECT_FALSE(rt.log().Contains("", LogLevel::Error));
    }
}

// Here the order is the point. DisableTutorial writes its flags to the store first, so the store
// already has keys when Build runs. Build must still see that there is no profile and make the one
// of a first start: full energy, level 1, and a PlayerData entry.
TEST(DebugOptions, SwitchingTheTutorialOffBeforeAnyProfileStillCreatesOne)
{
    engine::testing::TestRuntime rt;
    DebugOptions::Instance()->DisableTutorial();
    BuildShippedProgress();
    EXPECT_EQ(GameManagerEX::Instance()->playerData.energy, GameConfig::MAX_ENERGY_COUNT);
    EXPECT_EQ(GameManagerEX::Instance()->playerData.lastUnlockLevel, 1);
    EXPECT_TRUE(rt.store().HasKey("PlayerData"));
}

TEST(DebugOptions, WithTooLittleDataTheUnlocksStopAtTheFirstMissingPiece)
{
    engine::testing::TestRuntime rt;
    BuildShippedProgress();
    GameManagerEX& progress = *GameManagerEX::Instance();
    // The data is cut after Build, so the profile itself was made from complete data and only the
    // unlocks meet the gap. Two chapters are left of the seven that the unlock wants, and four
    // cars of the nine.
    progress.curLevelData->levelChapters.resize(2);
    CarManager::Instance()->CarConfigSum->carConfigs.resize(4);
    DebugOptions::Instance()->UnlcokLevel();
    DebugOptions::Instance()->UnlockCar();
    // What was reached before the gap is kept: the frontier stands at the end of chapter 2, the
    // last chapter with data.
    EXPECT_EQ(progress.playerData.lastUnlockChapter, 2);
    EXPECT_EQ(progress.playerData.lastUnlockLevel, progress.GetSumLevel(2));
    // The fallback is 1 here because a finished unlock stores 0. Both a missing key and an
    // untouched 1 pass, and only a run that reached the flags fails.
    EXPECT_EQ(StoredInt("FirstTutorial", 1), 1) << "the unlock did not finish";
    // Four cars in the catalogue give four owned cars, with none counted twice.
    EXPECT_EQ(progress.playerData.boughtCars.size(), 4u);
    EXPECT_TRUE(rt.log().Contains("UnlcokLevel stops", LogLevel::Error));
    EXPECT_TRUE(rt.log().Contains("UnlockCar stops: the catalogue has 4 cars", LogLevel::Error));
}

TEST(DebugOptions, RaceActionsActOnARaceBeingPlayed)
{
    struct Row
    {
        const char* name;
        const char* action;
        // Gets the race clock as it was before the action, so a row can check a change in time and
        // not an absolute value.
        std::function<void(RaceRig&, float clockBefore)> check;
    };
    const std::vector<Row> rows = {
        {"finishing wins the race", "FinishRace",
         [](RaceRig& r, float) { EXPECT_EQ(r.results, std::vector<bool>{true}); }},
        {"cutting takes 100 s off the limit", "CutTime",
         [](RaceRig& r, float before) {
             // The clock counts up, so taking time off the limit shows as a jump forward: a clock
             // at 2.0 s reads 102.0 s, plus the one frame stepped after the action. The tolerance
             // of 0.02 s covers that frame.
             EXPECT_NEAR(r.manager->runTime(), before + 100.0f, 0.02f) << "one frame on";
             EXPECT_TRUE(r.results.empty());
         }},
        {"the road generator stops", "DisableTrack",
         [](RaceRig& r, float) { EXPECT_FALSE(r.track->gameObject().activeSelf()); }},
        {"the traffic spawner stops", "DisableCar",
         [](RaceRig& r, float) { EXPECT_FALSE(r.cars->gameObject().activeSelf()); }},
        {"the operation type is set", "ChangeOperateType",
         [](RaceRig& r, float) { EXPECT_EQ(r.car()->operationType, 1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        RaceRig race(RaceLevel(LevelModel::Distance, 5000, 1000));
        // The actions need a race in play, so a rig that does not get to Playing stops the test
        // here and not in a misleading row check.
        ASSERT_TRUE(race.RunUntilState(GameState::Playing));
        const float before = race.manager->runTime();
        // Running the action by name also tests that the entry in the list is wired to the right
        // method. The result is true only when the name is found, as the panel test shows with an
        // unknown one.
        ASSERT_TRUE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), row.action));
        // The rows look at the state one frame after the action, which is why the clock row allows
        // for a frame.
        race.rt.Step();
        row.check(race, before);
    }
}

TEST(DebugOptions, RaceActionsOutsideARaceDoNothing)
{
    for (const char* action : {"FinishRace", "CutTime", "DisableTrack", "DisableCar", "ChangeOperateType"}) {
        SCOPED_TRACE(action);
        {
            engine::testing::TestRuntime rt;
            // A copy of the stored values, taken before the action. Comparing it after the step
            // shows that nothing was saved, neither at once nor during the next frame.
            const engine::StoreValues before = rt.store().Values();
            ASSERT_TRUE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), action));
            rt.Step();
            EXPECT_EQ(rt.store().Values(), before);
            EXPECT_TRUE(rt.log().Contains("nothing is changed", LogLevel::Warning));
        }
        // A race scene still setting up is not a race yet, and one that is over is not one any more.
        if (std::string(action) == "FinishRace" || std::string(action) == "CutTime") {
            // The block above has ended its runtime by now, so the rig can start its own without
            // two being alive together.
            RaceRig race(RaceLevel(LevelModel::Distance, 5000, 90));
            race.rt.Step();
            // One step leaves the race in Prepare. Without this check, a rig that started faster
            // would test the action on a running race.
            ASSERT_EQ(race.manager->gameState(), GameState::Prepare);
            const float clock = race.manager->runTime();
            ASSERT_TRUE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), action));
            // No frame runs between the two readings, so the clock must be equal and needs no
            // allowance for a step.
            EXPECT_FLOAT_EQ(race.manager->runTime(), clock);
            ASSERT_TRUE(race.RunUntilState(GameState::Playing));
            race.manager->GameOver();
            ASSERT_TRUE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), action));
            race.rt.Step();
            // GameOver reports one loss. A FinishRace that still acted would add a win, and a
            // CutTime that still acted could end the race a second time; a single false rules out
            // both.
            EXPECT_EQ(race.results, std::vector<bool>{false});
        }
    }
}

TEST(DebugOptions, PlatformSettings)
{
    struct Row
    {
        const char* action;
        int screenWidth, screenHeight;
        // The values expected after the action. A quality of 2 and a frame rate of -1 are what a
        // new runtime has, so they stand in the rows whose action must leave them alone.
        int width, height, quality, frameRate;
    };
    // The resolution action halves each side in whole numbers: 1080x1920 gives 540x960, and 1081x3
    // gives 540x1 because the remainder is dropped. If either side would become 0, the whole
    // change is refused and both sides stay, so 1920x1 does not turn into 960x1.
    const std::vector<Row> rows = {
        {"SetLowGraphicsQuality", 1080, 1920, 1080, 1920, 0, -1},
        {"SetMediumGraphicsQuality", 1080, 1920, 1080, 1920, 1, -1},
        {"Set30FPS", 1080, 1920, 1080, 1920, 2, 30},
        {"ChangeScreenResolution", 1080, 1920, 540, 960, 2, -1},
        {"ChangeScreenResolution", 1081, 3, 540, 1, 2, -1},
        {"ChangeScreenResolution", 1, 1, 1, 1, 2, -1},       // 0x0 is refused
        {"ChangeScreenResolution", 1920, 1, 1920, 1, 2, -1}, // and so is 960x0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.action) + " on " + std::to_string(row.screenWidth) + "x" +
                     std::to_string(row.screenHeight));
        engine::testing::TestRuntime rt;
        engine::Screen& screen = rt.runtime().screen();
        // The screen starts windowed, so a full screen found afterwards must come from the action.
        screen.SetResolution(row.screenWidth, row.screenHeight, false);
        ASSERT_TRUE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), row.action));
        EXPECT_EQ(screen.width, row.width);
        EXPECT_EQ(screen.height, row.height);
        EXPECT_EQ(rt.runtime().application().qualityLevel, row.quality);
        EXPECT_EQ(rt.runtime().application().targetFrameRate, row.frameRate);
        // Full screen is expected only where the width really changed. The refused sizes and the
        // other actions leave the screen as it was set above, and are not checked for it.
        if (row.width != row.screenWidth)
            EXPECT_TRUE(screen.fullScreen);
    }
}

TEST(DebugOptions, TheFirstPostProcessingVolumeIsSwitchedOff)
{
    engine::testing::TestRuntime rt;
    DebugOptions::Instance()->DisableVolume(); // none: nothing happens
    // Both volumes are enabled when the action runs, and the one created first must be the one
    // switched off. The second shows that the action stops after one.
    auto* first = engine::SceneObject::Create("Post-process Volume")->AddComponent<engine::PostProcessVolume>();
    auto* second = engine::SceneObject::Create("Second Volume")->AddComponent<engine::PostProcessVolume>();
    DebugOptions::Instance()->DisableVolume();
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());
}

TEST(DebugOptions, ThePanelListsEveryActionInItsOrderAndTheLogOnesLog)
{
    engine::testing::TestRuntime rt;
    std::vector<std::string> names;
    for (const engine::DebugAction& action : DebugOptions::Instance()->Actions())
        names.push_back(action.name);
    // Comparing vectors checks the order as well as the names. RunDebugAction finds an action by
    // this exact text, odd spellings included, so renaming one means changing its callers too.
    EXPECT_EQ(names, (std::vector<std::string>{"HelloWorld", "DisableVolume", "SetLowGraphicsQuality",
                                               "SetMediumGraphicsQuality", "DisableTrack", "DisableCar", "Set30FPS",
                                               "ChangeScreenResolution", "UnlcokLevel", "UnlockCar", "ShowVideo",
                                               "ChangeOperateType", "AddEnergy", "AddCold", "FinishRace", "CutTime",
                                               "DisableTutorial"}));
    // An unknown name is reported through the result and not by a failure, which is what makes the
    // ASSERT_TRUE around the other calls meaningful.
    EXPECT_FALSE(engine::RunDebugAction(DebugOptions::Instance()->Actions(), "NoSuchAction"));
    engine::RunDebugAction(DebugOptions::Instance()->Actions(), "HelloWorld");
    engine::RunDebugAction(DebugOptions::Instance()->Actions(), "ShowVideo");
    EXPECT_TRUE(rt.log().Contains("Hello World", LogLevel::Info));
    EXPECT_TRUE(rt.log().Contains("测试广告", LogLevel::Info));
}

} // namespace

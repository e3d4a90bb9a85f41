// The race result flow over a table of races (stars, record, frontier, rewards, chest bars,
// analytics, the screen two seconds later), the way back to the garage for every type, and the
// flow killed at each of its store saves.

#include "ProgressFixture.h"

#include "core/config/LevelPassData.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "engine/assets/Assets.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/FailDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ResuitPoppupDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/VehicleSeletDialog.h"
#include "services/StatManager.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace progresstest;

namespace {

// Every report as one line: "Name label", "Name {key=value}", "FinishLevel label".
class LinesStat : public IStat
{
public:
    // Lines stand in the order they were sent, but Has only looks for a whole line, so neither
    // order nor repeats are checked.
    std::vector<std::string> lines;

    bool Has(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }

    void Init() override {}
    void StartLevel(const std::string& level) override { lines.push_back("StartLevel " + level); }
    void FailLevel(const std::string& level) override { lines.push_back("FailLevel " + level); }
    void FinishLevel(const std::string& level) override { lines.push_back("FinishLevel " + level); }
    void SetUserLevel(int) override {}
    void Event(StatEvent e) override { lines.push_back(std::string(StatEventName(e))); }
    void Event(StatEvent e, const std::string& label) override
    {
        lines.push_back(std::string(StatEventName(e)) + " " + label);
    }
    // Pairs follow one another with no separator, so a=1 and b=2 would read {a=1b=2}. The rows of
    // the table name events with a single pair, such as {0101=60}.
    void Event(StatEvent e, const StatAttributes& attributes) override
    {
        std::string line = std::string(StatEventName(e)) + " {";
        for (const auto& [k, v] : attributes)
            line += k + "=" + v;
        lines.push_back(line + "}");
    }
    // Counted events, purchases and uses are dropped, so a row that listed one of them as sent
    // would fail whatever the flow does.
    void Event(StatEvent, const StatParams&, int) override {}
    void CustomEvent(const std::string&, const StatParams&, int) override {}
    void Buy(const std::string&, int, double) override {}
    void Use(const std::string&, int, double) override {}
    void OnApplicationPause(bool) override {}
};

// What ShownAfter can tell apart. None covers other screens too, so it does not mean that nothing
// is visible.
enum class Screen
{
    None,
    Settlement,
    Fail,
    Endless
};

// A race as the flow sees it: where the frontier stands, what the level and the race were.
struct Race
{
    // Levels per chapter, the first entry being chapter 1. The defaults put the race on the
    // frontier of a fresh game: a win at 1-1 with no task met gives one star and moves the
    // frontier to 1-2.
    std::vector<int> chapters{6, 10, 10};
    // 99 is out of reach for a one-star win and so holds the frontier at 1-1 in the rows that need
    // it; 0 lets a finished chapter open the next.
    int needStar = 0;  // NextChapterNeedStar of every chapter
    // Finishing a chapter takes this off the star total: one star won less 2 leaves the -1 written
    // as 1 - 2 in two rows.
    int starCount = 2; // StarCount of every chapter
    int frontierChapter = 1, frontierLevel = 1;
    int chapter = 1, level = 1;
    bool hadRecord = false;
    bool won = true;
    std::vector<bool> tasks{false, false};
    bool tutorial = false;
    bool endless = false;
    float endlessDistance = 0;
    // One factor per distance band of an endless race; with an empty list the race pays nothing,
    // however long it was.
    std::vector<float> coefficients;
    // Starting values of the two chest counts. A race moves them apart: from 95 and 95 a first win
    // leaves 5 granted and 95 shown.
    int chestGranted = 0, chestShown = 0;
    bool trialCar = false;
};

// One race from preparation to result. Building it puts the game in the state the Race describes,
// Finish hands the outcome over, and ShownAfter lets time pass and tells which result screen is
// up. Tests that change a preference or the store's dieAtSave do so between building and Finish.
class ResultFlow
{
public:
    explicit ResultFlow(const Race& race, engine::StoreValues durable = {}) : run(durable) { Prepare(race); }

    // Level data, player data and preferences go in first, then the outcome, which takes its level
    // from them, then one Flush. All of that is the starting state, so whatever is saved later
    // comes from the test's own calls.
    void Prepare(const Race& race)
    {
        auto data = MakeLevelData({});
        data->levelChapters.clear();
        int index = 0;
        for (std::size_t c = 0; c < race.chapters.size(); ++c) {
            LevelChapter chapter;
            chapter.ChapterID = int(c) + 1;
            chapter.NextChapterNeedStar = race.needStar;
            chapter.StarCount = race.starCount;
            for (int id = 1; id <= race.chapters[c]; ++id) {
                Level level;
                level.levelId = id;
                // The index runs on across chapters while levelId starts again at 1: with chapters
                // of 6 and 10 levels, level 1 of chapter 2 has index 7.
                level.levelIndex = ++index;
                // Against the run time of 40 set below, this leaves the 60 expected in
                // EveryLevelPassRemainTime {0101=60}.
                level.time = 100;
                level.extraTasks.resize(2);
                chapter.levels.push_back(level);
            }
            data->levelChapters.push_back(chapter);
        }
        GameManagerEX* p = progress();
        p->curLevelData = data;
        p->playerData.lastUnlockChapter = race.frontierChapter;
        p->playerData.lastUnlockLevel = race.frontierLevel;
        p->SetCurLevelChapter(race.chapter);
        p->SetCurLevel(race.level);
        // A stored first star makes this a level already won, so winning it again pays no
        // fragments even while the frontier still stands on it.
        if (race.hadRecord)
            p->UnlockTaskTarget(race.chapter, race.level, 1, 0);
        p->Save();
        PlayerPrefsTools::SetIsFirstTutorial(race.tutorial);
        PlayerPrefsTools::AddChestLevel(race.chestGranted, true);
        PlayerPrefsTools::AddChestLevel(race.chestShown);
        p->isClearTrailCar = race.trialCar;
        p->endlessModeDistanceValue = race.endlessDistance;

        // The id is the same for each Finish of one flow, so a second call hands in the same race
        // again.
        outcome.raceId = 42;
        // outcome.level is a copy, so marking it endless leaves the level in the chapter data as
        // it was.
        outcome.level = p->GetLevel(race.chapter, race.level);
        if (race.endless)
            outcome.level.model = LevelModel::EndlessMode;
        outcome.runTime = 40;
        outcome.extraTasksMet = race.tasks;
        outcome.endlessModeGetRewardCoefficient = race.coefficients;
        LevelPassData::Instance()->chapterId = race.chapter;
        LevelPassData::Instance()->SetCurLevel(outcome.level);
        won = race.won;

        stat = std::make_shared<LinesStat>();
        StatManager::instance()->Add(stat);
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindGameScence({});
        // Frames for whatever the setup started come before the Flush, and the counter is zeroed
        // last. Otherwise a save of the setup would count as one of the flow's and shift the
        // numbers that dieAtSave goes by.
        run.rt.Step(3);
        ProgressStore::Flush();
        run.store->saves = 0;
    }

    void Finish() { progress()->HandResult(won, outcome); }

    // Time adds up over calls: 1.9 and then 0.2 looks at the game 2.1 seconds after the race. If
    // several dialogs were visible, the first in the order settlement, fail, endless would be
    // returned.
    Screen ShownAfter(double seconds)
    {
        run.rt.RunFor(seconds);
        if (SettlementDialog::Instance()->IsVisble())
            return Screen::Settlement;
        if (FailDialog::Instance()->IsVisble())
            return Screen::Fail;
        if (EndlessSettlementDialog::Instance()->IsVisble())
            return Screen::Endless;
        return Screen::None;
    }

    int Fragments(int car) { return progress()->GetCarDebrisNum(CarDebrisType(car)); }
    GameManagerEX* progress() { return run.progress(); }

    Session run;
    RaceOutcome outcome;
    bool won = true;
    std::shared_ptr<LinesStat> stat;
};

// One race and what it must leave behind. A first win at 1-1 pays 5 fragments of car 1, 3 of car 2
// and 10 on the chest bar; a level already won or a lost race pays none. From 95 the bar passes
// its end, 95 + 10 = 105, so it keeps 5 and pays 500 gold and 10 more fragments of car 2.
struct FlowRow
{
    // Doubles as the suffix of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    Race race;
    int stars;         // CurLevelStar; -1: the flow stops before the stars
    int passStarCount; // "PassStarCount" after the race
    int frontierChapter, frontierLevel;
    int curChapter, curLevel;
    int car1Fragments, car2Fragments;
    int chestGranted, chestShown;
    Screen screen;
    std::vector<std::string> events;    // each sent
    std::vector<std::string> notEvents; // none of these sent
};

// Starts from a default Race and changes only what a row is about, so a new field in Race needs a
// default that suits the existing rows.
Race With(std::function<void(Race&)> edit)
{
    Race race;
    edit(race);
    return race;
}

// Columns: stars, "PassStarCount", frontier chapter and level, current chapter and level, fragments
// of cars 1 and 2, chest bar granted and shown, the screen, events sent, events not sent.
// clang-format off
const std::vector<FlowRow> FLOW_ROWS = {
    {"FirstClearWithBothTasks", With([](Race& r) { r.tasks = {true, true}; }),
     3, 3, 1, 2, 1, 2, 5, 3, 10, 0, Screen::Settlement,
     {"FinishLevel 0101", "FirstPass_Level 0101", "EveryLevelPassByThreeStarPlayers 0101",
      "EveryLevelNoCarConsumeNum 0101", "EveryLevelPassTimeRemainPercentFourNum 0101",
      "EveryLevelPassRemainTime {0101=60}"},
     {"FailLevel 0101"}},
    {"ReplayBehindTheFrontier", With([](Race& r) { r.frontierLevel = 4; r.hadRecord = true; r.tasks = {false, true}; }),
     2, 2, 1, 4, 1, 2, 0, 0, 0, 0, Screen::Settlement,
     {"EveryLevelPassByTwoStarPlayers 0101"}, {"FinishLevel 0101", "FirstPass_Level 0101"}},
    {"FrontierShortOfStarsWonAgainPaysNothing", With([](Race& r) { r.chapters = {1, 10}; r.needStar = 99; r.hadRecord = true; }),
     1, 1, 1, 1, 1, 1, 0, 0, 0, 0, Screen::Settlement, {"FinishLevel 0101"}, {}},
    {"FrontierShortOfStarsFirstWinPays", With([](Race& r) { r.chapters = {1, 10}; r.needStar = 99; }),
     1, 1, 1, 1, 1, 1, 5, 3, 10, 0, Screen::Settlement, {"FinishLevel 0101"}, {}},
    {"ChapterFinished", With([](Race& r) { r.chapters = {1, 10}; }),
     1, 1 - 2, 2, 1, 1, 1, 5, 3, 10, 0, Screen::Settlement,
     {"FinishLevel 0101", "EveryLevelFirstPassPlayerNum 0101"}, {}},
    {"LastChapterFinished", With([](Race& r) { r.chapters = {1}; }),
     1, 1 - 2, 1, 1, 1, 1, 5, 3, 10, 0, Screen::Settlement, {"FinishLevel 0101"}, {}},
    {"LastChapterWonAgain", With([](Race& r) { r.chapters = {1}; r.hadRecord = true; }),
     1, 1, 1, 1, 1, 1, 0, 0, 0, 0, Screen::Settlement, {"FinishLevel 0101"}, {}},
    {"Lost", With([](Race& r) { r.won = false; }),
     0, 0, 1, 1, 1, 1, 0, 0, 0, 0, Screen::Fail,
     {"FailLevel 0101", "EveryLevelFailPlayerNum 0101", "EveryLevelFirstFailPlayerNum 0101"}, {"FinishLevel 0101"}},
    // The tutorial completion grants the fragments of reward row 0 and leaves for the garage.
    {"FirstTutorialRace", With([](Race& r) { r.tutorial = true; }),
     0, 0, 1, 1, 1, 1, 10, 0, 0, 0, Screen::None,
     {"EveryLevelResidueCoinNum {0101=0}"}, {"FinishLevel 0101", "EveryLevelNoCarConsumeNum 0101"}},
    {"Endless", With([](Race& r) { r.endless = true; r.endlessDistance = 4500; r.coefficients = {1.0f, 0.5f, 0.25f}; }),
     0, 0, 1, 1, 1, 1, 0, 0, 0, 0, Screen::Endless, {}, {"EveryLevelResidueCoinNum {0101=0}"}},
    {"ChestBarFills", With([](Race& r) { r.chestGranted = 95; r.chestShown = 95; }),
     1, 1, 1, 2, 1, 2, 5, 3 + 10, 5, 95, Screen::Settlement, {}, {}},
    {"MissingRewardRowPaysNothing", With([](Race& r) { r.frontierLevel = 3; r.level = 3; }),
     1, 1, 1, 4, 1, 4, 0, 0, 0, 0, Screen::Settlement, {"FinishLevel 0103"}, {}},
};
// clang-format on

void PrintTo(const FlowRow& row, std::ostream* out)
{
    *out << row.name;
}

class ResultFlowTable : public ::testing::TestWithParam<FlowRow>
{};

TEST_P(ResultFlowTable, StarsRecordFrontierRewardsAndScreen)
{
    const FlowRow& row = GetParam();
    ResultFlow flow(row.race);
    // Read after the preparation, so the differences below count only what the race paid.
    const int goldBefore = flow.progress()->playerData.gold;
    flow.Finish();
    GameManagerEX* p = flow.progress();

    // The two looks bracket the delay, 1.9 seconds with no result screen and 2.1 with the row's,
    // so a screen that comes early fails as well as one that comes late.
    EXPECT_EQ(flow.ShownAfter(1.9), Screen::None) << "the popup stands for two seconds";
    EXPECT_TRUE(ResuitPoppupDialog::Instance()->IsVisble());
    EXPECT_EQ(flow.ShownAfter(0.2), row.screen);
    if (row.stars >= 0)
        EXPECT_EQ(p->CurLevelStar, row.stars);
    EXPECT_EQ(p->PassLevelStar(), row.passStarCount);
    EXPECT_EQ(p->playerData.lastUnlockChapter, row.frontierChapter);
    EXPECT_EQ(p->playerData.lastUnlockLevel, row.frontierLevel);
    EXPECT_EQ(p->CurLevelChapter(), row.curChapter);
    EXPECT_EQ(p->CurLevel(), row.curLevel);
    EXPECT_EQ(flow.Fragments(1), row.car1Fragments);
    EXPECT_EQ(flow.Fragments(2), row.car2Fragments);
    // The granted count already holds the race's 10 points while the shown one still stands where
    // it was before the race.
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(true), row.chestGranted);
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(), row.chestShown);
    for (const std::string& e : row.events)
        EXPECT_TRUE(flow.stat->Has(e)) << e;
    for (const std::string& e : row.notEvents)
        EXPECT_FALSE(flow.stat->Has(e)) << e;
    if (row.race.endless)
        EXPECT_EQ(p->playerData.gold - goldBefore, 3125);
    // Tied to the row's name: renaming the row would drop this check without a failure.
    if (std::string(row.name) == "ChestBarFills")
        EXPECT_EQ(p->playerData.gold - goldBefore, 500);
    // Compares the whole store, so a key written after the last save fails the row even if no
    // column names it.
    EXPECT_EQ(flow.run.store->Saved(), flow.run.store->Values()) << "the flow ends durable";
}

INSTANTIATE_TEST_SUITE_P(Races, ResultFlowTable, ::testing::ValuesIn(FLOW_ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultFlow, TheLastChapterFinishedArmsItsStagesAndTheChapterFlag)
{
    // With a single chapter of one level there is nothing to open next and the frontier stays put,
    // so these flags are what tells that the chapter was finished. They are read without running a
    // frame, so they must be set by the time HandResult returns.
    ResultFlow flow(With([](Race& r) { r.chapters = {1}; }));
    flow.Finish();
    EXPECT_EQ(PlayerPrefsTools::IsPlayLevelUnlockAnim(), 2);
    EXPECT_EQ(PlayerPrefsTools::UnlockNewRegionTutorial(), 6);
    EXPECT_TRUE(PlayerPrefsTools::IsUnlockChapter());
    EXPECT_TRUE(flow.progress()->isFirstPassCurrentLevel);
}

TEST(ResultFlow, ARaceIsHandledOnce)
{
    ResultFlow flow(With([](Race&) {}));
    flow.Finish();
    // Goes in with the same outcome; star total and fragments must remain those of one win, 1 and
    // 5.
    flow.Finish();
    EXPECT_EQ(flow.progress()->PassLevelStar(), 1);
    EXPECT_EQ(flow.Fragments(1), 5);
}

TEST(ResultFlow, TheFrontierReachingLevelFiveOfChapterOneSetsTheGiftCarDue)
{
    ResultFlow flow(With([](Race& r) {
        r.frontierLevel = 4;
        r.level = 4;
    }));
    // Read before Finish. The exact comparison needs a clock that stands still while no frame
    // runs. 36 hours come to 1,296,000,000,000 ticks of 100 nanoseconds.
    const std::int64_t now = flow.run.rt.runtime().clock().UtcFileTime();
    flow.Finish();
    EXPECT_EQ(flow.progress()->GtrGiftTime(), now + 36LL * 3600 * 10000000);
}

TEST(ResultFlow, LosingTheFrontierLevelThatArmedALevelTutorialClearsIt)
{
    // Both losses are on the frontier level; the one at 1-1 takes the flag down, the one at 1-5
    // must leave it up.
    for (const auto& [chapter, level, cleared] : std::vector<std::tuple<int, int, bool>>{{1, 1, true}, {1, 5, false}}) {
        ResultFlow flow(With([&](Race& r) {
            r.won = false;
            r.frontierChapter = chapter;
            r.frontierLevel = level;
            r.level = level;
        }));
        // Set after the preparation, so that handling the loss is the only thing left that can
        // clear it.
        PlayerPrefsTools::SetIsFirstShowLevelTutorial(true);
        flow.Finish();
        EXPECT_EQ(PlayerPrefsTools::IsFirstShowLevelTutorial(), !cleared) << chapter << "-" << level;
    }
}

TEST(ResultFlow, EndlessCoinsPayEachBandAtItsCoefficient)
{
    struct Case
    {
        float distance;
        std::vector<float> coefficients;
        int coins;
    };
    // The expected coins fit bands 2000 long with the last one left open: 4500 pays 2000 + 2000 *
    // 0.5 + 500 * 0.25 = 3125, and 9000 pays 2000 + 1000 + 5000 * 0.25 = 4250. 1500 ends inside
    // the first band and pays in full.
    for (const Case& c : std::vector<Case>{{4500, {1.0f, 0.5f, 0.25f}, 3125},
                                           {9000, {1.0f, 0.5f, 0.25f}, 4250},
                                           {1500, {1.0f, 0.5f}, 1500},
                                           {9000, {}, 0}}) {
        ResultFlow flow(With([&](Race& r) {
            r.endless = true;
            r.endlessDistance = c.distance;
            r.coefficients = c.coefficients;
        }));
        flow.Finish();
        EXPECT_EQ(flow.progress()->endlessModeDistanceCoins, c.coins) << c.distance;
    }
}

// ---- back to the garage ----

struct BackRow
{
    const char* name;
    BackMainType type;
    // Runs on the prepared game just before BackMain; opened is asked five frames later and reads
    // the dialogs through their singletons, so it needs no argument.
    std::function<void(GameManagerEX&)> setup;
    std::function<bool()> opened;
};

// Covers the dialogs that the other rows expect. A row that opens a further dialog should add it
// here, or Normal no longer proves that this one stays closed.
bool NoneShown()
{
    return !MainDialog::Instance()->IsVisble() && !LevelDailog::Instance()->IsVisble() &&
           !VehicleSeletDialog::Instance()->IsVisble() && !VehicleInfoDialog::Instance()->IsVisble() &&
           !GiveVehiclePanel::Instance()->IsVisble();
}

// The lobby shown to go on to the endless mode presses its Endless button by itself, which takes the
// mark down.
bool EndlessPressed()
{
    return MainDialog::Instance()->IsVisble() && !MainDialog::Instance()->isShowEndlessGame;
}

const std::vector<BackRow> BACK_ROWS = {
    {"Normal", BackMainType::Normal, [](GameManagerEX&) {}, NoneShown},
    {"BackMainNormal", BackMainType::BackMainNormal, [](GameManagerEX&) {},
     [] { return MainDialog::Instance()->IsVisble(); }},
    {"PauseOpensTheLevelMap", BackMainType::BackFromGamePause, [](GameManagerEX&) {},
     [] { return LevelDailog::Instance()->IsVisble(); }},
    {"WinOpensTheLevelMap", BackMainType::BackFromGameWin, [](GameManagerEX&) {},
     [] { return LevelDailog::Instance()->IsVisble(); }},
    {"WinWithTheGiftCarDue", BackMainType::BackFromGameWin,
     [](GameManagerEX& p) {
         // This row sets the flag and a frontier at level 5 together; the gift panel then comes up
         // where a plain win opens the level map.
         PlayerPrefsTools::SetIsVehicleGiftTutorial(true);
         p.playerData.lastUnlockLevel = 5;
     },
     [] { return GiveVehiclePanel::Instance()->IsVisble(); }},
    {"WinWithEndlessJustOpened", BackMainType::BackFromGameWin,
     [](GameManagerEX&) { PlayerPrefsTools::SetIsFirstUnlockEndlessMode(true); },
     [] { return MainDialog::Instance()->IsVisble() && !MainDialog::Instance()->isShowEndlessGame; }},
    {"Fail", BackMainType::BackFromGameFail, [](GameManagerEX&) {},
     [] { return VehicleSeletDialog::Instance()->IsVisble(); }},
    {"EndlessComplete", BackMainType::BackFromGameEndlessModeComplete, [](GameManagerEX&) {}, EndlessPressed},
    {"EndlessFromTheTip", BackMainType::BackGameEndlessMode, [](GameManagerEX&) {}, EndlessPressed},
    {"SynthesisNewCar", BackMainType::BackSynthesisNewCar,
     [](GameManagerEX& p) { p.backVehicleInfoCarConfig = &CarManager::Instance()->GetCarInfo(2); },
     [] {
         // The car is compared by address: CurShowCarConfig must be the catalogue entry handed
         // over in backVehicleInfoCarConfig, not an equal copy.
         return VehicleInfoDialog::Instance()->IsVisble() && !GameManagerEX::Instance()->isBackByDebrisCom &&
                CarManager::Instance()->CurShowCarConfig == &CarManager::Instance()->GetCarInfo(2) &&
                GameConfig::CameraState == GarageCameraState::CarInfoCamera;
     }},
};

class BackMainTable : public ::testing::TestWithParam<BackRow>
{};

TEST_P(BackMainTable, LoadsTheGarageAndOpensTheScreenOfTheType)
{
    const BackRow& row = GetParam();
    // Finish is not called, so the screen that opens comes from BackMain alone and not from a
    // handled race.
    ResultFlow flow(With([](Race&) {}));
    // The scene has to be registered before BackMain asks for the garage, or there would be
    // nothing to load.
    engine::Assets::RegisterScene("Garage", "Scenes/Garage");
    row.setup(*flow.progress());
    flow.progress()->BackMain(row.type);
    // Frames for the scene load and for the screen that opens after it; the checks below look at
    // the finished state.
    flow.run.rt.Step(5);
    EXPECT_EQ(flow.run.rt.runtime().scenes().ActiveSceneName(), "Garage");
    EXPECT_TRUE(row.opened()) << row.name;
    EXPECT_TRUE(
        flow.run.rt.log().Contains("backMainType:" + std::string(engine::EnumName(row.type)), engine::LogLevel::Info));
}

INSTANTIATE_TEST_SUITE_P(Types, BackMainTable, ::testing::ValuesIn(BACK_ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ResultFlow, LeavingBeforeTheResultScreenCancelsIt)
{
    ResultFlow flow(With([](Race&) {}));
    engine::Assets::RegisterScene("Garage", "Scenes/Garage");
    // Finish starts the two-second wait and BackMain leaves before any of it has passed. The 3
    // seconds then run beyond the moment when the settlement would have come up.
    flow.Finish();
    flow.progress()->BackMain(BackMainType::BackFromGamePause);
    EXPECT_EQ(flow.ShownAfter(3), Screen::None);
}

// ---- killed at each save ----

struct Wealth
{
    // Values that one win changes together, compared as a whole. The frontier is the level alone,
    // which is enough because the race used here stays in chapter 1.
    int gold, stars, frontier, car1, car2, chestGranted, chestShown;
    bool operator==(const Wealth&) const = default;
};

// Reads a running flow and a session restarted from saved values in the same way, which makes the
// two comparable.
Wealth Read(Session& run)
{
    GameManagerEX* p = run.progress();
    return {p->playerData.gold,
            p->PassLevelStar(),
            p->playerData.lastUnlockLevel,
            p->GetCarDebrisNum(CarDebrisType::CarDebris1),
            p->GetCarDebrisNum(CarDebrisType::CarDebris2),
            PlayerPrefsTools::GetChestLevel(true),
            PlayerPrefsTools::GetChestLevel()};
}

// A first run counts the flow's saves and records the wealth before and after. The same race is
// then run once per save with the store dying at that one, and a new session starts from what was
// saved. Gold up by 500 with the chest count still at 95, for example, would match neither state.
TEST(ResultFlow, AKillAtAnySaveLeavesTheOldOrTheNewStateNeverAMix)
{
    const Race race = With([](Race& r) {
        // From 95 the win fills the bar, so gold and extra fragments change too and a partial save
        // has more places to show.
        r.chestGranted = 95;
        r.chestShown = 95;
    });
    std::optional<Wealth> before, after;
    int saves = 0;
    {
        ResultFlow flow(race);
        before = Read(flow.run);
        flow.Finish();
        after = Read(flow.run);
        saves = flow.run.store->saves;
    }
    // With no save the loop would not run, and with equal states it could not tell old from new;
    // either way the test would pass with nothing proven.
    ASSERT_GE(saves, 1);
    ASSERT_NE(*before, *after);
    for (int dieAt = 1; dieAt <= saves; ++dieAt) {
        engine::StoreValues durable;
        {
            ResultFlow flow(race);
            // Counted from the zero that the preparation leaves, so 1 is the first save of the
            // flow.
            flow.run.store->dieAtSave = dieAt;
            flow.Finish();
            durable = flow.run.store->Saved();
        }
        // Only the saved values pass over; the flow and what it held in memory are gone by here.
        Session restart(durable);
        const Wealth w = Read(restart);
        EXPECT_TRUE(w == *before || w == *after) << "killed at save " << dieAt;
    }
}

} // namespace

// The result screens on the game's assets, driven by the result flow as a finished race drives them
// and tapped through the UI driver: the race-finished popup, the settlement (stars, reveal order,
// cards, chest bar), the fail screen, the endless result and the fragment reward popup.

#include "garage/ChestDialog.h"
#include "garage/GetDebrisDialog.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/MainDialog.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "garage/UIUpGradeDialog.h"
#include "screens/EndlessSettlementDialog.h"
#include "screens/FailDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ResuitPoppupDialog.h"
#include "screens/SettlementDialog.h"
#include "screens/VehicleSeletDialog.h"

#include "core/boot/GameScenes.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"
#include "services/StatManager.h"
#include "ui/UIContent.h"
#include "ui/UIManager.h"

#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/backend/headless/UiDriver.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>

namespace {

// Counts the analytics events by name and label.
class CountingStat : public IStat
{
public:
    // Keyed by the bare event name, or by name, a space and the label. A labelled event adds
    // nothing to the bare name's count, so a test has to ask for the exact line.
    std::map<std::string, int> counts;

    // Looks the line up without inserting it, so asking about an event that was not reported gives
    // 0 and leaves the map as it was.
    int Count(const std::string& line) const
    {
        auto it = counts.find(line);
        return it == counts.end() ? 0 : it->second;
    }
    void Init() override {}
    void StartLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void SetUserLevel(int) override {}
    void Event(StatEvent e) override { ++counts[std::string(StatEventName(e))]; }
    void Event(StatEvent e, const std::string& label) override
    {
        // The tests spell out this whole key, for example "EveryLevelFailClickUp 0102"; a change
        // to the separator would turn their expected counts into 0.
        ++counts[std::string(StatEventName(e)) + " " + label];
    }
    // The attributes are dropped: two events that differ only in them add up under one name.
    void Event(StatEvent e, const StatAttributes&) override { ++counts[std::string(StatEventName(e))]; }
    // The overloads taking StatParams are not recorded, so Count cannot be used to check an event
    // sent through them.
    void Event(StatEvent, const StatParams&, int) override {}
    void CustomEvent(const std::string&, const StatParams&, int) override {}
    void Buy(const std::string&, int, double) override {}
    void Use(const std::string&, int, double) override {}
    void OnApplicationPause(bool) override {}
};

// Wraps the folder in an options object so that the constructor of Results can build its runtime
// inside the initializer list.
engine::testing::TestRuntimeOptions Options(const std::string& assets)
{
    engine::testing::TestRuntimeOptions o;
    o.assetsDir = assets;
    return o;
}

// A player between a race's end and the garage, on the game's assets (or the progress fixture's,
// which has a chest room to load), in the language given (1 Chinese, 2 English).
class Results
{
public:
    // Sets up everything a result screen needs before a test touches it: stored language, car and
    // level data, progress, statistics, scenes, then the UI. The order matters, since later steps
    // run on what the earlier ones put in place.
    explicit Results(int language = 2, const std::string& assets = {}) : rt(Options(assets)), ui(rt)
    {
        rt.store().SetInt(LanguageManager::PLAYER_PREFS_NAME, language);
        CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
        GameManagerEX* p = progress();
        // The game's assets bring their own level file; with any other folder the levels come from
        // FixtureLevels instead of being loaded.
        if (assets.empty())
            p->curLevelData = engine::Assets::Load<LevelData>(GameConfig::LevelDataConfigPath);
        else
            p->curLevelData = FixtureLevels();
        // Build comes after both the car configuration and the level data are assigned, so
        // progress is built with them present.
        p->Build();
        PlayerPrefsTools::SetIsFirstTutorial(false);
        // The pointer is shared with StatManager: the manager reports into the same object from
        // which the test reads its counts.
        stat = std::make_shared<CountingStat>();
        StatManager::instance()->Add(stat);
        GameScenes::RegisterAll();
        UIManager::Instance()->Init({});
        UIContent::Instance()->BindGameScence({});
        // A few frames let the freshly initialised UI settle before the first race is finished.
        rt.Step(3);
    }

    // Builds one chapter, id 1, with levels 1 to 6. Each has two default extra tasks, so an
    // outcome made by Choose for such a level carries two unmet entries unless the test overrides
    // the task count.
    static std::shared_ptr<LevelData> FixtureLevels()
    {
        auto data = std::make_shared<LevelData>();
        LevelChapter chapter;
        chapter.ChapterID = 1;
        for (int id = 1; id <= 6; ++id) {
            Level level;
            level.levelId = id;
            level.levelIndex = id;
            level.time = 100;
            level.extraTasks.resize(2);
            chapter.levels.push_back(level);
        }
        data->levelChapters.push_back(chapter);
        return data;
    }

    GameManagerEX* progress() { return GameManagerEX::Instance(); }

    // Chooses the level and puts the frontier on it (or past it, for a replay).
    RaceOutcome Choose(int chapter, int levelId, bool replay = false, std::optional<int> tasks = {})
    {
        GameManagerEX* p = progress();
        // This is a copy. Resizing its task list below changes what the pass data and the race
        // outcome see, but leaves the loaded level data alone.
        Level level = p->GetLevel(chapter, levelId);
        if (tasks)
            level.extraTasks.resize(std::size_t(*tasks));
        p->playerData.lastUnlockChapter = chapter;
        // The frontier decides whether the win is a first clear. Choose(1, 1) leaves it at level
        // 1, so winning moves it on; Choose(1, 1, true) puts it at level 2, so level 1 is already
        // behind the player.
        p->playerData.lastUnlockLevel = replay ? levelId + 1 : levelId;
        // A replay needs more than a moved frontier: the level also gets a task record from an
        // earlier clear.
        if (replay)
            p->UnlockTaskTarget(chapter, levelId, 0, 0);
        // The selection is held in two places, the progress manager and the pass data. Both are
        // set to the same level so that code reading either one agrees with the other.
        p->SetCurLevelChapter(chapter);
        p->SetCurLevel(levelId);
        LevelPassData::Instance()->chapterId = chapter;
        LevelPassData::Instance()->SetCurLevel(level);
        RaceOutcome race;
        // Every outcome from one Results gets its own id, starting at 101, so two races in a test
        // cannot be taken for the same result.
        race.raceId = ++_raceId;
        race.level = level;
        race.runTime = 30;
        // One entry per extra task, all missed. A test that wants stars replaces this list and
        // should keep its length equal to the number of tasks.
        race.extraTasksMet.assign(level.extraTasks.size(), false);
        return race;
    }

    // Prepares an endless run. The index is zero-based and checked by at(), which throws when it
    // is out of range. The distance travels through the progress manager rather than through the
    // returned outcome, so it must be set before Finish.
    RaceOutcome ChooseEndless(int index, float distance)
    {
        Level level = progress()->curLevelData->endlessModeLevel.at(std::size_t(index));
        LevelPassData::Instance()->SetCurLevel(level);
        progress()->endlessModeDistanceValue = distance;
        RaceOutcome race;
        race.raceId = ++_raceId;
        race.level = level;
        // The model is set on the outcome's own copy of the level, after the pass data has
        // received the unmodified one.
        race.level.model = LevelModel::EndlessMode;
        race.endlessModeGetRewardCoefficient = {1.0f, 0.5f, 0.25f};
        return race;
    }

    // The race ends; the popup stands for two seconds, then the result screen is up.
    void Finish(bool won, const RaceOutcome& race, bool pastPopup = true)
    {
        progress()->HandResult(won, race);
        // The extra 0.05 s carries the run past the popup's two seconds. Tests that look at the
        // popup, or at the very first frames of the screen after it, pass false and step the time
        // themselves.
        if (pastPopup)
            rt.RunFor(2.05);
    }

    // Turns a path relative to the dialog's panel into a full scene path. When the dialog has no
    // panel yet, the child path is returned as it is, so the caller's lookup runs on the bare name
    // instead of dereferencing null.
    template <class Dialog> std::string Path(const std::string& child)
    {
        const engine::Transform* panel = Dialog::Instance()->PanelTran();
        return panel ? panel->Path() + "/" + child : child;
    }
    template <class Dialog> bool Shown(const std::string& child) { return ui.IsShown(Path<Dialog>(child)); }
    template <class Dialog> std::string TextOf(const std::string& child) { return ui.TextOf(Path<Dialog>(child)); }
    // Goes through the UI driver as a real tap would. An empty string means the tap was taken;
    // anything else is the reason it was not, which is why tests compare the result with "".
    template <class Dialog> std::string Tap(const std::string& child) { return ui.Click(Path<Dialog>(child)); }
    // Gives null both when the object is missing and when it lacks the component, so callers
    // assert on the pointer before using it.
    template <class Dialog, class C> C* Get(const std::string& child)
    {
        engine::SceneObject* o = ui.Find(Path<Dialog>(child));
        return o ? o->GetComponent<C>() : nullptr;
    }

    // Fragments are stored by the fragment type named in the car's configuration, not by car id,
    // hence the detour through GetCarInfo.
    int Fragments(int carId)
    {
        return progress()->GetCarDebrisNum(CarManager::Instance()->GetCarInfo(carId).carDebristype);
    }

    // Must stay declared before ui: members are constructed in declaration order, and the driver
    // is given this runtime.
    engine::testing::TestRuntime rt;
    engine::testing::UiDriver ui;
    std::shared_ptr<CountingStat> stat;

private:
    std::uint64_t _raceId = 100;
};

std::string FixtureAssets()
{
    // The macro has to expand to a string literal, since it is joined to the folder name by
    // literal concatenation at compile time.
    return NITRO_SOURCE_DIR "/tests/data/progress";
}

// Maps goal row 1, 2 or 3 to its path. Row 1 is the main goal and rows 2 and 3 are the extra
// tasks; any number other than 1 or 2 falls through to the third row.
std::string Target(int n)
{
    return std::string(n == 1   ? SettlementDialog::PATH_TARGET1
                       : n == 2 ? SettlementDialog::PATH_TARGET2
                                : SettlementDialog::PATH_TARGET3);
}

} // namespace

// ---- the race-finished popup ----

TEST(ResultPopup, ShowsTheResultItIsHandedInBothLanguages)
{
    // The endless row is handed in as a loss and expects the same words as a failed level.
    struct Row
    {
        int language;
        bool won;
        bool endless;
        const char* text;
    };
    const Row rows[] = {
        {2, true, false, "Race complete!"}, {2, false, false, "Race failed"}, {2, false, true, "Race failed"},
        {1, true, false, "比赛完成！"},     {1, false, false, "比赛失败"},
    };
    for (const Row& row : rows) {
        // A fresh game per row, because the language is written to the store while the fixture is
        // being set up.
        Results game(row.language);
        const RaceOutcome race = row.endless ? game.ChooseEndless(0, 500) : game.Choose(1, 1);
        game.Finish(row.won, race, false);
        game.rt.Step();
        EXPECT_TRUE(ResuitPoppupDialog::Instance()->IsVisble());
        EXPECT_EQ(ResuitPoppupDialog::Instance()->message(), row.text) << row.language << " " << row.won;
        for (const char* path : {ResuitPoppupDialog::PATH_TEXT2, ResuitPoppupDialog::PATH_TEXT3})
            EXPECT_EQ(game.TextOf<ResuitPoppupDialog>(path), row.text);
        game.rt.RunFor(2.05);
        EXPECT_FALSE(ResuitPoppupDialog::Instance()->IsVisble()) << "hidden by the flow after two seconds";
    }
}

// ---- the settlement ----

struct StarsRow
{
    const char* name;
    int tasks;
    // One entry per extra task, in the order of goal rows 2 and 3.
    std::vector<bool> met;
    // One star for finishing plus one for each task met: {false, true} gives 2, {true, true} gives
    // 3.
    int stars;
    // The main goal's row is shown in every case, followed by as many rows as there are tasks;
    // with one task that is {true, true, false}.
    std::vector<bool> rows;  // goal rows shown
    // Entries for hidden rows are not checked, as the test skips those rows before it looks at
    // flags.
    std::vector<bool> flags; // flags earned shown (of the rows shown)
};

class SettlementStars : public ::testing::TestWithParam<StarsRow>
{};

// Checks that the star count, the visible rows, the flags and the text colours all tell the same
// story for one combination of tasks.
TEST_P(SettlementStars, FlagsPerExtraTaskMet)
{
    const StarsRow& row = GetParam();
    Results game;
    RaceOutcome race = game.Choose(1, 1, false, row.tasks);
    race.extraTasksMet = row.met;
    game.Finish(true, race);
    // The last goal is revealed about 1.2 s into the screen, so 1.5 s is enough for all the rows
    // to have their final state.
    game.rt.RunFor(1.5);
    ASSERT_TRUE(SettlementDialog::Instance()->IsVisble());
    EXPECT_EQ(game.progress()->CurLevelStar, row.stars);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.Shown<SettlementDialog>(Target(i + 1)), row.rows[std::size_t(i)]) << "row " << i + 1;
        if (!row.rows[std::size_t(i)])
            continue;
        EXPECT_EQ(game.Shown<SettlementDialog>(Target(i + 1) + SettlementDialog::PATH_FLAG), row.flags[std::size_t(i)])
            << "flag " << i + 1;
        // The label colour repeats the flag: white for a goal earned, grey for one missed.
        const engine::Text* text = game.Get<SettlementDialog, engine::Text>(Target(i + 1) + "/Text");
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->color, row.flags[std::size_t(i)] ? GameConfig::ColorWhite : GameConfig::ColorGrey);
    }
}

// clang-format off
const StarsRow STARS_ROWS[] = {
    {"NoExtraTask", 0, {}, 1, {true, false, false}, {true, false, false}},
    {"OneTaskMet", 1, {true}, 2, {true, true, false}, {true, true, false}},
    {"OneTaskMissed", 1, {false}, 1, {true, true, false}, {true, false, false}},
    {"TwoTasksNoneMet", 2, {false, false}, 1, {true, true, true}, {true, false, false}},
    {"TwoTasksSecondMet", 2, {false, true}, 2, {true, true, true}, {true, false, true}},
    {"TwoTasksBothMet", 2, {true, true}, 3, {true, true, true}, {true, true, true}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Results, SettlementStars, ::testing::ValuesIn(STARS_ROWS),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Settlement, RevealsGoalsCardsAndChestBarInOrder)
{
    // Level 1-3 pays two fragment rewards and stands one clear short of the chest (residue 1 of 4).
    Results game;
    RaceOutcome race = game.Choose(1, 3);
    race.extraTasksMet = {true, true};
    // The popup is not skipped here. The run stops at 2.0 s, just before the settlement appears,
    // so that the clock below starts close to the screen's first frame.
    game.Finish(true, race, false);
    game.rt.RunFor(2.0);
    ASSERT_FALSE(SettlementDialog::Instance()->IsVisble());
    struct Step
    {
        const char* what;
        // Polled once a frame until it first returns true.
        std::function<bool()> done;
        // Seconds on the test's clock at which the step was first seen; -1 means not seen so far.
        double at = -1;
    };
    const std::string flag2 = Target(2) + SettlementDialog::PATH_FLAG, flag3 = Target(3) + SettlementDialog::PATH_FLAG;
    // The assertions further down refer to these entries by index, so adding or moving one means
    // renumbering them.
    std::vector<Step> steps = {
        {"cards", [&] { return SettlementDialog::Instance()->cards().size() == 2; }},
        {"Next", [&] { return game.Shown<SettlementDialog>(SettlementDialog::PATH_NEXT); }},
        {"second goal's flag", [&] { return game.Shown<SettlementDialog>(flag2); }},
        {"third goal's flag", [&] { return game.Shown<SettlementDialog>(flag3); }},
        {"main goal", [&] { return game.Shown<SettlementDialog>(Target(1)); }},
        {"chest bar full", [&] { return game.TextOf<SettlementDialog>(SettlementDialog::PATH_BOX_VALUE) == "3/4"; }},
    };
    double t = 0;
    std::string barBefore;
    // 360 frames, six seconds at 60 frames a second. The slowest step is the bar, due about 3.5 s
    // after the cards, so the loop ends well after it.
    for (int frame = 0; frame < 60 * 6; ++frame) {
        game.rt.Step();
        t += game.rt.frameTime();
        // Takes the bar's text the first time it can be read, before the animation moves it from
        // 2/4 to 3/4.
        if (SettlementDialog::Instance()->IsVisble() && barBefore.empty())
            barBefore = game.TextOf<SettlementDialog>(SettlementDialog::PATH_BOX_VALUE);
        // The at < 0 test keeps the first time a step was seen, and the visibility test keeps the
        // conditions from being asked before the screen is up.
        for (Step& s : steps)
            if (s.at < 0 && SettlementDialog::Instance()->IsVisble() && s.done())
                s.at = t;
    }
    std::ostringstream table;
    for (const Step& s : steps)
        table << s.what << " at " << s.at << " s\n";
    // Attaches the measured times to any failure below, so a missed tolerance can be read against
    // the whole sequence.
    SCOPED_TRACE(table.str());
    std::cout << table.str();
    EXPECT_EQ(barBefore, "2/4");
    EXPECT_EQ(game.TextOf<SettlementDialog>(SettlementDialog::PATH_BOX_TIP),
              "New levels to clear for the chest: 1");
    // Stops the test if a step was never seen; otherwise its -1 would go into the timing
    // comparisons as if it were a time.
    for (const Step& s : steps)
        ASSERT_GE(s.at, 0) << s.what << " never happened";
    EXPECT_LE(steps[0].at, 0.2) << "the cards come first";
    EXPECT_NEAR(steps[1].at, steps[0].at, 0.05) << "Next with the cards";
    // Goal reveals are fractions of a 1.2 s span: 0.58 of it is 0.696 s, 0.83 is 0.996 s, and the
    // main goal closes it at 1.2 s.
    EXPECT_NEAR(steps[2].at, 0.58 * 1.2, 0.05);
    EXPECT_NEAR(steps[3].at, 0.83 * 1.2, 0.05);
    EXPECT_NEAR(steps[4].at, 1.2, 0.05);
    // Measured from the cards rather than from zero: a wait of 2.5 s, then 1 s of filling. Cards
    // at 0.1 s would put the bar's end at 3.6 s.
    EXPECT_NEAR(steps[5].at, steps[0].at + 2.5 + 1.0, 0.1);
    EXPECT_FALSE(game.Shown<SettlementDialog>(SettlementDialog::PATH_BOX_FULL));
    EXPECT_EQ(game.TextOf<SettlementDialog>(SettlementDialog::PATH_NEXT + std::string("/Text")), "Next");
}

TEST(Settlement, AReplayShowsNoChestBarNorFragmentsAndNextGoesToTheMapOnce)
{
    Results game;
    // Read before Finish, because the win itself pays fragments, not the tap on Next.
    const int before = game.Fragments(2);
    game.Finish(true, game.Choose(1, 1, true));
    game.rt.Step(5);
    ASSERT_TRUE(SettlementDialog::Instance()->IsVisble());
    EXPECT_FALSE(game.Shown<SettlementDialog>(SettlementDialog::PATH_BOX));
    EXPECT_TRUE(SettlementDialog::Instance()->cards().empty());
    EXPECT_TRUE(game.Shown<SettlementDialog>(SettlementDialog::PATH_NEXT)) << "no card to wait for";
    engine::Button* next = game.Get<SettlementDialog, engine::Button>(SettlementDialog::PATH_NEXT);
    // Calls the handler directly, twice with no frame in between. This is the double tap that a
    // driver click might refuse, and the second call must not start another transition.
    SettlementDialog::Instance()->OnBtnClick(next);
    SettlementDialog::Instance()->OnBtnClick(next);
    game.rt.Step(3);
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    EXPECT_EQ(game.Fragments(2), before);
}

TEST(Settlement, AFirstClearOpensTheMapWithTheNextLevelUnlocked)
{
    Results game;
    game.Finish(true, game.Choose(1, 1));
    ASSERT_TRUE(SettlementDialog::Instance()->IsVisble());
    game.rt.Step(5);
    EXPECT_TRUE(game.Shown<SettlementDialog>(SettlementDialog::PATH_BOX));
    // Here the tap goes through the driver, so it also proves that the button is visible and can
    // be reached.
    EXPECT_EQ(game.Tap<SettlementDialog>(SettlementDialog::PATH_NEXT), "");
    game.rt.Step(3);
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
    // Choose left the frontier on level 1; the win moves it to 2, and the current level in the
    // pass data follows it.
    EXPECT_EQ(game.progress()->playerData.lastUnlockLevel, 2);
    EXPECT_EQ(LevelPassData::Instance()->curLevel().levelId, 2);
}

TEST(Settlement, NextWaitsForTheChestRoomAndOpensTheChestOnce)
{
    // The fixture's first level completes the chest cycle (its 10 points take the bar from 90 to 100)
    // and the fixture has a chest room.
    Results game(2, FixtureAssets());
    // Seeded before the race ends, since the win adds its 10 points to this stored value: 90 + 10
    // = 100.
    game.rt.store().SetInt("ChestDialogBoxBarNotUI", 90);
    game.Finish(true, game.Choose(1, 1), false);
    game.rt.RunFor(2.0);
    // The frame the screen shows: the chest room is asked for, not there yet.
    game.rt.RunUntil([] { return SettlementDialog::Instance()->IsVisble(); }, 10);
    SettlementDialog* screen = SettlementDialog::Instance();
    ASSERT_TRUE(screen->chestDue());
    ASSERT_TRUE(screen->boxRoomLoading());
    engine::Button* next = game.Get<SettlementDialog, engine::Button>(SettlementDialog::PATH_NEXT);
    ASSERT_NE(next, nullptr);
    // Invoked directly to get past the button's own state, which shows that the handler itself
    // refuses while the room is loading.
    screen->OnBtnClick(next);
    EXPECT_TRUE(screen->IsVisble()) << "Next is not taken while the chest room loads";
    // Holds whether Next is still hidden or is shown but disabled; either way the player cannot
    // press it.
    EXPECT_FALSE(game.Shown<SettlementDialog>(SettlementDialog::PATH_NEXT) && next->interactable);
    game.rt.RunUntil([&] { return bool(screen->boxRoom); }, 30);
    ASSERT_TRUE(screen->boxRoom);
    // A loaded room is not enough: the cards have to finish as well before Next is expected to be
    // enabled.
    game.rt.RunUntil([&] { return screen->cardsDone(); }, 30);
    EXPECT_TRUE(next->interactable);
    // Read just before the two taps, so the comparison at the end covers exactly what they do:
    // opening the chest must not change the stored chest level.
    const int granted = PlayerPrefsTools::GetChestLevel(true);
    screen->OnBtnClick(next);
    screen->OnBtnClick(next);
    game.rt.Step(2);
    EXPECT_TRUE(ChestDialog::Instance()->IsVisble());
    EXPECT_FALSE(LevelDailog::Instance()->IsVisble()) << "the race scene is not left for the garage";
    EXPECT_EQ(PlayerPrefsTools::GetChestLevel(true), granted);
}

TEST(Settlement, WithoutAChestRoomNextGoesToTheGarage)
{
    // The game's assets have no chest room yet: its load fails and Next leaves for the map.
    Results game;
    game.Finish(true, game.Choose(1, 4));
    game.rt.Step(10);
    SettlementDialog* screen = SettlementDialog::Instance();
    // The chest is due whether or not its room can be loaded, and the button's label follows that,
    // reading "Open chest" instead of "Next".
    ASSERT_TRUE(screen->chestDue());
    EXPECT_EQ(game.TextOf<SettlementDialog>(SettlementDialog::PATH_NEXT + std::string("/Text")), "Open chest");
    EXPECT_EQ(game.Tap<SettlementDialog>(SettlementDialog::PATH_NEXT), "");
    game.rt.Step(3);
    // Clearing 1-4 unlocks 1-5, where the garage first offers the gift car.
    EXPECT_TRUE(GiveVehiclePanel::Instance()->IsVisble());
    EXPECT_FALSE(ChestDialog::Instance()->IsVisble());
}

TEST(Settlement, ARowWithoutAChestCycleShowsNoBar)
{
    // Fixture level 2's row has a total of 0 first clears.
    Results game(2, FixtureAssets());
    RaceOutcome race = game.Choose(1, 2);
    game.Finish(true, race);
    game.rt.Step(10);
    ASSERT_TRUE(SettlementDialog::Instance()->IsVisble());
    // A total of 0 leaves no cycle to fill, so the screen hides the bar, logs an error and still
    // lets the player go on to the map.
    EXPECT_FALSE(SettlementDialog::Instance()->chestDue());
    EXPECT_FALSE(game.Shown<SettlementDialog>(SettlementDialog::PATH_BOX));
    EXPECT_TRUE(game.rt.log().Contains("has residue 0 of total 0", engine::LogLevel::Error));
    EXPECT_EQ(game.Tap<SettlementDialog>(SettlementDialog::PATH_NEXT), "");
    game.rt.Step(3);
    EXPECT_TRUE(LevelDailog::Instance()->IsVisble());
}

// ---- fragments ----

TEST(Fragments, CountsAfterAFirstClearAReplayAndADoubleTap)
{
    struct Row
    {
        const char* name;
        bool replay;
        int taps;
        int gained; // of car 2, the reward of level 1-1
    };
    const Row rows[] = {{"FirstClear", false, 1, 4}, {"Replay", true, 1, 0}, {"FirstClearDoubleTap", false, 2, 4}};
    std::ostringstream table;
    for (const Row& row : rows) {
        Results game;
        // Taken per row, from a new game, so the gain is measured against that game's own starting
        // count.
        const int before = game.Fragments(2);
        game.Finish(true, game.Choose(1, 1, row.replay));
        game.rt.Step(5);
        engine::Button* next = game.Get<SettlementDialog, engine::Button>(SettlementDialog::PATH_NEXT);
        ASSERT_NE(next, nullptr) << row.name;
        // The taps land in the same frame. FirstClearDoubleTap expects 4 and not 8, so a repeated
        // tap must not pay again.
        for (int i = 0; i < row.taps; ++i)
            SettlementDialog::Instance()->OnBtnClick(next);
        game.rt.Step(3);
        const int gained = game.Fragments(2) - before;
        table << row.name << ": " << before << " -> " << game.Fragments(2) << "\n";
        EXPECT_EQ(gained, row.gained) << row.name;
    }
    std::cout << table.str();
}

TEST(Fragments, TheVideoPopupGrantsOnceAndNextWaitsForItsReveal)
{
    Results game;
    const int before = game.Fragments(3);
    GetDebrisDialog* popup = GetDebrisDialog::Instance();
    // The second argument is the car's zero-based index: 2 stands for car 3, whose fragments are
    // counted above.
    popup->ShowVideoCarCardReward(0, 2);
    EXPECT_FALSE(popup->IsVisble()) << "nothing for no fragments";
    popup->ShowVideoCarCardReward(3, 2);
    popup->ShowVideoCarCardReward(3, 2); // the same answer reported again
    // Two identical calls raise the count by 3, not 6, and they do so at once, before the popup
    // has finished its animation.
    EXPECT_EQ(game.Fragments(3), before + 3);
    ASSERT_TRUE(popup->IsVisble());
    const std::string bar = game.TextOf<GetDebrisDialog>(GetDebrisDialog::PATH_BAR_TEXT);
    // The text has the form held/goal. The store already holds the new amount, but the bar starts
    // from the old one so that the gain can be animated.
    EXPECT_EQ(bar.substr(0, bar.find('/')), std::to_string(before));
    popup->Onclick();
    EXPECT_TRUE(popup->IsVisble()) << "Next waits for the reveal";
    // The driver reports a reason, so the button is also blocked for a real tap and not just
    // ignored by the handler.
    EXPECT_NE(game.Tap<GetDebrisDialog>(GetDebrisDialog::PATH_NEXT), "");
    game.rt.RunFor(2.2);
    EXPECT_FALSE(popup->revealing());
    EXPECT_EQ(game.Tap<GetDebrisDialog>(GetDebrisDialog::PATH_NEXT), "");
    EXPECT_FALSE(popup->IsVisble());
    EXPECT_EQ(game.Fragments(3), before + 3);
}

TEST(Fragments, TheSettlementChainPresentsEachRewardAndThenNext)
{
    Results game;
    game.Finish(true, game.Choose(1, 3));
    game.rt.Step(10);
    SettlementDialog* screen = SettlementDialog::Instance();
    ASSERT_EQ(screen->cards().size(), 2u);
    // Read after the win has been paid, unlike in the tests that measure a gain; the chain is
    // expected to leave this number unchanged.
    const int before = game.Fragments(2);
    // The chain as the popup's Next drives it: each step presents the next recorded reward.
    screen->GetDebris();
    screen->GetDebris(); // a second tap while the step waits does not skip a reward
    // Each step of the chain waits before its popup opens; 1.6 s is enough to get past that wait.
    game.rt.RunFor(1.6);
    GetDebrisDialog* popup = GetDebrisDialog::Instance();
    ASSERT_TRUE(popup->IsVisble());
    // Counts the rewards presented so far. It is 1 despite the two calls above, so the second card
    // is still to come.
    EXPECT_EQ(screen->debrisNum(), 1);
    // The popup's reveal has to end before its Next accepts the tap.
    game.rt.RunFor(2.1);
    EXPECT_EQ(game.Tap<GetDebrisDialog>(GetDebrisDialog::PATH_NEXT), "");
    game.rt.RunFor(1.6);
    EXPECT_TRUE(popup->IsVisble());
    EXPECT_EQ(screen->debrisNum(), 2);
    game.rt.RunFor(2.1);
    EXPECT_EQ(game.Tap<GetDebrisDialog>(GetDebrisDialog::PATH_NEXT), "");
    // The same wait as before, but both rewards have been shown, so no popup opens and the
    // settlement's own Next is back.
    game.rt.RunFor(1.6);
    EXPECT_FALSE(popup->IsVisble());
    EXPECT_TRUE(game.Shown<SettlementDialog>(SettlementDialog::PATH_NEXT));
    EXPECT_EQ(game.Fragments(2), before) << "the chain only presents what the win paid";
}

TEST(Fragments, TheBarTakesTheLookOfTheGoalReached)
{
    struct Row
    {
        const char* name;
        bool owned;
        int held; // fragments before the reward
        int reward;
        // The look right after the reward is given, and the look once the reveal has ended.
        GetDebrisDialog::Look first, last;
    };
    // Car 3 is not owned by a new player; the car in use is, at its first star.
    const Row rows[] = {
        {"BelowAssembly", false, 0, 2, GetDebrisDialog::Look::Normal, GetDebrisDialog::Look::Normal},
        {"ReachesAssembly", false, -1, 0, GetDebrisDialog::Look::Normal, GetDebrisDialog::Look::Assembly},
        {"OwnedAlreadyRisen", true, -2, 1, GetDebrisDialog::Look::Rising, GetDebrisDialog::Look::Rising},
    };
    for (const Row& row : rows) {
        Results game;
        const int carId = row.owned ? game.progress()->CurUseVehicle() : 3;
        // A reference into the shared configuration, not a copy, so it is the same car that Buy
        // and the popup work on.
        CarConfig& car = CarManager::Instance()->GetCarInfo(carId);
        if (row.owned && !game.progress()->GetBoughtCar(carId))
            game.progress()->Buy(car);
        // An owned car aims at the fragments for its current star level; a car not yet owned aims
        // at the number needed to assemble it.
        const int goal =
            row.owned ? car.EveryStarLevelDebris.at(std::size_t(car.baseStat.carLevel)) : car.CompoundDebrisNum;
        // held -1: one short of the goal, rewarded past it; -2: already at the goal.
        const int held = row.held == -1 ? goal - 1 : row.held == -2 ? goal : row.held;
        // With a goal of 10, ReachesAssembly starts at 9 and gains 3, so the look changes midway
        // and the bar ends at 12/10. The text is not capped at the goal.
        const int reward = row.held == -1 ? 3 : row.reward;
        game.progress()->SetCarDebrisNum(car.carDebristype, held);
        GetDebrisDialog::Instance()->ShowVideoCarCardReward(reward, carId - 1);
        // Checked before any frame runs, so it sees the look chosen for the old amount.
        EXPECT_EQ(GetDebrisDialog::Instance()->look(), row.first) << row.name;
        game.rt.RunFor(3.6);
        EXPECT_EQ(GetDebrisDialog::Instance()->look(), row.last) << row.name;
        EXPECT_EQ(game.TextOf<GetDebrisDialog>(GetDebrisDialog::PATH_BAR_TEXT),
                  std::to_string(held + reward) + "/" + std::to_string(goal))
            << row.name;
    }
}

// ---- the fail screen ----

TEST(Fail, ShowsTheLevelsGoalsGreyAfterTheirDelay)
{
    // The number of visible rows is the task count plus one, from the main goal alone up to all
    // three.
    for (int tasks : {0, 1, 2}) {
        Results game;
        game.Finish(false, game.Choose(1, 1, false, tasks));
        ASSERT_TRUE(FailDialog::Instance()->IsVisble());
        EXPECT_FALSE(game.Shown<FailDialog>(FailDialog::PATH_TARGET1)) << "hidden until the delay";
        game.rt.RunFor(1.35);
        const char* paths[] = {FailDialog::PATH_TARGET1, FailDialog::PATH_TARGET2, FailDialog::PATH_TARGET3};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(game.Shown<FailDialog>(paths[i]), i <= tasks) << tasks << " tasks, row " << i + 1;
            // Looked up for hidden rows too, so every label must exist and be grey even when its
            // row is not shown.
            const engine::Text* text = game.Get<FailDialog, engine::Text>(std::string(paths[i]) + "/Text");
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->color, GameConfig::ColorGrey);
        }
        EXPECT_EQ(game.TextOf<FailDialog>(FailDialog::PATH_TITLE), "Challenge failed");
    }
}

TEST(Fail, UpgradeOpensOverItAndAgainGoesToTheVehicleSelectionOnce)
{
    Results game;
    game.Finish(false, game.Choose(1, 2));
    ASSERT_TRUE(FailDialog::Instance()->IsVisble());
    EXPECT_EQ(game.Tap<FailDialog>(FailDialog::PATH_UPGRADE), "");
    EXPECT_TRUE(UIUpGradeDialog::Instance()->IsVisble());
    // The upgrade screen remembers where it was opened from, so it knows which screen to go back
    // to.
    EXPECT_EQ(UIUpGradeDialog::Instance()->dialogBackType(), UIUpGradeDialogBackType::backFailDialog);
    EXPECT_EQ(CarManager::Instance()->CurShowCarConfig->carId, game.progress()->CurUseVehicle());
    UIUpGradeDialog::Instance()->Hide();
    game.rt.RunFor(1.0);
    EXPECT_TRUE(FailDialog::Instance()->IsVisble()) << "the fail screen stays under the upgrade screen";
    // A second visit shows that returning from the upgrade screen leaves the button working, and
    // it brings the click count checked below to 2.
    EXPECT_EQ(game.Tap<FailDialog>(FailDialog::PATH_UPGRADE), "");
    EXPECT_TRUE(UIUpGradeDialog::Instance()->IsVisble());
    UIUpGradeDialog::Instance()->Hide();
    game.rt.RunFor(1.0);
    // The label is the chapter and the level in two digits each: 1-2 becomes 0102.
    EXPECT_EQ(game.stat->Count("EveryLevelFailClickUp 0102"), 2);

    engine::Button* again = game.Get<FailDialog, engine::Button>(FailDialog::PATH_AGAIN);
    // Two calls in one frame must give one transition and one event, which the count of 1 at the
    // end confirms.
    FailDialog::Instance()->OnBtnClick(again);
    FailDialog::Instance()->OnBtnClick(again);
    game.rt.Step(3);
    EXPECT_TRUE(VehicleSeletDialog::Instance()->IsVisble());
    EXPECT_EQ(game.stat->Count("EveryLevelFailClickContinue 0102"), 1);
}

// ---- the endless result ----

TEST(EndlessResult, DistanceCardsContinueAndTheLobbyOnce)
{
    for (int language : {2, 1}) {
        Results game(language);
        game.progress()->playerData.lastUnlockChapter = 2; // the endless game is open from 2-5
        game.progress()->playerData.lastUnlockLevel = 5;
        // Index 1 is the second endless level, so the events checked below carry LevelTwo in their
        // names and the LevelOne count stays 0.
        game.Finish(false, game.ChooseEndless(1, 2345.8f), false);
        game.rt.RunFor(2.0);
        game.rt.RunUntil([] { return EndlessSettlementDialog::Instance()->IsVisble(); }, 10);
        // The distance is cut to whole metres, not rounded: 2345.8 shows as 2345m, while the event
        // keeps the decimal.
        EXPECT_EQ(game.TextOf<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_DISTANCE), "2345m");
        // The cards arrive later than the screen itself, and stopping on the frame they appear
        // gives the Continue delay below its starting point.
        game.rt.RunUntil([] { return !EndlessSettlementDialog::Instance()->cards().empty(); }, 20);
        const double cardsAt = 0;
        EXPECT_EQ(EndlessSettlementDialog::Instance()->cards().size(), 1u) << "no coins picked up: one card";
        const std::string coins = std::to_string(game.progress()->endlessModeDistanceCoins);
        EXPECT_EQ(game.TextOf<EndlessSettlementDialog>(std::string(EndlessSettlementDialog::PATH_CARDS) +
                                                       "/GoldCardItem/StateNumber/Textvalue"),
                  coins);
        EXPECT_EQ(game.stat->Count("CompleteEndlessGameLevelTwoDistance 2345.8"), 1);
        EXPECT_EQ(game.stat->Count("CompleteEndlessGameLevelTwoCoins " + coins), 1);
        EXPECT_EQ(game.stat->Count("CompleteEndlessGameLevelOneDistance 2345.8"), 0);
        // Continue is due 2 s after the cards: still hidden at 1.9 s, shown by 2.1 s. Running
        // extra frames before this point would break the first check.
        game.rt.RunFor(cardsAt + 1.9);
        EXPECT_FALSE(game.Shown<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_CONTINUE));
        game.rt.RunFor(0.2);
        ASSERT_TRUE(game.Shown<EndlessSettlementDialog>(EndlessSettlementDialog::PATH_CONTINUE));
        const std::string label =
            game.TextOf<EndlessSettlementDialog>(std::string(EndlessSettlementDialog::PATH_CONTINUE) + "/Text");
        EXPECT_EQ(label, language == 2 ? "Continue" : "继续");
        engine::Button* next =
            game.Get<EndlessSettlementDialog, engine::Button>(EndlessSettlementDialog::PATH_CONTINUE);
        // The handler is called twice in a row to check that leaving for the lobby survives a
        // double tap.
        EndlessSettlementDialog::Instance()->OnBtnClick(next);
        EndlessSettlementDialog::Instance()->OnBtnClick(next);
        game.rt.Step(3);
        EXPECT_TRUE(MainDialog::Instance()->IsVisble());
        EXPECT_TRUE(EndlessTaskExplainDialog::Instance()->IsVisble()) << "the lobby goes on to the endless game";
    }
}

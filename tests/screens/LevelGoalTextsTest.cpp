// The goal texts of every level kind and every extra task, in both languages, with their numbers,
// written into the widgets the screens hand over; kinds without a text leave the widget as it was.

#include "screens/UILevelInfoCon.h"

#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarManager.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using M = LevelModel;

// Checks the texts that UILevelInfoCon writes for level goals, extra tasks, titles and settlement
// scores. Each case builds a bare level with this helper, where numbers not given stay 0, hands
// over a text widget that already reads "(before)" and compares what it reads afterwards. That
// starting text is what shows a widget left alone, as an unwritten one would otherwise look like
// one written empty. The language is chosen before the call under test, and tables hold the
// expected wording. The car task stands apart at the end because it needs the car catalogue
// loaded.
Level Make(M model, int time = 0, int distance = 0, int target = 0, int extra = 0, std::vector<LevelTask> tasks = {})
{
    Level level;
    level.model = model;
    level.time = time;
    level.distance = distance;
    level.targetValue = target;
    level.extraTargetValue = extra;
    level.extraTasks = std::move(tasks);
    return level;
}

class LevelGoalTexts : public ::testing::Test
{
protected:
    // Declared first so that it is built before the scene objects below and destroyed after these
    // members.
    engine::testing::TestRuntime rt;
    engine::SceneObject* holder = engine::SceneObject::Create("Texts");
    engine::Text* one = holder->AddComponent<engine::Text>();

    // Makes a new widget under the holder at each call, so a text written for one row cannot pass
    // for the result of the next.
    engine::Text* Fresh(const std::string& before = "(before)")
    {
        engine::Text* t = engine::SceneObject::Create("Line", &holder->transform())->AddComponent<engine::Text>();
        t->text = before;
        return t;
    }
    void Language(LanguageType type) { LanguageManager::Instance()->ChangeLanguageType(type); }
};

// One level with its main goal in both languages. A row that expects "(before)" states that the
// kind has no text and the widget must keep its own.
struct MainRow
{
    const char* name;
    Level level;
    const char* english;
    const char* chinese;
};

TEST_F(LevelGoalTexts, MainTargetOfEveryKindInBothLanguages)
{
    // Distances are given in metres and shown in kilometres with up to two decimals and no
    // trailing zeros: 2500 reads 2.5, 3000 reads 3 and 1234 reads 1.23. A race target of 1 has its
    // own wording, while 3 reads as a top 3. A KeepSpeed target of 33 is converted and shown as
    // 82, and its 8 seconds come from extraTargetValue, not from time.
    const std::vector<MainRow> rows = {
        {"Distance", Make(M::Distance, 90, 3000), "Reach the finish line", "到达终点"},
        {"Segment", Make(M::Segment, 90, 3000), "Reach the finish line", "到达终点"},
        {"Time 2500 m", Make(M::Time, 60, 2500), "Within 60 s, drive 2.5 km", "在60秒内行驶2.5公里"},
        {"Time 3000 m", Make(M::Time, 60, 3000), "Within 60 s, drive 3 km", "在60秒内行驶3公里"},
        {"Time 1234 m", Make(M::Time, 45, 1234), "Within 45 s, drive 1.23 km", "在45秒内行驶1.23公里"},
        {"Race first", Make(M::Race, 0, 0, 1), "Finish in place 1", "获得第1名"},
        {"Race top 3", Make(M::Race, 0, 0, 3), "Finish in the top 3", "进入前3名"},
        {"Overtake", Make(M::Overtake, 80, 0, 12), "Within 80 s, overtake 12 cars", "在80秒内超车12次"},
        {"Checkpoint", Make(M::Checkpoint, 70, 0, 5), "Within 70 s, pass 5 checkpoints", "在70秒内通过5个检查点"},
        {"Special", Make(M::Special, 60, 0, 4), "Crash into the traffic", "撞击车流"},
        {"Point", Make(M::Point, 75, 0, 9000), "Within 75 s, score 9000 points", "在75秒内获得9000分"},
        {"Crash", Make(M::Crash, 60, 0, 4), "Crash into the traffic", "撞击车流"},
        {"Endless", Make(M::EndlessMode), "Drive as far as you can", "尽可能跑得更远"},
        {"Combo", Make(M::Combo, 50, 0, 6), "Within 50 s, reach a combo of 6", "在50秒内达成6连击"},
        {"HitFlyAway", Make(M::HitFlyAway, 50, 0, 7), "Within 50 s, send 7 cars flying", "在50秒内撞飞7辆车"},
        {"KeepSpeed 33", Make(M::KeepSpeed, 0, 0, 33, 8), "Hold a speed of 82 for 8 s", "保持82的速度8秒"},
        {"ContinuePassCheckPoint", Make(M::ContinuePassCheckPoint, 90, 0, 4),
         "Within 90 s, pass 4 checkpoints in a row", "在90秒内连续通过4个检查点"},
        {"PerfectOvertake", Make(M::PerfectOvertake, 60, 0, 4), "(before)", "(before)"},
        {"UseNitro", Make(M::UseNitro, 60, 0, 4), "(before)", "(before)"},
        {"UseCar", Make(M::UseCar, 60, 0, 2), "(before)", "(before)"},
        {"NoCrash", Make(M::NoCrash, 60), "(before)", "(before)"},
    };
    // The language is switched once and the whole table runs under it, so each row is checked
    // twice with the same level.
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        Language(language);
        for (const MainRow& row : rows) {
            SCOPED_TRACE(row.name);
            engine::Text* line = Fresh();
            UILevelInfoCon::instance()->ShowMainTargetUI(row.level, line);
            EXPECT_EQ(line->text, language == LanguageType::English ? row.english : row.chinese);
        }
    }
}

// One extra task with the text expected on each of the two lines. A null second text means that
// the second line must read as the first; "(before)" means that the line is not written.
struct TaskRow
{
    const char* name;
    LevelTask task;
    const char* firstEnglish;
    const char* secondEnglish;
    const char* firstChinese;
    const char* secondChinese;
};

TEST_F(LevelGoalTexts, ExtraTasksOnTheirTwoLinesInBothLanguages)
{
    const char* same = nullptr; // the second line reads as the first
    // A task is its kind and its number. The value 40 is cast to a kind outside the tested ones
    // and must leave both lines alone. UseCar is absent here, as its text needs a car name from
    // the catalogue.
    std::vector<TaskRow> rows = {
        {"Race", {M::Race, 2}, "Finish in the top 2", same, "进入前2名", same},
        {"Crash", {M::Crash, 5}, "Bonus goal: 5", same, "额外目标：5", same},
        {"PerfectOvertake", {M::PerfectOvertake, 3}, "Bonus goal: 3", same, "额外目标：3", same},
        {"UseNitro", {M::UseNitro, 2}, "Bonus goal: 2", same, "额外目标：2", same},
        {"NoCrash", {M::NoCrash, 0}, "Bonus goal: %s", "Finish without a crash", "额外目标：%s", "不发生碰撞到达终点"},
        {"EndlessMode", {M::EndlessMode, 1}, "(before)", "(before)", "(before)", "(before)"},
        {"outside the kinds", {LevelModel(40), 1}, "(before)", "(before)", "(before)", "(before)"},
    };
    // These kinds share one wording that differs by the number alone, so they are added in a loop:
    // 7 must read "Bonus goal: 7" on both lines.
    for (M kind : {M::Distance, M::Time, M::Overtake, M::Checkpoint, M::Special, M::Point, M::Segment, M::Combo,
                   M::HitFlyAway, M::KeepSpeed, M::ContinuePassCheckPoint})
        rows.push_back({"plain kind", {kind, 7}, "Bonus goal: 7", same, "额外目标：7", same});
    for (LanguageType language : {LanguageType::English, LanguageType::Chinese}) {
        Language(language);
        const bool english = language == LanguageType::English;
        for (const TaskRow& row : rows) {
            // The rows added by the loop share one name, so the kind's number is what tells them
            // apart in a failure.
            SCOPED_TRACE(std::string(row.name) + " " + std::to_string(int(row.task.model)));
            engine::Text* first = Fresh();
            engine::Text* second = Fresh();
            // The same task stands in both places, so one call tests its wording on the first line
            // and on the second. The level's own kind stays Distance throughout, which leaves the
            // task as the source of any difference between rows.
            const Level level = Make(M::Distance, 60, 1000, 0, 0, {row.task, row.task});
            UILevelInfoCon::instance()->ShowExtraTaskUI(level, first, second);
            const char* firstText = english ? row.firstEnglish : row.firstChinese;
            const char* secondText = english ? row.secondEnglish : row.secondChinese;
            EXPECT_EQ(first->text, firstText);
            // Falls back to the first line's text when the row has no second one.
            EXPECT_EQ(second->text, secondText ? secondText : firstText);
        }
    }
}

TEST_F(LevelGoalTexts, TasksBeyondTheSecondAreNeverShownAndMissingOnesLeaveTheirLines)
{
    Language(LanguageType::English);
    // The same two widgets serve the three calls below, so each check also shows what the earlier
    // calls left behind.
    engine::Text* first = Fresh();
    engine::Text* second = Fresh();
    UILevelInfoCon::instance()->ShowExtraTaskUI(Make(M::Distance), first, second);
    EXPECT_EQ(first->text, "(before)");
    EXPECT_EQ(second->text, "(before)");
    // A single task fills the first line. The second still has its starting text after two calls,
    // so a missing task neither clears nor rewrites its line.
    UILevelInfoCon::instance()->ShowExtraTaskUI(Make(M::Distance, 0, 0, 0, 0, {{M::Crash, 4}}), first, second);
    EXPECT_EQ(first->text, "Bonus goal: 4");
    EXPECT_EQ(second->text, "(before)");
    // The first line changes from 4 to 1, so a new call replaces the old text. The third task,
    // NoCrash, appears on neither line.
    UILevelInfoCon::instance()->ShowExtraTaskUI(
        Make(M::Distance, 0, 0, 0, 0, {{M::Crash, 1}, {M::Race, 2}, {M::NoCrash, 0}}), first, second);
    EXPECT_EQ(first->text, "Bonus goal: 1");
    EXPECT_EQ(second->text, "Finish in the top 2");
}

TEST_F(LevelGoalTexts, TitlesOnTheMapAndInTheBriefing)
{
    struct Row
    {
        M model;
        const char* map;
        const char* briefing;
    };
    // The two wordings are separate and neither can be derived from the other: Race is "Race" on
    // the map and "Distance race" in the briefing, while Time reads the same in both. The last
    // five kinds have no title in either place.
    const std::vector<Row> rows = {
        {M::Distance, "To the finish", "Stage race"},
        {M::Segment, "To the finish", "Stage race"},
        {M::Time, "Time race", "Time race"},
        {M::Race, "Race", "Distance race"},
        {M::Overtake, "Overtake race", "Overtake race"},
        {M::Checkpoint, "Checkpoints", "Checkpoint race"},
        {M::Special, "Stunt race", "To the finish"},
        {M::Point, "Crash into the traffic", "Score race"},
        {M::Crash, "Crash race", "To the finish"},
        {M::Combo, "Combo race", "Combo race"},
        {M::HitFlyAway, "Knock-out race", "Ambulance race"},
        {M::KeepSpeed, "Speed race", "Speed race"},
        {M::ContinuePassCheckPoint, "Checkpoint chain", "Checkpoint chain"},
        {M::PerfectOvertake, "(before)", "(before)"},
        {M::UseNitro, "(before)", "(before)"},
        {M::UseCar, "(before)", "(before)"},
        {M::NoCrash, "(before)", "(before)"},
        {M::EndlessMode, "(before)", "(before)"},
    };
    Language(LanguageType::English);
    for (const Row& row : rows)
        for (bool isSpecial : {false, true}) {
            SCOPED_TRACE(std::to_string(int(row.model)) + (isSpecial ? " briefing" : " map"));
            engine::Text* title = Fresh();
            // The flag picks the wording: true gives the briefing's title, false the map's.
            UILevelInfoCon::instance()->ShowLevelInfoUI(Make(row.model), title, isSpecial);
            EXPECT_EQ(title->text, isSpecial ? row.briefing : row.map);
        }
    // Chinese is sampled with a single title, Crash on the map; the table above covers English.
    Language(LanguageType::Chinese);
    engine::Text* title = Fresh();
    UILevelInfoCon::instance()->ShowLevelInfoUI(Make(M::Crash), title, false);
    EXPECT_EQ(title->text, "撞车赛");
}

TEST_F(LevelGoalTexts, TheSettlementScoreIsTheWholePartOfThePoints)
{
    // The fraction is cut off, not rounded: 1234.9 gives 1234, and 0.4 gives 0.
    EXPECT_EQ(UILevelInfoCon::SettleScore(Make(M::Distance), 1234.9f), "1234");
    EXPECT_EQ(UILevelInfoCon::SettleScore(Make(M::ContinuePassCheckPoint), 0.4f), "0");
    // A large score turns to exponent form with seven significant digits, so 98765432 loses its
    // last digit and reads 9.876543E+07.
    EXPECT_EQ(UILevelInfoCon::SettleScore(Make(M::Point), 98765432.0f), "9.876543E+07");
    // NoCrash and EndlessMode have no settlement text, whatever the points are.
    EXPECT_EQ(UILevelInfoCon::SettleScore(Make(M::NoCrash), 1234.9f), "");
    EXPECT_EQ(UILevelInfoCon::SettleScore(Make(M::EndlessMode), 10.0f), "");
    engine::Text* score = Fresh();
    // The widget version must skip the write on such a level; writing the empty result would wipe
    // the text already there.
    UILevelInfoCon::instance()->ShowSettleLevelScore(Make(M::NoCrash), score);
    EXPECT_EQ(score->text, "(before)") << "not touched on a NoCrash level";
}

} // namespace

TEST(LevelGoalTextsUseCar, AUseCarTaskNamesTheCatalogueCarOnBothLines)
{
    // This test has no fixture, so it starts its own runtime, which has to exist before assets are
    // loaded and scene objects created.
    engine::testing::TestRuntime rt;
    // The car name in the texts comes from this catalogue, so it must be in place before the car
    // is looked up.
    CarManager::Instance()->CarConfigSum = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    ASSERT_TRUE(CarManager::Instance()->CarConfigSum);
    // The expected name is read from the catalogue instead of being written out, so renaming the
    // car there does not break the test.
    const std::string name = CarManager::Instance()->GetCarInfo(2).CarName;
    // With an empty name the comparisons below would still pass on texts that name no car.
    ASSERT_FALSE(name.empty());
    engine::SceneObject* holder = engine::SceneObject::Create("Texts");
    engine::Text* first = engine::SceneObject::Create("One", &holder->transform())->AddComponent<engine::Text>();
    engine::Text* second = engine::SceneObject::Create("Two", &holder->transform())->AddComponent<engine::Text>();
    Level level;
    // Car 2 in both places: the first line puts its name after the common bonus wording, the
    // second makes a sentence of it.
    level.extraTasks = {{LevelModel::UseCar, 2}, {LevelModel::UseCar, 2}};
    LanguageManager::Instance()->ChangeLanguageType(LanguageType::English);
    UILevelInfoCon::instance()->ShowExtraTaskUI(level, first, second);
    EXPECT_EQ(first->text, "Bonus goal: " + name);
    EXPECT_EQ(second->text, "Race with the " + name);
    LanguageManager::Instance()->ChangeLanguageType(LanguageType::Chinese);
    // The same widgets are written again after the switch, so the second line must change from the
    // English sentence to the Chinese one around the same name.
    UILevelInfoCon::instance()->ShowExtraTaskUI(level, first, second);
    EXPECT_EQ(second->text, "使用" + name + "完成比赛");
}

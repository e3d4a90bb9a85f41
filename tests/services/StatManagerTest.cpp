/*
 * Checks how reports travel from the StatManager singleton to its registered back-ends, and from
 * the publisher back-end and the ad manager on to the Android SDK. A recording back-end writes
 * what it receives as text into a vector owned by the test, so count, order and origin can be
 * compared together. The SDK tests read the calls that a fake host collected instead. Tests that
 * touch a singleton create a TestRuntime first, since a new runtime stands for a fresh start with
 * nothing registered and nothing stored.
 */
#include "services/StatManager.h"
#include "services/PublisherStat.h"
#include "services/TarvoAdManager.h"
#include "services/TarvoSdk.h"

#include "engine/backend/headless/FakeHost.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::JavaArgs;
using engine::testing::FakeHost;
using engine::testing::TestRuntime;
using S = std::string;

// Records every report as one line, prefixed with its own tag.
class RecordingStat : public IStat
{
public:
    // The output is held by reference, so the vector must outlive the recorder. Several recorders
    // may share one vector, which makes the order between back-ends visible.
    explicit RecordingStat(std::string tag, std::vector<std::string>& out) : _tag(std::move(tag)), _out(out) {}
    // Optional hook that lets a test act in the middle of a fan-out. It is called from the plain
    // Event overload alone, after the line has been recorded.
    std::function<void()> onEvent;

    void Init() override { Put("Init"); }
    void StartLevel(const std::string& level) override { Put("StartLevel " + level); }
    void FailLevel(const std::string& level) override { Put("FailLevel " + level); }
    void FinishLevel(const std::string& level) override { Put("FinishLevel " + level); }
    void SetUserLevel(int level) override { Put("SetUserLevel " + std::to_string(level)); }
    void Event(StatEvent e) override
    {
        Put("Event " + S(StatEventName(e)));
        if (onEvent)
            onEvent();
    }
    void Event(StatEvent e, const std::string& label) override { Put("Event " + S(StatEventName(e)) + " " + label); }
    void Event(StatEvent e, const StatAttributes& a) override
    {
        // Just the number of attributes is recorded, enough to tell this overload from the others;
        // their contents are not compared through this class.
        Put("Event " + S(StatEventName(e)) + " attributes " + std::to_string(a.size()));
    }
    void Event(StatEvent e, const StatParams& p, int value) override
    {
        Put("Event " + S(StatEventName(e)) + " params " + std::to_string(p.size()) + " " + std::to_string(value));
    }
    void CustomEvent(const std::string& e, const StatParams& p, int value) override
    {
        Put("CustomEvent " + e + " " + std::to_string(p.size()) + " " + std::to_string(value));
    }
    void Buy(const std::string& item, int amount, double price) override
    {
        // The price is cut to a whole number, so 99.0 reads "99" and not the "99.000000" that
        // std::to_string gives for a double.
        Put("Buy " + item + " " + std::to_string(amount) + " " + std::to_string(int(price)));
    }
    void Use(const std::string& item, int amount, double price) override
    {
        Put("Use " + item + " " + std::to_string(amount) + " " + std::to_string(int(price)));
    }
    void OnApplicationPause(bool paused) override { Put(paused ? "Pause" : "Resume"); }

private:
    void Put(const std::string& line) { _out.push_back(_tag + ": " + line); }
    std::string _tag;
    std::vector<std::string>& _out;
};

// Pairs a call on the manager with the line a recorder writes for it, without the recorder's tag.
struct ReportRow
{
    std::function<void(StatManager&)> send;
    const char* line;
};

// The order matters: the test of the publisher back-end picks these rows by index, so a row
// inserted in the middle would pair its expectations with the wrong report. Append new rows at the
// end.
const ReportRow REPORTS[] = {
    {[](StatManager& m) { m.StartLevel("0105"); }, "StartLevel 0105"},
    {[](StatManager& m) { m.FailLevel("0105"); }, "FailLevel 0105"},
    {[](StatManager& m) { m.FinishLevel("0105"); }, "FinishLevel 0105"},
    {[](StatManager& m) { m.SetUserLevel(7); }, "SetUserLevel 7"},
    {[](StatManager& m) { m.Event(StatEvent::StartGame); }, "Event StartGame"},
    {[](StatManager& m) { m.Event(StatEvent::StartGame, "0105"); }, "Event StartGame 0105"},
    {[](StatManager& m) {
         // Naming StatAttributes selects the overload with string keys; the row further down names
         // StatParams and a value to reach the one with enum keys.
         m.Event(StatEvent::StartGame, StatAttributes{{"a", "1"}});
     },
     "Event StartGame attributes 1"},
    {[](StatManager& m) {
         m.Event(StatEvent::StartGame, StatParams{{StatEventParam::Coins, "5"}}, 3);
     },
     "Event StartGame params 1 3"},
    {[](StatManager& m) {
         m.CustomEvent("Custom", StatParams{{StatEventParam::Level, "1"}}, 2);
     },
     "CustomEvent Custom 1 2"},
    {[](StatManager& m) { m.Buy("car", 1, 99.0); }, "Buy car 1 99"},
    {[](StatManager& m) { m.Use("oil", 2, 0.0); }, "Use oil 2 0"},
    {[](StatManager& m) { m.OnApplicationPause(true); }, "Pause"},
};

// Two recorders write into the same vector, so one comparison shows both that nothing is lost or
// doubled and that A is served before B.
TEST(StatManager, EveryReportReachesEachBackEndOnceInRegistrationOrder)
{
    TestRuntime rt;
    std::vector<std::string> lines;
    auto a = std::make_shared<RecordingStat>("A", lines);
    auto b = std::make_shared<RecordingStat>("B", lines);
    StatManager* stats = StatManager::instance();
    stats->Add(a);
    stats->Add(b);
    // Adding the same back-end again and adding null must both be ignored. Otherwise a report
    // would give a third line, or the walk over the list would meet a null pointer.
    stats->Add(a);
    stats->Add(nullptr);
    EXPECT_TRUE(lines.empty()) << "registering does not call Init";
    for (const ReportRow& r : REPORTS) {
        // Emptied before each report, so the comparison below is against exactly the two lines
        // this report caused.
        lines.clear();
        r.send(*stats);
        EXPECT_EQ(lines, (std::vector<std::string>{S("A: ") + r.line, S("B: ") + r.line}));
    }
}

// Registers back-ends from inside a report, the case in which a walk holding iterators or
// references into a growing list would break.
TEST(StatManager, BackEndsAddedDuringAFanOutAreReachedAndInvalidateNothing)
{
    TestRuntime rt;
    std::vector<std::string> lines;
    std::vector<std::shared_ptr<RecordingStat>> added;
    auto first = std::make_shared<RecordingStat>("first", lines);
    // The hook belongs to the first recorder alone. The late ones have none, so they add nothing
    // further when the same event reaches them.
    first->onEvent = [&] {
        // Enough to make the list grow its storage while it is being walked.
        for (int i = 0; i < 20 && added.size() < 20; ++i) {
            // The test keeps its own pointers too; their number is what the loop condition uses to
            // stop at 20, so a second call of the hook would add nothing.
            added.push_back(std::make_shared<RecordingStat>("late" + std::to_string(i), lines));
            StatManager::instance()->Add(added.back());
        }
    };
    StatManager::instance()->Add(first);
    StatManager::instance()->Event(StatEvent::FirstOpen);
    // One line from the first recorder plus one from each of the 20 added during the walk: the
    // event that caused the registration reaches the newcomers as well.
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_EQ(lines.front(), "first: Event FirstOpen");
    EXPECT_EQ(lines.back(), "late19: Event FirstOpen");
}

// Runs sequences of FirstEvent calls against a chosen store and compares, step by step, whether
// something was sent and which marker is left behind.
TEST(StatManager, FirstTimeEventsAreSentOncePerInstallationAndOnlyMarkedWhenReceived)
{
    struct Step
    {
        std::function<void(StatManager&)> send;
        bool sent;
        // Key expected to hold 1 after the step; nullptr skips the check.
        const char* marker;
    };
    struct Row
    {
        const char* name;
        bool backEnd;
        // Markers already in the store before the first step, which plays the part of an earlier
        // start on the same device.
        std::vector<std::string> storedBefore;
        std::vector<Step> steps;
    };
    const auto first = [](StatManager& m) { m.FirstEvent(StatEvent::FirstOpen); };
    // Builds a sender for one label. The pointer is captured by value and stays valid because the
    // rows pass string literals.
    const auto labelled = [](const char* label) {
        return [label](StatManager& m) { m.FirstEvent(StatEvent::EveryLevelFirstPlayerNum, label); };
    };
    const auto withAttributes = [](StatManager& m) { m.FirstEvent(StatEvent::StartGame, StatAttributes{{"k", "v"}}); };
    // A marker is "event_" plus the event name plus the label, if there is one:
    // EveryLevelFirstPlayerNum with "0105" gives "event_EveryLevelFirstPlayerNum0105". That is why
    // "0106" still goes out after "0105", while the second "0105" does not. Attributes leave no
    // trace in the key, as the last row shows.
    const Row rows[] = {
        {"first start", true, {}, {{first, true, "event_FirstOpen"}, {first, false, "event_FirstOpen"}}},
        {"second start: marker present", true, {"event_FirstOpen"}, {{first, false, "event_FirstOpen"}}},
        {"no back-end: nothing received, nothing marked", false, {}, {{first, false, nullptr}}},
        {"labels are part of the marker",
         true,
         {},
         {{labelled("0105"), true, "event_EveryLevelFirstPlayerNum0105"},
          {labelled("0106"), true, "event_EveryLevelFirstPlayerNum0106"},
          {labelled("0105"), false, "event_EveryLevelFirstPlayerNum0105"}}},
        {"attribute form",
         true,
         {},
         {{withAttributes, true, "event_StartGame"}, {withAttributes, false, "event_StartGame"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TestRuntime rt;
        for (const std::string& key : r.storedBefore)
            rt.store().SetInt(key, 1);
        std::vector<std::string> lines;
        if (r.backEnd)
            StatManager::instance()->Add(std::make_shared<RecordingStat>("A", lines));
        for (const Step& s : r.steps) {
            // Whether the step sent something is judged by growth, since the lines of earlier
            // steps stay in the vector.
            const std::size_t before = lines.size();
            s.send(*StatManager::instance());
            EXPECT_EQ(lines.size() > before, s.sent);
            if (s.marker) {
                // Checked after suppressed steps too: a repeated call must leave the marker in
                // place.
                EXPECT_EQ(rt.store().GetInt(s.marker), 1) << s.marker;
            }
        }
        if (!r.backEnd) {
            // The whole store must be empty, not just one key. A marker written with nobody
            // listening would suppress the event for good once a back-end is registered.
            EXPECT_TRUE(rt.store().Values().empty());
        }
        // The markers sit in the store unsaved and rely on a later save. The attribution events of
        // the ad manager differ: they are flushed at once.
        EXPECT_EQ(rt.store().SaveCount(), 0) << "markers are not flushed";
    }
}

// The first call finds no back-end and so leaves no marker; the second, after registration, is
// therefore the one that goes out, and a single line is expected.
TEST(StatManager, NoBackEndThenOneRegisteredSendsTheFirstTimeEventAfterAll)
{
    TestRuntime rt;
    std::vector<std::string> lines;
    StatManager::instance()->FirstEvent(StatEvent::FirstOpen);
    StatManager::instance()->Add(std::make_shared<RecordingStat>("A", lines));
    StatManager::instance()->FirstEvent(StatEvent::FirstOpen);
    EXPECT_EQ(lines, std::vector<std::string>{"A: Event FirstOpen"});
}

// Both numbers are padded to two digits, which keeps chapter 1 level 10 ("0110") apart from
// chapter 10 level 1 ("1001").
TEST(StatManager, LevelLabelIsChapterThenLevelTwoDigitsEach)
{
    struct Row
    {
        int chapter, level;
        const char* label;
    } rows[] = {{1, 5, "0105"}, {12, 3, "1203"}, {1, 10, "0110"}, {9, 9, "0909"}, {10, 1, "1001"}, {99, 99, "9999"}};
    for (const Row& r : rows)
        EXPECT_EQ(StatManager::LevelLabel(r.chapter, r.level), r.label);
    // Walks all 9801 pairs from 1 to 99 and takes each label apart again: "1203" splits into "12"
    // and "03", which read back as chapter 12 and level 3. The fixed width of four is what makes
    // the cut after two characters unambiguous.
    for (int chapter = 1; chapter <= 99; ++chapter)
        for (int level = 1; level <= 99; ++level) {
            const std::string label = StatManager::LevelLabel(chapter, level);
            ASSERT_EQ(label.size(), 4u) << label;
            ASSERT_EQ(std::stoi(label.substr(0, 2)), chapter) << label;
            ASSERT_EQ(std::stoi(label.substr(2)), level) << label;
        }
}

// Written out on its own so that a renamed or reordered event fails here.
constexpr const char* SENT_NAMES = R"(
FirstOpen WatchVideoOver StartLoading EndLoading BeginGuideWelcome BeginGuideOvertake BeginGuideTurnLeft
BeginGuideTurnRight BeginGuideJump BeginGuideSprint CompleteBeginGuideHandle CompleteBeginGuideLevel
CompleteBeginGuideLevelOnclickBtn BeginGuideCompleteSynthesisVehicle BeginGuideCompleteFirstStartGame
BeginGuideCompleteGetReward BeginGuideMilitaryExercise BeginGuideSynthesisNewVehicle
BeginGuideAgainMeetJapanTeam BeginGuideOneBoss BeginGuideUnlockRegion2 BeginGuideTwoBoss1 BeginGuideTwoBoss2
BeginGuideUnlockRegion3 BeginGuideThreeBoss1 BeginGuideThreeBoss2 StartEndlessGameLevelOnePlayer
StartEndlessGameLevelTwoPlayer StartEndlessGameLevelThreePlayer StartEndlessGameLevelOne
StartEndlessGameLevelTwo StartEndlessGameLevelThree CompleteEndlessGameLevelOneDistance
CompleteEndlessGameLevelTwoDistance CompleteEndlessGameLevelThreeDistance CompleteEndlessGameLevelOneCoins
CompleteEndlessGameLevelTwoCoins CompleteEndlessGameLevelThreeCoins BeginGuideExplainItem_SpeedRace
BeginGuideExplainItem_FractionRace BeginGuideCompleteVehicleGift BeginGuideExplainItem_LimitedTimeRace
BeginGuideExplainItem_CheckRace BeginGuideExplainItem_Ambulance BeginGuideExplainItem_OvertakeRace
BeginGuideExplainItem_StageRace BeginGuideEndlessMode BeginGuideLevel5Obstacle StartGame FirstPass_Level
EveryLevelPlayerNum EveryLevelFirstPlayerNum EveryLevelFirstPassPlayerNum EveryLevelPassPlayerNum
EveryLevelFailPlayerNum EveryLevelFirstFailPlayerNum EveryLevelAddTimeShowNum EveryLevelAddTimePlayerNum
EveryLevelClickWatchTimeNum EveryLevelClickWatchTimePlayerNum EveryLevelTimeWatchVideoNum
EveryLevelFirstTimeWatchVideoNum EveryLevelClickTImeNoNum EveryLevelFirstClickTImeNoNum EveryLevelNitrogenNum
EveryLevelPassRemainTime EveryLevelFirstNitrogenNum EveryCarOwnNum EveryLevelPickupCoinsNum
EveryLevelChestGetCoinsNum EveryLevelPassByOneStarPlayers EveryLevelPassByTwoStarPlayers
EveryLevelPassByThreeStarPlayers EveryLevelFirstPassByOneStarPlayers EveryLevelFirstPassByTwoStarPlayers
EveryLevelFirstPassByThreeStarPlayers EveryLevelStuntNum EveryLevelFirstEnterChestNum
EveryLevelFinshMainTargeCrashDeathNum EveryLevelCrashNum EveryLevelCrashNormalCarNum EveryLevelCrashTruckNum
EveryLevelCrashAmbulanceNum EveryLevelCrashDrumpPanelNum EveryLevelClickAgainNum EveryLevelClickLeaveNum
EveryLevelOverTakeNum EveryLevelFirstClickStartNum EveryLevelFirstCLickBackNum EveryLevelFirstEnterAwardNum
EveryLevelDrumpNum EveryLevelStunpLeapNum EveryLevelChooseLevelNum EveryLevelChooseLevelStartNum
EveryChestOpenPlayerNum EveryLevelNoCarConsumeNum EveryLevelCarConsumeOneNum EveryLevelCarConsumeTwoNum
EveryLevelCarConsumeThreeNum EveryLevelCarConsumeMoreNum EveryLevelPassTimeRemainPercentOneNum
EveryLevelPassTimeRemainPercentTwoNum EveryLevelPassTimeRemainPercentThreeNum
EveryLevelPassTimeRemainPercentFourNum EveryLevelFirstNoCarConsumeNum EveryLevelFirstCarConsumeOneNum
EveryLevelFirstCarConsumeTwoNum EveryLevelFirstCarConsumeThreeNum EveryLevelFirstCarConsumeMoreNum
EveryLevelFirstPassTimeRemainPercentOneNum EveryLevelFirstPassTimeRemainPercentTwoNum
EveryLevelFirstPassTimeRemainPercentThreeNum EveryLevelFirstPassTimeRemainPercentFourNum
ShowClickStartVideoNum ClickStartVideoNum FinshClickStartVideoNum ShowClickStartVideoCount
ClickStartVideoCount FinshClickStartVideoCount EveryLevelFirstEnterSettltNum EveryLevelFailClickContinue
EveryLevelFailClickUp EveryLevelSuccessCarForce EveryLevelFailCarForce EveryLevelResidueCoinNum
FirstCoinNoToUpLevelNum FirstPieceNoEnoughLevelNum EveryCarAcceUpLevelNum EveryCarMaxSpeedUpLevelNum
EveryCarShieldUpLevelNum EveryCarNitrogenUpLevelNum EveryLevelCarMaxForceNum EveryCarAcceUpLevelPlayer
EveryCarMaxSpeedUpLevelPlayer EveryCarShieldUpLevelPlayer EveryCarNitrogenUpLevelPlayer
EveryCarStarOneNum EveryCarStarTwoNum EveryCarStarThreeNum EveryCarStarFourNum EveryCarStarFiveNum
ShowVideoCarPieceNum ClickVideoCarPieceNum FinshVideoCarPieceNum ShowVideoCoinNum ClickVideoCoinNum
FinshVideoCoinNum FirstShowVideoCarPieceNum FirstClickVideoCarPieceNum FirstFinshVideoCarPieceNum
FirstShowVideoCoinNum FirstClickVideoCoinNum FirstFinshVideoCoinNum PlayUseChargeNum GetSponSorCarNum
EveryLevelSuccessForce EveryLevelFailForce EveryLevelMidWayExitPlayer EveryLevelMidWayExitNum
ShowCutCarVideoTimeNum ShowCutCarVideoTimePlayer CliclCutCarVideoTimeNum ClickCutCarVideoTimePlayer
FinishCutCarVideoTimeNum FinishCutCarVideoTimePlayer VehicleTrialShowNum VehicleTrialShowPlayer
VehicleTrialClickNum VehicleTrialClickPlayer VehicleTrialFinishNum VehicleTrialFinishPlayer
VehiclePushShowNum VehiclePushShowPlayer VehiclePushClickNum VehiclePushClickPlayer VehiclePushFinishNum
VehiclePushFinishPlayer VehiclePushShowImageNum VehiclePushShowImagePlayer VehiclePushClickImageNum
VehiclePushClickImagePlayer VehiclePushGarageShowNum VehiclePushGarageShowPlayer VehiclePushGarageClickNum
VehiclePushGarageClickPlayer VehiclePushGarageFinishNum VehiclePushGarageFinishPlayer ShopShowNum
ShopShowPlayer EveryCarDerClickNum EveryCarDerClickPlayer EveryCarDerFinishNum EveryCarDerFinishPlayer
)";

// Sends the events in the order of the name table and compares what arrives at the host with the
// separate list above, so a change in spelling, order or number shows up.
TEST(PublisherStat, EveryEventIsSentToTheSdkUnderItsNameExactlyAsSpelled)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    StatManager::instance()->Add(std::make_shared<PublisherStat>());
    // The loop follows the table itself, so a new event is sent here without further work, but it
    // also has to be added to the list above and to the count below.
    for (const auto& [event, name] : STAT_EVENT_NAMES)
        StatManager::instance()->Event(event);

    std::vector<std::string> expected;
    std::istringstream words(SENT_NAMES);
    // Extraction splits on any white space, so the line breaks in the raw string do not matter and
    // its leading newline gives no empty word.
    for (std::string w; words >> w;)
        expected.push_back(w);
    // Guards the hand-written list itself: without a fixed count, a name dropped from both the
    // list and the table would go unnoticed.
    ASSERT_EQ(expected.size(), 193u);
    std::vector<std::string> sent;
    for (const auto& call : host->calls()) {
        // Method and argument count are asserted before the argument is read, so a wrong call
        // fails with a message instead of an out-of-range access.
        ASSERT_EQ(call.method, "Event");
        ASSERT_EQ(call.args.size(), 1u);
        sent.push_back(std::get<std::string>(call.args[0]));
    }
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(StatEventName(StatEvent::EveryLevelFirstPlayerNum), "EveryLevelFirstPlayerNum");
    // With 193 names in the table, the value 193 has none, and the lookup answers with an empty
    // string.
    EXPECT_EQ(StatEventName(static_cast<StatEvent>(193)), "");
}

// Replays the shared report rows against the publisher back-end and looks at the Java calls that
// come out on the other side.
TEST(PublisherStat, ForwardsWhatTheSdkUnderstandsAndDropsTheRest)
{
    struct Row
    {
        ReportRow report;
        const char* method; // nullptr: nothing reaches the SDK
        // Compared by type as well as by value: the level travels as the integer 7, the labels as
        // strings and the attributes as a string map. Note that SetUserLevel arrives under the
        // method name SetLevel.
        JavaArgs args;
    } rows[] = {
        {REPORTS[0], "StartLevel", {S("0105")}},
        {REPORTS[1], "FailLevel", {S("0105")}},
        {REPORTS[2], "FinishLevel", {S("0105")}},
        {REPORTS[3], "SetLevel", {7}},
        {REPORTS[4], "Event", {S("StartGame")}},
        {REPORTS[5], "Event", {S("StartGame"), S("0105")}},
        {REPORTS[6], "Event", {S("StartGame"), engine::JavaStringMap{{"a", "1"}}}},
        {REPORTS[7], nullptr, {}},
        {REPORTS[8], nullptr, {}},
        {REPORTS[9], nullptr, {}},
        {REPORTS[10], nullptr, {}},
        {REPORTS[11], nullptr, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.report.line);
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        // One back-end in a new runtime per row, so the host's list holds the calls of this report
        // and nothing from earlier rows.
        StatManager::instance()->Add(std::make_shared<PublisherStat>());
        r.report.send(*StatManager::instance());
        if (!r.method) {
            // Rows 7 to 11, meaning enum parameters, custom events, buying, using and pausing,
            // must end in the back-end without a call of any kind.
            EXPECT_TRUE(host->calls().empty());
            continue;
        }
        ASSERT_EQ(host->calls().size(), 1u);
        EXPECT_EQ(host->calls()[0].method, r.method);
        EXPECT_EQ(host->calls()[0].args, r.args);
    }
}

// The second argument of TrackEvent decides between sending on each call and sending once with a
// stored marker; both modes are tried with the same event id.
TEST(TarvoAdManager, CountedAttributionEventIsSentOncePerDeviceAndFlushedAtOnce)
{
    TestRuntime rt;
    auto host = FakeHost::Install(rt.runtime());
    TarvoAdManager* ads = TarvoAdManager::Instance();
    EXPECT_EQ(ads->gameObject().name, "(Singlton)TarvoAdManager");

    ads->TrackEvent("x1y2", false);
    ads->TrackEvent("x1y2", false);
    // Both uncounted calls go through, because this mode neither reads nor writes a marker.
    EXPECT_EQ(host->CallCount("TrackAdjustEvent"), 2);
    EXPECT_FALSE(rt.store().HasKey("EventIDx1y2")) << "uncounted events keep no marker";

    ads->TrackEvent("x1y2", true);
    ads->TrackEvent("x1y2", true);
    // Two uncounted calls plus the first counted one make 3. The second counted call finds
    // "EventIDx1y2" in the store and is not sent.
    EXPECT_EQ(host->CallCount("TrackAdjustEvent"), 3);
    // Being saved is more than being set: the marker has to be flushed right away, so that the
    // event is not sent again if the game is killed before the next save.
    EXPECT_TRUE(rt.store().IsSaved("EventIDx1y2"));
    EXPECT_EQ(rt.store().GetInt("EventIDx1y2"), 1);
}

// Runs the same request against a host that answers no and one that answers yes; without a banner,
// ShowBanner must not be passed on to the SDK.
TEST(TarvoAdManager, BannerShowsOnlyWhenTheSdkHasOne)
{
    for (bool hasBanner : {false, true}) {
        TestRuntime rt;
        auto host = FakeHost::Install(rt.runtime());
        host->SetAnswer("HasBanner", hasBanner);
        TarvoAdManager::Instance()->ShowBanner(TarvoSdk::TOP, TarvoSdk::PAGE_HOME);
        EXPECT_EQ(host->CallCount("ShowBanner"), hasBanner ? 1 : 0);
    }
}

// With no host installed there is no SDK behind the manager, which is how the game runs on other
// platforms.
TEST(TarvoAdManager, OffAndroidNoVideoIsOfferedAndNoneCallsBack)
{
    TestRuntime rt;
    int runs = 0;
    TarvoAdManager* ads = TarvoAdManager::Instance();
    EXPECT_FALSE(ads->HaveVideo(TarvoSdk::PAGE_GIFT));
    // The request is accepted quietly. Its completion is neither run as a reward nor as a refusal,
    // so a caller must not wait for it.
    ads->PlayVideo(1, TarvoSdk::PAGE_GIFT, [&](int) { ++runs; });
    // Frames are given to pass, so that a completion put off to a later frame would be caught too.
    rt.Step(10);
    EXPECT_EQ(runs, 0);
    // A missing SDK is a normal state here, so it must not fill the log with warnings or errors.
    EXPECT_TRUE(rt.log().Captured().empty());
}

} // namespace

// The trial car on its copy, the video-car stack, the gift car with its countdown, the countdown
// text, oil below zero, and the number and bar displays of the reward screens.

#include "ProgressFixture.h"

#include "core/config/CarPropertyContent.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "services/StatManager.h"
#include "tests/services/EventLinesStat.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

using namespace progresstest;

namespace {

// File times count ticks of 100 nanoseconds, ten million to the second.
constexpr std::int64_t TICKS_PER_HOUR = 3600LL * 10000000LL;

// The fixture's options with the asset folder of the source tree. The gift tests use it because
// they need car 5, which the plain fixture with its three cars lacks.
engine::testing::TestRuntimeOptions ShippedAssets()
{
    engine::testing::TestRuntimeOptions options = Options();
    options.assetsDir = std::string(NITRO_SOURCE_DIR) + "/assets";
    return options;
}

// CarNextConfig takes the first plain car not yet owned and raises a copy of it to its third star;
// ClearConfig sets that copy to the first step of the upgrade row. The catalogue entry is checked
// after both calls, since a shared object would carry the trial's values into the garage.
TEST(TrialCar, RaisedOnACopyAndPutBackByClearConfig)
{
    // Fixture cars: 1 and 2 plain, 3 a show car; each car's top star has the caps below.
    struct Case
    {
        const char* name;
        std::vector<int> owned;
        int trialCar; // 0: none
        int star;
        float acceleration, maxSpeed, nitrogenTime, shieldTime;
    };
    const Case cases[] = {
        {"nothing owned: car 1 at its third star", {}, 1, 3, 15, 190, 4.5f, 25},
        {"car 1 owned: car 2", {1}, 2, 3, 22, 245, 9, 40},
        {"only the show car is left", {1, 2}, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        for (int id : c.owned)
            p->Buy(run.car(id));
        // Taken by value before the trial, as a reference would follow a change to the catalogue
        // and the comparisons below could not fail.
        const CarStat catalogued = c.trialCar ? run.car(c.trialCar).baseStat : CarStat{};

        EXPECT_EQ(p->CarNextConfig(), c.trialCar != 0);
        CarConfig* trial = run.cars()->TrialVehicleConfig;
        if (!c.trialCar) {
            EXPECT_EQ(trial, nullptr);
            p->ClearConfig(); // nothing to put back
            continue;
        }
        ASSERT_NE(trial, nullptr);
        EXPECT_NE(trial, &run.car(c.trialCar)) << "a copy, not the catalogue entry";
        EXPECT_EQ(trial->carId, c.trialCar);
        EXPECT_EQ(trial->baseStat.carLevel, c.star);
        EXPECT_EQ(trial->baseStat.acceleration, c.acceleration);
        EXPECT_EQ(trial->baseStat.maxSpeed, c.maxSpeed);
        EXPECT_EQ(trial->baseStat.nitrogenTime, c.nitrogenTime);
        EXPECT_EQ(trial->baseStat.shieldTime, c.shieldTime);
        EXPECT_EQ(trial->baseStat.curAccelerationLevel, catalogued.curAccelerationLevel) << "levels stay";
        EXPECT_EQ(run.car(c.trialCar).baseStat.carLevel, catalogued.carLevel) << "the catalogue is untouched";
        EXPECT_EQ(run.car(c.trialCar).baseStat.maxSpeed, catalogued.maxSpeed);

        p->ClearConfig();
        // Index 0 holds the values of the first step, which go with carLevel 1.
        const CarPropertyContent& row = run.cars()->GetPropertyContentConfig(c.trialCar);
        EXPECT_EQ(run.cars()->TrialVehicleConfig, trial) << "the copy keeps its address for the race";
        EXPECT_EQ(trial->baseStat.carLevel, 1);
        EXPECT_EQ(trial->baseStat.maxSpeed, row.carHighSpeedNumInts[0]);
        EXPECT_EQ(trial->baseStat.acceleration, row.carAccelerationNumInts[0]);
        EXPECT_EQ(trial->baseStat.curShieldTimeLevel, 1);
        EXPECT_EQ(run.car(c.trialCar).baseStat.maxSpeed, catalogued.maxSpeed);
    }
}

TEST(TrialCar, AMissingUpgradeRowOffersNoTrial)
{
    Session run;
    // The first entry is the one that would be offered. Its missing row ends the search: the
    // result is false although car 2 is not owned either and has a row.
    run.cars()->CarConfigSum->carConfigs[0].carId = 40; // no row 40 in the upgrade table
    EXPECT_FALSE(run.progress()->CarNextConfig());
    EXPECT_EQ(run.cars()->TrialVehicleConfig, nullptr);
    EXPECT_TRUE(run.rt.log().Contains("CarPropertyContent不存在id:40", engine::LogLevel::Error));
}

TEST(VideoCars, EachCarStandsInTheStackOnce)
{
    Session run;
    GameManagerEX* p = run.progress();
    // Emptied first, so that the stack holds just what the two calls below put in; the second call
    // finds car 2 there already.
    p->videoCarStack.clear();
    p->playerData.lastUnlockChapter = 1;
    p->playerData.lastUnlockLevel = 4; // car 2 is a video car of chapter 1 from level 3
    p->UnlockVideoCar();
    p->UnlockVideoCar();
    // Pointers are compared, so the stack must hold the catalogue entry itself and not a copy.
    EXPECT_EQ(p->videoCarStack, (std::vector<CarConfig*>{&run.car(2)}));
    EXPECT_EQ(run.cars()->CurUnlockCarConfig, &run.car(2));
}

// Set-up for the gift car: a session on the shipped assets, a recorder for events, a text to count
// down in, and screen callbacks that only note that they were called. The callbacks hold this, so
// a GiftRun must stay where it was built and not be copied.
struct GiftRun
{
    GiftRun() : run({}, ShippedAssets())
    {
        stat = std::make_shared<EventLinesStat>();
        StatManager::instance()->Add(stat);
        // The text gets an object of its own, since granting the car switches that object off.
        engine::SceneObject* object = engine::SceneObject::Create("Countdown");
        text = object->AddComponent<engine::Text>();
        run.progress()->giftCarScreens = {[this] { calls.push_back("hide panels"); },
                                          [this] { calls.push_back("show new car"); }};
    }
    // The grant needs a model in the garage, so frames are run after Loadcar until carList can be
    // checked. A failed ASSERT leaves only this helper, not the test that called it.
    void ShowModel()
    {
        run.cars()->Loadcar(&run.car(1));
        run.rt.Step(2);
        ASSERT_EQ(run.cars()->carList.size(), 1u);
    }
    // Due times are absolute file times, so the offset is added to the runtime's clock; 10 hours
    // are 360,000,000,000 ticks.
    void DueIn(double hours)
    {
        run.progress()->SetGtrGiftTime(run.rt.runtime().clock().UtcFileTime() +
                                       std::int64_t(hours * double(TICKS_PER_HOUR)));
    }

    Session run;
    std::shared_ptr<EventLinesStat> stat;
    engine::Text* text = nullptr;
    std::vector<std::string> calls;
};

// The time left is the due time less now, less six hours per cut: 10 hours with one cut shows 4,
// with two cuts it would be -2 and the car is granted. A count above three grants it by itself,
// for 30 hours less four cuts would still leave 6. With no due time stored the countdown starts at
// six hours.
TEST(GiftCar, CountdownShowsTheTimeLeftAndGrantsTheCarWhenNoneIsLeft)
{
    struct Case
    {
        const char* name;
        double dueHours; // < 0: no due time stored
        int cuts;
        bool isMain;
        const char* shown; // null: granted
    };
    const Case cases[] = {
        {"no due time: six hours", -1, 0, true, "06 : 00 : 00"},
        {"hours are not wrapped at a day", 40, 0, true, "40 : 00 : 00"},
        {"minutes and seconds", 35 + 59 / 60.0 + 7 / 3600.0, 0, true, "35 : 59 : 07"},
        {"one cut takes six hours off", 10, 1, true, "04 : 00 : 00"},
        {"outside the lobby in its text", 2, 0, false, "Sponsor car arrives in 02 : 00 : 00"},
        {"two cuts beyond the due time", 10, 2, true, nullptr},
        {"a cut count beyond three", 30, 4, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftRun g;
        // Must come before the countdown: without a model, the cases that run out of time would
        // grant nothing.
        g.ShowModel();
        if (c.dueHours >= 0)
            g.DueIn(c.dueHours);
        PlayerPrefsTools::SetVideoCarCutTimeNum(c.cuts);
        g.run.progress()->GtrGiftTimeCountDown(*g.text, c.isMain);
        if (c.shown) {
            EXPECT_EQ(g.text->text, c.shown);
            EXPECT_TRUE(g.text->gameObject().activeSelf());
            EXPECT_FALSE(PlayerPrefsTools::IsVehicleGiftEnd());
            continue;
        }
        EXPECT_FALSE(g.text->gameObject().activeSelf());
        EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftEnd());
        // The gift is car 5, and it has to be among the bought cars, not just marked as given.
        EXPECT_NE(g.run.progress()->GetBoughtCar(5), nullptr);
    }
}

// In the first run the grant finds no model and then succeeds; in the second the catalogue has no
// car 5. A grant that cannot be made must leave the end mark unset, or the player would count as
// served without having the car.
TEST(GiftCar, GrantedOnceAModelIsShownAndGuardedAgainstAShortCatalogue)
{
    {
        GiftRun g;
        int granted = 0;
        g.run.progress()->onGetGtr.Subscribe([&] { ++granted; });
        g.run.progress()->GetGtrGift();
        EXPECT_EQ(granted, 0) << "no garage model yet: the next countdown tries again";
        EXPECT_FALSE(PlayerPrefsTools::IsVehicleGiftEnd());

        g.ShowModel();
        g.run.progress()->GetGtrGift();
        EXPECT_EQ(granted, 1);
        EXPECT_FALSE(g.run.progress()->IsGiveGtrGift);
        EXPECT_TRUE(PlayerPrefsTools::IsVehicleGiftEnd());
        // The test calls no Flush, so the grant has to save the mark itself; otherwise it would be
        // lost if the game ended here.
        EXPECT_TRUE(g.run.store->IsSaved("IsVehicleGiftEnd"));
        EXPECT_EQ(g.run.cars()->CurShowCarConfig, &g.run.car(5));
        ASSERT_NE(g.run.progress()->GetBoughtCar(5), nullptr);
        EXPECT_EQ(GameConfig::CameraState, GarageCameraState::GetNewCarCamera);
        // The comparison covers order as well: the panels are hidden before the new car is shown.
        EXPECT_EQ(g.calls, (std::vector<std::string>{"hide panels", "show new car"}));
        // CurShowCarConfig changes within the call, while the models are given two frames to swap.
        g.run.rt.Step(2);
        ASSERT_EQ(g.run.cars()->carList.size(), 1u) << "the old model went, the gift car's came";
        EXPECT_EQ(g.run.cars()->carList[0]->name, "ShowCar5");
        EXPECT_EQ(g.stat->lines, (std::vector<std::string>{"GetSponSorCarNum"}));

        g.run.progress()->GetGtrGift();
        EXPECT_EQ(g.stat->lines.size(), 1u) << "the first-time event goes once";
    }
    {
        Session run; // three cars
        // With a model in place, the missing car 5 is the only thing that stops the grant.
        run.cars()->Loadcar(&run.car(1));
        run.rt.Step(2);
        for (int frame = 0; frame < 3; ++frame)
            run.progress()->GetGtrGift();
        EXPECT_FALSE(PlayerPrefsTools::IsVehicleGiftEnd()) << "nothing is given, nothing is marked";
        EXPECT_TRUE(run.progress()->IsGiveGtrGift);
        EXPECT_EQ(run.rt.log().Count(engine::LogLevel::Error), 1u) << "said once, not every frame";
        EXPECT_TRUE(run.rt.log().Contains("gift car: the car catalogue has no car 5", engine::LogLevel::Error));
    }
}

TEST(Countdowns, UpdateTimeFormatsMinutesAndSecondsOrHoursAndMinutes)
{
    struct Case
    {
        int seconds;
        bool isNeedHour;
        const char* shown;
    };
    // With true the text is minutes and seconds, and whole hours fall away: 3725 seconds are 1
    // hour, 2 minutes and 5 seconds and read 02:05. With false it is hours and minutes with the
    // seconds cut off, so the same value reads 01:02.
    const Case cases[] = {{300, true, "05:00"},    {60, true, "01:00"}, {59, true, "00:59"},
                          {61, true, "01:01"},     {75, true, "01:15"}, {3725, false, "01:02"},
                          {36000, false, "10:00"}, {0, false, "00:00"}, {3725, true, "02:05"}};
    for (const Case& c : cases)
        EXPECT_EQ(GameManagerEX::UpdateTime(c.seconds, c.isNeedHour), c.shown) << c.seconds << " " << c.isNeedHour;
}

// ModifyEnergy reports whether the change was made. A sum that does not fit an int is refused,
// which leaves the value alone and raises no event; sums below zero or above the cap are kept, as
// in 0 - 1 = -1 and 10 + 10 = 20. The second part carries -1 through a save and a restart.
TEST(Oil, AStartWithNoOilRunsBelowZeroAndTheRegainCountsUpFromThere)
{
    struct Case
    {
        const char* name;
        int energy, num;
        bool done;
        int after;
    };
    const Case cases[] = {
        {"a start with no oil", 0, -1, true, -1},          {"another start below zero", -1, -1, true, -2},
        {"the int's bottom", INT_MIN, -1, false, INT_MIN}, {"the int's top", INT_MAX, 1, false, INT_MAX},
        {"above the cap stays", 10, 10, true, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        p->playerData.energy = c.energy;
        int events = 0;
        p->OnChangeEnergy.Subscribe([&] { ++events; });
        EXPECT_EQ(p->ModifyEnergy(c.num), c.done);
        EXPECT_EQ(p->playerData.energy, c.after);
        EXPECT_EQ(events, c.done ? 1 : 0);
    }

    engine::StoreValues durable;
    {
        Session run;
        run.progress()->playerData.energy = 0;
        ASSERT_TRUE(run.progress()->ModifyEnergy(-1));
        // 650 is two periods of 300 with 50 over: two units come back, -1 + 2 = 1, and the next is
        // due in 300 - 50 = 250. The exact figures need both sessions to read the same time.
        run.progress()->playerData.LastRecoveryEnergyTime = run.now() - 650;
        run.progress()->Save();
        // Saved() gives only what has reached a save, so the Flush comes first or the next session
        // could start without the -1.
        ProgressStore::Flush();
        durable = run.store->Saved();
    }
    Session next(durable);
    EXPECT_EQ(next.progress()->playerData.energy, -1) << "read back as it was";
    next.progress()->CheckEnergyRecovery();
    EXPECT_EQ(next.progress()->playerData.energy, 1) << "two periods regained from -1";
    EXPECT_EQ(next.rt.log().Count(engine::LogLevel::Error), 0u) << "oil below zero is no damage to repair";
    int cutDown = 0;
    EXPECT_TRUE(next.progress()->TryGetNextRecoveryEnergyCutDownTime(cutDown));
    EXPECT_EQ(cutDown, 250);
}

// Each display is started twice, each time in a new session: once to run to its end and once to
// have its target destroyed on the way.
TEST(Displays, CountersAndBarsReachTheirEndAndStopWithTheirTargets)
{
    struct Case
    {
        const char* name;
        std::function<engine::Tween(GameManagerEX&, engine::Text&, engine::Image&)> start;
        double seconds;
        std::function<std::string(engine::Text&, engine::Image&)> read;
        std::string atEnd;
        // Tells which object the tween writes to, the bar's or the text's, and so which one the
        // destroy run removes.
        bool onImage;
    };
    const auto text = [](engine::Text& t, engine::Image&) { return t.text; };
    // Rounded to a whole percent, because 0.8f is not exactly 0.8 and the end is compared as text.
    const auto fill = [](engine::Text&, engine::Image& i) { return std::to_string(int(i.fillAmount * 100 + 0.5f)); };
    // The end value sits in different places: TextAnimtion(3, 12, ...) ends at its second number
    // and puts the last argument behind a slash, while DigitalAnimation(251, 240, ...) ends at its
    // first.
    const Case cases[] = {
        {"fragments counted up",
         [](GameManagerEX& p, engine::Text& t, engine::Image&) { return p.TextAnimtion(3, 12, t, "20"); }, 1.0, text,
         "12/20", false},
        {"towards MAX",
         [](GameManagerEX& p, engine::Text& t, engine::Image&) { return p.TextAnimtion(0, 50, t, "MAX"); }, 1.0, text,
         "50/MAX", false},
        {"a power rating",
         [](GameManagerEX& p, engine::Text& t, engine::Image&) { return p.DigitalAnimation(251, 240, t); }, 0.4, text,
         "251", false},
        {"a bar", [](GameManagerEX& p, engine::Text&, engine::Image& i) { return p.DoProgress(i, 0.2f, 0.8f, 0.6f); },
         0.6, fill, "80", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (bool destroy : {false, true}) {
            Session run;
            engine::SceneObject* holder = engine::SceneObject::Create("Reward");
            auto* t = holder->AddComponent<engine::Text>();
            // On a separate object, so that destroying one target leaves the other alive.
            auto* i = engine::SceneObject::Create("Bar")->AddComponent<engine::Image>();
            engine::Tween tween = c.start(*run.progress(), *t, *i);
            if (c.onImage)
                EXPECT_EQ(c.read(*t, *i), "20") << "the bar starts at once from its start value";
            if (destroy) {
                // The two frames let the destruction take effect. Running on past the tween's full
                // duration then gives a leftover update the chance to show itself; t and i are not
                // read again, since one of them is gone.
                engine::Destroy(c.onImage ? &i->gameObject() : holder);
                run.rt.Step(2);
                EXPECT_FALSE(tween.IsActive()) << "stopped with its target";
                run.rt.RunFor(c.seconds + 0.1);
                continue;
            }
            // Stopping halfway catches a display that jumps straight to its end; the extra 0.1 in
            // the second half leaves room for the last frame.
            run.rt.RunFor(c.seconds / 2);
            const std::string midway = c.read(*t, *i);
            EXPECT_NE(midway, c.atEnd) << "still on its way";
            run.rt.RunFor(c.seconds / 2 + 0.1);
            EXPECT_EQ(c.read(*t, *i), c.atEnd);
            EXPECT_FALSE(tween.IsActive());
        }
    }
}

} // namespace

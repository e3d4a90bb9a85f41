/*
 * Checks the player profile and the stored progress around it: creation, reload, repair, oil
 * recovery, daily counters, coins, unlocks, stars and fragments. A Session starts the game over a
 * set of stored values, and restart tests pass the durable values of a first session to a second
 * one. Most state is both live in playerData and written under store keys, so many tests check the
 * live value and also whether it was flushed. Time comes from the runtime's clock, which the tests
 * set or advance, so results do not depend on the real date.
 */
#include "ProgressFixture.h"

#include "core/progress/EveryDayNeedRefrashTime.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <optional>

using namespace progresstest;

namespace {

TEST(GameManagerEX, FirstRunCreatesTheProfileInOneFlush)
{
    // The last argument holds back the build, so the flush counter can be cleared and the event
    // subscribed before the profile is made.
    Session run({}, Options(), false);
    run.store->saves = 0;
    int energyEvents = 0;
    run.progress()->OnChangeEnergy.Subscribe([&] { ++energyEvents; });
    run.progress()->Build();

    // The fields not set here keep their declared defaults, so comparing whole objects also shows
    // that nothing else was filled in.
    PlayerData expected;
    expected.lastUnlockLevel = 1;
    expected.lastUnlockChapter = 1;
    expected.energy = 10;
    expected.LastRecoveryEnergyTime = run.now();
    EXPECT_EQ(run.progress()->playerData, expected);
    EXPECT_EQ(energyEvents, 1);

    const std::map<std::string, int> keys = {
        {"IsFirstIn", 0},      {"VehicleGiftVideoTime", 3}, {"IsPlayLevelUnlockAnim", 0}, {"DoubleRewardCount", 5},
        {"FreeCoinTime", 10},  {"TrialCarVideoTime", 1},    {"CilckStartCount", 0},       {"LastLoginDay", 1},
        {"LastLoginMonth", 6}, {"LastLoginYear", 2026},     {"ChestSumCount", 3},         {"OpenChestTime", 0},
    };
    for (const auto& [key, value] : keys) {
        EXPECT_TRUE(run.values().HasKey(key)) << key;
        // The fallback of -99 is not among the expected values, so a key that is missing cannot
        // pass as one that holds 0.
        EXPECT_EQ(run.values().GetInt(key, -99), value) << key;
    }
    EXPECT_EQ(run.store->saves, 1) << "a crash during the first run leaves nothing half made";
    // The durable copy equals the live values, so no key was written after the single flush.
    EXPECT_EQ(run.store->Saved(), run.store->Values());

    const CarStat& first = run.car(1).baseStat; // the asset says 99, 999, 9, 99 at level 2
    EXPECT_EQ(first.acceleration, 10);
    EXPECT_EQ(first.maxSpeed, 150);
    EXPECT_EQ(first.nitrogenTime, 3);
    EXPECT_EQ(first.shieldTime, 10);
    EXPECT_EQ(first.curAccelerationLevel, 1);
    EXPECT_EQ(first.curShieldTimeLevel, 1);
    EXPECT_EQ(run.rt.log().Count(engine::LogLevel::Error), 0u);
}

TEST(GameManagerEX, SecondRunReadsTheProfileAndRestoresOwnedCarsInAnyOrder)
{
    engine::StoreValues durable;
    PlayerData saved;
    {
        Session first;
        GameManagerEX* p = first.progress();
        p->ModifyGold(1234);
        // Car 3 is bought before car 1, so the order of the bought list differs from the order of
        // ids. Restoring by position instead of by id would give the levels to the wrong cars.
        p->Buy(first.car(3));
        p->Buy(first.car(1));
        p->UpCarPro(3, 2, 3, 2, 1, 1);
        p->UpCarPro(1, 1, 2, 3, 1, 1);
        p->UnlockTaskTarget(1, 2, 1, 0);
        p->Save();
        p->SetNowVideoCarGiftTime(1);
        EveryDayNeedRefrashTime::Instance()->SetNowFreeCoinCount(4);
        durable = first.store->Saved();
        // Copied by value, because the profile it comes from goes away with the session.
        saved = p->playerData;
    }
    Session second(durable);
    EXPECT_EQ(second.progress()->playerData, saved);
    EXPECT_EQ(second.values().GetInt("VehicleGiftVideoTime"), 1) << "only the first run grants the gift videos";
    EXPECT_EQ(EveryDayNeedRefrashTime::Instance()->NowFreeCoinCount(), 4) << "same day: no reset";

    const CarStat& three = second.car(3).baseStat;
    EXPECT_EQ(three.carLevel, 2);
    EXPECT_EQ(three.curAccelerationLevel, 3);
    // The profile stores levels and not values. Acceleration 18 is looked up in the row of car 3
    // at level 3, as the maximum speed of 205 is at level 2.
    EXPECT_EQ(three.acceleration, 18);
    EXPECT_EQ(three.maxSpeed, 205);
    const CarStat& one = second.car(1).baseStat;
    EXPECT_EQ(one.curMaxSpeedLevel, 3);
    EXPECT_EQ(one.maxSpeed, 170);
    EXPECT_EQ(second.car(2).baseStat.acceleration, 88) << "a car not owned keeps the catalogue's values";
    EXPECT_EQ(second.rt.log().Count(engine::LogLevel::Error), 0u);
}

// The first run is over but no profile can be read: it is rebuilt, and whatever was there is kept.
TEST(GameManagerEX, UnreadableProfileIsKeptAsideAndRebuilt)
{
    struct Case
    {
        const char* name;
        engine::StoreValues store;
        std::optional<std::pair<std::string, std::string>> aside; // key, text
        const char* logged;
    };
    const Case cases[] = {
        {"cut-off JSON",
         {{"PlayerData", std::string("{\"gold\":12")}, {"IsFirstIn", 0}},
         std::pair<std::string, std::string>("PlayerDataAside", "{\"gold\":12"),
         "cannot be read"},
        {"not an object",
         {{"PlayerData", std::string("[1]")}, {"IsFirstIn", 0}},
         std::pair<std::string, std::string>("PlayerDataAside", "[1]"),
         "expected an object"},
        {"a number",
         {{"PlayerData", 42}, {"IsFirstIn", 0}},
         std::pair<std::string, std::string>("PlayerDataAside", "42"),
         "holds the number 42"},
        {"an earlier copy kept already",
         {{"PlayerData", std::string("oops")}, {"PlayerDataAside", std::string("older")}, {"IsFirstIn", 0}},
         std::pair<std::string, std::string>("PlayerDataAside1", "oops"),
         "cannot be read"},
        {"missing", {{"IsFirstIn", 0}}, std::nullopt, "no readable profile after the first run"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy is changed here because the rows are constant; the fragment count added to it
        // shows that rebuilding the profile leaves other keys alone.
        engine::StoreValues values = c.store;
        values["CarDebrisCarDebris2"] = 7;
        Session run(values);
        EXPECT_TRUE(run.rt.log().Contains(c.logged, engine::LogLevel::Error));
        EXPECT_EQ(run.progress()->playerData.energy, 10) << "rebuilt by the first-run creation";
        EXPECT_EQ(run.progress()->GetCarDebrisNum(CarDebrisType::CarDebris2), 7) << "other progress is untouched";
        // With no profile under the key there is nothing to set aside, and that row expects the
        // error and the rebuild alone.
        if (c.aside) {
            EXPECT_EQ(run.values().GetString(c.aside->first), c.aside->second);
            EXPECT_TRUE(run.store->IsSaved(c.aside->first));
        }
        // An earlier copy must survive: with PlayerDataAside taken, the text goes to
        // PlayerDataAside1 and the old one still reads "older".
        if (values.count("PlayerDataAside") && c.aside && c.aside->first != "PlayerDataAside") {
            EXPECT_EQ(run.values().GetString("PlayerDataAside"), "older");
        }
    }
}

// When all places for a copy are taken, writing the new profile would destroy the one text left of
// the old one. The game then runs on its rebuilt profile in memory and leaves the stored text
// alone.
TEST(GameManagerEX, ProfileWithNowhereToBeKeptIsNeverOverwritten)
{
    engine::StoreValues values = {{"PlayerData", std::string("{broken")}, {"IsFirstIn", 0}};
    // The first copy carries no number and the others count from 1, so this fills every name the
    // code may try.
    for (int i = 0; i < GameManagerEX::MAX_ASIDE_COPIES; ++i)
        values[i ? "PlayerDataAside" + std::to_string(i) : "PlayerDataAside"] = "copy " + std::to_string(i);
    Session run(values);
    EXPECT_TRUE(run.rt.log().Contains("cannot be kept aside", engine::LogLevel::Error));
    // A coin change normally saves the profile, so it is the operation that would overwrite the
    // text if saving were still allowed.
    run.progress()->ModifyGold(10);
    EXPECT_EQ(run.values().GetString("PlayerData"), "{broken");
}

TEST(GameManagerEX, BadProfilePartsAreRepairedNotTheWholeProfileReset)
{
    // Four parts are bad: gold below zero, star 9, a car 17 outside the catalogue and a speed
    // level given as text. The sound parts around them must come through unchanged.
    const std::string text =
        R"({"gold":-5,"lastUnlockLevel":3,"lastUnlockChapter":2,"energy":6,"LastRecoveryEnergyTime":1780000000,)"
        R"("boughtCars":[{"id":1,"carLevel":9,"acceleraLevel":2,"maxSpeedLevel":1,"nitrogenLevel":1,"shieldlevel":1},)"
        R"({"id":17,"carLevel":1},{"id":2,"carLevel":1,"maxSpeedLevel":"fast"}],)"
        R"("levelDatas":[{"chapter":1,"id":1,"task1":1,"task2":0}]})";
    Session run({{"PlayerData", text}, {"IsFirstIn", 0}});
    const PlayerData& d = run.progress()->playerData;
    EXPECT_EQ(d.gold, 0);
    EXPECT_EQ(d.lastUnlockLevel, 3);
    EXPECT_EQ(d.lastUnlockChapter, 2);
    EXPECT_EQ(d.energy, 6);
    EXPECT_EQ(d.LastRecoveryEnergyTime, 1780000000);
    // Of three cars the unknown one is dropped; the one with an unreadable level stays, since the
    // player owns it.
    ASSERT_EQ(d.boughtCars.size(), 2u);
    EXPECT_EQ(d.boughtCars[0], CarBounghtItem(1, 3, 2, 1, 1, 1)) << "star 9 clamped to the car's 3 stars";
    // The unreadable speed level and the levels missing from the text all become 1, the lowest
    // level.
    EXPECT_EQ(d.boughtCars[1], CarBounghtItem(2, 1, 1, 1, 1, 1));
    EXPECT_EQ(d.levelDatas, std::vector<LevalData>{LevalData(1, 1, 1, 0)});
    for (const char* logged : {"gold: -5 is out of range", "car 17 is not in the catalogue",
                               "boughtCars[2].maxSpeedLevel: expected an integer", "carLevel 9 is beyond 3"})
        EXPECT_TRUE(run.rt.log().Contains(logged, engine::LogLevel::Error)) << logged;
    // A repair counts as a loss of data, so the original is set aside even though the profile
    // could be used.
    EXPECT_EQ(run.values().GetString("PlayerDataAside"), text) << "the text as read is kept for support";
    EXPECT_TRUE(run.store->IsSaved("PlayerDataAside"));
    EXPECT_EQ(run.car(1).baseStat.carLevel, 3);

    // Both indices lie past the end. The chapter is limited first, from 9 to 3, and then the level
    // from 40 to the 10 levels of that chapter.
    Session beyond({{"PlayerData", std::string(R"({"lastUnlockLevel":40,"lastUnlockChapter":9})")}, {"IsFirstIn", 0}});
    EXPECT_EQ(beyond.progress()->playerData.lastUnlockChapter, 3);
    EXPECT_EQ(beyond.progress()->playerData.lastUnlockLevel, 10);
}

// The limit of the level depends on the chapter: 99 becomes 6 in chapter 1, while 10 stands in
// chapter 2. Values below 1 rise to 1.
TEST(GameManagerEX, StoredIndicesAreClampedToWhatExists)
{
    struct Case
    {
        engine::StoreValues store;
        int chapter, level, vehicle;
    };
    const Case cases[] = {
        {{}, 1, 1, 1},
        {{{"CurLevelChapter", 9}, {"CurLevelKey", 0}, {"UseVehicle", 40}}, 3, 1, 3},
        {{{"CurLevelChapter", 1}, {"CurLevelKey", 99}, {"UseVehicle", -2}}, 1, 6, 1},
        {{{"CurLevelChapter", 2}, {"CurLevelKey", 10}, {"UseVehicle", 2}}, 2, 10, 2},
    };
    for (const Case& c : cases) {
        Session run(c.store);
        GameManagerEX* p = run.progress();
        EXPECT_EQ(p->CurLevelChapter(), c.chapter);
        EXPECT_EQ(p->CurLevel(), c.level);
        EXPECT_EQ(p->CurUseVehicle(), c.vehicle);
        // The row with an empty store has no level key to compare, so the stored value is checked
        // for the others.
        if (c.store.count("CurLevelKey")) {
            EXPECT_EQ(run.values().GetInt("CurLevelKey"), c.level) << "the stored index is repaired at the build";
        }
    }
}

// A period is 300 seconds. The stamp moves by whole periods and not to now, so after 650 seconds
// the stock rises by 2, the stamp by 600, and 250 seconds remain. Once the stock is full the stamp
// becomes now, since there is no rest to carry.
TEST(GameManagerEX, OilRecoversByWholePeriodsAndCarriesTheRestOver)
{
    struct Case
    {
        const char* name;
        int energy;
        int elapsed;
        int energyAfter;
        std::optional<int> stampShift; // from the old stamp; empty: the stamp is now
        int events;
        bool counting;
        int cutDown;
    };
    const Case cases[] = {
        {"nothing elapsed", 7, 0, 7, 0, 1, true, 300},
        {"one second short", 7, 299, 7, 0, 1, true, 1},
        {"one period", 7, 300, 8, 300, 1, true, 300},
        {"two periods and a half", 7, 650, 9, 600, 1, true, 250},
        {"enough to fill", 7, 3000, 10, std::nullopt, 1, false, 0},
        {"two hours", 8, 7200, 10, std::nullopt, 1, false, 0},
        {"a stock above the cap", 20, 3000, 20, std::nullopt, 0, false, 0},
        {"full already", 10, 100, 10, std::nullopt, 0, false, 0},
        {"clock set back", 7, -100, 7, std::nullopt, 0, true, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        const std::int64_t stamp = run.now() - c.elapsed;
        p->playerData.energy = c.energy;
        p->playerData.LastRecoveryEnergyTime = stamp;
        int events = 0;
        p->OnChangeEnergy.Subscribe([&] { ++events; });
        p->CheckEnergyRecovery();
        EXPECT_EQ(p->playerData.energy, c.energyAfter);
        // With the clock set back the stamp lies in the future. It is then put at now, so the
        // countdown restarts at 300 instead of running longer than one period.
        EXPECT_EQ(p->playerData.LastRecoveryEnergyTime, c.stampShift ? stamp + *c.stampShift : run.now());
        // The event marks a check made below the cap, not a gain: it is raised even when nothing
        // has elapsed. At or above the cap, and after the clock went back, it stays silent.
        EXPECT_EQ(events, c.events);
        EXPECT_TRUE(run.store->IsSaved("PlayerData"));
        // The starting -1 shows that the call writes its output in both outcomes, since a full
        // stock must give 0 and not leave the variable alone.
        int cutDown = -1;
        EXPECT_EQ(p->TryGetNextRecoveryEnergyCutDownTime(cutDown), c.counting);
        EXPECT_EQ(cutDown, c.cutDown);
    }
}

// The countdown reaches 0 at 300 seconds, but asking for it adds the unit once more than 300 have
// passed. At 301 the stock becomes 8 and the stamp moves by 300, leaving it one second before now.
TEST(GameManagerEX, CountdownAtExactlyOnePeriodAddsOnlyOnceItIsPast)
{
    Session run;
    GameManagerEX* p = run.progress();
    p->playerData.energy = 7;
    p->playerData.LastRecoveryEnergyTime = run.now() - 300;
    int cutDown = -1;
    EXPECT_TRUE(p->TryGetNextRecoveryEnergyCutDownTime(cutDown));
    EXPECT_EQ(cutDown, 0);
    EXPECT_EQ(p->playerData.energy, 7);
    run.rt.runtime().clock().Advance(1);
    EXPECT_TRUE(p->TryGetNextRecoveryEnergyCutDownTime(cutDown));
    EXPECT_EQ(p->playerData.energy, 8);
    EXPECT_EQ(p->playerData.LastRecoveryEnergyTime, run.now() - 1);
}

TEST(GameManagerEX, TimeZoneChangesMoveNeitherTheOilClockNorTheGiftTimer)
{
    Session run;
    GameManagerEX* p = run.progress();
    engine::Clock& clock = run.rt.runtime().clock();
    p->playerData.energy = 7;
    p->playerData.LastRecoveryEnergyTime = run.now() - 100;
    // File time counts steps of 100 nanoseconds, so a second is 10000000 of them. The LL keeps the
    // product in 64 bits, which 36 hours in this unit need.
    const std::int64_t giftDue = clock.UtcFileTime() + 36LL * 3600 * 10000000;
    p->SetGtrGiftTime(giftDue);
    for (int offset : {600, -300, 60}) { // east, west, and a daylight-saving hour
        // The UTC instant is passed back unchanged and the offset alone differs, so any movement
        // in the results comes from local time having entered the calculation.
        clock.Set(clock.UtcMillis(), offset);
        p->CheckEnergyRecovery();
        int cutDown = 0;
        p->TryGetNextRecoveryEnergyCutDownTime(cutDown);
        EXPECT_EQ(p->playerData.energy, 7) << offset;
        // 100 of the 300 seconds have passed in UTC, so 200 remain whatever the offset.
        EXPECT_EQ(cutDown, 200) << offset;
        EXPECT_EQ(p->GtrGiftTime(), giftDue) << "exact to the tick, offset " << offset;
    }
}

TEST(GameManagerEX, GiftTimeAbsentIsAlwaysSixHoursAhead)
{
    Session run;
    engine::Clock& clock = run.rt.runtime().clock();
    const std::int64_t sixHours = 6LL * 3600 * 10000000;
    // No gift time has been stored, so the answer is worked out from the current time at every
    // call, and asking does not store it either.
    EXPECT_EQ(run.progress()->GtrGiftTime(), clock.UtcFileTime() + sixHours);
    clock.Advance(5000);
    EXPECT_EQ(run.progress()->GtrGiftTime(), clock.UtcFileTime() + sixHours) << "a countdown toward it never ends";
}

// The stored date is compared for being different, not for being later, so a clock moved back also
// resets the counters. The date is the local one: at offset 120, 23:30 and 00:30 are 21:30 and
// 22:30 of the same UTC day.
TEST(GameManagerEX, DailyCountersResetOnTheFirstStartOfAnotherLocalDay)
{
    struct Case
    {
        const char* name;
        engine::DateTime before, after;
        int offset;
        bool reset;
    };
    const Case cases[] = {
        {"same day", {2026, 6, 1, 0, 0, 1, 0}, {2026, 6, 1, 23, 59, 59, 0}, 0, false},
        {"midnight", {2026, 6, 1, 23, 59, 59, 0}, {2026, 6, 2, 0, 0, 0, 0}, 0, true},
        {"new year", {2026, 12, 31, 23, 59, 59, 0}, {2027, 1, 1, 0, 0, 0, 0}, 0, true},
        {"date moved back", {2026, 6, 2, 9, 0, 0, 0}, {2026, 6, 1, 9, 0, 0, 0}, 0, true},
        {"local midnight inside one UTC day", {2026, 6, 1, 23, 30, 0, 0}, {2026, 6, 2, 0, 30, 0, 0}, 120, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::StoreValues durable;
        {
            Session first({}, Options(c.before, c.offset));
            EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
            // The three counts differ from their starting values of 10, 1 and 0, so a reset and a
            // kept value cannot be confused.
            daily->SetNowFreeCoinCount(3);
            daily->SetNowTrialVechicleCount(0);
            daily->SetNowCilckStartCount(4);
            durable = first.store->Saved();
        }
        // The check for a new day runs while the session starts, so a second session is needed and
        // not just a moved clock.
        Session second(durable, Options(c.after, c.offset));
        EveryDayNeedRefrashTime* daily = EveryDayNeedRefrashTime::Instance();
        EXPECT_EQ(daily->NowFreeCoinCount(), c.reset ? 10 : 3);
        EXPECT_EQ(daily->NowTrialVechicleCount(), c.reset ? 1 : 0);
        EXPECT_EQ(daily->NowCilckStartCount(), c.reset ? 0 : 4);
        // On the same day this holds the date already stored; after a change it must be the new
        // one, or the next start would reset again.
        EXPECT_EQ(second.values().GetInt("LastLoginDay"), c.after.day);
        EXPECT_EQ(second.values().GetInt("LastLoginYear"), c.after.year);
        EXPECT_EQ(second.rt.log().Contains("New Day", engine::LogLevel::Info), c.reset);
        EXPECT_TRUE(second.store->IsSaved("LastLoginDay"));
    }
}

// A change is carried out in full or refused in full. 101 coins cannot be taken from 100, and
// INT_MAX - 1 plus 5 must be caught before the addition, as signed overflow is undefined.
TEST(GameManagerEX, CoinsCannotGoBelowZeroOrOverflow)
{
    struct Case
    {
        int gold, num;
        bool done;
        int after;
    };
    const Case cases[] = {
        {100, -100, true, 0},
        {100, -101, false, 100},
        {0, 50, true, 50},
        {INT_MAX - 1, 5, false, INT_MAX - 1},
    };
    for (const Case& c : cases) {
        Session run;
        GameManagerEX* p = run.progress();
        p->playerData.gold = c.gold;
        int events = 0;
        p->OnChangeCoin.Subscribe([&] { ++events; });
        EXPECT_EQ(p->ModifyGold(c.num), c.done) << c.gold << " " << c.num;
        EXPECT_EQ(p->playerData.gold, c.after);
        EXPECT_EQ(events, c.done ? 1 : 0);
        // Refusals are left out here, because the key may count as saved from the start of the
        // session.
        if (c.done) {
            EXPECT_TRUE(run.store->IsSaved("PlayerData")) << "a coin change is flushed";
        }
    }
}

TEST(GameManagerEX, BuyAddsEachCarOnceAtLevelOne)
{
    Session run;
    GameManagerEX* p = run.progress();
    // The result points into the bought list and is null when nothing was added, so it is checked
    // before being read.
    CarBounghtItem* bought = p->Buy(run.car(2));
    ASSERT_NE(bought, nullptr);
    EXPECT_EQ(*bought, CarBounghtItem(2, 1, 1, 1, 1, 1));
    EXPECT_EQ(run.car(2).baseStat.maxSpeed, 170) << "its live values are those of level 1";
    EXPECT_TRUE(run.store->IsSaved("PlayerData"));
    // Levels of 2 make a second purchase visible: were it to add or reset the entry, they would
    // fall back to 1.
    p->UpCarPro(2, 2, 2, 2, 2, 2);
    EXPECT_EQ(p->Buy(run.car(2)), nullptr);
    EXPECT_EQ(*p->GetBoughtCar(2), CarBounghtItem(2, 2, 2, 2, 2, 2)) << "buying again changes nothing";

    // Its id is not in the catalogue, so there would be no levels or values to restore for it
    // later, and it is refused.
    CarConfig stranger;
    stranger.carId = 9;
    EXPECT_EQ(p->Buy(stranger), nullptr);
    EXPECT_EQ(p->playerData.boughtCars.size(), 1u);
}

// Unlocking a level stores flags for the tutorials of exactly that place, and the value often
// carries meaning: FirstNewRegionTutorial holds the chapter number. The level after a boss also
// records which boss came last, so chapter 3 level 1 stores chapter 2 and level 10.
TEST(GameManagerEX, UnlockLevelArmsTheTutorialsOfTheNewFrontier)
{
    struct Case
    {
        int chapter, groupId;
        std::map<std::string, int> stored;
    };
    const Case cases[] = {
        {1, 1, {{"IsPlayLevelUnlockAnim", 0}}},
        {1, 2, {{"IsPlayLevelUnlockAnim", 1}, {"IsFirstShowLevelTutorial", 1}, {"FirstGetCoinsTutorial", 1}}},
        {1,
         4,
         {{"IsFirstShowLevelTutorial", 1}, {"FirstAmbulanceTutorial", 1}, {"AgainSynthesisNewVehicleTutorial", 1}}},
        {1, 5, {{"IsVehicleGiftTutorial", 1}, {"AgainMeetJapanTeamTutorial", 1}}},
        {2, 1, {{"FirstNewRegionTutorial", 2}, {"IsFirstShowLevelTutorial", 1}}},
        {2, 5, {{"IsFirstShowLevelTutorial", 1}, {"IsFirstUnlockEndlessMode", 1}}},
        {2, 6, {{"IsFirstShowLevelTutorial", 1}, {"RecentBossChapter", 2}, {"RecentBossLevelId", 5}}},
        {2, 7, {{"BossJudgeTutorial", 1}}},
        {3,
         1,
         {{"BossJudgeTutorial", 2},
          {"FirstNewRegionTutorial", 3},
          {"RecentBossChapter", 2},
          {"RecentBossLevelId", 10}}},
        {3, 10, {{"PrepareBossLevelTutorial", 3}}},
        {4, 1, {{"BossJudgeTutorial", 4}, {"FirstNewRegionTutorial", 4}, {"IsFirstShowLevelTutorial", 1}}},
        {8, 1, {}},
    };
    // Flags a first run does not create, so the absence of a key means that it was not armed.
    // IsPlayLevelUnlockAnim exists from the start and is checked on its own below.
    const char* watched[] = {
        "IsFirstShowLevelTutorial",         "FirstGetCoinsTutorial",    "FirstAmbulanceTutorial",
        "AgainSynthesisNewVehicleTutorial", "IsVehicleGiftTutorial",    "AgainMeetJapanTeamTutorial",
        "FirstNewRegionTutorial",           "IsFirstUnlockEndlessMode", "BossJudgeTutorial",
        "PrepareBossLevelTutorial",         "RecentBossChapter",        "RecentBossLevelId"};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "chapter " << c.chapter << " level " << c.groupId);
        Session run;
        GameManagerEX* p = run.progress();
        // Replaces the fixture's levels with four chapters of 6, 10, 10 and 10 and with bosses at
        // levels 5 and 10 of chapter 2, which the expected flags rely on.
        p->curLevelData = MakeLevelData({6, 10, 10, 10}, {{2, 5}, {2, 10}});
        // UnlockLevel receives the level alone and takes the chapter from the profile, so the
        // chapter must be set first.
        p->playerData.lastUnlockChapter = c.chapter;
        p->UnlockLevel(c.groupId);
        EXPECT_EQ(p->playerData.lastUnlockLevel, c.groupId);
        for (const char* key : watched) {
            auto it = c.stored.find(key);
            // A flag the row does not list must be absent, so a tutorial armed at the wrong level
            // fails as surely as a missing one.
            if (it == c.stored.end()) {
                EXPECT_FALSE(run.values().HasKey(key)) << key;
            } else
                EXPECT_EQ(run.values().GetInt(key), it->second) << key;
        }
        if (c.stored.count("IsPlayLevelUnlockAnim")) {
            EXPECT_EQ(run.values().GetInt("IsPlayLevelUnlockAnim"), c.stored.at("IsPlayLevelUnlockAnim"));
        }
        // Equal copies mean that no flag is waiting for a later flush, so a crash now cannot leave
        // the level unlocked without its tutorials.
        EXPECT_EQ(run.store->Saved(), run.store->Values()) << "the frontier and its flags are durable together";
    }
}

// A won level gives one star and each met task one more. Chapter 1 has levels 2, 5 and 9 with 1 +
// 2 + 1 stars.
TEST(GameManagerEX, StarsCountWonLevelsAndTheirTasks)
{
    Session run;
    GameManagerEX* p = run.progress();
    // Two tasks for each level make three stars the most a level can give: 10 levels make 30, and
    // the 4 of the second chapter bring the total to 42.
    p->curLevelData = MakeLevelData({10, 4}, {}, 2);
    p->UnlockTaskTarget(1, 2, 0, 0);
    p->UnlockTaskTarget(1, 5, 0, 1);
    p->UnlockTaskTarget(1, 9, 0, 0);
    p->UnlockTaskTarget(1, 11, 1, 1); // beyond the chapter: not counted
    p->UnlockTaskTarget(2, 1, 1, 1);
    EXPECT_EQ(p->GetTotalStar(1), 4);
    EXPECT_EQ(p->GetTotalStar(2), 3);
    EXPECT_EQ(p->GetTotalStar(), 7);
    EXPECT_EQ(p->GetHaveTotalStar(1), 30);
    EXPECT_EQ(p->GetHaveTotalStar(), 42);

    // Winning a level again updates its record instead of adding another. The first task is now
    // met and the second stays met although 0 was passed, so the level rises from 2 stars to 3.
    LevalData& again = p->UnlockTaskTarget(1, 5, 1, 0);
    EXPECT_EQ(again, LevalData(1, 5, 1, 1)) << "a met task is never lowered";
    EXPECT_EQ(p->GetTotalStar(1), 5);
    // The level data has two chapters, so asking for a third throws instead of returning 0 stars.
    EXPECT_THROW(p->GetTotalStar(3), std::out_of_range);
}

TEST(GameManagerEX, VideoCarsOfTheFrontierAreOffered)
{
    // Car 2 is a video car of chapter 1 from level 3; chapter 1 has 6 levels.
    struct Case
    {
        const char* name;
        int chapter, level;
        bool owned, firstPass;
        bool offered;
    };
    const Case cases[] = {
        {"the level after its own", 1, 4, false, true, true},
        {"its own level", 1, 3, false, false, false},
        {"the chapter's last level", 1, 6, false, false, true},
        {"another chapter", 2, 4, false, false, false},
        {"owned already", 1, 4, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        // Emptied so that the size below counts what this one call offers.
        p->videoCarStack.clear();
        if (c.owned)
            p->Buy(run.car(2));
        p->playerData.lastUnlockChapter = c.chapter;
        p->playerData.lastUnlockLevel = c.level;
        p->isFirstPassCurrentLevel = c.firstPass;
        // Cleared for the same reason: null afterwards means that no car was offered.
        run.cars()->CurUnlockCarConfig = nullptr;
        // The car is offered once the player has gone past its level 3, so the frontier must stand
        // at 4 or later. In the row for chapter 2 the level is far enough but belongs to another
        // chapter.
        p->UnlockVideoCar();
        EXPECT_EQ(p->videoCarStack.size(), c.offered ? 1u : 0u);
        EXPECT_EQ(run.cars()->CurUnlockCarConfig, c.offered ? &run.car(2) : nullptr);
        // The car can be offered without being marked for showing: the last level of the chapter,
        // not passed for the first time, puts it on the stack but leaves the mark unset.
        EXPECT_EQ(PlayerPrefsTools::IsVideoCarShow(), c.offered && c.firstPass);
    }
}

TEST(GameManagerEX, FragmentCountsLiveUnderTheDoubledKey)
{
    Session run;
    run.progress()->SetCarDebrisNum(CarDebrisType::CarDebris3, 7);
    EXPECT_EQ(run.values().GetInt("CarDebrisCarDebris3"), 7);
    // The key is a prefix followed by the name of the kind, and both contain CarDebris. Counts
    // already stored are found under this form alone, so shortening it would make them read as
    // absent.
    EXPECT_FALSE(run.values().HasKey("CarDebris3"));
    EXPECT_TRUE(run.store->IsSaved("CarDebrisCarDebris3"));
    // A value outside the named kinds has no name to append, so its number follows the prefix.
    EXPECT_EQ(GameManagerEX::CarDebrisKey(CarDebrisType(40)), "CarDebris40");
}

} // namespace

/*
 * Checks how CarManager rates, upgrades and displays cars, using the fixture catalogue and a new
 * Session wherever state matters. Ratings come from property values looked up by level. Upgrades
 * act on CurShowCarConfig and must move the live stats, the bought record and the coins together,
 * or none of them. Browsing changes the car shown at once, while its model arrives during later
 * runtime steps, so those checks step the runtime before they look at carList.
 */
#include "ProgressFixture.h"

#include "core/config/ConfigError.h"
#include "core/progress/CarDebrisManage.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

TEST(CarManager, PowerRatingRoundsUpInSinglePrecision)
{
    LevelData data;
    data.initialForce = 250;
    EXPECT_EQ(CarManager::PowerRating(data, 0, 0, 0, 0), 250.0f) << "a whole sum stays";
    // Any fraction lifts the rating to the next whole number, so 250.2 gives 251, while the exact
    // 250 above is not pushed up.
    data.initialForce = 250.2f;
    EXPECT_EQ(CarManager::PowerRating(data, 0, 0, 0, 0), 251.0f);

    // Fixture parameters: 100 + (a - 10) x 2 + (s - 150) x 0.5 + (n - 3) x 4 + (h - 10) x 0.3.
    const auto fixture = MakeLevelData({1});
    EXPECT_EQ(CarManager::PowerRating(*fixture, 10, 150, 3, 10), 100.0f);
    // The gains over the minimums are 5 x 2, 20 x 0.5, 1.5 x 4 and 15 x 0.3, which is 10 + 10 + 6
    // + 4.5 on top of 100.
    EXPECT_EQ(CarManager::PowerRating(*fixture, 15, 170, 4.5f, 25), 131.0f) << "130.5 rounds up";
    EXPECT_EQ(CarManager::PowerRating(*fixture, 9, 150, 3, 10), 98.0f) << "below a minimum lowers the rating";
}

// Levels count from 1 and pick a value from each list before the rating formula applies. The last
// row takes 15, 190, 4.5 and 25, giving 100 + 10 + 20 + 6 + 4.5 = 140.5, rounded up to 141.
TEST(CarManager, RatingOfACarAtSeveralLevels)
{
    struct Case
    {
        int accel, speed, nitro, shield;
        float rating;
    };
    // Car 1: acceleration 10|12|15, top speed 150..190, nitro 3|3.5|4|4.5, shield 10|15|20|25.
    const Case cases[] = {
        {1, 1, 1, 1, 100}, {2, 1, 1, 1, 104}, {3, 3, 1, 1, 120}, {1, 1, 2, 2, 104}, {3, 5, 4, 4, 141},
    };
    Session run;
    CarConfig& car = run.car(1);
    for (const Case& c : cases) {
        car.baseStat.curAccelerationLevel = c.accel;
        car.baseStat.curMaxSpeedLevel = c.speed;
        car.baseStat.curNitrogenTimeLevel = c.nitro;
        car.baseStat.curShieldTimeLevel = c.shield;
        EXPECT_EQ(run.cars()->ForceUp(car), c.rating) << c.accel << c.speed << c.nitro << c.shield;
    }
    car.baseStat.carLevel = 2; // caps 3, 4, 3, 3
    // The rating uses the caps of star 2 and not the current levels, which are still 3, 5, 4, 4
    // from the last row. Values 15, 180, 4 and 20 add 10 + 15 + 4 + 3 to 100.
    EXPECT_EQ(run.cars()->MaxForce(car), 132.0f);
    car.baseStat.curAccelerationLevel = 4;
    EXPECT_THROW(run.cars()->ForceUp(car), ConfigError) << "a level beyond the list names the row, not a crash";
}

// Car 1's acceleration: values 10|12|15, prices 0|500|900, cap 3 at every star.
TEST(CarManager, UpgradePaysTheNextPriceAndStopsAtTheCap)
{
    struct Case
    {
        const char* name;
        int level;
        int gold;
        bool owned;
        bool raised;
    };
    const Case cases[] = {
        {"exact price", 2, 900, true, true},  {"one coin short", 2, 899, true, false},
        {"at the cap", 3, 5000, true, false}, {"from level 1", 1, 500, true, true},
        {"not owned", 1, 5000, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        CarConfig& car = run.car(1);
        if (c.owned)
            p->Buy(car);
        car.baseStat.curAccelerationLevel = c.level;
        p->UpCarPro(1, 1, c.level, 1, 1, 1);
        // The balance is assigned directly so that it is exactly the figure of the row, down to
        // the single missing coin of 899 against 900.
        p->playerData.gold = c.gold;
        run.cars()->CurShowCarConfig = &car;
        int events = 0;
        run.cars()->onAceeleraUp.Subscribe([&] { ++events; });
        const float valueBefore = car.baseStat.acceleration;

        EXPECT_EQ(run.cars()->AceeleraUp(), c.raised);
        // Levels count from 1 and these lists from 0, so the index c.level is the entry of the
        // next level. From level 2 that is value 15 at price 900, which leaves 0 of 900 coins.
        const std::vector<float> values = {10, 12, 15};
        const std::vector<int> prices = {0, 500, 900};
        EXPECT_EQ(events, c.raised ? 1 : 0);
        if (c.raised) {
            EXPECT_EQ(car.baseStat.curAccelerationLevel, c.level + 1);
            EXPECT_EQ(car.baseStat.acceleration, values[std::size_t(c.level)]);
            EXPECT_EQ(p->playerData.gold, c.gold - prices[std::size_t(c.level)]);
            EXPECT_EQ(p->GetBoughtCar(1)->acceleraLevel, c.level + 1);
            EXPECT_TRUE(run.store->IsSaved("PlayerData")) << "level and payment are durable together";
        } else {
            EXPECT_EQ(car.baseStat.curAccelerationLevel, c.level);
            EXPECT_EQ(car.baseStat.acceleration, valueBefore);
            EXPECT_EQ(p->playerData.gold, c.gold);
        }
    }
}

// The star cap and the length of the upgrade row are separate limits. With the cap lifted to 5 and
// coins in plenty, the missing fourth entry is the one reason left to refuse, and it must be
// logged and cost nothing.
TEST(CarManager, UpgradeBeyondTheTableIsRefused)
{
    Session run;
    GameManagerEX* p = run.progress();
    CarConfig& car = run.car(1);
    p->Buy(car);
    car.carCeilings[0].accelerationLevel = 5; // a cap past the 3 values of the row
    car.baseStat.curAccelerationLevel = 3;
    p->playerData.gold = 100000;
    run.cars()->CurShowCarConfig = &car;
    EXPECT_FALSE(run.cars()->AceeleraUp());
    EXPECT_EQ(p->playerData.gold, 100000);
    EXPECT_TRUE(run.rt.log().Contains("has no next value and price", engine::LogLevel::Error));
}

TEST(CarManager, FullPropertiesGainNothing)
{
    Session run;
    CarConfig& car = run.car(1);
    run.cars()->CurShowCarConfig = &car;
    // Acceleration stands at its star 1 cap of 3 and the other properties at level 1, so one is
    // full while the others can still gain.
    run.cars()->SetCarLevels(car, 1, 3, 1, 1, 1);
    EXPECT_TRUE(run.cars()->IsAceeleraFull());
    EXPECT_EQ(run.cars()->AceeleraUpvalue(), 0.0f);
    EXPECT_FALSE(run.cars()->IsMaxSpeedFull());
    // The gain is expressed in rating points and not in raw speed, so the weight of 0.5 turns 10
    // units of speed into 5.
    EXPECT_EQ(run.cars()->MaxSpeedUpvalue(), 5.0f) << "(160 - 150) x 0.5";
    EXPECT_EQ(run.cars()->CurStarMaxAceelerLevel(), 3);
    EXPECT_EQ(run.cars()->CurMaxNitrogenLevel(), 2);
}

TEST(CarManager, StarRiseReportsWhetherItHappened)
{
    Session run;
    CarConfig& car = run.car(1);
    run.progress()->Buy(car);
    run.cars()->CurShowCarConfig = &car;
    int events = 0;
    run.cars()->onUpgradeCurLevelMax.Subscribe([&] { ++events; });
    EXPECT_FALSE(run.cars()->UpgradeCarLevel()) << "no fragments";
    EXPECT_EQ(events, 0);
    // Exactly the price of star 2 for car 1, so the second attempt differs from the refused one in
    // nothing but the fragments.
    run.progress()->SetCarDebrisNum(CarDebrisType::CarDebris1, 20);
    EXPECT_TRUE(run.cars()->UpgradeCarLevel());
    EXPECT_EQ(car.baseStat.carLevel, 2);
    // The count covers both attempts, so the refused one must not have raised the event.
    EXPECT_EQ(events, 1);
    EXPECT_EQ(run.cars()->CurMaxHighSpeedLevel(), 4) << "a higher star raises the caps";
}

// The config passed in is the car to move away from, and the neighbour is found around a ring of
// three cars: left of car 1 is car 3, and right of car 3 is car 1.
TEST(CarManager, BrowsingWrapsAndShowsOneModelAtTheOrigin)
{
    Session run;
    CarManager* cars = run.cars();
    cars->ShowCarByLeft(run.car(1));
    EXPECT_EQ(cars->CurShowCarConfig, &run.car(3));
    // The model does not appear within the browsing call itself; the steps give its load time to
    // finish.
    run.rt.Step(2);
    ASSERT_EQ(cars->carList.size(), 1u);
    EXPECT_EQ(cars->carList[0]->name, "ShowCar1") << "car 3 names no model";
    EXPECT_EQ(cars->carList[0]->transform().position(), engine::Vector3(0, 0, 0));

    cars->ShowCarByRight(run.car(3));
    EXPECT_EQ(cars->CurShowCarConfig, &run.car(1));
    // No step has run since the move to car 1, so its model is still on the way when car 2 takes
    // over. The late arrival must not end up beside the model of car 2.
    cars->ShowCarByRight(run.car(1));
    EXPECT_EQ(cars->CurShowCarConfig, &run.car(2));
    run.rt.Step(2);
    ASSERT_EQ(cars->carList.size(), 1u) << "the models shown before are gone";
    EXPECT_EQ(cars->carList[0]->name, "ShowCar2");
    EXPECT_EQ(engine::SceneObject::Find("ShowCar1"), nullptr) << "car 1's model arrived after the display moved on";

    run.car(2).ShowCarName = "NoSuchModel";
    // The model on display is removed first, so an empty list afterwards proves that the failed
    // load added nothing.
    cars->DestroyCar();
    cars->Loadcar(&run.car(2));
    run.rt.Step(2);
    EXPECT_TRUE(cars->carList.empty());
    EXPECT_TRUE(run.rt.log().Contains("NoSuchModel", engine::LogLevel::Error));
}

} // namespace

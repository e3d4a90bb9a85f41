/*
 * Runs the fragment operations of CarDebrisManage against a new Session for every test or table
 * row, so no count or owned car carries over. The car to act on is not passed in: assembly and
 * star rise take it from CurShowCarConfig, while the argument names the kind of fragment to pay
 * with. The tests therefore stock fragments, point the manager at a car, call the operation, and
 * compare the return value with what is left. A refusal must return false and leave the count as
 * it was.
 */
#include "ProgressFixture.h"

#include "core/config/ChestTreasureContent.h"
#include "core/config/ConfigError.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/progress/CarDebrisManage.h"

#include <gtest/gtest.h>

using namespace progresstest;

namespace {

TEST(CarDebrisManage, AddAndCutKeepCountsWhole)
{
    Session run;
    CarDebrisManage* debris = CarDebrisManage::Instance();
    int events = 0;
    debris->onAddCarDebris.Subscribe([&] { ++events; });
    EXPECT_TRUE(debris->AddCarDebris(CarDebrisType::CarDebris2, 0));
    EXPECT_EQ(events, 1) << "a gain of 0 is still announced";
    EXPECT_TRUE(debris->AddCarDebris(CarDebrisType::CarDebris2, 12));
    EXPECT_EQ(run.progress()->GetCarDebrisNum(CarDebrisType::CarDebris2), 12);
    EXPECT_TRUE(run.store->IsSaved("CarDebrisCarDebris2"));

    // One more than the 12 held is refused as a whole instead of stopping at 0, which is why the
    // cut of exactly 12 below still succeeds.
    EXPECT_FALSE(debris->CutCarDebris(CarDebrisType::CarDebris2, 13));
    EXPECT_FALSE(debris->AddCarDebris(CarDebrisType::CarDebris2, -1));
    EXPECT_TRUE(debris->CutCarDebris(CarDebrisType::CarDebris2, 12));
    EXPECT_EQ(run.progress()->GetCarDebrisNum(CarDebrisType::CarDebris2), 0);
    // The gains of 0 and 12 account for both events; the refused gain and the two cuts raise none.
    EXPECT_EQ(events, 2);
}

// Car 2 takes 30 fragments to assemble.
TEST(CarDebrisManage, AssemblyTakesFragmentsOnlyForANewCar)
{
    struct Case
    {
        const char* name;
        int fragments;
        bool owned;
        CarDebrisType kind;
        bool assembled;
        int left;
    };
    const Case cases[] = {
        {"exactly enough", 30, false, CarDebrisType::CarDebris2, true, 0},
        {"more than enough", 45, false, CarDebrisType::CarDebris2, true, 15},
        {"one short", 29, false, CarDebrisType::CarDebris2, false, 29},
        {"owned already", 30, true, CarDebrisType::CarDebris2, false, 30},
        {"another car's kind", 30, false, CarDebrisType::CarDebris1, false, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        if (c.owned)
            p->Buy(run.car(2));
        p->SetCarDebrisNum(c.kind, c.fragments);
        // Car 2 is shown in every row, so the row with CarDebris1 offers a kind that does not
        // belong to the car, and 30 fragments are then not enough.
        run.cars()->CurShowCarConfig = &run.car(2);
        EXPECT_EQ(CarDebrisManage::Instance()->CompoundCar(c.kind), c.assembled);
        EXPECT_EQ(p->GetCarDebrisNum(c.kind), c.left);
        // Ownership is checked apart from the result because a car owned beforehand makes the call
        // return false and is still there afterwards.
        EXPECT_EQ(p->GetBoughtCar(2) != nullptr, c.assembled || c.owned);
    }
}

// Car 1: EveryStarLevelDebris 10|20|40, so star 3 is its top.
TEST(CarDebrisManage, StarRisePaysTheFragmentsOfTheNextStar)
{
    struct Case
    {
        const char* name;
        int star;
        int fragments;
        bool owned;
        int starAfter;
        int left;
    };
    const Case cases[] = {
        {"star 2 with 40", 2, 40, true, 3, 0}, {"star 2 with 39", 2, 39, true, 2, 39},
        {"star 1 with 25", 1, 25, true, 2, 5}, {"top star", 3, 100, true, 3, 100},
        {"not owned", 1, 100, false, 1, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Session run;
        GameManagerEX* p = run.progress();
        CarConfig& car = run.car(1);
        if (c.owned) {
            p->Buy(car);
            // Property level 2 in the record tells kept levels from levels put back to 1 by the
            // star rise.
            p->UpCarPro(1, c.star, 2, 1, 1, 1);
        }
        // The star is set on the live stats as well as in the bought record, so both agree before
        // the rise.
        car.baseStat.carLevel = c.star;
        car.baseStat.curAccelerationLevel = 2;
        p->SetCarDebrisNum(CarDebrisType::CarDebris1, c.fragments);
        run.cars()->CurShowCarConfig = &car;
        // The price is the entry of the star being reached: from star 1 with 25 fragments, star 2
        // costs 20 and leaves 5. Star 3 has no entry after it, so 100 fragments buy nothing.
        EXPECT_EQ(CarDebrisManage::Instance()->UpCarLevelStar(CarDebrisType::CarDebris1), c.starAfter != c.star);
        EXPECT_EQ(car.baseStat.carLevel, c.starAfter);
        EXPECT_EQ(p->GetCarDebrisNum(CarDebrisType::CarDebris1), c.left);
        if (c.owned) {
            EXPECT_EQ(*p->GetBoughtCar(1), CarBounghtItem(1, c.starAfter, 2, 1, 1, 1)) << "property levels stay";
        }
    }
}

TEST(CarDebrisManage, RewardRowsAreLookedUpByLevelIndex)
{
    Session run;
    CarDebrisManage* debris = CarDebrisManage::Instance();
    const LevelCarDebrisContent& tutorial = debris->GetDebrisConfig(0);
    ASSERT_EQ(tutorial.carDebrisInts.size(), 1u);
    EXPECT_EQ(tutorial.carDebrisInts[0].CarDebrisNum, 10);
    // The lookup also remembers the row it found, and the address comparison shows that it is the
    // same object and not a copy.
    EXPECT_EQ(debris->debrisContent, &tutorial);
    EXPECT_THROW(debris->GetDebrisConfig(99), ConfigError);
    EXPECT_EQ(debris->GetChestTreasureConfig(1).CoinNum, 500);
}

} // namespace

// The shipped car catalogue: it loads, and it holds what the game relies on, against the shipped
// upgrade table when there is one.

#include "core/config/ContentManager.h"
#include "core/config/GameConfig.h"
#include "core/progress/CarConfigSum.h"
#include "engine/assets/Assets.h"
#include "engine/backend/headless/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

// Turns a list of messages into one text, so a comparison with an empty string prints all of them
// on failure, and a search finds a message at any position.
std::string Joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const auto& l : lines)
        all += l + "\n";
    return all;
}

TEST(CatalogueData, ShippedCatalogueLoadsAndHoldsTogether)
{
    engine::testing::TestRuntime rt;
    auto cars = engine::Assets::Load<CarConfigSum>(GameConfig::CarConfigSumPath);
    // The pointer is used below, so a failed load must end the test here and not go on to
    // dereference null.
    ASSERT_TRUE(cars);
    EXPECT_GE(cars->carConfigs.size(), 3u);
    EXPECT_EQ(Joined(cars->Check()), "");
    EXPECT_EQ(rt.log().Count(engine::LogLevel::Warning), 0u) << "no unknown keys";

    std::vector<std::string> errors;
    // Parse errors are collected in the list and not thrown, so they are checked before the rows
    // are trusted for comparison.
    auto rows = ContentManager::ReadDateTableToDic<CarPropertyContent>(ContentManager::CAR_PROPERTY_PATH, errors);
    EXPECT_EQ(Joined(errors), "");
    // Without rows the check covers the catalogue alone; with them the car levels are also held
    // against the upgrade table.
    EXPECT_EQ(Joined(cars->Check(&rows)), "");
}

TEST(CatalogueData, CheckNamesTheCarAndTheField)
{
    CarConfigSum sum;
    CarConfig car;
    car.carId = 2;
    car.CompoundDebrisNum = 0;
    // One star with a high speed cap of 0, against the two star entries below, triggers both the
    // cap message and the star count message.
    car.carCeilings = {CarCeiling{3, 0, 2, 2}};
    car.EveryStarLevelDebris = {0, 10};
    sum.carConfigs = {car, car};
    // At index 1 an id of 2 is right, since ids run from 1 in list order. The second car is wrong
    // in its fragment kind, which is still CarDebris1, while the first is wrong in its id.
    sum.carConfigs[1].carId = 2;
    sum.tutorialCarConfig = car;
    sum.tutorialCarConfig.carId = 1;
    const std::string faults = Joined(sum.Check());
    for (const char* expected : {"carConfigs[0]: carId 2 must be 1", "carConfigs[1]: carDebristype CarDebris1",
                                 "carConfigs[0]: CompoundDebrisNum must be at least 1",
                                 "carConfigs[0]: carCeilings has 1 stars, EveryStarLevelDebris reaches 2",
                                 "carConfigs[0]: carCeilings[0].hignSpeedLevel must be at least 1"})
        EXPECT_NE(faults.find(expected), std::string::npos) << expected << "\n" << faults;

    std::map<int, CarPropertyContent> rows;
    // The table gets a row for car 2 alone, with two acceleration levels. A cap of 3 then reaches
    // past it, and the tutorial car with id 1 has no row.
    rows[2].carAccelerationNumInts = {1, 2};
    rows[2].carAccelerationNumPrices = {0, 10};
    const std::string withRows = Joined(sum.Check(&rows));
    EXPECT_NE(withRows.find("carCeilings[0].accelerationLevel 3 is beyond the 2 levels"), std::string::npos)
        << withRows;
    EXPECT_NE(withRows.find("tutorialCarConfig: no row 1 in the upgrade table"), std::string::npos) << withRows;
}

} // namespace

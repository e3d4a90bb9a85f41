// The shipped boss rivals of chapter 1 against the starter car: a clean run that only drives
// straight is beaten by the stronger rival, and the same run with two nitro bursts wins.

#include "tests/race/cars/PlayerCarRig.h"
#include "tests/race/cars/RivalRig.h"

#include "engine/assets/Archive.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ShippedFile(const std::string& path)
{
    std::string here = __FILE__;
    std::ifstream in(here.substr(0, here.rfind("/tests/")) + "/assets/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

template <class T> T Shipped(const std::string& path)
{
    return engine::ReadRecord<T>(engine::ParseJson(ShippedFile(path), path), path);
}

TEST(ShippedRivals, TheStarterCarBeatsTheBossRivalsOnlyByDrivingWell)
{
    const auto rule = Shipped<RaceCarSpawnRule>("Data/RaceCar/CityBossRaceCarRule.json");
    const auto cars = Shipped<CarConfigSum>("Data/CarConfigSum.json");
    const std::size_t band = 0; // the starter car's power lies far below the boss level's recommendation
    ASSERT_EQ(rule.datas.size(), 2u);
    ASSERT_FALSE(cars.carConfigs.empty());

    struct Row
    {
        const char* name;
        std::vector<float> nitroAt; // player distances of the nitro bursts
        bool won;
        int place;
    };
    const std::vector<Row> rows = {
        {"straight without nitro", {}, false, 2},
        {"two nitro bursts", {1000, 2500}, true, 1},
    };
    for (const Row& row : rows) {
        RaceRig race(RaceLevel(LevelModel::Race, 3500, 110, 1));
        race.catalogue->carConfigs[2].baseStat = cars.carConfigs[0].baseStat;
        const float rowDistance = race.manager->globalConfig->raceCarZDistance;
        std::vector<Rival> rivals;
        for (const RaceCarData& d : rule.datas)
            rivals.push_back(AddRival(race, d.position.x, rowDistance * float(d.position.y),
                                      d.behaviourDatas[band].behaviourNodes, d.stats[band], d.speed));
        std::size_t next = 0;
        ASSERT_TRUE(race.rt.RunUntil(
            [&] {
                if (next < row.nitroAt.size() && race.manager->distance() >= row.nitroAt[next]) {
                    race.car()->UseNitro();
                    ++next;
                }
                return !race.results.empty();
            },
            60 * 110))
            << row.name;
        EXPECT_EQ(race.results, std::vector<bool>{row.won}) << row.name;
        EXPECT_EQ(race.car()->place, row.place) << row.name;
        EXPECT_GT(race.car()->posZ(), rivals[0].car->posZ()) << row.name << ": the weaker rival stays behind";
    }
}

} // namespace

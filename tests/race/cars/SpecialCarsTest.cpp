// The special cars on a race over the traffic fixture: the security van's ram count and its reset on
// reuse, the rushing car's cut-in from either side, a rushing car without a rule as plain traffic,
// and special cars taken back when the player leaves them behind.

#include "../spawn/TrafficRig.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/RushCarController.h"
#include "race/cars/SecuricarController.h"
#include "race/spawn/RushCarSpawnRule.h"

#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

namespace {

// Puts the player's car onto the car and off it again: one ram.
void Ram(TrafficRace& race, CarController& car)
{
    // This is a reference to the live transform, so the position read through it follows the car
    // as it drives. The place to return to is therefore copied before the jump.
    engine::Transform& player = race.car().transform();
    car.transform().SetPosition({car.transform().position().x, 0, player.position().z + 60.0f});
    const engine::Vector3 away = player.position();
    player.SetPosition(car.transform().position());
    // The steps while the cars overlap let the contact be noticed, and the two after the player is
    // put back let it end. Without that gap the next ram could run on from this one.
    race.rt().Step(2);
    player.SetPosition(away);
    race.rt().Step(2);
}

// The count starts at 3 and falls by one with each ram. The sprint is given at exactly 0, and a
// further ram takes the count to -1 without a second reward.
TEST(SpecialCars, TheVanRewardsTheRamThatEmptiesItsCountOnlyAndStartsAfreshWhenReused)
{
    TrafficRace race({.normal = "Rules/VanTraffic"});
    race.tuning().securicarHp = 3;
    ASSERT_TRUE(race.Play());
    // The box is what the player's car hits the van with. It is centred 0.7 up and 1.6 high, so it
    // reaches from -0.1 to 1.5.
    auto* body = race.car().gameObject().AddComponent<engine::BoxCollider>();
    body->center = engine::Vector3(0.0f, 0.7f, 0.0f);
    body->size = engine::Vector3(2.1f, 1.6f, 5.1f);
    auto vans = race.Group("Rules/Vans");
    const float z = race.car().posZ() + 60.0f;
    // The cast gives null for another kind of car as well as for a failed spawn, and the assertion
    // after it stops the test in both cases.
    auto* van = dynamic_cast<SecuricarController*>(race.spawner().SpawnCar(*vans, 2, z, false, false));
    ASSERT_TRUE(van);
    const struct
    {
        int hp;
        bool reward;
    } rams[] = {{2, false}, {1, false}, {0, true}, {-1, false}};
    for (const auto& ram : rams) {
        SCOPED_TRACE("down to " + std::to_string(ram.hp));
        // Moves the van far ahead before the wait, so the player doesn't run into it and use up a
        // count that no row expects.
        van->transform().SetPosition({van->transform().position().x, 0, race.car().posZ() + 200.0f});
        race.rt().RunFor(1.5); // any sprint before has ended, the van still ahead
        // A sprint left over from an earlier ram would look like a reward for this one.
        ASSERT_FALSE(race.car().usingSmallSprint());
        Ram(race, *van);
        EXPECT_EQ(van->hp(), ram.hp);
        EXPECT_EQ(race.car().usingSmallSprint(), ram.reward);
        EXPECT_TRUE(van->gameObject().activeSelf());
        EXPECT_EQ(van->carState(), CarState::Normal) << "never thrown aside";
    }
    // The van goes back with its count at -1, so finding 3 after it is placed again shows that the
    // count was set afresh and not carried over.
    race.spawner().Despawn(van);
    // The spawner may hand out another car first, so up to four are placed, 100 apart to keep them
    // from overlapping, until this van is active again.
    for (int i = 0; i < 4 && !van->gameObject().activeSelf(); ++i)
        race.spawner().SpawnCar(*vans, 2, z + 100.0f * float(i), false, false);
    ASSERT_TRUE(van->gameObject().activeSelf()) << "the pool placed the same van again";
    EXPECT_EQ(van->hp(), 3);
}

// The player is in lane 1, so a car from lane 0 has to move right into lane 1, and one from lane 3
// has to move left into lane 2.
TEST(SpecialCars, ARushingCarCutsInTowardsThePlayerFromEitherSide)
{
    const struct
    {
        int lane;
        int dir;
    } rows[] = {{0, 1}, {3, -1}};
    for (const auto& row : rows) {
        SCOPED_TRACE("from lane " + std::to_string(row.lane));
        TrafficRace race({.rush = "Rules/RushCutIn"});
        race.tuning().turnAlertTime = 0.2f;
        ASSERT_TRUE(race.Play());
        ASSERT_EQ(race.car().curLaneIndex(), 1);
        auto rule = engine::Assets::Load<RushCarSpawnRule>("Rules/RushCutIn");
        auto* rush = dynamic_cast<RushCarController*>(
            race.spawner().SpawnCar(*rule->spawnGroup, row.lane, race.car().posZ() + 60.0f, false, false));
        ASSERT_TRUE(rush);
        // A direct SpawnCar call leaves the car without its rule, and without one it would stay in
        // its lane as plain traffic.
        rush->rushCarSpawnRule = rule;
        float yaw = 0.0f;
        const bool moved = race.rt().RunUntil(
            [&] {
                // Keeps the last value that isn't zero, as the input may already be back at zero
                // in the frame where the lane index changes.
                if (rush->input.x != 0.0f)
                    yaw = rush->input.x;
                return rush->curLaneIndex() != row.lane;
            },
            60 * 3);
        ASSERT_TRUE(moved);
        EXPECT_EQ(rush->curLaneIndex(), row.lane + row.dir);
        race.rt().RunFor(0.5);
        // The product is above zero when both signs agree: from lane 3 the direction is -1, so the
        // yaw must be negative too.
        EXPECT_GT(yaw * float(row.dir), 0.0f) << "the yaw swings the way it moves";
    }
}

TEST(SpecialCars, ARushingCarPlacedWithoutARuleDrivesAsPlainTraffic)
{
    TrafficRace race({.rush = "Rules/RushCutIn"});
    race.tuning().turnAlertTime = 0.2f;
    ASSERT_TRUE(race.Play());
    auto rule = engine::Assets::Load<RushCarSpawnRule>("Rules/RushCutIn");
    CarController* car = race.spawner().SpawnCar(*rule->spawnGroup, 0, race.car().posZ() + 60.0f, false, false);
    ASSERT_TRUE(car);
    // With the alert time cut to 0.2 seconds, 1.5 seconds would be ample for a cut-in, so staying
    // in lane 0 means that none was started.
    race.rt().RunFor(1.5);
    EXPECT_EQ(car->curLaneIndex(), 0);
    EXPECT_FLOAT_EQ(car->speed, 30.0f) << "the group's speed";
    // Puts the player 40 ahead of the car instead of waiting for it to be overtaken.
    race.car().transform().SetPosition({race.car().transform().position().x, 0, car->posZ() + 40.0f});
    race.rt().Step(2);
    EXPECT_FALSE(car->gameObject().activeSelf()) << "left behind, it goes back like any car";
}

// The two kinds are taken back by different measures. A van 40 behind goes in the first step,
// while an ambulance 20 behind stays until the gap has grown by more than the despawn distance
// beyond those 20.
TEST(SpecialCars, VansAndAmbulancesLeftBehindGoBackToTheirPools)
{
    TrafficRace race({.normal = "Rules/VanTraffic", .ambulance = "Rules/Ambulance"});
    ASSERT_TRUE(race.Play());
    const float p = race.car().posZ();
    CarController* van = race.spawner().SpawnCar(*race.Group("Rules/Vans"), 0, p - 40.0f, false, false);
    auto* ambulance = race.spawner().SpawnCar(*race.Group("Rules/Ambulances"), 3, p - 20.0f, false, false);
    ASSERT_TRUE(van && ambulance);
    // Standing still, the ambulance can't catch up, and the gap grows as the player drives on.
    ambulance->speed = 0.0f;
    race.rt().Step();
    EXPECT_FALSE(van->gameObject().activeSelf());
    EXPECT_TRUE(ambulance->gameObject().activeSelf()) << "it starts behind the player";
    ASSERT_TRUE(race.rt().RunUntil([&] { return !ambulance->gameObject().activeSelf(); }, 60 * 5));
    EXPECT_GT(race.car().posZ() - ambulance->posZ(), 20.0f + race.tuning().despawnDistance);
}

} // namespace

// The traffic spawner over the traffic fixture: the normal check's window and lane tests, oncoming
// cars, rush sequencing and free lanes, the ambulance drop, ghost waves, fixed segments cycling from a
// recorded z, the rival field and its strength bands, and rules refused at Init.

#include "TrafficRig.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/GhostCarController.h"
#include "race/cars/RaceCarController.h"
#include "race/spawn/NormalCarSpawnRule.h"

#include "core/progress/CarManager.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

namespace {

using engine::LogLevel;

TEST(CarSpawner, TheNormalCheckPlacesInItsWindowOnlyWhereTheLaneIsFree)
{
    // Positions in the table are distances ahead of the player. A car goes 40 past the lane's
    // cursor, and in play no nearer than 310: a cursor at 0 gives 40 at set-up and 310 in play,
    // while one at 300 gives 340 either way.
    struct Row
    {
        const char* name;
        bool isInit;
        float cursor;  // lane 0's cursor, ahead of the player
        float horizon; // the rule's spawnDistance
        std::optional<float> blockedAt;
        std::optional<float> expected; // the car's z ahead of the player; none: no car
    };
    // With outOfViewDistance 160, cars placed in play appear at least 310 ahead.
    const Row rows[] = {
        {"set-up places right at the cursor", true, 0, 400, {}, 40},
        {"in play a near cursor is pushed to the view bound", false, 0, 400, {}, 310},
        {"in play a cursor inside the window stays", false, 300, 400, {}, 340},
        {"a horizon nearer than the bound gives the bound", false, 0, 200, {}, 310},
        {"a cursor at the horizon places nothing", false, 400, 400, {}, {}},
        {"taken at the cursor", false, 0, 400, 40, {}},
        {"taken only at the view bound", false, 0, 400, 310, {}},
        {"set-up does not look at the view bound", true, 0, 400, 310, 40},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TrafficRace race({.normal = "Rules/Normal"});
        auto rule = engine::Assets::Load<NormalCarSpawnRule>("Rules/Normal");
        // The rule is changed through the asset before Play(), so the spawner already works with
        // the row's horizon when it starts.
        rule->spawnDistance = row.horizon;
        // Returning false holds the spawner back, so the road is still empty when play begins. The
        // callback is then removed, and the one check made by hand below is what places the car.
        race.spawner().checkCanSpawn = [](CarSpawner&) { return false; };
        ASSERT_TRUE(race.Play());
        race.spawner().checkCanSpawn = nullptr;
        ASSERT_TRUE(race.LiveTraffic().empty());
        const float p = race.car().posZ();
        // The call moves the cursors on by the given amount and does not set them. They are still
        // at 0 here, so lane 0 ends up at the player's z plus the row's cursor.
        race.spawner().CalLaneSpawnDistance(p + row.cursor);
        if (row.blockedAt)
            race.Block(0, p + *row.blockedAt);
        race.spawner().CheckForSpawnNormalCar(row.isInit);
        const auto cars = race.LiveTraffic();
        if (!row.expected) {
            EXPECT_TRUE(cars.empty());
            // A lane that was taken must keep its cursor, so that the same place is tried again
            // later. Moving it on would leave a gap in the traffic.
            EXPECT_FLOAT_EQ(race.spawner().laneSpawnDistance(0), p + row.cursor) << "the cursor stays";
            continue;
        }
        ASSERT_EQ(cars.size(), 1u);
        EXPECT_NEAR(cars[0]->posZ() - p, *row.expected, 0.01f);
        EXPECT_EQ(cars[0]->curLaneIndex(), 0);
        EXPECT_FLOAT_EQ(cars[0]->speed, 20.0f) << "the lane's speed";
        // The cursor goes to the horizon and not to the car just placed. With a horizon of 200 the
        // car stands at 310 and the cursor still moves to 200.
        EXPECT_FLOAT_EQ(race.spawner().laneSpawnDistance(0), p + row.horizon) << "the cursor jumps to the horizon";
    }
}

TEST(CarSpawner, AnOncomingCarComesLevelWithItsLaneButNeverOntoAnotherOncomingCar)
{
    TrafficRace race({.normal = "Rules/Normal"});
    race.spawner().checkCanSpawn = [](CarSpawner&) { return false; };
    ASSERT_TRUE(race.Play());
    race.spawner().checkCanSpawn = nullptr;
    // The four oncoming lanes lie at x 8, 11.5, 15 and 18.5. They are added after the gated start
    // and before the check that is to use them.
    for (int i = 0; i < 4; ++i)
        race.tuning().oppositeLanes.push_back(LaneInfo{8.0f + 3.5f * float(i), 0.0f});
    const float p = race.car().posZ();
    race.spawner().CalLaneSpawnDistance(p);
    race.spawner().CheckForSpawnNormalCar(true);
    auto cars = race.LiveTraffic();
    ASSERT_EQ(cars.size(), 2u);
    // The order in which the live cars are listed is not relied on; the oncoming flag tells which
    // of the two is which.
    CarController* oncoming = cars[0]->isOppsite ? cars[0] : cars[1];
    CarController* forward = cars[0]->isOppsite ? cars[1] : cars[0];
    EXPECT_FALSE(forward->isOppsite);
    EXPECT_FLOAT_EQ(oncoming->transform().position().x, 8.0f);
    EXPECT_FLOAT_EQ(oncoming->posZ(), forward->posZ());
    EXPECT_NEAR(oncoming->transform().rotation().EulerAngles().y, 180.0f, 0.01f);

    // Again at the same z with the forward lane cleared: the oncoming lane is still taken there.
    race.spawner().Despawn(forward);
    // The amount is relative, so taking off the current cursor and adding p brings lane 0 back to
    // exactly p, the place of the first check.
    race.spawner().CalLaneSpawnDistance(-race.spawner().laneSpawnDistance(0) + p);
    race.spawner().CheckForSpawnNormalCar(true);
    cars = race.LiveTraffic();
    // The two cars are the oncoming one from before and a new forward one. A second oncoming car
    // on top of the first would make three.
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(std::count_if(cars.begin(), cars.end(), [](CarController* c) { return c->isOppsite; }), 1);
}

// New cars of a pool each frame, with their z and the player's when first seen.
struct Sighting
{
    CarController* car;
    float z;
    float playerZ;
};

// Steps the race until enough cars have been seen or the frames run out. The list can come back
// short, so callers check its size before they index it, and it can run over when several cars
// appear in one frame. Cars are known by address, so a pooled car that returns is not listed
// again.
std::vector<Sighting> Watch(TrafficRace& race, const std::string& key, std::size_t count, int frames)
{
    std::vector<Sighting> seen;
    std::set<CarController*> known;
    for (int f = 0; f < frames && seen.size() < count; ++f) {
        race.rt().Step();
        // Positions are read after the step in which the car appeared, so they may already include
        // a frame of movement; callers allow for that with a tolerance.
        for (CarController* car : race.Live(key))
            if (known.insert(car).second)
                seen.push_back({car, car->posZ(), race.car().posZ()});
    }
    return seen;
}

TEST(CarSpawner, RushCarsComeOneAtATimeEachAfterThePlayerPassesThePrevious)
{
    TrafficRace race({.rush = "Rules/Rush"});
    ASSERT_TRUE(race.Play());
    // The player must still be well short of 400, where the first rush car belongs. Otherwise the
    // order of passing and appearing could not be observed.
    ASSERT_LT(race.car().posZ(), 300.0f);
    const auto seen = Watch(race, "CarTaxi", 2, 60 * 40);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NEAR(seen[0].z, 400.0f, 1.0f);
    EXPECT_LT(seen[0].playerZ, 400.0f);
    EXPECT_NEAR(seen[1].z, 700.0f, 1.0f);
    // The second car's z alone would not prove the sequence, because both could have been laid
    // together. The player's position when it appeared does.
    EXPECT_GT(seen[1].playerZ, 400.0f) << "the second waits until the player has passed the first";
}

TEST(CarSpawner, ARushCarTakesAFreeLane)
{
    TrafficRace race({.rush = "Rules/Rush"});
    ASSERT_TRUE(race.Play());
    // Lanes 0 to 2 are taken at 400, the z of the first rush car, which leaves lane 3 as the one
    // free choice.
    for (int lane = 0; lane < 3; ++lane)
        race.Block(lane, 400.0f);
    const auto seen = Watch(race, "CarTaxi", 1, 60);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].car->curLaneIndex(), 3);
}

TEST(CarSpawner, TheAmbulanceComesWhereThePlayerIsWhenItArrivesNotWhereTheWarningBegan)
{
    TrafficRace race({.ambulance = "Rules/Ambulance"});
    ASSERT_TRUE(race.Play());
    ASSERT_TRUE(race.rt().RunUntil([&] { return race.car().posZ() >= 150.0f; }, 60 * 30));
    // The player's z is noted near the start of the warning, to be compared with where the player
    // is once the ambulance appears.
    const float warnedAt = race.car().posZ();
    const auto seen = Watch(race, "Ambulance", 1, 60 * 3);
    ASSERT_EQ(seen.size(), 1u);
    CarController& ambulance = *seen[0].car;
    EXPECT_TRUE(dynamic_cast<AmbulanceController*>(&ambulance));
    // The ambulance is set 20 behind the player's z of the same frame. A position fixed at the
    // warning would be more than 50 further back.
    EXPECT_FLOAT_EQ(seen[0].z, seen[0].playerZ - 20.0f);
    EXPECT_GT(seen[0].playerZ - warnedAt, 50.0f) << "two seconds of driving lie between";
    // The speed at arrival comes from the player's top speed, at 1.2 times, while the car's own
    // normal speed remains that of its group.
    EXPECT_FLOAT_EQ(ambulance.speed, race.car().stat.maxSpeed * 1.2f);
    EXPECT_FALSE(ambulance.overtakable);
    EXPECT_FLOAT_EQ(ambulance.normalSpeed(), 50.0f) << "the group's speed";
}

TEST(CarSpawner, AGhostWaveRacesPastWithAStartBurst)
{
    TrafficRace race({.ghost = "Rules/Ghost"});
    ASSERT_TRUE(race.Play());
    const auto seen = Watch(race, "Car8Ghost", 1, 60 * 20);
    ASSERT_EQ(seen.size(), 1u);
    CarController& ghost = *seen[0].car;
    EXPECT_TRUE(dynamic_cast<GhostCarController*>(&ghost));
    EXPECT_GE(seen[0].playerZ, 60.0f);
    EXPECT_EQ(ghost.gameObject().tag, "Ghost");
    EXPECT_FLOAT_EQ(ghost.transform().position().x, race.tuning().lanes[1].position);
    const float top = race.car().stat.maxSpeed;
    // The burst is a tenth above the player's top speed. After another 1.2 seconds it must be
    // over, with the ghost down to the top speed itself.
    EXPECT_NEAR(ghost.speed, top * 1.1f, 0.01f);
    race.rt().RunFor(1.2);
    EXPECT_NEAR(ghost.speed, top, 0.01f);
    EXPECT_FALSE(ghost.spawner) << "nothing despawns a ghost";
}

// The two cars of each fixed copy as they appear: lane 0 at the copy's start, lane 2 30 behind it.
TEST(CarSpawner, AFixedSegmentRepeatsEachCopyStartingAfterTheCurrentZOfTheLastCar)
{
    TrafficRace race({.fixed = "Rules/Fixed"});
    ASSERT_TRUE(race.Play());
    // Positions in the rule count from the start of the course, so the world z of that start is
    // added for the first copy.
    const float zero = race.race->manager->distanceOffset();
    CarController* previousLast = nullptr;
    int seenId = -1; // cars are told apart by their serial number: pooled objects come back
    int copies = 0;
    for (int f = 0; f < 60 * 30 && copies < 4; ++f) {
        // The last car's z is read before the step, because the next copy is measured from where
        // that car was as the frame began. During the step it drives on, and its object may even
        // be placed anew.
        const float lastZBefore = previousLast ? previousLast->posZ() : 0.0f;
        race.rt().Step();
        std::vector<CarController*> fresh;
        for (CarController* car : race.LiveTraffic())
            if (car->debugId > seenId)
                fresh.push_back(car);
        // Frames without a new car are skipped, so the copy counter moves on only when a segment
        // has been laid.
        if (fresh.empty())
            continue;
        // The highest number is raised after both cars have been collected. Raising it inside the
        // first loop could hide the second car of the copy.
        for (CarController* car : fresh)
            seenId = std::max(seenId, car->debugId);
        ASSERT_EQ(fresh.size(), 2u) << "copy " << copies;
        CarController* first = fresh[0]->curLaneIndex() == 0 ? fresh[0] : fresh[1];
        CarController* last = fresh[0]->curLaneIndex() == 2 ? fresh[0] : fresh[1];
        // The first copy starts 100 past the start of the course, and later ones start 100 past
        // the last car of the copy before, wherever it has driven to.
        const float start = copies == 0 ? zero + 100.0f : lastZBefore + 100.0f;
        EXPECT_NEAR(first->posZ(), start, 1.0f) << "copy " << copies;
        EXPECT_NEAR(last->posZ() - first->posZ(), 30.0f, 0.01f);
        EXPECT_FLOAT_EQ(first->speed, 40.0f) << "the top speed less the lane's offset, under the group's";
        previousLast = last;
        ++copies;
    }
    // The loop can also end by running out of frames, so the count is checked to show that four
    // copies were compared.
    EXPECT_EQ(copies, 4);
}

TEST(CarSpawner, TheNextFixedCopyIsMeasuredFromWhereTheLastCarLeftNotFromItsNextPlacing)
{
    TrafficRace race({.fixed = "Rules/Fixed"});
    ASSERT_TRUE(race.Play());
    race.rt().Step();
    const auto cars = race.LiveTraffic();
    ASSERT_EQ(cars.size(), 2u);
    CarController* last = cars[0]->curLaneIndex() == 2 ? cars[0] : cars[1];
    // The z is noted before the car is given back, since its object is about to be placed
    // somewhere else.
    const float leftAt = last->posZ();
    race.spawner().Despawn(last);
    auto group = race.Group("Rules/Cars");
    // The pool decides which object it hands out, so cars are placed until the same one is active
    // again, with eight tries at most. They are 50 apart so that one does not stand in the way of
    // the next.
    for (int i = 0; i < 8 && !last->gameObject().activeSelf(); ++i)
        race.spawner().SpawnCar(*group, 1, leftAt + 1000.0f + 50.0f * float(i), false, false);
    ASSERT_TRUE(last->gameObject().activeSelf()) << "the pool placed the same car again";
    // A spawner that still looked at the car's object would now answer with a z at least 1000
    // further on.
    EXPECT_NEAR(race.spawner().fixedSpawnOffset(), leftAt + 100.0f, 0.01f);
}

TEST(CarSpawner, TheIntroShiftOfTheFirstFixedSegmentHoldsWhenNothingIsLaidAtOnce)
{
    TrafficRace race({.fixed = "Rules/FixedFar"});
    ASSERT_TRUE(race.Play());
    const float zero = race.race->manager->distanceOffset();
    race.rt().Step();
    EXPECT_TRUE(race.LiveTraffic().empty());
    // The shift has to be applied even though this step laid no car. If it were tied to the first
    // placing, the offset would lack the start of the course here.
    EXPECT_NEAR(race.spawner().fixedSpawnOffset(), zero + 100.0f, 0.01f);
    ASSERT_TRUE(race.rt().RunUntil([&] { return !race.LiveTraffic().empty(); }, 60 * 20));
    for (CarController* car : race.LiveTraffic()) {
        // The lane 0 car stands at the start of the segment, so it is the one whose z shows where
        // the segment was put.
        if (car->curLaneIndex() == 0) {
            EXPECT_NEAR(car->posZ(), zero + 100.0f, 1.0f);
        }
    }
}

TEST(CarSpawner, StrengthBandsAtTheirEdges)
{
    const struct
    {
        float x;
        // The band numbers do not rise with x: below -50 is 0, from -50 up to 0 is 2, from 0 to 50
        // inclusive is 3, and above 50 is 1. Both -50 and 50 belong to the inner bands.
        int band;
    } rows[] = {{-50.01f, 0}, {-50.0f, 2}, {-0.01f, 2}, {0.0f, 3}, {50.0f, 3}, {50.01f, 1}};
    for (const auto& row : rows)
        EXPECT_EQ(CarSpawner::StrengthBand(row.x), row.band) << row.x;
}

TEST(CarSpawner, TheRivalFieldKeepsTwoRivalsOfOneLaneAndHoldsThePlayerApart)
{
    // The fixture has no car property table, so the car in use rates 0 (with a warning): 10 above
    // the recommendation is band 3.
    TrafficRace race({.rivals = "Rules/Rivals"}, -10.0f);
    std::vector<RaceCarController*> placed;
    std::vector<float> placedZ;
    // The listener is added before Play() because the field is placed while the race is being set
    // up. It stores each z at once, since the rivals drive off afterwards.
    race.spawner().onCarplace.Subscribe([&](RaceCarController* rival) {
        placed.push_back(rival);
        placedZ.push_back(rival->posZ());
    });
    ASSERT_TRUE(race.Play());
    ASSERT_EQ(placed.size(), 3u) << "the entry without stats stays out";
    EXPECT_TRUE(race.rt().log().Contains("datas[3] has no stats or no behaviourDatas", LogLevel::Error));
    const auto& field = race.spawner().raceCars;
    // The field is keyed by lane and holds the three rivals and the player. Two entries share lane
    // 2, so a container with one car per lane would lose a rival.
    EXPECT_EQ(field.size(), 4u);
    EXPECT_EQ(field.count(2), 2u);
    auto [first, end] = field.equal_range(1);
    // The count must be right before the second entry is reached through std::next, which would
    // otherwise step past the range.
    ASSERT_EQ(std::distance(first, end), 2);
    EXPECT_EQ(first->second.get(), placed[2]) << "the rival of lane 1 first";
    EXPECT_EQ(std::next(first)->second.get(), &race.car());
    EXPECT_FLOAT_EQ(placed[0]->stat.maxSpeed, 130.0f) << "band 3";
    EXPECT_FLOAT_EQ(placed[1]->stat.maxSpeed, 110.0f) << "band 3 clamped to the last of two entries";
    // The addresses are compared, so the rival must point into the rule's own entry and not at a
    // copy. That pointer stays good only while the rule and its list are left in place.
    EXPECT_EQ(placed[0]->raceCarBehaviour, &placed[0]->spawnRule->datas[0].behaviourDatas[3]);
    EXPECT_FLOAT_EQ(placedZ[1], 2 * race.tuning().raceCarZDistance) << "rows of raceCarZDistance";
    EXPECT_EQ(placed[1]->gameObject().tag, "Ghost");
}

TEST(CarSpawner, AKindsShareOfTheDrawsIsItsGroupsWeightSplitOverTheGroupsKinds)
{
    auto group = [](std::vector<CarType> kinds, int prob) {
        auto g = std::make_shared<CarSpawnGroup>();
        g->carTypes = std::move(kinds);
        g->prob = prob;
        return g;
    };
    NormalCarSpawnRule rule;
    rule.carSpawnGroups = {group({CarType::Car1, CarType::Car6}, 3), group({CarType::Car1}, 1),
                           group({CarType::Car9}, 0)};
    // The weights add up to 4. Car1 gets half of the first group's 3/4, which is 0.375, and the
    // whole of the second group's 1/4, together 0.625. Car6 gets the other 0.375.
    EXPECT_FLOAT_EQ(rule.KindShare(CarType::Car1), 0.625f);
    EXPECT_FLOAT_EQ(rule.KindShare(CarType::Car6), 0.375f);
    EXPECT_FLOAT_EQ(rule.KindShare(CarType::Car9), 0.0f) << "a group of weight 0 is never drawn";
    // A kind that is in none of the groups has a share of 0 and is not an error.
    EXPECT_FLOAT_EQ(rule.KindShare(CarType::Ambulance), 0.0f);
}

TEST(CarSpawner, APoolIsMadeAtInitForTheTrafficItsKindCanHaveOnTheRoad)
{
    const struct
    {
        const char* name;
        float horizon;
        int capacity; // of Car1, half the draws of Rules/Normal
    } rows[] = {
        // 4 lanes each way, from 30 m behind the player to the horizon, a car per 40 m.
        {"a full road of the horizon", 400, 44},
        {"a short road keeps the least pool", 20, CarSpawner::POOL_SIZE},
        {"a horizon out of reach stops at the largest", 1e30f, CarSpawner::MAX_POOL_SIZE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrafficRace race({.normal = "Rules/Normal"});
        // The horizon must be changed before Play(), since the pools are sized from it at set-up.
        // For 400 the stretch is 430 long, room for 11 cars a lane at one per 40; eight lanes make
        // 88, and half of the draws gives 44.
        engine::Assets::Load<NormalCarSpawnRule>("Rules/Normal")->spawnDistance = row.horizon;
        ASSERT_TRUE(race.Play());
        EXPECT_EQ(race.spawner().carPools().at("Car1")->Capacity(), row.capacity);
        // Car6 is expected to have the same share of the draws as Car1, and so the same capacity.
        EXPECT_EQ(race.spawner().carPools().at("Car6")->Capacity(), row.capacity);
    }
}

TEST(CarSpawner, RulesThatDoNotFitTheRoadOrTheirTemplatesAreRefusedAtInit)
{
    const struct
    {
        const char* name;
        TrafficRules rules;
        const char* logged;
    } rows[] = {
        {"a ghost lane off the road",
         {.ghost = "Rules/GhostOffRoad"},
         "spawnPositions[0].cars[0].position.x is lane 7"},
        {"a rush group without the rush behaviour",
         {.rush = "Rules/RushWithoutBehaviour"},
         "the template 'Car1' has no RushCarController"},
        {"a group without car types", {.normal = "Rules/NormalEmptyGroup"}, "carTypes is empty"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TrafficRace race(row.rules);
        // A refused rule must not stop the race: it still reaches play, with the error in the log.
        ASSERT_TRUE(race.Play());
        EXPECT_TRUE(race.rt().log().Contains(row.logged, LogLevel::Error));
        // A row sets one of these three rules and leaves the others unset, so a single check that
        // none is held fits the whole table.
        EXPECT_FALSE(race.spawner().ghostCarSpawnRule() || race.spawner().rushCarSpawnRule() ||
                     race.spawner().normalCarSpawnRule());
        // Two seconds of play give a rule that was refused but still in use the chance to put a
        // car on the road.
        race.rt().RunFor(2.0);
        EXPECT_TRUE(race.spawner().carPools().empty() || race.LiveTraffic().empty());
    }
}

} // namespace

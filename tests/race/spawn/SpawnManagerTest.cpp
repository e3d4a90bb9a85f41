// The registry's answers at their strict and non-strict boundaries, the placing of the racers, and
// the order by z as cars move, come and go.

#include "tests/race/cars/CarRig.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/RaceCarController.h"
#include "race/items/Slope.h"
#include "tutorial/TutorialPlayDialog.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

enum class Kind
{
    Plain,
    Ambulance,
    Rival
};

// Cars 5 units long, so that every gap in the tables is exact in floats.
class Registry : public CarRig
{
public:
    using CarRig::CarRig;

    // `z` is the middle of the car, which reaches 2.5 to each side. The gap between two cars in a
    // lane is therefore their distance in z minus 5: cars at 0 and 6.5 are 1.5 apart.
    CarController* Car(int lane, float z, Kind kind = Kind::Plain)
    {
        CarController* car = kind == Kind::Ambulance ? AddCar<AmbulanceController>(lane, z)
                             : kind == Kind::Rival   ? AddCar<RaceCarController>(lane, z)
                                                     : AddCar(lane, z);
        car->frontLength = car->backLength = 2.5f;
        return car;
    }

    // Makes an item of type T and enters it in the registry once its lane and length are set. `z`
    // is its middle, so the default length of 4 puts its start 2 before `z`. The x position stays
    // 0 in each lane, since the queries go by curLaneIndex.
    template <class T = ItemTrigger> T* Item(int lane, float z, float length = 4.0f)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Item");
        object->transform().SetPosition(engine::Vector3(0.0f, 0.0f, z));
        T* item = object->AddComponent<T>();
        item->curLaneIndex = lane;
        item->length = length;
        registry->AddItem(item);
        return item;
    }
};

TEST(SpawnManager, TheCarAheadIsInTheLaneWithinTheNearestDistanceStrictly)
{
    struct Row
    {
        const char* name;
        float gap;
        int laneShift;
        Kind kind;
        bool found;
    };
    const std::vector<Row> rows = {
        {"1.5 ahead", 1.5f, 0, Kind::Plain, true},           {"just inside", 1.75f, 0, Kind::Plain, true},
        {"at nearestDistacne", 2.0f, 0, Kind::Plain, false}, {"touching", 0.0f, 0, Kind::Plain, false},
        {"overlapping", -1.0f, 0, Kind::Plain, false},       {"in the next lane", 1.5f, 1, Kind::Plain, false},
        {"an ambulance", 1.5f, 0, Kind::Ambulance, false},   {"a rival", 1.5f, 0, Kind::Rival, false},
    };
    for (const Row& row : rows) {
        Registry road;
        CarController* asking = road.Car(1, 0.0f);
        CarController* ahead = road.Car(1 + row.laneShift, 5.0f + row.gap, row.kind);
        EXPECT_EQ(road.registry->GetFrontCar(asking), row.found ? ahead : nullptr) << row.name;
    }
}

TEST(SpawnManager, TheCarAheadIsTheFirstThatQualifiesInZOrderAsTheCarsMove)
{
    Registry road;
    CarController* asking = road.Car(1, 0.0f);
    // The ambulance has the smallest gap, 0.5, yet the search goes on past it. `near` follows with
    // a gap of 1.0 and `far` with 1.5, both within 2.0, so the order by z decides between them.
    road.Car(1, 5.5f, Kind::Ambulance);
    CarController* near = road.Car(1, 6.0f);
    CarController* far = road.Car(1, 6.5f);
    EXPECT_EQ(road.registry->GetFrontCar(asking), near);

    // A car taken off the road leaves the answers at once, and comes back with its next placing.
    road.registry->RemoveCar(near);
    EXPECT_EQ(road.registry->GetFrontCar(asking), far);
    road.registry->AddCar(near);
    EXPECT_EQ(road.registry->GetFrontCar(asking), near);

    // Positions are read again in the next frame.
    near->transform().SetPosition(engine::Vector3(road.LaneX(1), 0.0f, -20.0f));
    // At -20 `near` lies behind the asking car and drops out, which leaves `far`, 1.5 ahead, as
    // the first that qualifies.
    road.rt.Step();
    EXPECT_EQ(road.registry->GetFrontCar(asking), far);
}

TEST(SpawnManager, TheOvertakeWindowWidensWithThePlayersSpeed)
{
    // Speed and expected window. The values fit 15 up to speed 60 and 0.2 more for each unit above
    // it: 100 gives 15 + 40 * 0.2 = 23. Speed 5000 would give 1003 by that slope and is held at
    // 215 instead.
    const std::vector<std::pair<float, float>> rows = {
        {40.0f, 15.0f}, {60.0f, 15.0f}, {100.0f, 23.0f}, {5000.0f, 215.0f}};
    for (const auto& [speed, distance] : rows) {
        Registry road;
        road.AddPlayer(1, 0.0f, speed);
        EXPECT_FLOAT_EQ(road.registry->overtakeDistance(), distance) << "speed " << speed;
    }
}

TEST(SpawnManager, TheCarALaneChangeWillOvertakeIsAheadInTheWindow)
{
    struct Row
    {
        const char* name;
        float gap;
        bool overtakable;
        bool enabled;
        bool found;
        bool perfect;
    };
    // Without a player the window is dynamicOvertakeDistance, 15; perfect below 5.
    const std::vector<Row> rows = {
        {"just inside perfect", 4.75f, true, true, true, true},
        {"at the perfect distance", 5.0f, true, true, true, false},
        {"just inside the window", 14.75f, true, true, true, false},
        {"at the window", 15.0f, true, true, false, false},
        {"touching", 0.0f, true, true, false, false},
        {"already overtaken", 3.0f, false, true, false, false},
        {"knocked off", 3.0f, true, false, false, false},
    };
    for (const Row& row : rows) {
        Registry road;
        CarController* asking = road.Car(2, 100.0f);
        CarController* ahead = road.Car(2, 105.0f + row.gap);
        ahead->overtakable = row.overtakable;
        ahead->SetEnabled(row.enabled);
        // Starts out true so that the rows with no car prove the query writes false and does not
        // leave the caller's value as it was.
        bool perfect = true;
        EXPECT_EQ(road.registry->GetWillOvertakeCar(asking, perfect), row.found ? ahead : nullptr) << row.name;
        EXPECT_EQ(perfect, row.perfect) << row.name;
    }
}

TEST(SpawnManager, TheCarJustOvertakenIsBehindInTheNewLane)
{
    struct Row
    {
        const char* name;
        float z; // the asking car is at 100, 5 long
        int lane;
        Kind kind;
        bool overtakable;
        bool found;
        bool perfect;
    };
    // The near limit compares the middles, the far limit the gap. At 99.5 the cars overlap, yet
    // the other one counts as behind and perfect; at 100.0 it is level and does not count. At
    // 90.25 the gap is 100 - 5 - 90.25 = 4.75, under the perfect distance of 5, and at 80.0 it is
    // 15, already outside.
    const std::vector<Row> rows = {
        {"overlapping just below", 99.5f, 2, Kind::Plain, true, true, true},
        {"level", 100.0f, 2, Kind::Plain, true, false, false},
        {"4.75 behind", 90.25f, 2, Kind::Plain, true, true, true},
        {"5 behind", 90.0f, 2, Kind::Plain, true, true, false},
        {"14.75 behind", 80.25f, 2, Kind::Plain, true, true, false},
        {"15 behind", 80.0f, 2, Kind::Plain, true, false, false},
        {"already overtaken", 95.0f, 2, Kind::Plain, false, false, false},
        {"a rival", 95.0f, 2, Kind::Rival, true, false, false},
        {"in the old lane", 95.0f, 1, Kind::Plain, true, false, false},
    };
    for (const Row& row : rows) {
        Registry road;
        CarController* asking = road.Car(2, 100.0f);
        CarController* passed = road.Car(row.lane, row.z, row.kind);
        passed->overtakable = row.overtakable;
        bool perfect = true;
        EXPECT_EQ(road.registry->GetOvertakeCar(asking, perfect), row.found ? passed : nullptr) << row.name;
        EXPECT_EQ(perfect, row.perfect) << row.name;
    }

    // Two cars qualify here, with gaps of 0 and 10. The query takes the first in z order, so the
    // answer is the rearmost one, not the one nearest to the asking car.
    Registry road;
    CarController* asking = road.Car(2, 100.0f);
    road.Car(2, 95.0f);
    CarController* rearmost = road.Car(2, 85.0f);
    bool perfect = false;
    EXPECT_EQ(road.registry->GetOvertakeCar(asking, perfect), rearmost);
}

TEST(SpawnManager, TheFirstTutorialsOvertakeLessonCountsAnyLaneChange)
{
    // While the lesson is open, lane, distance and side are ignored: the answer is in lane 0 and
    // 300 ahead of a player in lane 2. Of the two cars the one with the lower z is taken, and
    // `perfect` is set despite the distance.
    Registry road({.firstTutorial = true});
    PlayerCarController* asking = road.AddPlayer(2, 100.0f);
    CarController* rearmost = road.Car(0, 400.0f);
    road.Car(3, 500.0f);
    bool perfect = false;
    EXPECT_EQ(road.registry->GetOvertakeCar(asking, perfect), rearmost);
    EXPECT_TRUE(perfect);

    // Once the flag is set the ordinary rules are back. Nothing is behind the player in lane 2, so
    // the answer is null and the true left in `perfect` has to be overwritten.
    TutorialPlayDialog::Instance()->isCompleteOvertake = true;
    EXPECT_EQ(road.registry->GetOvertakeCar(asking, perfect), nullptr);
    EXPECT_FALSE(perfect);
}

TEST(SpawnManager, TheRampAheadIsARampInTheLaneWithinTheSlopeDistance)
{
    struct Row
    {
        const char* name;
        float gap; // from the car's front to the ramp's start
        int lane;
        bool isRamp;
        bool found;
    };
    const std::vector<Row> rows = {
        {"just inside", 59.5f, 1, true, true},
        {"at nearestSlopeDistacne", 60.0f, 1, true, false},
        {"at the front", 0.0f, 1, true, false},
        {"in another lane", 20.0f, 2, true, false},
        {"an item that is no ramp", 20.0f, 1, false, false},
    };
    for (const Row& row : rows) {
        Registry road;
        CarController* asking = road.Car(1, 0.0f);
        // Half the car, the gap, and half the item's length of 4. A gap of 59.5 puts the middle at
        // 64 and the start at 62, which is 59.5 beyond the car's front at 2.5.
        const float z = 2.5f + row.gap + 2.0f;
        ItemTrigger* item = row.isRamp ? road.Item<Slope>(row.lane, z) : road.Item(row.lane, z);
        EXPECT_EQ(road.registry->GetFrontSlope(asking), row.found ? item : nullptr) << row.name;
    }
}

TEST(SpawnManager, LaneTestsAtTheirBoundaries)
{
    Registry road;
    // One road serves the whole table. The speed of 10 matters to Move: in 1 second this car gets
    // from 100 to 110.
    road.Car(1, 100.0f)->speed = 10.0f;
    road.Item(2, 200.0f);
    road.Item<Slope>(3, 300.0f);
    road.Item<Slope>(2, 100.0f);
    CarController* oncoming = road.AddCar(0, 100.0f, 0.0f, false);
    // An oncoming car entered this way does not take up its lane for placing: lane 0 at z 100 is
    // free although the car stands right there.
    road.registry->AddOppositeCar(oncoming);

    enum Query
    {
        Place, // IsLaneAvailableOnPos
        Move,  // CanTurnLaneAvailableOnPos with a move of 1 second
        Swerve // CanTurnLaneAvailableOnPos without travel
    };
    struct Row
    {
        const char* name;
        Query query;
        int lane;
        float z;
        bool free;
    };
    // Distances run from the asked z to the middle of the car or item, and the limit itself is
    // free: 30 for cars and items, 60 for ramps. Move stretches the car's upper limit by its
    // travel, 100 + 10 + 30 = 140, and leaves the lower one at 70. Move pays no heed to ramps and
    // Swerve none to items. Both refuse lanes outside 0 to 3, while Place accepts lane 7, so that
    // check is left to its caller.
    const std::vector<Row> rows = {
        {"place 29.9 ahead of a car", Place, 1, 129.9f, false},
        {"place 30 ahead of a car", Place, 1, 130.0f, true},
        {"place 29.9 behind a car", Place, 1, 70.1f, false},
        {"place 30 behind a car", Place, 1, 70.0f, true},
        {"place next to an oncoming car", Place, 0, 100.0f, true},
        {"place in a lane the road lacks", Place, 7, 100.0f, true},
        {"place near an item", Place, 2, 229.9f, false},
        {"place off an item", Place, 2, 230.0f, true},
        {"place near a ramp", Place, 3, 359.9f, false},
        {"place off a ramp", Place, 3, 360.0f, true},
        {"move at the rear margin", Move, 1, 70.0f, true},
        {"move inside the rear margin", Move, 1, 70.1f, false},
        {"move into the car's travel", Move, 1, 139.9f, false},
        {"move beyond the car's travel", Move, 1, 140.0f, true},
        {"move onto a ramp", Move, 2, 100.0f, true},
        {"move off the left edge", Move, -1, 500.0f, false},
        {"move off the right edge", Move, 4, 500.0f, false},
        {"swerve 29.9 ahead of a car", Swerve, 1, 129.9f, false},
        {"swerve 30 ahead of a car", Swerve, 1, 130.0f, true},
        {"swerve near a ramp", Swerve, 2, 159.9f, false},
        {"swerve off a ramp", Swerve, 2, 160.0f, true},
        {"swerve by an item", Swerve, 2, 200.0f, true},
        {"swerve off the road", Swerve, 4, 500.0f, false},
    };
    for (const Row& row : rows) {
        bool free = false;
        switch (row.query) {
        case Place:
            free = road.registry->IsLaneAvailableOnPos(row.lane, row.z);
            break;
        case Move:
            free = road.registry->CanTurnLaneAvailableOnPos(row.lane, row.z, 1.0f);
            break;
        case Swerve:
            free = road.registry->CanTurnLaneAvailableOnPos(row.lane, row.z);
            break;
        }
        EXPECT_EQ(free, row.free) << row.name;
    }
}

TEST(SpawnManager, RacersArePlacedByZWithEqualZInTheOrderTheyCame)
{
    Registry road;
    PlayerCarController* player = road.AddPlayer(1, 500.0f);
    CarController* leader = road.Car(2, 620.0f, Kind::Rival);
    CarController* last = road.Car(3, 480.0f, Kind::Rival);
    // The rivals are among the racers already; the player joins through this call. Places are
    // worked out during the step, so they are read after it: 620, 500 and 480 give 1, 2 and 3.
    road.registry->AddPlayerCar();
    road.rt.Step();
    EXPECT_EQ(player->place, 2);
    EXPECT_EQ(leader->place, 1);
    EXPECT_EQ(last->place, 3);
    ASSERT_EQ(road.registry->raceCarControllers().size(), 3u);
    EXPECT_EQ(road.registry->raceCarControllers()[0].get(), leader);

    // Level racers keep their order frame after frame, and queries do not reorder the racers.
    last->transform().SetPosition(engine::Vector3(road.LaneX(3), 0.0f, 620.0f));
    // `leader` and `last` are now both at 620. An unstable sort could swap them from one frame to
    // the next; `leader` was ahead before, so it keeps place 1, and `last` moves up to 2, past the
    // player at 500.
    for (int frame = 0; frame < 5; ++frame) {
        road.rt.Step();
        bool perfect = false;
        road.registry->GetOvertakeCar(player, perfect);
        EXPECT_EQ(leader->place, 1);
        EXPECT_EQ(last->place, 2);
        EXPECT_EQ(road.registry->raceCarControllers()[1].get(), last);
    }

    // A racer that is taken off the road stays among the racers.
    road.registry->RemoveCar(leader);
    // RemoveCar takes the car out of the traffic queries but not out of raceCarControllers, so
    // after another step it still holds first place.
    road.rt.Step();
    EXPECT_EQ(leader->place, 1);
}

} // namespace

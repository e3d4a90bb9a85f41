// The autopilot's choices on a road set up by hand, the car at 100 m/s and traffic at 50 m/s unless a
// row says otherwise: late dodges, cut-ins, checkpoints, pickups, ramps, trucks, blinkers and jumps.

#include "devtools/RaceAutopilot.h"

#include "../race/cars/PlayerCarRig.h"

#include "race/items/ItemTrigger.h"
#include "race/items/Slope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// Set against the traffic speed, this gives a closing speed of 50 m/s: a gap shrinks by 50 m in
// each second.
constexpr float CAR_SPEED = 100.0f;
constexpr float TRAFFIC_SPEED = 50.0f;

// One object on the road of a row. The truck and blinker fields count only for a traffic car; for
// an item the setup does not read them.
struct Thing
{
    int lane;
    float dz;                                    // from the player's car to the thing's centre
    std::optional<ItemType> item = std::nullopt; // a traffic car when empty
    bool truck = false;
    int blinker = 0; // -1 left, +1 right
};

Thing Truck(int lane, float dz)
{
    // The empty braces leave the item unset, which is what makes this a traffic car.
    return {lane, dz, {}, true};
}

Thing Signalling(int lane, float dz, int blinker)
{
    return {lane, dz, {}, false, blinker};
}

// Turns a decision into text, with "none" for no swipe, so a failed row prints readable names and
// an empty decision can be compared like any other.
std::string Name(std::optional<RaceAction> action)
{
    return action ? RaceInputScript::ActionName(*action) : "none";
}

TEST(RaceAutopilot, DecidesFromWhatIsAheadBesideAndJustBehind)
{
    // Closing at 50 m/s with 4.7 m of car lengths: a car 20 m ahead is 0.31 s away, inside the
    // 23 m overtake window; 16 m ahead (0.23 s) is the last moment for a lane change.
    struct Row
    {
        const char* name;
        std::vector<Thing> road;
        std::optional<RaceAction> expected;
    };
    // Lanes count from 0 at the left and the player is in lane 1, so 0 and 2 are beside it and 3
    // is two to the right. Neighbouring rows differ in one thing to mark a limit: with cars at 25
    // m on both sides, one 20 m ahead means waiting and one 16 m ahead means a jump. A car 6 m
    // behind invites a cut-in, while one at 0 m or at -20 m does not, nor does a truck at -6 m.
    const Row rows[] = {
        {"empty road", {}, std::nullopt},
        {"car ahead, not yet in the overtake window", {{1, 40.0f}}, std::nullopt},
        {"car ahead in the window: dodge now, the left lane wins a tie", {{1, 20.0f}}, RaceAction::Left},
        {"car ahead, the left lane too short", {{1, 20.0f}, {0, 30.0f}}, RaceAction::Right},
        {"car ahead, both lanes too short: wait for the last moment",
         {{1, 20.0f}, {0, 25.0f}, {2, 25.0f}},
         std::nullopt},
        {"last moment, both lanes too short: jump", {{1, 16.0f}, {0, 25.0f}, {2, 25.0f}}, RaceAction::Up},
        {"a truck is dodged earlier", {Truck(1, 24.0f), {0, 30.0f}, {2, 30.0f}}, RaceAction::Up},
        {"a car just passed on the right: cut in front of it", {{2, -6.0f}}, RaceAction::Right},
        {"a car alongside on the right: too close to cut in", {{2, 0.0f}}, std::nullopt},
        {"a car passed long ago", {{2, -20.0f}}, std::nullopt},
        {"a truck just passed is given more room", {Truck(2, -6.0f)}, std::nullopt},
        {"a car on the left signalling into this lane", {Signalling(0, 15.0f, 1)}, RaceAction::Right},
        {"a car on the left signalling away", {Signalling(0, 15.0f, -1)}, std::nullopt},
        {"coins on the right", {{2, 30.0f, ItemType::SmallCoins}}, RaceAction::Right},
        {"coins too far", {{2, 90.0f, ItemType::BigCoins}}, std::nullopt},
        {"a checkpoint two lanes right outweighs coins on the left",
         {{3, 200.0f, ItemType::CheckPoint}, {0, 30.0f, ItemType::SmallCoins}},
         RaceAction::Right},
        {"a barrier ahead", {{1, 10.0f, ItemType::Barrier}}, RaceAction::Left},
        {"a ramp ahead before a car", {{1, 8.0f, ItemType::Slope}, {1, 14.0f}}, std::nullopt},
        {"a ramp on the right", {{2, 30.0f, ItemType::Slope}}, RaceAction::Right},
    };
    for (const Row& row : rows) {
        PlayerRace race;
        race.Play();
        PlayerCarController& car = race.car();
        // The lanes of the rows are written for a player in lane 1, so another starting lane would
        // make them all mean something else.
        ASSERT_EQ(car.curLaneIndex(), 1);
        // Set by hand once the race is in play. No frame runs between this and the decisions, so
        // the speed and the distances stay as the row states them.
        car.speed = CAR_SPEED;
        for (const Thing& thing : row.road) {
            if (!thing.item) {
                CarController* traffic = race.Traffic(thing.lane, thing.dz, TRAFFIC_SPEED, thing.truck);
                if (thing.blinker != 0) {
                    // A car signals by having an object in its left or right lane-change effect,
                    // so a bare object in the right field is enough.
                    engine::SceneObject* light = engine::SceneObject::Create("Blinker");
                    (thing.blinker < 0 ? traffic->changeLeftLaneEffect : traffic->changeRightLaneEffect) = light;
                }
                continue;
            }
            engine::SceneObject* object = engine::SceneObject::Create("Item");
            // A ramp needs its own component class, while the other items use the base one. Both
            // are handled through the base pointer from here on.
            ItemTrigger* item =
                *thing.item == ItemType::Slope ? object->AddComponent<Slope>() : object->AddComponent<ItemTrigger>();
            item->itemType = *thing.item;
            item->curLaneIndex = thing.lane;
            // The distance is added to the player's position, so dz is relative wherever the car
            // stands after Play.
            object->transform().SetPosition(
                {race.tuning().lanes[std::size_t(thing.lane)].position, 0, car.posZ() + thing.dz});
            race.race->registry->AddItem(item);
        }
        std::vector<CarController*> cars;
        std::vector<ItemTrigger*> items;
        race.race->registry->CollectCars(cars);
        race.race->registry->CollectItems(items);
        // The lists come from the registry, so this catches an object that was not registered, and
        // also a car or item of the race itself that would disturb the row.
        ASSERT_EQ(cars.size() + items.size(), row.road.size()) << row.name;
        // A pilot remembers its last swipe, as the second Decide below shows, so each row needs a
        // new one.
        RaceAutopilot pilot;
        const RaceAutopilot::Road road{car, *race.race->registry, race.tuning(), cars, items, 10.0f};
        EXPECT_EQ(Name(pilot.Decide(road)), Name(row.expected)) << row.name;
        if (row.expected) {
            // The road has not changed, so the reason for the swipe is still there; only the
            // pilot's memory of the first answer can turn this one into none.
            EXPECT_EQ(Name(pilot.Decide(road)), "none") << row.name << ": one swipe at a time";
        }
    }
}

} // namespace

// The autopilot's choices on a road set up by hand: away from what it would hit, towards pickups,
// over a ramp, and up when every lane is shut.

#include "devtools/RaceAutopilot.h"

#include "../race/cars/PlayerCarRig.h"

#include "race/items/ItemTrigger.h"
#include "race/items/Slope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

struct Thing
{
    int lane;
    float dz;
    std::optional<ItemType> item; // a traffic car standing still when empty
};

std::string Name(std::optional<RaceAction> action)
{
    return action ? RaceInputScript::ActionName(*action) : "none";
}

TEST(RaceAutopilot, SwipesAwayFromWhatItWouldHitAndTowardsPickups)
{
    struct Row
    {
        const char* name;
        std::vector<Thing> road;
        std::optional<RaceAction> expected;
    };
    const Row rows[] = {
        {"empty road", {}, std::nullopt},
        {"car far ahead", {{1, 120.0f, {}}}, std::nullopt},
        {"car close ahead: the left lane wins a tie", {{1, 12.0f, {}}}, RaceAction::Left},
        {"car ahead and one on the left", {{1, 12.0f, {}}, {0, 14.0f, {}}}, RaceAction::Right},
        {"every lane near it shut", {{1, 12.0f, {}}, {0, 14.0f, {}}, {2, 14.0f, {}}}, RaceAction::Up},
        {"car ahead, coins on the right", {{1, 12.0f, {}}, {2, 30.0f, ItemType::SmallCoins}}, RaceAction::Right},
        {"coins on the right only", {{2, 30.0f, ItemType::SmallCoins}}, RaceAction::Right},
        {"coins too far", {{2, 90.0f, ItemType::BigCoins}}, std::nullopt},
        {"a barrier ahead", {{1, 10.0f, ItemType::Barrier}}, RaceAction::Left},
        {"a ramp ahead before a car", {{1, 8.0f, ItemType::Slope}, {1, 14.0f, {}}}, std::nullopt},
    };
    for (const Row& row : rows) {
        PlayerRace race;
        race.Play();
        PlayerCarController& car = race.car();
        ASSERT_EQ(car.curLaneIndex(), 1);
        for (const Thing& thing : row.road) {
            if (!thing.item) {
                race.Traffic(thing.lane, thing.dz);
                continue;
            }
            engine::SceneObject* object = engine::SceneObject::Create("Item");
            ItemTrigger* item =
                *thing.item == ItemType::Slope ? object->AddComponent<Slope>() : object->AddComponent<ItemTrigger>();
            item->itemType = *thing.item;
            item->curLaneIndex = thing.lane;
            object->transform().SetPosition(
                {race.tuning().lanes[std::size_t(thing.lane)].position, 0, car.posZ() + thing.dz});
            race.race->registry->AddItem(item);
        }
        std::vector<CarController*> cars;
        std::vector<ItemTrigger*> items;
        race.race->registry->CollectCars(cars);
        race.race->registry->CollectItems(items);
        ASSERT_EQ(cars.size() + items.size(), row.road.size()) << row.name;
        RaceAutopilot pilot;
        const RaceAutopilot::Road road{car, *race.race->registry, race.tuning(), cars, items, 10.0f};
        EXPECT_EQ(Name(pilot.Decide(road)), Name(row.expected)) << row.name;
        if (row.expected) {
            EXPECT_EQ(Name(pilot.Decide(road)), "none") << row.name << ": one swipe at a time";
        }
    }
}

} // namespace

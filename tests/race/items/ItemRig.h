#pragma once
// A race on the shipped city road and item templates with the player's car tuned for exact checks
// and an item rule given in code; drivers of every kind placed by hand.

#include "../cars/PlayerCarRig.h"

#include "race/cars/RaceCarController.h"
#include "race/items/ItemSpawnRule.h"
#include "race/items/ItemTrigger.h"

#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <memory>
#include <vector>

inline RaceRigOptions ShippedItemsOptions()
{
    RaceRigOptions options;
    options.folder = "../../assets"; // the game's own assets
    return options;
}

inline ItemSpawnInfo FixedItems(ItemType kind, std::vector<float> distances, int lane = 0)
{
    ItemSpawnInfo info;
    info.propType = kind;
    info.fixedDistances = std::move(distances);
    info.lane = lane;
    return info;
}

inline ItemSpawnInfo RandomItems(ItemType kind, float min, float max, int lane = 0)
{
    ItemSpawnInfo info;
    info.propType = kind;
    info.spawnDistance = {min, max};
    info.lane = lane;
    return info;
}

struct ItemRace : PlayerRace
{
    static constexpr const char* CITY_ROAD = "Assets/01.Config/Track/CityTrackRule.asset";

    explicit ItemRace(std::vector<ItemSpawnInfo> entries, CarStat stat = PlayerTestStat())
        : PlayerRace(stat, ShippedItemsOptions())
    {
        race->manager->level.trackRule.address = CITY_ROAD;
        rule = std::make_shared<ItemSpawnRule>();
        rule->propSpawnInfos = std::move(entries);
        race->items->spawnRule = rule;
    }

    ItemSpawner& items() { return *race->items; }

    // The items of that class on the road, nearest first.
    template <class T = ItemTrigger> std::vector<T*> Live()
    {
        std::vector<T*> out;
        for (T* item : items().gameObject().GetComponentsInChildren<T>())
            if (item->enabled() && item->spawner)
                out.push_back(item);
        std::sort(out.begin(), out.end(), [](T* a, T* b) { return a->posZ() < b->posZ(); });
        return out;
    }

    // A car standing in `lane` at `z` with a body and a trigger box; tagged "Ghost" for a rival.
    template <class T> T* Driver(int lane, float z, const char* tag)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Driver");
        object->tag = tag;
        object->transform().SetPosition({tuning().lanes[std::size_t(lane)].position, 0, z});
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->center = {0, 0.7f, 0};
        box->size = {1.9f, 1.4f, 4.7f};
        T* car = object->AddComponent<T>();
        car->SetCurLaneIndex(lane);
        car->enableCheckFrontCar = false;
        car->enableCheckFrontItem = false;
        car->enableCheckDespawn = false;
        car->stat = PlayerTestStat();
        return car;
    }

    std::shared_ptr<ItemSpawnRule> rule;
};

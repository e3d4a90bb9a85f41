/*
 * Sets up a race whose level carries the spawn-rule addresses of a TrafficRules, and gives a test
 * its spawner, its tuning and its cars. The constructor builds the level and the RaceRig; Play
 * then steps the race until it is Playing and returns false when it does not get there. The
 * accessors go through the one rig held in `race`. Live reads a pool as it stands at the call, so
 * its list can be out of date once the race has moved on.
 */
#pragma once
// A race over the traffic fixture in tests/data/traffic: the level names the spawn rules a test
// asks for, and the test reads back the cars the spawner has on the road.

#include "../flow/RaceRig.h"

#include "race/spawn/CarSpawnGroup.h"

#include "engine/assets/Assets.h"
#include "engine/physics/Rigidbody.h"

#include <memory>
#include <string>
#include <vector>

// A rule left empty leaves its address in the level empty, so a test names just the kinds of
// traffic it wants.
struct TrafficRules
{
    std::string normal = {}, fixed = {}, rush = {}, ambulance = {}, ghost = {}, rivals = {};
};

class TrafficRace
{
public:
    explicit TrafficRace(const TrafficRules& rules, float recomemendForce = 0.0f)
        : race(std::make_unique<RaceRig>(MakeLevel(rules, recomemendForce), Options()))
    {}

    static Level MakeLevel(const TrafficRules& rules, float recomemendForce)
    {
        Level level = RaceLevel(LevelModel::Distance, 100000, 1000);
        level.normalCarSpawnRule.address = rules.normal;
        level.fixedCarSpawnRule.address = rules.fixed;
        level.rushCarSpawnRule.address = rules.rush;
        level.ambulanceSpawnRule.address = rules.ambulance;
        level.ghostCarSpawnRule.address = rules.ghost;
        level.raceCarSpawnRule.address = rules.rivals;
        level.recomemendForce = recomemendForce;
        return level;
    }
    static RaceRigOptions Options()
    {
        RaceRigOptions o;
        o.folder = "traffic";
        return o;
    }

    bool Play() { return race->RunUntilState(GameState::Playing); }

    CarSpawner& spawner() { return *race->cars; }
    PlayerCarController& car() { return *race->car(); }
    GlobalConfig& tuning() { return *race->manager->globalConfig; }
    engine::testing::TestRuntime& rt() { return race->rt; }
    std::shared_ptr<CarSpawnGroup> Group(const std::string& address)
    {
        return engine::Assets::Load<CarSpawnGroup>(address);
    }

    // The cars of a pool now on the road.
    std::vector<CarController*> Live(const std::string& key)
    {
        // An unknown key gives an empty list. Live cars fill the first slots of a pool, so
        // counting up to liveObjects reaches exactly those.
        std::vector<CarController*> cars;
        auto pool = spawner().carPools().find(key);
        if (pool != spawner().carPools().end())
            for (int i = 0; i < pool->second->liveObjects(); ++i)
                cars.push_back(pool->second->SlotObject(i));
        return cars;
    }
    std::vector<CarController*> LiveTraffic()
    {
        std::vector<CarController*> cars = Live("Car1");
        for (CarController* car : Live("Car6"))
            cars.push_back(car);
        return cars;
    }

    // A car standing in `lane` at `z`, in the registry, so the lane is taken there.
    CarController* Block(int lane, float z)
    {
        // Gravity and the car's own checks are switched off so that it stays where it is put and
        // does not leave the road by itself. `lane` must be a valid index into the tuning's lanes.
        engine::SceneObject* object = engine::SceneObject::Create("Blocker");
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* blocker = object->AddComponent<CarController>();
        blocker->enableCheckFrontCar = false;
        blocker->enableCheckFrontItem = false;
        blocker->enableCheckDespawn = false;
        blocker->SetCurLaneIndex(lane);
        object->transform().SetPosition({tuning().lanes[std::size_t(lane)].position, 0, z});
        race->registry->AddCar(blocker);
        return blocker;
    }

    std::unique_ptr<RaceRig> race;
};

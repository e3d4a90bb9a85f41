#pragma once
// A race over the test fixture with the player's car tuned for exact checks: no score from speed
// unless asked for, small round gauge gains, a shield at a third of 300, and traffic cars placed by
// hand in the registry that drive straight at a set speed.

#include "../flow/RaceRig.h"

#include "engine/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <memory>

inline CarStat PlayerTestStat()
{
    CarStat stat;
    stat.acceleration = 10;
    stat.maxSpeed = 100;
    stat.nitrogenTime = 2;
    stat.shieldTime = 100;
    stat.health = 3;
    stat.specialRate = 1;
    stat.coolingTime = 5;
    return stat;
}

struct PlayerRace
{
    explicit PlayerRace(CarStat stat = PlayerTestStat(), RaceRigOptions options = {})
        : race(std::make_unique<RaceRig>(RaceLevel(LevelModel::Distance, 100000, 1000), options))
    {
        race->catalogue->carConfigs[2].baseStat = stat;
        GlobalConfig& t = tuning();
        t.horDragMoveDistance = 0.05f; // 54 pixels of the 1080-pixel screen
        t.getPointSpeed = {1000, 2000};
        t.nitroConfig.overtake = 10;
        t.nitroConfig.perfectOvertake = 25;
        t.nitroConfig.fly = 15;
        t.nitroConfig.hitCar = 5;
        t.maxChargeValue = 300;
        t.hitDecressChargeValue = 150;
    }

    // Steps into the race proper.
    void Play() { ASSERT_TRUE(race->RunUntilState(GameState::Playing)); }

    GlobalConfig& tuning() { return *race->manager->globalConfig; }
    PlayerCarController& car() { return *race->car(); }
    engine::testing::TestRuntime& rt() { return race->rt; }

    void Swipe(engine::SwipeDirection dir, float pixels, double seconds = 0.1)
    {
        rt().Step(rt().Swipe(dir, pixels, seconds));
    }

    // A traffic car in `lane`, `dz` ahead of the player's car (negative: behind).
    CarController* Traffic(int lane, float dz, float speed = 0.0f, bool big = false)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Traffic");
        object->AddComponent<engine::Rigidbody>()->useGravity = false;
        auto* traffic = object->AddComponent<CarController>();
        traffic->enableCheckFrontCar = false;
        traffic->enableCheckFrontItem = false;
        traffic->enableCheckDespawn = false;
        traffic->isBig = big;
        traffic->speed = speed;
        traffic->SetCurLaneIndex(lane);
        object->transform().SetPosition({tuning().lanes[std::size_t(lane)].position, 0, car().posZ() + dz});
        race->registry->AddCar(traffic);
        return traffic;
    }

    std::unique_ptr<RaceRig> race;
};

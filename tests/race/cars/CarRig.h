#pragma once
// A road without a race flow, for the cars, the registry and the road generator: a race manager that
// holds the tuning and the level but runs no set-up, the registry, a traffic spawner, and cars made
// in code (a body, a trigger box and the car component, standing in a lane at a z).

#include "race/cars/CarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/flow/GameManager.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GlobalConfig.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/backend/headless/TestRuntime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/WorldBend.h"

#include <memory>
#include <string>

inline std::string RoadFixtureDir()
{
    std::string here = __FILE__;
    return here.substr(0, here.rfind("/tests/")) + "/tests/data/road";
}

struct CarRigOptions
{
    int lanes = 4;
    DayTime dayTime = DayTime::Day;
    double frameTime = 1.0 / 60.0;
    bool firstTutorial = false;
};

class CarRig
{
public:
    static constexpr float LANE_WIDTH = 3.5f;

    explicit CarRig(CarRigOptions options = {}) : rt(Options(options))
    {
        PlayerPrefsTools::SetIsFirstTutorial(options.firstTutorial);
        engine::SceneObject* root = engine::SceneObject::Create("GameManager");
        bend = root->AddComponent<engine::WorldBend>();
        manager = root->AddComponent<GameManager>();
        // The manager holds the race's data; its set-up is not run.
        manager->SetEnabled(false);
        manager->level.dayTime = options.dayTime;
        auto config = std::make_shared<GlobalConfig>();
        for (int i = 0; i < options.lanes; ++i)
            config->lanes.push_back(LaneInfo{-7.0f + LANE_WIDTH * float(i), 0.0f});
        manager->globalConfig = config;
        manager->effectConfig = std::make_shared<EffectConfig>();
        registry = engine::SceneObject::Create("SpawnManager")->AddComponent<SpawnManager>();
        spawner = engine::SceneObject::Create("CarSpawner")->AddComponent<CarSpawner>();
    }

    GlobalConfig& tuning() { return *manager->globalConfig; }
    float LaneX(int lane) const { return manager->globalConfig->lanes[std::size_t(lane)].position; }

    // A car standing in `lane` at `z` with its checks of the road ahead and behind switched off.
    template <class T = CarController> T* AddCar(int lane, float z, float speed = 0.0f, bool addToRegistry = true)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Car");
        object->tag = "Car";
        object->transform().SetPosition(engine::Vector3(LaneX(lane), 0.0f, z));
        Body(*object, true);
        T* car = object->AddComponent<T>();
        car->SetCurLaneIndex(lane);
        car->speed = speed;
        car->SetNormalSpeed(speed);
        car->spawner = spawner;
        car->enableCheckFrontCar = false;
        car->enableCheckFrontItem = false;
        car->enableCheckDespawn = false;
        if (addToRegistry)
            registry->AddCar(car);
        return car;
    }

    // The player's car, active, with a solid body and a larger trigger as the race's car has.
    template <class T = PlayerCarController> T* AddPlayer(int lane, float z, float speed = 0.0f)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Player1");
        object->tag = "Player";
        object->transform().SetPosition(engine::Vector3(LaneX(lane), 0.0f, z));
        Body(*object, false);
        auto* trigger = object->AddComponent<engine::BoxCollider>();
        trigger->isTrigger = true;
        trigger->center = engine::Vector3(0.0f, 0.7f, 0.0f);
        trigger->size = engine::Vector3(2.1f, 1.6f, 5.1f);
        T* car = object->AddComponent<T>();
        car->SetCurLaneIndex(lane);
        car->speed = speed;
        object->SetActive(true);
        return car;
    }

    engine::testing::TestRuntime rt;
    GameManager* manager = nullptr;
    engine::WorldBend* bend = nullptr;
    SpawnManager* registry = nullptr;
    CarSpawner* spawner = nullptr;

private:
    static engine::testing::TestRuntimeOptions Options(const CarRigOptions& options)
    {
        engine::testing::TestRuntimeOptions o;
        o.assetsDir = RoadFixtureDir();
        o.frameTime = options.frameTime;
        return o;
    }

    static void Body(engine::SceneObject& object, bool trigger)
    {
        auto* body = object.AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        auto* box = object.AddComponent<engine::BoxCollider>();
        box->isTrigger = trigger;
        box->center = engine::Vector3(0.0f, 0.7f, 0.0f);
        box->size = engine::Vector3(1.9f, 1.4f, 4.7f);
    }
};

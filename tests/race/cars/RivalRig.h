#pragma once
// Rivals placed by hand in a race of RaceRig, as the spawner would place them: a body, a CarEffect
// with its crash and start sprint containers, a "Speed" read-out, a hidden place label, a rule of
// one entry whose script for band 0 is the one given, and the registry entry.

#include "../flow/RaceRig.h"

#include "race/cars/CarEffect.h"
#include "race/cars/RaceCarController.h"
#include "race/cars/RaceCarPlace.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <string>
#include <vector>

inline CarStat RivalTestStat()
{
    CarStat stat;
    stat.acceleration = 10;
    stat.maxSpeed = 100;
    stat.nitrogenTime = 2;
    stat.health = 1;
    return stat;
}

inline RaceCarBehaviourNode Node(float triggerDistance, BehaviourNodeType type, float value = 0)
{
    RaceCarBehaviourNode node;
    node.triggerDistance = triggerDistance;
    node.nodeType = type;
    node.value = value;
    return node;
}

struct Rival
{
    RaceCarController* car = nullptr;
    engine::SceneObject* crash = nullptr;
    engine::SceneObject* smallSprint = nullptr;
    engine::SceneObject* speedText = nullptr;
    RaceCarPlace* label = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
};

inline engine::SceneObject* HiddenChild(engine::SceneObject& parent, const char* name)
{
    engine::SceneObject* child = engine::SceneObject::Create(name, &parent.transform());
    child->SetActive(false);
    return child;
}

// A rival in `lane` at `z` that drives at `speed` until the race's speed model takes over.
inline Rival AddRival(RaceRig& race, int lane, float z, std::vector<RaceCarBehaviourNode> script,
                      CarStat stat = RivalTestStat(), float speed = 17.0f,
                      std::vector<std::string> placeSprites = {"Place1", "Place2", "Place3"})
{
    Rival r;
    engine::SceneObject* object = engine::SceneObject::Create("Car1Ghost");
    object->tag = "Ghost";
    object->transform().SetPosition({race.manager->globalConfig->lanes[std::size_t(lane)].position, 0, z});
    object->AddComponent<engine::Rigidbody>()->useGravity = false;
    auto* effect = object->AddComponent<CarEffect>();
    r.crash = HiddenChild(*object, "Crash");
    r.smallSprint = HiddenChild(*object, "SmallSprint");
    effect->crashContainer = r.crash;
    effect->smallSprintContainer = r.smallSprint;
    r.speedText = engine::SceneObject::Create("Speed", &object->transform());
    r.car = object->AddComponent<RaceCarController>();

    engine::SceneObject* labelObject = engine::SceneObject::Create("PlaceLabel", &object->transform());
    r.sprite = labelObject->AddComponent<engine::SpriteRenderer>();
    r.label = labelObject->AddComponent<RaceCarPlace>();
    r.label->placeSprites = std::move(placeSprites);
    r.label->placeSpriteRenderer = r.sprite;
    r.label->carController = r.car;
    labelObject->SetActive(false);
    r.car->raceCarPlace = r.label;

    auto rule = std::make_shared<RaceCarSpawnRule>();
    rule->datas.resize(1);
    rule->datas[0].prefab = "Car1";
    rule->datas[0].speed = speed;
    rule->datas[0].behaviourDatas.resize(1);
    rule->datas[0].behaviourDatas[0].behaviourNodes = std::move(script);
    r.car->spawnRule = rule;
    r.car->raceCarBehaviour = &rule->datas[0].behaviourDatas[0];
    r.car->Init();
    r.car->stat = stat;
    r.car->SetCurLaneIndex(lane);
    r.car->speed = speed;
    race.registry->AddCar(r.car);
    return r;
}

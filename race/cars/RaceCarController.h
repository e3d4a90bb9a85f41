#pragma once
// A rival racer: a player-type car that ignores touches and performs a recorded script of actions
// at course distances. Minimal for now: the fields the spawner fills when it places the field.

#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarSpawnRule.h"

#include <memory>
#include <string>

class RaceCarPlace;

class RaceCarController : public PlayerCarController
{
public:
    std::string playerName;
    std::shared_ptr<const RaceCarSpawnRule> spawnRule;
    const RaceCarBehaviourData* raceCarBehaviour = nullptr; // inside spawnRule
    engine::Ref<RaceCarPlace> raceCarPlace;

    // One fresh flag per node of the script.
    void Init() {}
    void PlaySmallSprintEffect(float) {}

protected:
    void Awake() override { CarController::Awake(); }
    void OnDestroy() override { CarController::OnDestroy(); }
};

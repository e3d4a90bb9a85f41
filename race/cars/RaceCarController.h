#pragma once
// A rival racer: a player-type car that drives with the player's speed model and its own statistics,
// ignores touches, and performs a recorded script of actions at course distances.

#include "race/cars/PlayerCarController.h"
#include "race/cars/RaceCarSpawnRule.h"

#include <memory>
#include <string>
#include <vector>

class CarEffect;
class RaceCarPlace;

class RaceCarController : public PlayerCarController
{
public:
    // A node fires this far ahead of the rival's z on the course (less the race's distance offset).
    static constexpr float TRIGGER_LOOK_AHEAD = 152.0f;

    std::string playerName; // shown by the race HUD's rival marker
    std::shared_ptr<const RaceCarSpawnRule> spawnRule;
    const RaceCarBehaviourData* raceCarBehaviour = nullptr; // inside spawnRule
    engine::Ref<RaceCarPlace> raceCarPlace;

    void Fields(engine::Archive& a) override;

    // One fresh flag per node of the script.
    void Init();
    // Performs one node of the script.
    void ExecuteBehaviour(const RaceCarBehaviourNode& behaviourNode);
    // The start sprint effect: the place label appears and the sprint container shows for `duration`
    // seconds of game time; a second call restarts it.
    void PlaySmallSprintEffect(float duration);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // A rival takes part in no contact of the trigger volume, counts no overtakes and gains nothing
    // from a jump.
    void OnTriggerEnter(engine::Collider&) override {}
    void OnFinishTurn() override {}
    void OnFly() override {}

private:
    engine::Routine DelayDeactiveSmallSprint(float duration);
    engine::SceneObject* SmallSprintContainer() const;

    engine::Ref<CarEffect> _carEffect;
    std::vector<bool> _behaviourFlags; // node i has fired
    engine::RoutineHandle _turnRoutine;
    engine::RoutineHandle _delayDeactiveSmallSprint;
};

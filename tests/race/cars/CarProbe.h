#pragma once
// Cars that let a test read their motion state and count their lane-change finishes, and an
// animator that knows the cars' triggers and flags.

#include "race/cars/CarController.h"
#include "race/cars/PlayerCarController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/SceneObject.h"

#include <nlohmann/json.hpp>

#include <string>

template <class Base> class Probe : public Base
{
public:
    using Base::_finishTurn;
    using Base::_flyFinishTurn;
    using Base::_isSpining;
    using Base::_nextFlyTime;
    using Base::_nitroTimer;
    using Base::_vincibleTimer;

    int finished = 0;

    void StartDelayDespan() { this->StartRoutine(this->DelayDespan(), "DelayDespan"); }

protected:
    void OnFinishTurn() override { ++finished; }
};

using ProbeCar = Probe<CarController>;
using ProbePlayer = Probe<PlayerCarController>;

// An animator on the car whose controller has every trigger and flag the cars set.
inline engine::Animator* AttachAnimator(CarController& car)
{
    static const char* CONTROLLER = R"({
      "name": "Car",
      "parameters": [
        {"name": "Idle", "type": "trigger"}, {"name": "HitFlyL", "type": "trigger"},
        {"name": "HitFlyR", "type": "trigger"}, {"name": "HitMoveL", "type": "trigger"},
        {"name": "HitMoveR", "type": "trigger"}, {"name": "HitBackL", "type": "trigger"},
        {"name": "HitBackR", "type": "trigger"}, {"name": "IsGround", "type": "bool"},
        {"name": "UseNitro", "type": "bool"}
      ],
      "states": [{"name": "Drive"}]
    })";
    engine::Animator* animator = car.gameObject().AddComponent<engine::Animator>();
    animator->SetController(engine::AnimatorController::FromJson(nlohmann::json::parse(CONTROLLER), "Car"));
    car.animator = animator;
    return animator;
}

// The trigger or flag set last; empty when none was.
inline std::string LastAnimatorChange(const CarController& car)
{
    const engine::Animator* animator = car.animator.get();
    if (!animator || animator->parameterLog().empty())
        return {};
    return animator->parameterLog().back().parameter;
}

/*
 * Drives a rival car from a script of nodes. Each frame the car first moves through the
 * player-type update, then the nodes that have come within reach are performed, one flag per node
 * recording which have fired. ExecuteBehaviour turns a node into a call on the inherited driving
 * methods. The start sprint effect runs beside this as a delayed routine, whose handle tells
 * whether a sprint is still showing.
 */
#include "race/cars/RaceCarController.h"

#include "race/cars/CarEffect.h"
#include "race/cars/RaceCarPlace.h"
#include "race/effects/EffectManager.h"
#include "race/flow/GameManager.h"

#include "core/config/GlobalConfig.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER_COMPONENT(RaceCarController);

void RaceCarController::Fields(engine::Archive& a)
{
    PlayerCarController::Fields(a);
    a("playerName", playerName);
}

// ---- life cycle ----

void RaceCarController::Awake()
{
    // Only the body the car drives with; a rival does not become the player's car, listens to no
    // touches and keeps its object as it was placed.
    CarController::Awake();
    _carEffect = gameObject().GetComponentInChildren<CarEffect>(true);
    if (!_carEffect)
        engine::Log::Warning("Rival '" + transform().Path() +
                             "' has no CarEffect: its crash and start sprint effects are not shown");
    if (engine::Transform* speedText = transform().Find("Speed"))
        speedText->gameObject().SetActive(false);
}

void RaceCarController::OnDestroy()
{
    // Nothing of the player's car to undo.
    CarController::OnDestroy();
}

void RaceCarController::Init()
{
    // Clears the flags as well as sizing them, so a repeated call lets the whole script fire
    // again; without a script the list is empty.
    _behaviourFlags.assign(raceCarBehaviour ? raceCarBehaviour->behaviourNodes.size() : 0, false);
}

// ---- per frame ----

void RaceCarController::Update()
{
    // The base update runs in every game state; the script below waits for Playing.
    PlayerCarController::Update();
    GameManager* race = GameManager::instance.get();
    if (!race || race->gameState() != GameState::Playing || !raceCarBehaviour)
        return;
    const std::vector<RaceCarBehaviourNode>& nodes = raceCarBehaviour->behaviourNodes;
    // Only a difference in length is noticed here, so a script replaced by one of equal length
    // needs its own call to Init.
    if (_behaviourFlags.size() != nodes.size())
        Init();
    // At z 500 with a distance offset of 100, reach is 500 + 152 - 100 = 552: a node at 550 fires,
    // one at 560 waits.
    const float reach = posZ() + TRIGGER_LOOK_AHEAD - race->distanceOffset();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        // The loop passes over a node still out of reach instead of stopping, so a later node with
        // a smaller distance can fire before it. Nodes reached in the same frame fire in list
        // order.
        if (_behaviourFlags[i] || !(nodes[i].triggerDistance <= reach))
            continue;
        // Set before the action runs, so a node whose action cannot be carried out is spent and
        // not tried again.
        _behaviourFlags[i] = true;
        ExecuteBehaviour(nodes[i]);
    }
}

void RaceCarController::ExecuteBehaviour(const RaceCarBehaviourNode& behaviourNode)
{
    switch (behaviourNode.nodeType) {
    case BehaviourNodeType::TurnLane: {
        const int dir = behaviourNode.value > 0.0f ? 1 : -1;
        const GlobalConfig* tuning = globalConfig();
        // A refused turn returns before the running one is stopped, so that one carries on.
        if (!tuning || !CanTurnToTarget(dir))
            return;
        // A lane change still running is abandoned where it is, as the player's would be.
        StopRoutine(_turnRoutine);
        _turnRoutine = Turn(dir, tuning->turnTime);
        return;
    }
    case BehaviourNodeType::Jump:
        Fly(transform().position(), JUMP_ANGLE);
        return;
    case BehaviourNodeType::UseNitro:
        UseNitro();
        return;
    case BehaviourNodeType::UseSmallSprint:
        UseSmallSprint(1.0f, 1.0f);
        return;
    case BehaviourNodeType::Hit:
        // The effect is optional; the loss of speed after it applies even without a manager or a
        // crash container.
        if (EffectManager* effects = EffectManager::instance.get())
            if (CarEffect* holder = _carEffect.get(); holder && holder->crashContainer)
                effects->PlayCrashEffect(&holder->crashContainer->transform());
        HitDecressSpeed();
        return;
    }
}

// ---- start sprint ----

engine::SceneObject* RaceCarController::SmallSprintContainer() const
{
    CarEffect* holder = _carEffect.get();
    return holder ? holder->smallSprintContainer.get() : nullptr;
}

void RaceCarController::PlaySmallSprintEffect(float duration)
{
    // Comes before the container checks, so the label appears even on a car without a sprint
    // effect. Nothing in this class hides it again.
    if (RaceCarPlace* label = raceCarPlace.get())
        label->gameObject().SetActive(true);
    engine::SceneObject* container = SmallSprintContainer();
    // The earlier delay has to be stopped, or it would hide the container in the middle of the new
    // sprint. Two calls of 3 seconds, 2 seconds apart, end 5 seconds after the first.
    if (IsRunning(_delayDeactiveSmallSprint)) {
        StopRoutine(_delayDeactiveSmallSprint);
        if (container)
            container->SetActive(false);
    }
    if (!container)
        return;
    container->SetActive(true);
    _delayDeactiveSmallSprint = StartRoutine(DelayDeactiveSmallSprint(duration), "DelayDeactiveSmallSprint");
}

engine::Routine RaceCarController::DelayDeactiveSmallSprint(float duration)
{
    co_await engine::Seconds(duration);
    _delayDeactiveSmallSprint = {};
    // Looked up again after the wait rather than held across it, as the effect object may have
    // gone meanwhile.
    if (engine::SceneObject* container = SmallSprintContainer())
        container->SetActive(false);
}

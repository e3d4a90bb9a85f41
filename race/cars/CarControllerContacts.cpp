// The contact half of CarController: what happens when the player's car or another car touches a
// car, how the losing car is knocked aside, slides into the next lane or flies off the road, and the
// hit-fly count of the attacker.

#include "race/cars/CarController.h"

#include "race/cars/AmbulanceController.h"
#include "race/cars/GhostCarController.h"
#include "race/cars/PlayerCarController.h"
#include "race/spawn/SpawnManager.h"

#include "core/config/GameConstants.h"
#include "core/config/GlobalConfig.h"
#include "core/foundation/RandomHelper.h"
#include "engine/core/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The player's x is taken a little to the right, so a player level with a car hits it from the right.
constexpr float PLAYER_SIDE_BIAS = 0.35f;

// Goes by the dynamic type and not by a tag, so a derived player class counts too and a null
// pointer gives false.
bool IsPlayerType(const CarController* car)
{
    return dynamic_cast<const PlayerCarController*>(car) != nullptr;
}

bool IsAmbulance(const CarController* car)
{
    return dynamic_cast<const AmbulanceController*>(car) != nullptr;
}

// The object a collider moves with: its body's, or its own when it has no body.
engine::SceneObject& MovingObject(engine::Collider& collider)
{
    engine::Rigidbody* body = collider.attachedRigidbody();
    return body ? body->gameObject() : collider.gameObject();
}

} // namespace

// Picks the loser of a contact between two traffic cars; `side` is 1 when the other car is to the
// right of this one, else -1. A big car against a small one wins wherever they stand along the
// road. The direction handed to a small loser is the side its attacker is on, hence the sign
// change when the other car is the one that flies.
CarController::ContactOutcome CarController::DecideTrafficContact(bool thisBig, bool otherBig, float thisZ,
                                                                  float otherZ, float hitOffset, int side)
{
    // Between equals the car behind loses, and hitOffset widens what counts as level: with thisZ
    // 10 and hitOffset 2, an otherZ of 14 makes this car fly, while 11 makes the other car fly.
    const bool otherAhead = otherZ > thisZ + hitOffset;
    if (thisBig && otherBig)
        return {otherAhead, side, true};
    if (thisBig)
        return {false, -side, true};
    if (otherBig)
        return {true, side, true};
    return otherAhead ? ContactOutcome{true, side, false} : ContactOutcome{false, -side, false};
}

// ---- contact dispatch ----

void CarController::OnTriggerEnter(engine::Collider& other)
{
    // A disabled collider is left out before it is counted, so it neither starts a contact nor
    // holds one open.
    if (!other.enabled())
        return;
    engine::SceneObject& object = MovingObject(other);
    if (&object == &gameObject())
        return;
    // A car touches with several colliders; the contact is the first of them.
    const std::uint64_t id = object.InstanceId();
    // _touching holds one entry per object with the number of its colliders inside. With two
    // colliders the count goes 1, 2, and just the step to 1 reaches HandleContact.
    auto it = std::find_if(_touching.begin(), _touching.end(), [id](const auto& t) { return t.first == id; });
    if (it != _touching.end()) {
        ++it->second;
        return;
    }
    _touching.emplace_back(id, 1);
    HandleContact(object, object.GetComponent<CarController>());
}

// Undoes one count of OnTriggerEnter. The entry goes when the last collider has left, so the next
// touch by the same object is a new contact; an object that was never counted is skipped.
void CarController::OnTriggerExit(engine::Collider& other)
{
    const std::uint64_t id = MovingObject(other).InstanceId();
    auto it = std::find_if(_touching.begin(), _touching.end(), [id](const auto& t) { return t.first == id; });
    if (it != _touching.end() && --it->second <= 0)
        _touching.erase(it);
}

// Solid collisions bypass the _touching count and the traffic rules: a car with the other-car tag
// goes straight to OnOtherCarEnter.
void CarController::OnCollisionEnter(const engine::Collision& collision)
{
    engine::SceneObject& object = collision.gameObject();
    if (!object.CompareTag(GameConstants::OtherCarTag))
        return;
    if (CarController* car = object.GetComponent<CarController>())
        OnOtherCarEnter(car);
}

// Routes a new contact by the other object's tag. Contact with the player is worked out from the
// touched car's side, and the player's own callback for a traffic car ends at the type test below.
void CarController::HandleContact(engine::SceneObject& otherObject, CarController* other)
{
    if (otherObject.CompareTag(GameConstants::PlayerCarTag)) {
        // The tag alone does not prove the type, and HandlePlayerContact casts without a check, so
        // a wrongly tagged object has to be stopped here.
        auto* player = dynamic_cast<PlayerCarController*>(other);
        if (!player) {
            engine::Log::Error("The object '" + otherObject.transform().Path() + "' is tagged " +
                               GameConstants::PlayerCarTag + " but has no PlayerCarController; contact with '" +
                               transform().Path() + "' ignored");
            return;
        }
        HandlePlayerContact(*player);
        return;
    }
    if (IsPlayerType(this) || !other || IsPlayerType(other) || IsAmbulance(other) || IsAmbulance(this) ||
        dynamic_cast<GhostCarController*>(other))
        return;
    // Both cars of a pair can get the trigger callback; without this the second one would knock a
    // car again for the same touch.
    if (!SettlePairThisStep(*other))
        return;
    const float dx = other->transform().position().x - transform().position().x;
    // Equal x positions count as the other car being on the left: dx 0 gives -1, so a contact
    // between traffic cars never has direction 0.
    const int side = dx < std::numeric_limits<float>::min() ? -1 : 1;
    const ContactOutcome outcome = DecideTrafficContact(isBig, other->isBig, posZ(), other->posZ(), hitOffset, side);
    CarController& flier = outcome.thisCarFlies ? *this : *other;
    CarController& attacker = outcome.thisCarFlies ? *other : *this;
    const engine::Vector3 point = transform().position();
    // FlipAway can end in a mere slide, which asks for no despawn. A car that lost to a truck is
    // therefore disabled first and given the DelayDespan routine afterwards, whichever way the
    // knock went.
    if (outcome.withTruck)
        flier.DisableController();
    flier.FlipAway(&attacker, point, outcome.dir);
    if (outcome.withTruck)
        flier.StartRoutine(flier.DelayDespan(), "DelayDespan");
}

// Expects a player already checked by HandleContact. The player is told of the touch and loses
// charge in every case, even when this car stays where it is.
void CarController::HandlePlayerContact(CarController& player)
{
    auto& car = static_cast<PlayerCarController&>(player);
    car.EnterCarTrigger(this);
    // Ambulances are never knocked away by the player, and big cars only while the player uses
    // nitro.
    if (!IsAmbulance(this) && (!isBig || car.usingNitro())) {
        const float dx = car.transform().position().x - transform().position().x + PLAYER_SIDE_BIAS;
        // Truncation makes a middle band that counts as a hit without a side. With the 0.35 bias,
        // a player 0.5 to the right gives 0.85 and so 0, 0.7 to the right gives 1.05 and so 1, and
        // 1.5 to the left gives -1.15 and so -1.
        FlipAway(&car, transform().position(), int(std::trunc(dx)));
    }
    car.DecreaseCharge();
}

// Returns true for the first of two cars to report their contact within a physics step and false
// for the second. Each car keeps the ids it has settled with, stamped with the step's time, and an
// old list is emptied when it is next asked for, so no cleanup per step is needed.
bool CarController::SettlePairThisStep(CarController& other)
{
    const std::int64_t step = engine::Runtime::Current().time().fixedTimeNs;
    auto settled = [step](CarController& car) -> std::vector<std::uint64_t>& {
        if (car._settledStep != step) {
            car._settledStep = step;
            car._settledWith.clear();
        }
        return car._settledWith;
    };
    auto& mine = settled(*this);
    if (std::find(mine.begin(), mine.end(), other.InstanceId()) != mine.end())
        return false;
    mine.push_back(other.InstanceId());
    // Entered on the other car as well, since its callback searches its own list.
    settled(other).push_back(InstanceId());
    return true;
}

// ---- knocks ----

void CarController::FlipAway(CarController* attacker, engine::Vector3, int dir)
{
    // Slide and ThrowOff use the config, and ThrowOff the attacker, without a null test, so both
    // are checked here before any branch.
    const GlobalConfig* tuning = globalConfig();
    if (!attacker || !tuning)
        return;
    const float v = attacker->speed;
    int away = 0;
    int sideHit = 0;
    // `dir` is the side the attacker is on, so a hit from the right (1) sends the car left (away
    // -1). If CanTurnToTarget refuses, both values stay 0 and the plain knock below tries the
    // car's own lane.
    if (dir != 0 && CanTurnToTarget(dir)) {
        away = dir > 0 ? -1 : 1;
        sideHit = dir;
    } else if (dir == 0) {
        away = RandomHelper::Choose(1, -1);
    }
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();

    // Tested before the attacker's protection, so a landing is handled as a landing even when
    // nitro or a shield is active.
    if (attacker->carState() == CarState::FlyDown) {
        // Landed on from a jump: up and forward when the jumper came from behind, else pushed back.
        DisableController();
        if (attacker->posZ() < position.z) {
            // The distance is the attacker's speed times the flight time: at speed 20 and 0.5
            // seconds the car travels 10 forward. Only this branch credits the attacker with a
            // hit-fly.
            engine::TweenPosition(t, position + engine::Vector3(0.0f, tuning->hitJumpFlyY, v * tuning->hitJumpFlyTime),
                                  tuning->hitJumpFlyTime)
                .SetEase(tuning->hitFlyEase);
            SetAnimatorTrigger(RandomHelper::Choose("HitFlyR", "HitFlyL"));
            attacker->OnHitFly();
        } else {
            engine::TweenPosition(t, position + engine::Vector3(0.0f, 0.0f, -v * tuning->hitJumpFlyTime),
                                  tuning->hitJumpFlyTime)
                .SetEase(tuning->hitFlyEase);
        }
        AskSpawnerToDespawn();
        return;
    }

    const bool protectedAttacker = attacker->_usingNitro || attacker->_usingSmallSprint || attacker->HasShield() ||
                                   attacker->_nitroTimer > 0.0f || attacker->_vincibleTimer > 0.0f ||
                                   attacker->_isSpining;
    // An attacker in any of these states throws the car off without looking for a free lane.
    if (protectedAttacker) {
        DisableController();
        // With no side to flee from, the car goes straight on, left or right at random; a side hit
        // keeps the direction found above.
        if (sideHit == 0)
            away = RandomHelper::Choose(0, -1, 1);
        engine::TweenPosition(
            t, position + engine::Vector3(tuning->hitNitroFlyX * float(away), tuning->hitFlyY, v * tuning->hitFlyTime),
            tuning->hitFlyTime)
            .SetEase(tuning->hitFlyEase);
        SetAnimatorTrigger(sideHit > 0   ? "HitFlyL"
                           : sideHit < 0 ? "HitFlyR"
                                         : RandomHelper::Choose("HitFlyL", "HitFlyR"));
        attacker->OnHitFly();
        AskSpawnerToDespawn();
        return;
    }

    // A plain knock slides the car into the next lane when it is free there, else throws it off.
    float moveTime = 0.0f;
    float targetZ = 0.0f;
    // A side hit lets the car carry on at its own speed, any other hit pushes it on at the
    // attacker's normal speed. From z 100 at speed 20, a move of 0.5 seconds ends at 110.
    if (sideHit != 0) {
        moveTime = tuning->hitSlideMoveTime;
        targetZ = position.z + moveTime * speed;
    } else {
        moveTime = tuning->hitMoveTime;
        targetZ = position.z + moveTime * attacker->normalSpeed();
    }
    SpawnManager* registry = SpawnManager::instance.get();
    // Asks about the lane at the place and time the slide would end. With no SpawnManager no lane
    // counts as free, so the car is thrown off.
    auto freeLane = [&](int lane) { return registry && registry->CanTurnLaneAvailableOnPos(lane, targetZ, moveTime); };
    if (freeLane(_curLaneIndex + away)) {
        Slide(_curLaneIndex + away, targetZ, moveTime, sideHit != 0, away);
        return;
    }
    // Only a hit without a side may try the opposite lane; after a side hit that would move the
    // car towards its attacker. From lane 1 with away 1, a blocked lane 2 leads to a try of lane
    // 0.
    if (sideHit == 0 && freeLane(_curLaneIndex - away)) {
        away = -away;
        Slide(_curLaneIndex + away, targetZ, moveTime, false, away);
        return;
    }
    // Nowhere to slide. A hit from the right flies left, and with sideHit 0 the sideways part is
    // 0, so the car flies straight ahead.
    ThrowOff(tuning->hitFlyX * float(-sideHit), tuning->hitFlyTime, sideHit > 0 ? "HitFlyL" : "HitFlyR", attacker);
}

// Moves the car to targetLane over moveTime while its controller stays in charge. `away` of 0
// keeps x unchanged and only moves the car along the road.
void CarController::Slide(int targetLane, float targetZ, float moveTime, bool sideHit, int away)
{
    SetAnimatorTrigger(sideHit ? (away > 0 ? "HitMoveR" : "HitMoveL") : (away > 0 ? "HitBackR" : "HitBackL"));
    // Changed at the start and not on arrival, so a further knock during the slide counts its
    // lanes from the target lane.
    _curLaneIndex = targetLane;
    if (!_finishTurn) {
        engine::Log::Info("double crash");
        // The new slide starts from where the car is; a lane change under way gives way to it.
        StopRoutine("Turn");
        // Two live tweens would both write this transform's position.
        _slideTween.Kill();
        _isTurningDir = 0;
        _flyFinishTurn = true;
    }
    // Stays false until the tween completes, which is how a knock in the meantime recognises a
    // move under way.
    _finishTurn = false;
    engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    const float shift = away != 0 ? globalConfig()->laneWidht() * float(away) : 0.0f;
    _slideTween =
        engine::TweenPosition(t, engine::Vector3(position.x + shift, position.y, targetZ), moveTime).OnComplete([this] {
            // A car disabled during the slide must not return to its idle animation or report a
            // finished turn.
            if (!enabled())
                return;
            SetAnimatorTrigger("Idle");
            _accelerationTimer = 0.0f;
            _finishTurn = true;
            OnFinishTurn();
        });
}

// Needs a non-null attacker and config, which FlipAway has checked. The attacker's speed sets how
// far forward the car is carried, and the despawn is requested after the flight has been started
// and credited.
void CarController::ThrowOff(float flyX, float flyTime, const char* trigger, CarController* attacker)
{
    const GlobalConfig& tuning = *globalConfig();
    DisableController();
    engine::Transform& t = transform();
    engine::TweenPosition(t, t.position() + engine::Vector3(flyX, tuning.hitFlyY, attacker->speed * flyTime), flyTime)
        .SetEase(tuning.hitFlyEase);
    SetAnimatorTrigger(trigger);
    attacker->OnHitFly();
    AskSpawnerToDespawn();
}

// Called on the attacker, so a traffic car that knocks another away ends here. One time reading is
// shared by all tasks, which keeps their records of the same hit equal.
void CarController::OnHitFly()
{
    if (!IsPlayerType(this) || hitFlyTasks.empty())
        return;
    const float now = engine::Time::time();
    for (HitFlyTaskTrack& task : hitFlyTasks)
        task.OnHitFly(now);
}

/*
 * Moves a car through its time on the road. FixedUpdate sets the body's velocity along z, while
 * routines write the rest to the transform: DoTurn the x position, DoJump or DoFly the height,
 * DoRotate the yaw. Update runs the checks that start a swerve or hand the car back. These parts
 * meet in shared flags such as _finishTurn, _flyFinishTurn and _isSpining, and in _vincibleTimer,
 * whose true end a jump parks in _vincibleUntil until Land restores it. EnableController clears
 * the motion state through ResetMotion and begins a new spawn generation before the car drives
 * again.
 */
#include "race/cars/CarController.h"

#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "race/effects/EffectConfig.h"
#include "race/flow/GameManager.h"
#include "race/items/ItemTrigger.h"
#include "race/spawn/CarSpawner.h"
#include "race/spawn/SpawnManager.h"

#include "core/audio/AudioUtility.h"
#include "core/config/GlobalConfig.h"
#include "core/foundation/EaseMath.h"
#include "core/foundation/RandomHelper.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Archive.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

ENGINE_REGISTER_COMPONENT(CarController);

namespace {

constexpr float DEG_TO_RAD = 0.017453292f;
constexpr float RAMP_SLOW_MOTION = 0.2f;
constexpr float JUMP_INVINCIBILITY = 1000.0f;
constexpr float SPECIAL_SPIN_INVINCIBILITY = 2.0f;
constexpr int LANDING_SHAKE_VIBRATO = 10;
constexpr float LANDING_SHAKE_RANDOMNESS = 90.0f;

bool IsPlayerType(const CarController* car)
{
    return dynamic_cast<const PlayerCarController*>(car) != nullptr;
}

bool RaceIsPlaying()
{
    GameManager* race = GameManager::instance.get();
    return race && race->gameState() == GameState::Playing;
}

// Rewrites only the height, so a jump can run beside a lane change that writes x and a body that
// moves along z.
void SetY(engine::Transform& t, float y)
{
    engine::Vector3 p = t.position();
    p.y = y;
    t.SetPosition(p);
}

} // namespace

void CarController::Fields(engine::Archive& a)
{
    a("carType", carType);
    a("body", body);
    a("animator", animator);
    a("isBig", isBig);
    a("trumpetAudio", trumpetAudio);
    a("flyFallLandedShakeY", flyFallLandedShakeY);
    a("turnLaneTime", turnLaneTime);
    a("speed", speed);
    a("frontLength", frontLength);
    a("backLength", backLength);
    a("isOppsite", isOppsite);
    a("engineAudio", engineAudio);
    a("nitroAudio", nitroAudio);
    a("speedLineEffect", speedLineEffect);
    a("changeRightLaneEffect", changeRightLaneEffect);
    a("changeLeftLaneEffect", changeLeftLaneEffect);
    a("enableCheckFrontCar", enableCheckFrontCar);
    a("enableCheckFrontItem", enableCheckFrontItem);
    a("enableCheckDespawn", enableCheckDespawn);
    a("hitOffset", hitOffset);
    a("fallShakeTime", fallShakeTime);
    a("spinFallShakeReverseTime", spinFallShakeReverseTime);
    a("zRotate", zRotate);
    a("turnReverseTimeRate", turnReverseTimeRate);
    a("flyTurnTime", flyTurnTime);
    a("flyUpTime", flyUpTime);
    a("flyDownTime", flyDownTime);
    a("flyDownBreakeTimeOffset", flyDownBreakeTimeOffset);
    a("fallAcceleration", fallAcceleration);
    // The checks run only on reading. The negated comparison also refuses NaN, which a plain test
    // for 0 or less would let through.
    if (a.isReading()) {
        if (!(turnLaneTime > 0.0f))
            a.Fail("turnLaneTime must be above 0, found " + std::to_string(turnLaneTime));
        if (frontLength < 0.0f || backLength < 0.0f)
            a.Fail("frontLength and backLength must not be negative");
    }
}

// Stops at the first problem and returns its text. Lane positions must rise strictly, so -3, 0, 0
// gives "lane 2 is not to the right of lane 1"; the lane code relies on a higher index lying
// farther right. A rotateTimePercent strictly between 0 and 1 leaves time for both halves of the
// yaw swing.
std::string CarController::CheckTuning(const GlobalConfig& config)
{
    if (config.lanes.empty())
        return "the tuning has no lanes";
    for (std::size_t i = 0; i < config.lanes.size(); ++i) {
        if (i > 0 && !(config.lanes[i].position > config.lanes[i - 1].position))
            return "lane " + std::to_string(i) + " is not to the right of lane " + std::to_string(i - 1);
    }
    if (!(config.turnTime > 0.0f))
        return "turnTime must be above 0, found " + std::to_string(config.turnTime);
    if (!(config.rotateTimePercent > 0.0f && config.rotateTimePercent < 1.0f))
        return "rotateTimePercent must lie between 0 and 1, found " + std::to_string(config.rotateTimePercent);
    return {};
}

// ---- properties ----

void CarController::SetCarState(CarState state)
{
    if (state == _carState)
        return;
    onCarStateChanged.Raise(_carState, state);
    _carState = state;
}

float CarController::posZ() const
{
    return transform().position().z;
}

const GlobalConfig* CarController::globalConfig() const
{
    GameManager* race = GameManager::instance.get();
    return race ? race->globalConfig.get() : nullptr;
}

engine::Rigidbody* CarController::rigid() const
{
    return _rigid.get();
}

bool CarController::CanTurnToTarget(int dir) const
{
    const GlobalConfig* tuning = globalConfig();
    if (dir == 0 || !tuning)
        return false;
    const int target = _curLaneIndex + dir;
    return target >= 0 && target < int(tuning->lanes.size());
}

// ---- life cycle ----

void CarController::Awake()
{
    _materials.clear();
    _meshRenderers.clear();
    const engine::SceneObject& root = body ? *body : gameObject();
    for (engine::MeshRenderer* renderer : root.GetComponentsInChildren<engine::MeshRenderer>(true)) {
        _meshRenderers.emplace_back(renderer);
        for (const auto& material : renderer->sharedMaterials())
            if (material)
                _materials.push_back(material);
    }
    GameManager* race = GameManager::instance.get();
    if (!IsPlayerType(this) && !_materials.empty() && race) {
        const DayTime day = race->level.dayTime;
        _materials.front()->SetKeyword("_EMISSION", day == DayTime::Night || day == DayTime::Morning);
    }
    _rigid = GetComponent<engine::Rigidbody>();
    _colliders.clear();
    for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>())
        _colliders.emplace_back(collider);
    // Made while the pool is filled, not at the first contact in the race.
    _touching.reserve(CONTACT_ROOM);
}

void CarController::Start()
{
    _flyFinishTurn = true;
    _finishTurn = true;
    if (!animator)
        animator = GetComponent<engine::Animator>();
    _normalSpeed = speed;
}

void CarController::OnDisable()
{
    // Only a car whose object goes inactive (back to its pool) stops moving; a car knocked off the
    // road is disabled while its flight tween still runs.
    if (!gameObject().activeInHierarchy())
        ResetMotion();
}

void CarController::OnDestroy()
{
    _materials.clear();
    _meshRenderers.clear();
}

// Routines are stopped before the flags are set, so none can write them again afterwards. The
// flags need setting by hand because a stopped DoTurn never reaches the step that would do it;
// with _finishTurn left false the car would not swerve from a ramp again.
void CarController::ResetMotion()
{
    StopAllRoutines();
    engine::Tween::KillTarget(transform());
    _slideTween.Kill();
    _finishTurn = true;
    _flyFinishTurn = true;
    _isTurningDir = 0;
    _isLandedShakingY = false;
    _isLandedShakingR = false;
    _isSpining = false;
    _vincibleTimer = 0.0f;
    input = engine::Vector2();
    SetCarState(CarState::Normal);
    _touching.clear();
}

// ---- per frame ----

void CarController::Update()
{
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!player)
        return;
    if (_smallSprintTimer > 0.0f)
        _smallSprintTimer -= engine::Time::deltaTime();
    else if (_usingSmallSprint)
        EndUseSamallSprint();
    const GlobalConfig* tuning = globalConfig();
    if (!tuning)
        return;
    UpdateSpeedLine();
    if (!isOppsite) {
        if (enableCheckFrontCar)
            CheckFrontCar();
        if (enableCheckFrontItem)
            CheckFrontSlope();
    }
    // Kept last, since Despawn may take this car off the road. With a despawnDistance of 50, a car
    // at z 100 goes once the player is past 150; a car ahead of the player gives a negative
    // difference and stays.
    if (enableCheckDespawn && this != player && player->posZ() - posZ() > tuning->despawnDistance)
        if (CarSpawner* owner = spawner.get())
            owner->Despawn(this);
}

// Needs the tuning to be present, which Update checks before calling. The gap is bumper to bumper:
// with lengths of 2.35, a car at 110 and the player at 100 give 107.65 - 102.35 = 5.3. An
// overlapping or trailing car gives 0 or less and shows no effect.
void CarController::UpdateSpeedLine()
{
    engine::SceneObject* effect = speedLineEffect.get();
    PlayerCarController* player = PlayerCarController::instance.get();
    if (!effect || !player)
        return;
    bool show = false;
    if (player != this && player->curLaneIndex() == _curLaneIndex) {
        const float gap = (posZ() - backLength) - (player->posZ() + player->frontLength);
        show = gap > 0.0f && gap < globalConfig()->nearestDistacne;
    }
    if (effect->activeSelf() != show)
        effect->SetActive(show);
}

void CarController::CheckFrontCar()
{
    SpawnManager* registry = SpawnManager::instance.get();
    if (!registry)
        return;
    // A leader in the middle of a lane change is ignored. The speed is copied whether it is higher
    // or lower, and the car keeps its present speed when there is no car ahead.
    if (CarController* front = registry->GetFrontCar(this); front && front->_finishTurn)
        speed = front->speed;
}

void CarController::CheckFrontSlope()
{
    SpawnManager* registry = SpawnManager::instance.get();
    PlayerCarController* player = PlayerCarController::instance.get();
    const GlobalConfig* tuning = globalConfig();
    if (!registry || !player || !tuning)
        return;
    ItemTrigger* slope = registry->GetFrontSlope(this);
    if (!slope || !_finishTurn)
        return;
    const int lastLane = int(tuning->lanes.size()) - 1;
    int dir;
    if (_curLaneIndex <= 0)
        dir = 1;
    else if (_curLaneIndex >= lastLane)
        dir = -1;
    else
        dir = RandomHelper::Choose(-1, 1);
    const float z = posZ();
    // Measured from the car's position to the near edge of the ramp: ramp centre 200, length 10
    // and car 150 give 195 - 150 = 45.
    const float distance = (slope->posZ() - 0.5f * slope->length) - z;
    if (!registry->CanTurnLaneAvailableOnPos(_curLaneIndex + dir, z) ||
        !(std::fabs(player->posZ() - z) < tuning->turnViewDistance))
        return;
    // Set before Turn, because DoTurn notes the speed when it begins and puts it back after the
    // alert.
    if (distance < tuning->nearestSlopeDistacne / 3.0f)
        speed = 0.0f;
    Turn(dir, turnLaneTime);
    Rotate(tuning->rotateAngle * float(dir), turnLaneTime);
}

void CarController::FixedUpdate()
{
    const float dt = engine::Time::deltaTime();
    _nitroTimer -= dt;
    if (_nitroTimer < 0.0f && _usingNitro)
        EndUseNitro();
    _vincibleTimer -= dt;
    if (engine::Rigidbody* body = _rigid.get()) {
        GameManager* race = GameManager::instance.get();
        const float scale = race ? race->speedScale : 1.0f;
        // Overwrites the whole velocity, so sideways and vertical movement must come from the
        // routines. Speed 20 at scale 1.5 gives 30 along z, or -30 for an oncoming car.
        body->velocity = engine::Vector3(0.0f, 0.0f, isOppsite ? -1.0f : 1.0f) * (speed * scale);
    }
}

// ---- lane change ----

engine::RoutineHandle CarController::Turn(int dir, float turnTime)
{
    return StartRoutine(DoTurn(dir, turnTime), "Turn");
}

engine::RoutineHandle CarController::Rotate(float angle, float turnTime)
{
    return StartRoutine(DoRotate(angle, turnTime), "Rotate");
}

engine::Routine CarController::DoTurn(int dir, float turnTime)
{
    const GlobalConfig* tuning = globalConfig();
    const int target = _curLaneIndex + dir;
    // A refused change still reports itself finished, so code relying on _finishTurn or
    // OnFinishTurn is not left hanging. Only a bad turn time is logged; a target off the road ends
    // quietly.
    if (!tuning || target < 0 || target >= int(tuning->lanes.size()) || !(turnTime > 0.0f)) {
        if (tuning && !(turnTime > 0.0f))
            engine::Log::Error("Turn time " + std::to_string(turnTime) + " is not above 0; the lane change is dropped");
        _isTurningDir = 0;
        _finishTurn = true;
        OnFinishTurn();
        co_return;
    }
    OnBeforeTurn(dir);
    _flyFinishTurn = false;
    _finishTurn = false;
    _isTurningDir = dir;
    // Following the car ahead can change the speed during the alert; the value from the start of
    // the change is restored once the alert ends.
    const float keptSpeed = speed;
    const float alertTime = tuning->turnAlertTime;
    const float endX = tuning->lanes[std::size_t(target)].position;
    const float stopDistance = tuning->turnStopDistance;
    if (!IsPlayerType(this)) {
        // Traffic announces the change and keeps driving straight for a while.
        float alert = 0.0f;
        while (alert < alertTime) {
            alert += engine::Time::deltaTime();
            co_await engine::NextFrame();
        }
    }
    speed = keptSpeed;
    const float startX = transform().position().x;
    float clock = 0.0f;
    while (true) {
        // Tested before moving, so the change ends one frame after the last move. The last p may
        // exceed 1: with a turnTime of 0.3 and frames of 0.04 s, the eighth move has p = 0.32 /
        // 0.3, about 1.07, and overrides of OnUpdateTurn must accept that.
        if (clock >= turnTime) {
            _isTurningDir = 0;
            _finishTurn = true;
            OnFinishTurn();
            co_return;
        }
        clock += engine::Time::deltaTime();
        const float p = clock / turnTime;
        OnUpdateTurn(p);
        const float x = EaseMath::EaseOutSine(startX, endX, p);
        if (std::isnan(x))
            engine::Log::Error("Turn nexX is NaN,targetLaneIndex:" + std::to_string(target));
        // Close enough to the target lane counts as arrived for a ramp, so Fly lets the car jump
        // although _finishTurn is still false.
        if (std::fabs(x - endX) <= stopDistance)
            _flyFinishTurn = true;
        engine::Vector3 position = transform().position();
        position.x = x;
        transform().SetPosition(position);
        // The car belongs to the new lane from its first sideways step, not from its arrival; for
        // traffic that is after the alert.
        _curLaneIndex = target;
        co_await engine::NextFrame();
    }
}

void CarController::OnBeforeTurn(int dir)
{
    GameManager* race = GameManager::instance.get();
    const float duration = race && race->effectConfig ? race->effectConfig->turnLaneDuration : 0.0f;
    if (dir > 0 && changeRightLaneEffect) {
        changeRightLaneEffect->SetActive(true);
        StartRoutine(DelayDeactiveTurnRightLaneEffect(duration), "DelayDeactiveTurnRightLaneEffect");
    } else if (dir < 0 && changeLeftLaneEffect) {
        changeLeftLaneEffect->SetActive(true);
        StartRoutine(DelayDeactiveTurnLeftLaneEffect(duration), "DelayDeactiveTurnLeftLaneEffect");
    }
}

engine::Routine CarController::DelayDeactiveTurnRightLaneEffect(float delay)
{
    co_await engine::Seconds(delay);
    // Tested again after the wait, as the effect object may be gone by then.
    if (changeRightLaneEffect)
        changeRightLaneEffect->SetActive(false);
}

engine::Routine CarController::DelayDeactiveTurnLeftLaneEffect(float delay)
{
    co_await engine::Seconds(delay);
    if (changeLeftLaneEffect)
        changeLeftLaneEffect->SetActive(false);
}

void CarController::DeactiveTurnLaneEffect()
{
    if (changeRightLaneEffect)
        changeRightLaneEffect->SetActive(false);
    if (changeLeftLaneEffect)
        changeLeftLaneEffect->SetActive(false);
}

engine::Routine CarController::DoRotate(float angle, float turnTime)
{
    // Waits as long as the alert in DoTurn, so that traffic begins its yaw together with the
    // sideways move. The tuning is fetched anew afterwards because the race manager may have gone
    // in the meantime.
    if (!IsPlayerType(this))
        if (const GlobalConfig* tuning = globalConfig())
            co_await engine::Seconds(tuning->turnAlertTime);
    const GlobalConfig* tuning = globalConfig();
    if (!tuning) {
        input = engine::Vector2();
        co_return;
    }
    // The swing turns only towards a lane the car can still move to.
    const auto& lanes = tuning->lanes;
    const float x = transform().position().x;
    bool towardsALane = false;
    if (lanes.size() >= 2) {
        // With lanes at -4, 0 and 4 and a lane width of 4 the margin is 2: a right swing needs x
        // below 2, a left one x above -2. An angle of 0 matches neither and ends the routine.
        const float margin = ROTATE_BOUND_LANES * tuning->laneWidht();
        towardsALane = (angle > 0.0f && x < lanes.back().position - margin) ||
                       (angle < 0.0f && x > lanes.front().position + margin);
    }
    if (!towardsALane) {
        input = engine::Vector2();
        co_return;
    }
    const float sign = angle > 0.0f ? 1.0f : -1.0f;
    const float swingTime = turnTime * tuning->rotateTimePercent;
    const float backTime = turnTime * (1.0f - tuning->rotateTimePercent);
    const engine::Quaternion start = transform().rotation();
    const engine::Quaternion end = engine::Quaternion::Euler(0.0f, angle, 0.0f);
    float clock = 0.0f;
    while (clock < swingTime) {
        clock += engine::Time::deltaTime();
        const float p = std::min(clock / swingTime, 1.0f);
        input = engine::Vector2(sign * p, 0.0f);
        transform().SetRotation(engine::Quaternion::Slerp(start, end, p));
        co_await engine::NextFrame();
    }
    clock = 0.0f;
    while (clock < backTime) {
        clock += engine::Time::deltaTime();
        const float q = std::min(clock / backTime, 1.0f);
        input = engine::Vector2(sign * q, 0.0f);
        transform().SetRotation(engine::Quaternion::Slerp(end, engine::Quaternion::Identity(), q));
        co_await engine::NextFrame();
    }
    input = engine::Vector2();
}

// ---- jump ----

void CarController::Fly(engine::Vector3 slopePosition, float angle)
{
    const GlobalConfig* tuning = globalConfig();
    if (!tuning)
        return;
    if (!_flyFinishTurn) {
        // A ramp met in the middle of a lane change costs the player's own car; everyone else, and
        // an invincible player, just drives over it.
        PlayerCarController* player = PlayerCarController::instance.get();
        if (player != this || _nitroTimer > 0.0f || _vincibleTimer > 0.0f || _isSpining)
            return;
        CameraController::SetTimeScale(RAMP_SLOW_MOTION);
        CameraController::ScaleTime(1.0f, tuning->hitSlopePauseTime, engine::EaseType::OutSine, nullptr);
        player->Damage(player->health() - 1, slopePosition.x - transform().position().x, DamageSource::Null);
        return;
    }
    // Read before anything changes. A jump started during another must not refresh _vincibleUntil,
    // as _vincibleTimer then holds the jump's own 1000 seconds, which would pass for real
    // invincibility after landing. On a first jump, 2 s left at time 50 store 52, and a landing at
    // 51.5 gives back 0.5 s.
    const bool jumping = IsRunning(_jumpRoutine);
    OnFly();
    SetCarState(CarState::FlyUp);
    totalFlyTime = 0.0f;
    if (IsPlayerType(this))
        onfly.Raise(_isSpining);
    // The landing tweens write the same height and rotation as the new jump, so they are killed
    // first; their flags are cleared here instead of by the closing callbacks of the sequences.
    if (_isLandedShakingY || _isLandedShakingR) {
        engine::Tween::KillTarget(transform());
        _isLandedShakingY = false;
        _isLandedShakingR = false;
    }
    if (jumping)
        StopRoutine(_jumpRoutine);
    else
        _vincibleUntil = engine::Time::time() + std::max(_vincibleTimer, 0.0f);
    _jumpRoutine = StartRoutine(DoJump(angle), "DoJump");
}

engine::Routine CarController::DoJump(float angle)
{
    // The phase times are taken now: the jump does not depend on the race manager outliving it.
    const GlobalConfig& config = *globalConfig();
    const struct
    {
        float jumpTurnTime, jumpUpTime, jumpDownTime, jumpPower;
    } tuning{config.jumpTurnTime, config.jumpUpTime, config.jumpDownTime, config.jumpPower};
    engine::Transform& t = transform();
    _vincibleTimer = JUMP_INVINCIBILITY;
    const float s = std::sin(angle * DEG_TO_RAD);
    const float takeOffSpeed = speed;
    engine::Quaternion start = t.rotation();
    const engine::Quaternion noseUp = engine::Quaternion::Euler(-angle, 0.0f, 0.0f);
    SetAnimatorBool("IsGround", false);

    float clock = 0.0f;
    while (clock < tuning.jumpTurnTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        SetY(t, clock * s * takeOffSpeed);
        t.SetRotation(engine::Quaternion::Slerp(start, noseUp, clock / tuning.jumpTurnTime));
        co_await engine::NextFrame();
    }

    clock = 0.0f;
    const float riseFrom = t.position().y;
    while (clock < tuning.jumpUpTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        SetY(t, riseFrom + clock * s * tuning.jumpPower);
        co_await engine::NextFrame();
    }

    clock = 0.0f;
    const float height = t.position().y;
    SetCarState(CarState::FlyDown);
    start = t.rotation();
    while (clock < tuning.jumpDownTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        const float y = height - height * clock / tuning.jumpDownTime;
        SetY(t, std::max(y, 0.0f));
        // At the default rate of 2 the blend reaches 1 halfway through the descent, so the car is
        // level before it touches down.
        t.SetRotation(engine::Quaternion::Slerp(start, engine::Quaternion::Identity(),
                                                clock / tuning.jumpDownTime * turnReverseTimeRate));
        // Lets the car be shown on the ground for this frame and then ends the loop. With a height
        // of 0 that happens on the first step.
        if (y <= 0.0f)
            clock = tuning.jumpDownTime;
        co_await engine::NextFrame();
    }
    totalFlyTime += engine::Time::deltaTime();
    Land();
}

// Unlike DoJump, it takes its phase times from the car's own fields and falls with growing speed.
// With the defaults, 30 degrees and speed 10, the climb reaches 1 * 5 + 2 * 5 = 15, and the fall
// of 4.9 * t * t meets the ground after about 1.75 s, before the flyDownTime of 2 runs out.
engine::Routine CarController::DoFly(float angle)
{
    const GlobalConfig* config = globalConfig();
    const float landedDelay = config ? config->flyLandedTime : 0.0f;
    engine::Transform& t = transform();
    _vincibleUntil = engine::Time::time() + std::max(_vincibleTimer, 0.0f);
    SetCarState(CarState::FlyUp);
    totalFlyTime = 0.0f;
    _vincibleTimer = JUMP_INVINCIBILITY;
    const float s = std::sin(angle * DEG_TO_RAD);
    const float takeOffSpeed = speed;
    engine::Quaternion start = t.rotation();
    const engine::Quaternion noseUp = engine::Quaternion::Euler(-angle, 0.0f, 0.0f);
    SetAnimatorBool("IsGround", false);

    float clock = 0.0f;
    while (clock < flyTurnTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        SetY(t, clock * s * takeOffSpeed);
        t.SetRotation(engine::Quaternion::Slerp(start, noseUp, clock / flyTurnTime));
        co_await engine::NextFrame();
    }
    clock = 0.0f;
    const float riseFrom = t.position().y;
    while (clock < flyUpTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        SetY(t, riseFrom + clock * s * takeOffSpeed);
        co_await engine::NextFrame();
    }
    clock = 0.0f;
    const float height = t.position().y;
    SetCarState(CarState::FlyDown);
    start = t.rotation();
    while (clock < flyDownTime) {
        const float dt = engine::Time::deltaTime();
        clock += dt;
        totalFlyTime += dt;
        const float y = height - 0.5f * fallAcceleration * clock * clock;
        SetY(t, std::max(y, 0.0f));
        t.SetRotation(engine::Quaternion::Slerp(start, engine::Quaternion::Identity(),
                                                clock / flyDownTime * turnReverseTimeRate));
        if (y <= 0.0f)
            clock = flyDownTime;
        co_await engine::NextFrame();
    }
    Land();
    // Has to follow Land, which sets _nextFlyTime to the present moment and would overwrite the
    // delay.
    _nextFlyTime = engine::Time::time() + landedDelay;
}

// Starts the landing tweens and returns at once, so the state is Normal again while the car still
// bounces. With the defaults the bounce takes 0.6 s to height 1 and 0.3 s back to 0, the wobble
// 0.6 s and then 0.1 s to level. Both have the transform as target, so KillTarget in Fly and
// ResetMotion reaches them.
void CarController::Land()
{
    engine::Log::Info("spin fall completed");
    engine::Transform& t = transform();
    auto getY = [&t] { return t.position().y; };
    auto setY = [&t](float y) { SetY(t, y); };
    _isLandedShakingY = true;
    engine::Sequence bounce = engine::Sequence::Create();
    bounce
        .Append(engine::Tween::To(getY, setY, flyFallLandedShakeY, fallShakeTime).SetEase(engine::EaseType::OutElastic))
        .Append(engine::Tween::To(getY, setY, 0.0f, fallShakeTime * 0.5f))
        .AppendCallback([this] { _isLandedShakingY = false; });
    bounce.SetTarget(t);
    SetAnimatorBool("IsGround", true);
    if (!_isSpining) {
        _isLandedShakingR = true;
        engine::ShakeSettings shake;
        shake.strength = engine::Vector3(zRotate, 0.0f, zRotate);
        shake.vibrato = LANDING_SHAKE_VIBRATO;
        shake.randomness = LANDING_SHAKE_RANDOMNESS;
        shake.fadeOut = true;
        engine::Sequence wobble = engine::Sequence::Create();
        wobble
            .Append(engine::Tween::Shake([&t] { return t.localEulerAngles(); },
                                         [&t](engine::Vector3 e) { t.SetLocalEulerAngles(e); }, fallShakeTime, shake)
                        .SetEase(engine::EaseType::OutElastic))
            .Append(engine::TweenRotation(t, engine::Quaternion::Identity(), spinFallShakeReverseTime)
                        .SetEase(engine::EaseType::OutSine))
            .AppendCallback([this] { _isLandedShakingR = false; });
        wobble.SetTarget(t);
    }
    SetCarState(CarState::Normal);
    const float now = engine::Time::time();
    // Must be decided before _isSpining is cleared below, as the flag separates a landing in
    // mid-stunt from a plain one.
    if (_isSpining)
        isSpecailSpining = true; // the jump's invincibility runs on until the stunt ends
    else
        _vincibleTimer = std::max(_vincibleUntil - now, 0.0f);
    _nextFlyTime = now;
    _isSpining = false;
    OnJumpLanded();
    onLanded.Raise();
}

void CarController::InvokeSpinCompleted()
{
    _isSpining = false;
    if (isSpecailSpining)
        _vincibleTimer = std::max(SPECIAL_SPIN_INVINCIBILITY, _vincibleUntil - engine::Time::time());
    OnSpinComplted(isSpecailSpining);
}

void CarController::Spin()
{
    engine::Log::Info("totalFlyTime:" + std::to_string(totalFlyTime));
}

// ---- nitro and sprints ----

bool CarController::UseNitro()
{
    // A request during nitro restarts the full time rather than adding to it, and also plays the
    // sound and raises the event; the false result only says that nitro was already running.
    _nitroTimer = stat.nitrogenTime;
    if (engine::AudioSource* sound = nitroAudio.get())
        sound->Play();
    // Raised before the flag is set, so on a first start listeners still see usingNitro() as
    // false. EndUseNitro likewise raises its event while the flag is still true.
    onUseNitro.Raise();
    if (_usingNitro)
        return false;
    StopShine();
    _usingNitro = true;
    SetAnimatorBool("UseNitro", true);
    return true;
}

void CarController::EndUseNitro()
{
    SetAnimatorBool("UseNitro", false);
    onEndUseNitro.Raise();
    _usingNitro = false;
}

// Refused while nitro runs. A second sprint replaces the remaining time, and this base version
// ignores the invincibility time.
bool CarController::UseSmallSprint(float sprintTime, float)
{
    if (_usingNitro)
        return false;
    _usingSmallSprint = true;
    _smallSprintTimer = sprintTime;
    _beforeUseNitroSpeed = speed;
    return true;
}

void CarController::EndUseSamallSprint()
{
    _smallSprintTimer = 0.0f;
    _usingSmallSprint = false;
    _beforeUseNitroSpeed = speed;
}

// ---- blinking ----

void CarController::Shine()
{
    StopShine();
    StartRoutine(DoShine(), "Shine");
}

// Renderers are switched on again because the routine may be stopped while they are hidden. The
// routine name must match the one given in Shine.
void CarController::StopShine()
{
    StopRoutine("Shine");
    for (const auto& renderer : _meshRenderers)
        if (renderer)
            renderer->SetEnabled(true);
}

engine::Routine CarController::DoShine()
{
    const GlobalConfig* tuning = globalConfig();
    const float frequency = tuning ? tuning->shineFreq : 0.0f;
    int steps = 0;
    while (_vincibleTimer > 0.0f) {
        ++steps;
        // Counts frames, not seconds: a shineFreq of 5 toggles on every sixth frame. Without
        // tuning the limit is 0, which toggles on each frame. While the time scale is 0 the car
        // keeps its present look, and a car without a body does not blink.
        if (body && float(steps) > frequency) {
            if (engine::Time::timeScale() != 0.0f)
                for (const auto& renderer : _meshRenderers)
                    if (renderer)
                        renderer->SetEnabled(!renderer->enabled());
            steps = 0;
        }
        co_await engine::NextFrame();
    }
    for (const auto& renderer : _meshRenderers)
        if (renderer)
            renderer->SetEnabled(true);
}

// ---- sound ----

void CarController::Honking()
{
    if (!RaceIsPlaying() || trumpetAudio.empty())
        return;
    AudioUtility::CreateSFX(trumpetAudio, transform().position(), AudioGroups::OtherCar, 0.0f, 1.0f, false);
}

void CarController::StopEngineAudio()
{
    if (engine::AudioSource* sound = engineAudio.get())
        sound->Stop();
}

void CarController::PlayEngineAudio()
{
    if (engine::AudioSource* sound = engineAudio.get())
        sound->Play();
}

// ---- on and off the road ----

void CarController::EnableController()
{
    // Old motion and contacts are cleared before the colliders come back, so the contacts of the
    // new placing are not wiped.
    ResetMotion();
    ++_spawnGeneration;
    SetEnabled(true);
    if (engine::Rigidbody* body = _rigid.get()) {
        body->velocity = engine::Vector3::Zero();
        body->angularVelocity = engine::Vector3::Zero();
    }
    for (const auto& collider : _colliders)
        if (collider)
            collider->SetEnabled(true);
}

// The object itself is not deactivated here, so OnDisable leaves routines and tweens running. The
// velocity is zeroed because FixedUpdate no longer sets it and the body would keep its last one.
void CarController::DisableController()
{
    SetEnabled(false);
    if (engine::Rigidbody* body = _rigid.get()) {
        body->velocity = engine::Vector3::Zero();
        body->angularVelocity = engine::Vector3::Zero();
    }
    for (const auto& collider : _colliders)
        if (collider)
            collider->SetEnabled(false);
}

engine::Routine CarController::DelayDespan()
{
    // Noted before the wait: if it was 4 here and is 5 afterwards, the car is in use again and
    // must not be taken.
    const std::uint32_t generation = _spawnGeneration;
    co_await engine::Seconds(DESPAWN_DELAY);
    if (generation != _spawnGeneration)
        co_return;
    if (CarSpawner* owner = spawner.get())
        owner->Despawn(this);
}

// Gives the spawner the delay instead of waiting in a routine of this car, as DelayDespan does.
void CarController::AskSpawnerToDespawn()
{
    if (CarSpawner* owner = spawner.get())
        owner->Despawn(DESPAWN_DELAY, this);
}

// ---- animator ----

void CarController::SetAnimatorTrigger(const char* trigger)
{
    if (engine::Animator* anim = animator.get())
        anim->SetTrigger(trigger);
}

void CarController::SetAnimatorBool(const char* name, bool value)
{
    if (engine::Animator* anim = animator.get())
        anim->SetBool(name, value);
}

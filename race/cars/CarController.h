#pragma once
// The base of every car on the road: traffic, oncoming and special cars, the rivals and the player's
// car. It drives the car forward on each fixed step, changes lanes, jumps off ramps, keeps the nitro,
// sprint and invincibility clocks, blinks while invincible, lets traffic follow the car ahead and
// swerve around a ramp, hands a car left behind back to its spawner, and settles contacts between
// cars: who is knocked aside, slides into the next lane or flies off the road.

#include "race/cars/CarState.h"
#include "race/cars/CarType.h"
#include "race/cars/HitFlyTaskTrack.h"

#include "core/config/AudioConfig.h"
#include "core/foundation/IPoolable.h"
#include "core/progress/CarConfig.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Material;
class MeshRenderer;
class Rigidbody;
class SceneObject;
} // namespace engine

class CameraController;
class CarSpawner;
class GlobalConfig;

class CarController : public engine::Component, public IPoolable
{
public:
    // Seconds of game time before a car knocked off the road is handed back.
    static constexpr float DESPAWN_DELAY = 3.0f;
    // The yaw of a lane change may swing only towards a lane at least this part of a lane away.
    static constexpr float ROTATE_BOUND_LANES = 0.5f;
    // Objects touching at once that the contact list has room for from the start.
    static constexpr std::size_t CONTACT_ROOM = 8;

    CarType carType = CarType::Car1;
    engine::Ref<engine::SceneObject> body; // renderers are gathered under it, or under the car without it
    engine::Event<bool> onfly;             // take-off of a player-type car; the car was spinning
    engine::Event<> onUseNitro;            // every nitro request, also while nitro runs
    engine::Event<> onEndUseNitro;
    engine::Event<> onLanded;
    engine::Ref<engine::Animator> animator;
    int debugId = 0;
    int dataId = 0;
    engine::Event<CarState, CarState> onCarStateChanged;
    int place = 0; // 1-based race placing, written by the registry
    bool isBig = false;
    CarStat stat;
    AudioClipRef trumpetAudio;
    engine::Ref<CameraController> cameraController;
    float flyFallLandedShakeY = 1.0f;
    float turnLaneTime = 0.3f; // lane-change time when swerving from a ramp
    float speed = 0.0f;        // forward speed before the race's speed scale
    float nearSpeed = 0.0f;
    float nearDistance = 100.0f;
    float frontLength = 2.35f; // from the car's position to its front bumper
    float backLength = 2.35f;  // and to its rear bumper
    bool isOppsite = false;    // oncoming: drives towards -z and skips the checks ahead
    engine::Ref<engine::AudioSource> engineAudio;
    engine::Ref<engine::AudioSource> nitroAudio;
    engine::Ref<engine::SceneObject> speedLineEffect;
    engine::Ref<engine::SceneObject> changeRightLaneEffect;
    engine::Ref<engine::SceneObject> changeLeftLaneEffect;
    engine::Ref<CarSpawner> spawner; // empty for the player's car
    bool enableCheckFrontCar = true;
    bool enableCheckFrontItem = true;
    bool enableCheckDespawn = true;
    float hitOffset = 2.0f; // longitudinal margin of contacts
    std::vector<HitFlyTaskTrack> hitFlyTasks;
    engine::Vector2 input; // steering shown by the wheels; x runs 0 to +-1 during a yaw swing
    float totalFlyTime = 0.0f;
    float fallShakeTime = 0.6f;
    float spinFallShakeReverseTime = 0.1f;
    bool isSpecailSpining = false;
    float zRotate = 15.0f;
    float turnReverseTimeRate = 2.0f;
    bool overtakable = true;
    // The phases of the fly-off (DoFly), its fall acceleration and the offset taken off its length.
    float flyTurnTime = 1.0f;
    float flyUpTime = 2.0f;
    float flyDownTime = 2.0f;
    float flyDownBreakeTimeOffset = 0.1f;
    float fallAcceleration = 9.8f;

    float flyTime() const { return flyTurnTime + flyUpTime + flyDownTime - flyDownBreakeTimeOffset; }

    void Fields(engine::Archive& a) override;

    // The race tuning values the cars rely on, checked: an empty text when they are usable.
    static std::string CheckTuning(const GlobalConfig& config);

    CarState carState() const { return _carState; }
    // Raises onCarStateChanged(old, new) before storing, and only for a change.
    void SetCarState(CarState state);
    float posZ() const;
    // The race manager's tuning; null outside a race.
    const GlobalConfig* globalConfig() const;
    int curLaneIndex() const { return _curLaneIndex; }
    void SetCurLaneIndex(int lane) { _curLaneIndex = lane; }
    float normalSpeed() const { return _normalSpeed; }
    void SetNormalSpeed(float value) { _normalSpeed = value; }
    engine::Rigidbody* rigid() const;
    bool usingNitro() const { return _usingNitro; }
    bool usingSmallSprint() const { return _usingSmallSprint; }
    bool isSprint() const { return _usingNitro || _usingSmallSprint; }
    bool isVincible() const { return _nitroTimer > 0.0f || _vincibleTimer > 0.0f || _isSpining; }
    float accelerationTime() const { return (stat.maxSpeed - _normalSpeed) / stat.acceleration; }
    float accelerationTimer() const { return _accelerationTimer > 0.0f ? _accelerationTimer : 0.0f; }
    float beforeUseNitroSpeed() const { return _beforeUseNitroSpeed; }
    // The recovery after a hit: -1 at the hit, up to 0 once the speed is back.
    float accelerationTimer1() const { return _accelerationTimer1; }
    // Grows each time the car is taken from its pool, so a timer started for an earlier placing can
    // tell that the car has been placed again since.
    std::uint32_t spawnGeneration() const { return _spawnGeneration; }

    int poolIndex() const override { return _poolIndex; }
    void SetPoolIndex(int index) override { _poolIndex = index; }

    // The lane change: a lateral move to the next lane in `dir`, and its yaw swing. Each returns the
    // handle of its routine on this car.
    engine::RoutineHandle Turn(int dir, float turnTime);
    engine::RoutineHandle Rotate(float angle, float turnTime);
    // True when `dir` is not 0 and leads to a lane of the road.
    bool CanTurnToTarget(int dir) const;
    // The jump off a ramp at `slopePosition` with the ramp's angle in degrees.
    virtual void Fly(engine::Vector3 slopePosition, float angle);
    // The other flight, for a routine started on the car: the phase times above, the rise at the
    // take-off speed, a ballistic fall, and no jump again until GlobalConfig::flyLandedTime after landing.
    engine::Routine DoFly(float angle);
    // Hands the car back to its spawner after DESPAWN_DELAY.
    void Despawn() { StartRoutine(DelayDespan(), "DelayDespan"); }

    virtual bool UseSmallSprint(float sprintTime, float vincibleTime);
    virtual void EndUseSamallSprint();
    virtual bool UseNitro();
    virtual void EndUseNitro();
    virtual void Spin();
    virtual bool HasShield() const { return false; }

    void Honking();
    void StopEngineAudio();
    void PlayEngineAudio();
    // Taken from or knocked off the road: the component, the body's motion and the colliders.
    void EnableController();
    void DisableController();
    void DeactiveTurnLaneEffect();
    // The stunt clip has ended.
    void InvokeSpinCompleted();
    // The blink while invincible, restarted from the beginning when it runs already.
    void Shine();
    void StopShine();

    // Which of two touching traffic cars flies, seen from this car: `side` is -1 when the other car is
    // level or to the left, else +1. A contact with a truck disables the flying car at once and hands
    // it back after DESPAWN_DELAY.
    struct ContactOutcome
    {
        bool thisCarFlies = false;
        int dir = 0; // passed to FlipAway of the flying car
        bool withTruck = false;
    };
    static ContactOutcome DecideTrafficContact(bool thisBig, bool otherBig, float thisZ, float otherZ, float hitOffset,
                                               int side);

    // Knocks this car away from `attacker`; `dir` is the side the attacker touched (-1 left, +1
    // right, 0 none). `collPoint` is not used.
    void FlipAway(CarController* attacker, engine::Vector3 collPoint, int dir);
    // Counts a car sent flying by this car towards its hit-fly goals.
    void OnHitFly();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    virtual void OnOtherCarEnter(CarController*) {}
    virtual void OnBeforeTurn(int dir);
    virtual void OnUpdateTurn(float) {}
    virtual void OnFinishTurn() {}
    virtual void OnJumpLanded() {}
    virtual void OnFly() {}
    virtual void OnSpinComplted(bool) {}

    // Waits DESPAWN_DELAY seconds of game time and hands the car to its spawner, unless the car has
    // been placed again meanwhile.
    engine::Routine DelayDespan();

    float _nitroTimer = 0.0f;
    float _vincibleTimer = 0.0f;
    float _smallSprintTimer = 0.0f;
    float _accelerationTimer = 0.0f;
    float _accelerationTimer1 = 0.0f;
    float _beforeUseNitroSpeed = 0.0f;
    float _nextFlyTime = 0.0f;
    bool _usingNitro = false;
    bool _usingSmallSprint = false;
    bool _flyFinishTurn = true; // no lane change runs, or it is close to its target lane
    bool _finishTurn = true;    // no lane change or slide runs
    int _isTurningDir = 0;
    bool _isSpining = false;
    bool _isLandedShakingY = false;
    bool _isLandedShakingR = false;
    engine::RoutineHandle _jumpRoutine;

private:
    engine::Routine DoTurn(int dir, float turnTime);
    engine::Routine DoRotate(float angle, float turnTime);
    engine::Routine DoJump(float angle);
    engine::Routine DoShine();
    engine::Routine DelayDeactiveTurnRightLaneEffect(float delay);
    engine::Routine DelayDeactiveTurnLeftLaneEffect(float delay);

    void CheckFrontCar();
    void CheckFrontSlope();
    void UpdateSpeedLine();
    void Land();
    void SetAnimatorTrigger(const char* trigger);
    void SetAnimatorBool(const char* name, bool value);
    // The contact with `other` that a collider of `otherObject` began.
    void HandleContact(engine::SceneObject& otherObject, CarController* other);
    void HandlePlayerContact(CarController& player);
    // Marks the pair as settled for this fixed step; false when it already was.
    bool SettlePairThisStep(CarController& other);
    void Slide(int targetLane, float targetZ, float moveTime, bool sideHit, int away);
    void ThrowOff(float flyX, float flyTime, const char* trigger, CarController* attacker);
    void AskSpawnerToDespawn();
    // Back to a car on the road that is doing nothing: for a car going back to its pool.
    void ResetMotion();

    CarState _carState = CarState::Normal;
    int _curLaneIndex = 0;
    int _poolIndex = 0;
    float _normalSpeed = 0.0f;
    float _vincibleUntil = 0.0f; // game time at which the invincibility held before a jump runs out
    std::uint32_t _spawnGeneration = 0;
    engine::Ref<engine::Rigidbody> _rigid;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<engine::Ref<engine::MeshRenderer>> _meshRenderers;
    engine::Tween _slideTween;
    // Colliders of each other object that touch this car's now, by the object's instance id.
    std::vector<std::pair<std::uint64_t, int>> _touching;
    // Cars whose contact with this one has been settled in the fixed step `_settledStep`.
    std::int64_t _settledStep = -1;
    std::vector<std::uint64_t> _settledWith;
};

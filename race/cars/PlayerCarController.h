#pragma once
// The car the player steers, and the base of the rival racers: swipes turned into lane changes and
// jumps through a one-operation queue, the staged speed model, sprints and nitro, and the race
// bookkeeping of score, combo, overtakes, nitro gauge, shield charge, contacts, damage and continues.

#include "race/cars/CarAudio.h"
#include "race/cars/CarController.h"
#include "race/cars/CarTutorialCheckCanTurn.h"
#include "race/cars/DamageSource.h"
#include "race/cars/RaceCarSpawnRule.h"

#include "engine/input/Finger.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class TextMesh;
}

class PlayerCarController : public CarController
{
public:
    // A lane change asked for by a swipe: the direction and the car's state when it was made.
    struct ClickOperation
    {
        int idr = 0; // -1 left, +1 right
        CarState clickCarState = CarState::Normal;
    };

    // After taking an operation made while falling, a further one is refused for this long.
    static constexpr float FLY_DOWN_TURN_GAP = 0.15f;
    // An upward swipe jumps when it covers this part of the screen height.
    static constexpr float JUMP_SWIPE_HEIGHT = 0.05f;
    static constexpr float JUMP_ANGLE = 30.0f;
    // Seconds of game time after which a stunt ends when no animation reports its end.
    static constexpr float SPIN_TIME = 1.5f;
    static constexpr int MAX_NITRO = 100;
    static constexpr float FRONT_CAR_VIEW = 150.0f;
    static constexpr float TIME_LEFT_ON_ADD_TIME = 15.0f;

    static engine::Ref<PlayerCarController> instance;

    std::function<bool(const CarTutorialCheckCanTurn&)> checkCanTurn;
    engine::Event<float> onFrontCar;
    engine::Event<bool> onSpinComplted;
    engine::Event<> onNitroComplted;
    engine::Event<bool, int> onOvertake;
    engine::Event<> onCharge;
    engine::Event<> onDoubleOvertake;
    engine::Event<> onDeath;
    engine::Event<float, bool> onSafeHit;
    engine::Event<> onUseSmallSprint;
    engine::Event<> onEndUseSmallSprint;
    engine::Event<int, int> onChangeNitro;
    engine::Event<> onDamage;
    engine::Event<float> onDamageEx;
    engine::Event<int> onHpHealth;
    float hitScaleTime = 0.4f;
    float comboCooldown = 5.0f;
    int overtake = 0;
    int perfectOvertake = 0;
    int reachedCheckpoint = 0;
    int continuePassCheckpoint = 0;
    float specialCount = 0.0f;
    float point = 0.0f;
    int crash = 0;
    int noCrash = 0;
    int coin = 0;
    int useNitroCount = 0;
    int damageCrashNum = 0;
    float specailCooldownTimer = 0.0f;
    float specailCoodAddTimer = 0.0f;
    bool isOwner = false;
    int charge = 0;
    int operationType = 0;                   // set by the debug options; nothing reads it
    engine::Ref<engine::TextMesh> textSpeed; // the read-out above the car, child "Speed"

    // The car statistics the speed model relies on, checked: an empty text when they are usable.
    static std::string CheckStat(const CarStat& stat, const GlobalConfig& config);

    int health() const { return _health; }
    void SetHealth(int value) { _health = value; }
    int nitro() const { return _nitro; }
    // Clamps to 0..MAX_NITRO; raises onChangeNitro(old, new) for a change, before storing.
    void SetNitro(int value);
    int combo() const { return _combo; }
    // Stamps the chain's times; a change adds 50 points per combo already held, capped by top speed.
    void SetCombo(int value);
    float comboDuration() const { return _lastComboTime - _firstComboTime; }
    float comboCooldownTimer() const { return _comboCooldownTimer; }
    const CarTutorialCheckCanTurn& xOffset() const { return _xOffset; }
    bool HasQueuedOperation() const { return !_clickOperations.empty(); }

    // The speed read-out (2.5 times the speed) set and shown.
    void ShowSpeedHUD();
    static std::string SpeedText(float speed);

    // Queues a lane change when the car may turn now.
    void ClickTurn(int dir);
    bool CanTurn() const;
    // Starts the queued lane change, unless the car is falling; a direction off the road is dropped.
    void ProcessOperation();

    bool UseSmallSprint(float sprintTime, float vincibleTime) override;
    void EndUseSamallSprint() override;
    bool UseNitro() override;
    void EndUseNitro() override;
    void Spin() override;
    bool HasShield() const override;

    void OnCharge();
    void DecreaseCharge();
    void EnterCarTrigger(CarController* triggerCar);
    void Damage(int newVal, float offsetX, DamageSource damageSource);
    void Kill();
    void Revive();
    void AddTime();
    void HitDecressSpeed();
    void HitDecressHalfSpeed();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    void OnOtherCarEnter(CarController* other) override;
    void OnBeforeTurn(int dir) override;
    void OnFinishTurn() override;
    void OnFly() override;
    void OnSpinComplted(bool isFlySpecial) override;

private:
    void ReadTouch();
    // Appends an action of the player's own car to the race's recorder, when it has one.
    void RecordBehaviour(BehaviourNodeType type, float value = 0.0f);
    void ComboStep();
    void SpeedStep(const GlobalConfig& tuning);
    void ScoreStep(const GlobalConfig& tuning);
    void OnDeath();
    void ContinueRace();
    // A clip of the race's sound rig as a one-shot at the car in the group Collision.
    void PlayRigSound(AudioClipRef CarAudio::*clip);
    engine::Routine EndSpinLate();

    CarTutorialCheckCanTurn _xOffset;
    int _nitro = 0;
    int _health = 100;
    float _accelerationTimer2 = 0.0f;
    std::vector<engine::FingerPtr> _fingers;
    std::deque<ClickOperation> _clickOperations;
    engine::RoutineHandle _turnRoutine;
    engine::RoutineHandle _rotateRoutine;
    engine::RoutineHandle _spinRoutine;
    ClickOperation _lastOperation;
    bool _tookOperation = false;
    float _lastClickTime = 0.0f;
    float _lastStageSpeed = 0.0f;
    bool _hit = false;
    float _lastHitTime = -1000.0f;
    float _comboCooldownTimer = 0.0f;
    int _combo = 0;
    float _firstComboTime = 0.0f;
    float _lastComboTime = 0.0f;
    engine::Ref<CarController> _willOvertakeCar;
    bool _willOvertakePerfect = false;
    bool _dead = false;        // OnDeath ran and no continue has followed
    bool _spinPending = false; // a stunt began and its end has not been counted
    engine::EventHandle _fingerDownHandle;
};

#pragma once
// The car the player steers. Minimal for now: the instance, the race counters the finish rules
// read, the tutorial's turn gate slot, the kill that ends a lost race and the reactions to contacts
// and damage that the cars call.

#include "race/cars/CarController.h"
#include "race/cars/CarTutorialCheckCanTurn.h"
#include "race/cars/DamageSource.h"

#include <functional>

class PlayerCarController : public CarController
{
public:
    static engine::Ref<PlayerCarController> instance;

    std::function<bool(const CarTutorialCheckCanTurn&)> checkCanTurn;
    bool isOwner = false;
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

    int health() const { return _health; }
    void SetHealth(int value) { _health = value; }
    int combo() const { return _combo; }
    float comboDuration() const { return _lastComboTime - _firstComboTime; }

    void Kill();
    void EnterCarTrigger(CarController*) {}
    void DecreaseCharge() {}
    void Damage(int newVal, float offsetX, DamageSource damageSource);

protected:
    void Awake() override;
    void Update() override {}
    void OnDestroy() override;

private:
    int _health = 100;
    int _combo = 0;
    float _firstComboTime = 0.0f;
    float _lastComboTime = 0.0f;
};

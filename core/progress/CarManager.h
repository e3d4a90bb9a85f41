#pragma once
// The car catalogue service: the catalogue, the cars the garage and the race work with, the four
// property upgrades of the displayed car with their caps and prices, the power rating and the
// garage model of the displayed car.

#include "core/config/GameConfig.h"
#include "core/progress/CarConfigSum.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class SceneObject;
}
class CarPropertyContent;
class LevelData;

class CarManager
{
public:
    static constexpr const char* DEFAULT_SHOW_CAR = "ShowCar1";

    static CarManager* Instance();
    static void ClearToNull();

    // The catalogue, set when its load completes. The car pointers below point into it.
    std::shared_ptr<::CarConfigSum> CarConfigSum;
    CarConfig* CurUseCarConfig = nullptr;
    CarConfig* CurShowCarConfig = nullptr; // the subject of every upgrade and star rise
    CarConfig* CurUnlockCarConfig = nullptr;
    CarConfig* TrialVehicleConfig = nullptr;                // the trial copy once a trial car has been chosen
    const CarPropertyContent* carPropertyContent = nullptr; // the upgrade-table row looked up last

    engine::Event<> onAceeleraUp;
    engine::Event<> onHighSpeedUp;
    engine::Event<> onNitrogenUp;
    engine::Event<> onShieldUp;
    engine::Event<> onUpgradeCurLevelMax;

    std::vector<engine::Ref<engine::SceneObject>> carList; // the garage models

    // Runs `onfirst` at once when it is given.
    void Build(const std::function<void()>& onfirst = {});
    // Loads the catalogue by its address and keeps it when none is held yet: the car pointers point
    // into the one held, so it is never replaced. A failed load is logged by the loader.
    void LoadCarConfigSum(std::function<void()> onLoaded = {});
    int GetSumCarNum() const { return CarConfigSum ? int(CarConfigSum->carConfigs.size()) : 0; }

    // The trial car is raced as a copy of its catalogue entry, so that the raised statistics never
    // reach the catalogue; the copy keeps its address for the run, and TrialVehicleConfig points at it.
    CarConfig& MakeTrialCopy(const CarConfig& car);

    // Car `carId` of the catalogue; std::out_of_range naming the id when there is none.
    CarConfig& GetCarInfo(int carId);
    // The car's upgrade-table row (a ConfigError when it has none), also kept in carPropertyContent.
    const CarPropertyContent& GetPropertyContentConfig(int carID);

    // Caps of the displayed car's properties at its current star.
    int CurStarMaxAceelerLevel() const;
    int CurMaxHighSpeedLevel() const;
    int CurMaxNitrogenLevel() const;
    int CurMaxShieldLevel() const;
    float UnlockCarProLevel() const { return float(CurStarMaxAceelerLevel()); }

    // Raise one property of the displayed car by a level, paying its price. False, with nothing
    // changed, when the car is not owned, the property is at its star's cap or at the end of its
    // value or price list, or the coins do not cover the price.
    bool AceeleraUp() { return RaiseProperty(CarProperties::Acceleration); }
    bool HighSpeedUp() { return RaiseProperty(CarProperties::MaxSpeed); }
    bool NitrogenUp() { return RaiseProperty(CarProperties::Nitrogen); }
    bool ShieldUp() { return RaiseProperty(CarProperties::Shield); }

    // The power-rating gain of the next level of a property of the displayed car; 0 when full.
    float AceeleraUpvalue() { return UpValue(CarProperties::Acceleration); }
    float MaxSpeedUpvalue() { return UpValue(CarProperties::MaxSpeed); }
    float NitrogenUpvalue() { return UpValue(CarProperties::Nitrogen); }
    float ShieldUpvalue() { return UpValue(CarProperties::Shield); }

    bool IsAceeleraFull() { return IsFull(CarProperties::Acceleration); }
    bool IsMaxSpeedFull() { return IsFull(CarProperties::MaxSpeed); }
    bool IsNitorgenFull() { return IsFull(CarProperties::Nitrogen); }
    bool IsShieldFull() { return IsFull(CarProperties::Shield); }

    // The power rating of a car at its current levels, and with every property at its star's cap.
    float ForceUp(const CarConfig& carConfig);
    float CurForceNum();
    float MaxForce(const CarConfig& carConfig);
    float NextForce();
    // initialForce plus each value's distance from its minimum times its weight, rounded up.
    static float PowerRating(const LevelData& data, float acceleration, float maxSpeed, float nitrogenTime,
                             float shieldTime);

    // Raises the displayed car's star with its fragments; true only when the star rose, and only
    // then are the star's analytics event (stars 1 to 5, {car id: star}) and onUpgradeCurLevelMax sent.
    bool UpgradeCarLevel();

    // Loads the garage model of a car ("ShowCar1" when it names none) at the world origin.
    void Loadcar(const CarConfig* useCar);
    // Destroys the models shown, and those still loading: a model that arrives after the display
    // has moved on is not shown.
    void DestroyCar();
    // The displayed car becomes the previous (next) car of the catalogue, wrapping at its ends,
    // and its model replaces the shown one.
    void ShowCarByLeft(const CarConfig& showCar);
    void ShowCarByRight(const CarConfig& showCar);

    // Sets a car's star and property levels and the property values of those levels from its
    // upgrade-table row. A ConfigError when the row is missing or a level is outside its list.
    void SetCarLevels(CarConfig& car, int carLevel, int acceleraLevel, int maxSpeedLevel, int nitrogenLevel,
                      int shieldLevel);

private:
    CarManager() = default;

    bool RaiseProperty(CarProperties property);
    float UpValue(CarProperties property);
    bool IsFull(CarProperties property);
    float RatingAt(const CarConfig& car, int acceleraLevel, int maxSpeedLevel, int nitrogenLevel, int shieldLevel);
    const CarCeiling& CurCaps() const;
    void ShowCar(int carId);
    static void SendStarEvent(const CarConfig& car);

    int _modelGeneration = 0;
    CarConfig _trialVehicle;

    static inline std::unique_ptr<CarManager> _instance;
    static inline std::mutex _lock;
};

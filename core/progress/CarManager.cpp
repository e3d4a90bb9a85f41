/*
 * Serves the car catalogue: selects the displayed car, raises its properties for gold and its star
 * for fragments, rates its power and swaps its garage model. The catalogue must have been loaded
 * before a car can be fetched, and ShowCar sets the CurShowCarConfig that upgrades and caps work
 * on. The four properties share one code path, with ColumnOf telling which fields belong to each,
 * while star rises go through CarDebrisManage. Upgrades change the car record and then pass its
 * levels to GameManagerEX. Models load asynchronously, and a generation number decides whether an
 * arriving one is still wanted.
 */
#include "core/progress/CarManager.h"

#include "core/config/ConfigError.h"
#include "core/config/ContentManager.h"
#include "core/config/LevelData.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/GameManagerEX.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StaticReset.h"
#include "services/StatManager.h"

#include <cmath>
#include <stdexcept>

static engine::StaticReset s_reset([] { CarManager::ClearToNull(); });

namespace {

// Where each property keeps its level, value, lists, cap, event and rating parameters.
struct Column
{
    const char* name;
    int CarStat::*level;
    float CarStat::*value;
    // values[n - 1] belongs to level n, while prices[n] is the cost of going from level n to n +
    // 1. At level 3 the current value is values[2], the next is values[3] and its price is
    // prices[3].
    std::vector<float> CarPropertyContent::*values;
    std::vector<int> CarPropertyContent::*prices;
    int CarCeiling::*cap;
    engine::Event<> CarManager::*event;
    float LevelData::*minimum;
    float LevelData::*weight;
};

// The enumerator is used as the index, so the entries must stay in the order of CarProperties.
const Column& ColumnOf(CarProperties property)
{
    static const Column columns[] = {
        {"acceleration", &CarStat::curAccelerationLevel, &CarStat::acceleration,
         &CarPropertyContent::carAccelerationNumInts, &CarPropertyContent::carAccelerationNumPrices,
         &CarCeiling::accelerationLevel, &CarManager::onAceeleraUp, &LevelData::minAccelera,
         &LevelData::acceleraParameter},
        {"top speed", &CarStat::curMaxSpeedLevel, &CarStat::maxSpeed, &CarPropertyContent::carHighSpeedNumInts,
         &CarPropertyContent::carHighSpeedPriceInts, &CarCeiling::hignSpeedLevel, &CarManager::onHighSpeedUp,
         &LevelData::minSpeed, &LevelData::speedParameter},
        {"nitro", &CarStat::curNitrogenTimeLevel, &CarStat::nitrogenTime, &CarPropertyContent::carNitrogenNumInts,
         &CarPropertyContent::carNitrogenNumPrices, &CarCeiling::nitrogenLevel, &CarManager::onNitrogenUp,
         &LevelData::minNitrogenTime, &LevelData::nitrogenParameter},
        {"shield", &CarStat::curShieldTimeLevel, &CarStat::shieldTime, &CarPropertyContent::carShelidNumInts,
         &CarPropertyContent::carShelidPriceInts, &CarCeiling::shieldTimeLevel, &CarManager::onShieldUp,
         &LevelData::minSheildTime, &LevelData::sheildParameter},
    };
    return columns[int(property)];
}

// Levels count from 1, so level 1 reads entry 0. A level outside the list throws a ConfigError
// naming the row and property.
float ValueAt(const CarPropertyContent& row, const Column& column, int level)
{
    const auto& values = row.*column.values;
    if (level < 1 || level > int(values.size()))
        throw ConfigError("CarProperty row " + std::to_string(row.Id) + ": " + column.name + " level " +
                          std::to_string(level) + " is outside its " + std::to_string(values.size()) + " values");
    return values[std::size_t(level - 1)];
}

// The rating parameters come from the current level data, so every rating throws a ConfigError
// until that data is there.
const LevelData& RatingData()
{
    const auto& data = GameManagerEX::Instance()->curLevelData;
    if (!data)
        throw ConfigError("CarManager: the level data with the power-rating parameters is not loaded");
    return *data;
}

// Star 1 uses entry 0. The caps belong to the car's present star, so a star rise moves on to the
// next entry.
const CarCeiling& CapsAt(const CarConfig& car)
{
    const int star = car.baseStat.carLevel;
    if (star < 1 || star > int(car.carCeilings.size()))
        throw ConfigError("CarConfigSum: car " + std::to_string(car.carId) + " has no caps for star " +
                          std::to_string(star));
    return car.carCeilings[std::size_t(star - 1)];
}

} // namespace

CarManager* CarManager::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance)
        _instance.reset(new CarManager());
    return _instance.get();
}

// Also destroys the trial copy, so pointers to it must not be used after this call.
void CarManager::ClearToNull()
{
    _instance.reset();
}

void CarManager::Build(const std::function<void()>& onfirst)
{
    if (onfirst)
        onfirst();
}

void CarManager::LoadCarConfigSum(std::function<void()> onLoaded)
{
    engine::Assets::LoadAsync<::CarConfigSum>(GameConfig::CarConfigSumPath,
                                              [onLoaded = std::move(onLoaded)](std::shared_ptr<::CarConfigSum> cars) {
                                                  // Fetches the manager when the load completes
                                                  // instead of capturing it, since ClearToNull may
                                                  // have destroyed the earlier one in the meantime.
                                                  CarManager* manager = CarManager::Instance();
                                                  if (cars && !manager->CarConfigSum)
                                                      manager->CarConfigSum = std::move(cars);
                                                  // Runs even when the load delivered nothing, so the
                                                  // callback must test CarConfigSum before using the
                                                  // catalogue.
                                                  if (onLoaded)
                                                      onLoaded();
                                              });
}

CarConfig& CarManager::MakeTrialCopy(const CarConfig& car)
{
    // Every trial car is written into the same object, so a pointer from an earlier call stays
    // valid but then shows the new car.
    _trialVehicle = car;
    TrialVehicleConfig = &_trialVehicle;
    return _trialVehicle;
}

CarConfig& CarManager::GetCarInfo(int carId)
{
    // The two failures differ in type: ConfigError for a missing catalogue, out_of_range for a bad
    // id. With 15 cars, ids 0 and 16 throw and id 15 reads entry 14.
    if (!CarConfigSum)
        throw ConfigError("CarManager: the car catalogue is not loaded");
    if (carId < 1 || carId > int(CarConfigSum->carConfigs.size()))
        throw std::out_of_range("CarConfigSum: no car " + std::to_string(carId) + " (there are " +
                                std::to_string(CarConfigSum->carConfigs.size()) + ")");
    return CarConfigSum->carConfigs[std::size_t(carId - 1)];
}

const CarPropertyContent& CarManager::GetPropertyContentConfig(int carID)
{
    // Rating, IsFull and upgrade calls also come through here and move carPropertyContent, so keep
    // the returned reference when a particular row is needed.
    carPropertyContent = &ContentHelp::FindCarPropertyContent(carID);
    return *carPropertyContent;
}

const CarCeiling& CarManager::CurCaps() const
{
    if (!CurShowCarConfig)
        throw ConfigError("CarManager: no car is on display");
    return CapsAt(*CurShowCarConfig);
}

int CarManager::CurStarMaxAceelerLevel() const
{
    return CurCaps().accelerationLevel;
}
int CarManager::CurMaxHighSpeedLevel() const
{
    return CurCaps().hignSpeedLevel;
}
int CarManager::CurMaxNitrogenLevel() const
{
    return CurCaps().nitrogenLevel;
}
int CarManager::CurMaxShieldLevel() const
{
    return CurCaps().shieldTimeLevel;
}

void CarManager::SetCarLevels(CarConfig& car, int carLevel, int acceleraLevel, int maxSpeedLevel, int nitrogenLevel,
                              int shieldLevel)
{
    const CarPropertyContent& row = GetPropertyContentConfig(car.carId);
    // Listed in the order of CarProperties, because the loops below use the position as the
    // property.
    const int levels[] = {acceleraLevel, maxSpeedLevel, nitrogenLevel, shieldLevel};
    float values[4];
    // Looks up all four values before the first write, so a level outside its list throws while
    // the car is still unchanged.
    for (int p = 0; p < 4; ++p)
        values[p] = ValueAt(row, ColumnOf(CarProperties(p)), levels[p]);
    car.baseStat.carLevel = carLevel;
    for (int p = 0; p < 4; ++p) {
        const Column& column = ColumnOf(CarProperties(p));
        car.baseStat.*column.level = levels[p];
        car.baseStat.*column.value = values[p];
    }
}

// All tests come before the first write, so a refusal leaves level, value and gold as they were.
bool CarManager::RaiseProperty(CarProperties property)
{
    CarConfig* car = CurShowCarConfig;
    if (!car) {
        engine::Log::Warning("upgrade: no car is on display");
        return false;
    }
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->GetBoughtCar(car->carId)) {
        engine::Log::Warning("upgrade: car " + std::to_string(car->carId) + " is not owned");
        return false;
    }
    const Column& column = ColumnOf(property);
    const CarPropertyContent* row = nullptr;
    int cap = 0;
    // Turns a missing row or missing caps into a logged refusal, so that callers get false rather
    // than a ConfigError.
    try {
        row = &GetPropertyContentConfig(car->carId);
        cap = CapsAt(*car).*column.cap;
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("upgrade: ") + e.what());
        return false;
    }
    CarStat& stat = car->baseStat;
    const int level = stat.*column.level;
    // The star's cap can stop the property before its list ends. Reaching it is ordinary play, so
    // nothing is logged.
    if (level >= cap)
        return false;
    const auto& values = row->*column.values;
    const auto& prices = row->*column.prices;
    // The current level is the index of the next value and price. With 10 values, level 9 may
    // still rise through entry 9, while level 10 has no entry left.
    if (level < 1 || level >= int(values.size()) || level >= int(prices.size()) || prices[std::size_t(level)] < 0) {
        engine::Log::Error("upgrade: car " + std::to_string(car->carId) + " " + column.name + " level " +
                           std::to_string(level) + " has no next value and price in its upgrade-table row");
        return false;
    }
    const int price = prices[std::size_t(level)];
    // Gold equal to the price is enough.
    if (progress->playerData.gold < price)
        return false;
    // Grant, then pay: the payment saves the profile with the new level and flushes once.
    stat.*column.level = level + 1;
    // level still holds the old number, so going from 3 to 4 stores values[3], the value of level
    // 4.
    stat.*column.value = values[std::size_t(level)];
    progress->UpCarPro(car->carId, stat.carLevel, stat.curAccelerationLevel, stat.curMaxSpeedLevel,
                       stat.curNitrogenTimeLevel, stat.curShieldTimeLevel);
    // The amount is negated because this call adds to the gold. The property's event comes after
    // it, so listeners run once the level is raised and the payment made.
    progress->ModifyGold(-price);
    (this->*column.event).Raise();
    return true;
}

// The minimum cancels out: going from 2.0 to 2.5 at weight 10 gains 5 whatever the minimum is. The
// result is not rounded, so it can differ from the difference between two rounded ratings.
float CarManager::UpValue(CarProperties property)
{
    // The IsFull test must come first, since looking up level + 1 at the end of the list would
    // throw.
    if (!CurShowCarConfig || IsFull(property))
        return 0;
    const Column& column = ColumnOf(property);
    const CarPropertyContent& row = GetPropertyContentConfig(CurShowCarConfig->carId);
    const LevelData& data = RatingData();
    const int level = CurShowCarConfig->baseStat.*column.level;
    const float minimum = data.*column.minimum;
    const float weight = data.*column.weight;
    return (ValueAt(row, column, level + 1) - minimum) * weight - (ValueAt(row, column, level) - minimum) * weight;
}

// Full means the end of the table's value list, not the star's cap. With a cap of 6 and 10 values,
// a property at level 6 is not full although RaiseProperty refuses to raise it.
bool CarManager::IsFull(CarProperties property)
{
    if (!CurShowCarConfig)
        return false;
    const Column& column = ColumnOf(property);
    const auto& values = GetPropertyContentConfig(CurShowCarConfig->carId).*column.values;
    return CurShowCarConfig->baseStat.*column.level >= int(values.size());
}

float CarManager::PowerRating(const LevelData& data, float acceleration, float maxSpeed, float nitrogenTime,
                              float shieldTime)
{
    float r = data.initialForce;
    r = r + (acceleration - data.minAccelera) * data.acceleraParameter;
    r = r + (maxSpeed - data.minSpeed) * data.speedParameter;
    r = r + (nitrogenTime - data.minNitrogenTime) * data.nitrogenParameter;
    r = r + (shieldTime - data.minSheildTime) * data.sheildParameter;
    return std::ceil(r);
}

// Takes levels instead of a car's stored values, so the same calculation serves both the present
// state and the caps.
float CarManager::RatingAt(const CarConfig& car, int acceleraLevel, int maxSpeedLevel, int nitrogenLevel,
                           int shieldLevel)
{
    const CarPropertyContent& row = GetPropertyContentConfig(car.carId);
    return PowerRating(RatingData(), ValueAt(row, ColumnOf(CarProperties::Acceleration), acceleraLevel),
                       ValueAt(row, ColumnOf(CarProperties::MaxSpeed), maxSpeedLevel),
                       ValueAt(row, ColumnOf(CarProperties::Nitrogen), nitrogenLevel),
                       ValueAt(row, ColumnOf(CarProperties::Shield), shieldLevel));
}

// Reads the levels and looks their values up in the table; the values stored in baseStat are not
// used.
float CarManager::ForceUp(const CarConfig& carConfig)
{
    const CarStat& s = carConfig.baseStat;
    return RatingAt(carConfig, s.curAccelerationLevel, s.curMaxSpeedLevel, s.curNitrogenTimeLevel,
                    s.curShieldTimeLevel);
}

float CarManager::CurForceNum()
{
    if (!CurShowCarConfig)
        throw ConfigError("CarManager: no car is on display");
    return ForceUp(*CurShowCarConfig);
}

// The best rating within the present star; a higher star has caps of its own and so may allow
// more.
float CarManager::MaxForce(const CarConfig& carConfig)
{
    const CarCeiling& caps = CapsAt(carConfig);
    return RatingAt(carConfig, caps.accelerationLevel, caps.hignSpeedLevel, caps.nitrogenLevel, caps.shieldTimeLevel);
}

// Gives the rating with all properties at the present star's caps, not the rating one level or one
// star further on.
float CarManager::NextForce()
{
    if (!CurShowCarConfig)
        throw ConfigError("CarManager: no car is on display");
    return MaxForce(*CurShowCarConfig);
}

bool CarManager::UpgradeCarLevel()
{
    if (!CurShowCarConfig)
        return false;
    // Passes the car's own kind, so the kind test there holds. What can still refuse is ownership,
    // the fragment count or the lack of a further star.
    const bool rose = CarDebrisManage::Instance()->UpCarLevelStar(CurShowCarConfig->carDebristype);
    if (!rose)
        return false;
    // Sent after the rise because SendStarEvent reads the star from the car and must find the new
    // one.
    SendStarEvent(*CurShowCarConfig);
    onUpgradeCurLevelMax.Raise();
    return true;
}

void CarManager::SendStarEvent(const CarConfig& car)
{
    static constexpr StatEvent STAR_EVENTS[] = {StatEvent::EveryCarStarOneNum, StatEvent::EveryCarStarTwoNum,
                                                StatEvent::EveryCarStarThreeNum, StatEvent::EveryCarStarFourNum,
                                                StatEvent::EveryCarStarFiveNum};
    // Star 2 sends STAR_EVENTS[1]; a star without an event of its own is skipped silently.
    const int star = car.baseStat.carLevel;
    if (star < 1 || star > int(std::size(STAR_EVENTS)))
        return;
    StatManager::instance()->Event(STAR_EVENTS[star - 1],
                                   StatAttributes{{std::to_string(car.carId), std::to_string(star)}});
}

void CarManager::Loadcar(const CarConfig* useCar)
{
    // A null car is accepted and gets the default model, just like a car without a model name.
    const std::string key = useCar && !useCar->ShowCarName.empty() ? useCar->ShowCarName : DEFAULT_SHOW_CAR;
    // A failed load has been logged by the asset manager and leaves the list as it was.
    engine::Assets::InstantiateAsync(key, nullptr, [generation = _modelGeneration](engine::SceneObject* model) {
        if (!model)
            return;
        CarManager* cars = CarManager::Instance();
        // The number was captured when the load was requested. If it was 3 and DestroyCar has
        // since made it 4, the late model is destroyed instead of joining the list.
        if (generation != cars->_modelGeneration) {
            engine::Destroy(model);
            return;
        }
        model->transform().SetPosition(engine::Vector3{0, 0, 0});
        cars->carList.push_back(model);
    });
}

void CarManager::DestroyCar()
{
    for (const auto& model : carList)
        if (engine::SceneObject* object = model.get())
            engine::Destroy(object);
    carList.clear();
    // Outdates every load still under way, as those carry the earlier number.
    ++_modelGeneration;
}

void CarManager::ShowCar(int carId)
{
    // Fetched first, so that a bad id throws while the present car and model are still in place.
    // DestroyCar must then precede Loadcar, or the new model would count as outdated on arrival.
    CurShowCarConfig = &GetCarInfo(carId);
    DestroyCar();
    Loadcar(CurShowCarConfig);
}

void CarManager::ShowCarByLeft(const CarConfig& showCar)
{
    // With 15 cars, car 1 leads to 15. Without a catalogue the count is 0 and GetCarInfo throws
    // its ConfigError.
    const int count = CarConfigSum ? int(CarConfigSum->carConfigs.size()) : 0;
    ShowCar(showCar.carId <= 1 ? count : showCar.carId - 1);
}

void CarManager::ShowCarByRight(const CarConfig& showCar)
{
    const int count = CarConfigSum ? int(CarConfigSum->carConfigs.size()) : 0;
    // The last car leads back to car 1: with 15 cars, 14 gives 15 and 15 gives 1.
    ShowCar(showCar.carId >= count ? 1 : showCar.carId + 1);
}

/*
 * Adds and removes car fragments and spends them on the displayed car, either to obtain it or to
 * raise its star. The counts live in GameManagerEX; this class holds only the reward rows looked
 * up last. CompoundCar and UpCarLevelStar test ownership and price first, then grant and pay
 * within one ProgressStore::Batch. Both work on CarManager's CurShowCarConfig, so a car must be on
 * display before they can succeed.
 */
#include "core/progress/CarDebrisManage.h"

#include "core/config/ContentManager.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/ProgressStore.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"

#include <climits>

static engine::StaticReset s_reset([] { CarDebrisManage::ClearToNull(); });

static std::string KindName(CarDebrisType type)
{
    // When the enum has no name for the value, the log shows its number instead, such as "99".
    std::string_view name = engine::EnumName(type);
    return name.empty() ? std::to_string(int(type)) : std::string(name);
}

CarDebrisManage* CarDebrisManage::Instance()
{
    if (_instance)
        return _instance.get();
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance)
        _instance.reset(new CarDebrisManage());
    return _instance.get();
}

// Pointers obtained from Instance before this call are no longer valid, and the next Instance call
// starts with no event subscribers and no remembered rows.
void CarDebrisManage::ClearToNull()
{
    _instance.reset();
}

bool CarDebrisManage::AddCarDebris(CarDebrisType carDebrisType, int value)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    // Added up as long long so that the sum itself cannot overflow: 2147483647 + 1 gives
    // 2147483648, which the next test refuses.
    const long long total = (long long)progress->GetCarDebrisNum(carDebrisType) + value;
    if (value < 0 || total > INT_MAX) {
        engine::Log::Error("fragments: adding " + std::to_string(value) + " of " + KindName(carDebrisType) +
                           " refused");
        return false;
    }
    progress->SetCarDebrisNum(carDebrisType, int(total));
    // Raised after the new count is handed over, so that a listener does not run ahead of the
    // change.
    onAddCarDebris.Raise();
    return true;
}

bool CarDebrisManage::CutCarDebris(CarDebrisType carDebrisType, int value)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const int held = progress->GetCarDebrisNum(carDebrisType);
    if (value < 0 || value > held) {
        engine::Log::Warning("fragments: " + std::to_string(value) + " of " + KindName(carDebrisType) + " asked, " +
                             std::to_string(held) + " held; refused");
        return false;
    }
    progress->SetCarDebrisNum(carDebrisType, held - value);
    return true;
}

bool CarDebrisManage::CompoundCar(CarDebrisType carDebrisType)
{
    CarConfig* car = CarManager::Instance()->CurShowCarConfig;
    if (!car)
        return false;
    // A wrong kind is logged as an error, whereas a car already owned or too few fragments return
    // false without a log line here.
    if (car->carDebristype != carDebrisType) {
        engine::Log::Error("assembly: car " + std::to_string(car->carId) + " is not made of " +
                           KindName(carDebrisType));
        return false;
    }
    GameManagerEX* progress = GameManagerEX::Instance();
    if (progress->GetBoughtCar(car->carId))
        return false;
    if (progress->GetCarDebrisNum(carDebrisType) < car->CompoundDebrisNum)
        return false;
    // Grant, then pay, then one flush: a crash leaves both or neither.
    ProgressStore::Batch batch;
    // Nothing has been paid yet, so a refused purchase costs no fragments.
    if (!progress->Buy(*car))
        return false;
    CutCarDebris(carDebrisType, car->CompoundDebrisNum);
    return true;
}

bool CarDebrisManage::UpCarLevelStar(CarDebrisType carDebrisType)
{
    CarConfig* car = CarManager::Instance()->CurShowCarConfig;
    if (!car)
        return false;
    if (car->carDebristype != carDebrisType) {
        engine::Log::Error("star: car " + std::to_string(car->carId) + " is not made of " + KindName(carDebrisType));
        return false;
    }
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->GetBoughtCar(car->carId))
        return false;
    CarStat& stat = car->baseStat;
    const int star = stat.carLevel;
    // The current star indexes both the price and the next star's caps, so each list must reach
    // past it. With five entries in both, star 4 can rise to 5 and star 5 is refused.
    if (star < 1 || star >= int(car->EveryStarLevelDebris.size()) || star >= int(car->carCeilings.size()))
        return false;
    const int price = car->EveryStarLevelDebris[std::size_t(star)];
    if (price < 0 || progress->GetCarDebrisNum(carDebrisType) < price)
        return false;
    ProgressStore::Batch batch;
    // Changes the car record in place, so caps read from it follow the new star at once.
    stat.carLevel = star + 1;
    engine::Log::Info("car " + std::to_string(car->carId) + " star " + std::to_string(stat.carLevel));
    // The four property levels are passed on unchanged; only the star differs.
    progress->UpCarPro(car->carId, stat.carLevel, stat.curAccelerationLevel, stat.curMaxSpeedLevel,
                       stat.curNitrogenTimeLevel, stat.curShieldTimeLevel);
    progress->Save();
    CutCarDebris(carDebrisType, price);
    return true;
}

const LevelCarDebrisContent& CarDebrisManage::GetDebrisConfig(int levelId)
{
    // debrisContent follows the latest call, whoever made it. If the lookup throws, the assignment
    // is not reached and the earlier row stays.
    debrisContent = &ContentHelp::FindLevelCarDebrisContent(levelId);
    return *debrisContent;
}

const ChestTreasureContent& CarDebrisManage::GetChestTreasureConfig(int index)
{
    treasureContent = &ContentHelp::FindChestTreasureContent(index);
    return *treasureContent;
}

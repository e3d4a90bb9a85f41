#pragma once
// One car of the catalogue: identity, when it becomes available, its live statistics, its level
// caps per star and the fragments it takes to assemble it and to raise its stars.

#include "core/progress/CarDebrisType.h"
#include "engine/assets/EnumNames.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

// Class grade shown on the cards.
enum class CarLevel
{
    D = 0,
    C = 1,
    B = 2,
    A = 3,
    S = 4
};

template <> struct engine::EnumNames<CarLevel>
{
    static constexpr std::pair<CarLevel, std::string_view> values[] = {
        {CarLevel::D, "D"}, {CarLevel::C, "C"}, {CarLevel::B, "B"}, {CarLevel::A, "A"}, {CarLevel::S, "S"}};
};

// The values of the four properties at their current levels, and the star level. Changed at run
// time: the progress service fills it from the saved levels, upgrades and star rises change it.
struct CarStat
{
    float acceleration = 0;
    float maxSpeed = 0;
    float nitrogenTime = 0;
    float shieldTime = 0;
    int curAccelerationLevel = 1;
    int curMaxSpeedLevel = 1;
    int curNitrogenTimeLevel = 1;
    int curShieldTimeLevel = 1;
    float specialRate = 0; // strength of the special move
    float coolingTime = 0; // its cooldown
    int health = 0;        // restored on a continue
    int oilMass = 0;
    int carLevel = 1; // star level, 1-based

    void Fields(engine::Archive& a);
};

// The highest level of each property at one star level.
struct CarCeiling
{
    int accelerationLevel = 1;
    int hignSpeedLevel = 1;
    int nitrogenLevel = 1;
    int shieldTimeLevel = 1;

    void Fields(engine::Archive& a);
};

// One level's values and prices of the four properties, as the catalogue may list them beside the
// upgrade table.
struct CarProperty
{
    float highSpeedNum = 0;
    int highSpeedPrice = 0;
    float accelerationNum = 0;
    int accelerationPrice = 0;
    float nitrogenNum = 0;
    int nitrogenPrice = 0;
    float sheildNum = 0;
    int sheildPrice = 0;

    void Fields(engine::Archive& a);
};

class CarConfig
{
public:
    std::string CarName;
    int CarNameId = 0;
    int carId = 0; // 1-based, its position in the catalogue plus one
    int UnLockChapter = 0;
    int UnLockLevel = 0;
    bool isVideoGive = false;
    int VideoTimeGet = 0;
    bool isShowCar = false;                 // never offered on trial
    std::vector<CarProperty> carProperties; // entry l - 1: level l; the upgrade table is what counts
    CarStat baseStat;
    int CarIntType = 0;
    int CarIntLevel = 0;
    std::string CarImgType; // sprite names
    std::string CarIamge;
    std::string ShopCarBg;
    std::string levelPrefab; // race template key
    std::string ShowCarName; // garage model key
    int OpenChestUnlock = 0;
    int MaxOilMass = 0;
    int RestSeconds = 0;
    int CompoundDebrisNum = 0;
    CarDebrisType carDebristype = CarDebrisType::CarDebris1;
    CarLevel carLevel = CarLevel::D;
    std::vector<CarCeiling> carCeilings;   // entry s - 1: the caps at star s
    std::vector<int> EveryStarLevelDebris; // entry s raises star s to s + 1; its length is the top star

    void Fields(engine::Archive& a);
};

#pragma once
// How the garage screens show the four upgradable properties of a car: the value text, the bar fill
// and the increment of the next level, and where a car keeps each property's level, values and cap.

#include "core/config/GameConfig.h"

#include <array>
#include <string>
#include <vector>

class CarPropertyContent;
struct CarCeiling;
struct CarStat;

class CarPropertyDisplay
{
public:
    static constexpr std::array<CarProperties, 4> ALL = {CarProperties::Acceleration, CarProperties::MaxSpeed,
                                                         CarProperties::Nitrogen, CarProperties::Shield};

    // The value as the player reads it: acceleration and speed in display units, times in seconds.
    static std::string ValueText(CarProperties property, float value);
    // The bar of a value, 0..1 of the property's garage scale.
    static float BarFill(CarProperties property, float value);
    // "+" and the rise of the shown value from `value` to `next`.
    static std::string IncrementText(CarProperties property, float value, float next);
    // A float in its shortest plain form: a whole number prints without decimals.
    static std::string General(float value);

    static const std::vector<float>& Values(const CarPropertyContent& row, CarProperties property);
    static const std::vector<int>& Prices(const CarPropertyContent& row, CarProperties property);
    // The value at level `level` (entry level - 1), the nearest entry when the level is outside the
    // list, 0 for an empty list: a bad table row shows a wrong number, never a crash.
    static float ValueAt(const CarPropertyContent& row, CarProperties property, int level);
    static int Level(const CarStat& stat, CarProperties property);
    static int Cap(const CarCeiling& caps, CarProperties property);
    // The enum value's name, "Acceleration" .. "Shield".
    static const char* Name(CarProperties property);
};

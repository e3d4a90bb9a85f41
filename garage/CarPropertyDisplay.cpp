/*
 * Turns raw car property values into the texts and bar fractions of the garage, and maps a
 * property to its column in the config row, the car's levels or the caps. The functions keep no
 * state and work from their arguments and the GameConfig scales. ValueText and IncrementText share
 * the same conversion and rounding, so a value and its rise read in the same units.
 */
#include "garage/CarPropertyDisplay.h"

#include "core/config/CarPropertyContent.h"
#include "core/progress/CarConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

std::string Fixed2(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    return text;
}

// Rounds up, so 101.2 reads "102"; the rounded number then prints without decimals.
std::string Whole(float value)
{
    return CarPropertyDisplay::General(std::ceil(value));
}

} // namespace

// Seven significant digits with trailing zeros dropped: 12 gives "12" and 2.5 gives "2.5". From
// ten million on it switches to exponent form.
std::string CarPropertyDisplay::General(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    return text;
}

std::string CarPropertyDisplay::ValueText(CarProperties property, float value)
{
    switch (property) {
    case CarProperties::Acceleration:
        return Fixed2(value * GameConfig::SpeedTransferCoefficient);
    case CarProperties::MaxSpeed:
        return Whole(value * GameConfig::SpeedTransferCoefficient);
    default:
        return Fixed2(value);
    }
}

// The result is not clamped, so a value above its maximum gives more than 1.
float CarPropertyDisplay::BarFill(CarProperties property, float value)
{
    switch (property) {
    case CarProperties::Acceleration:
        // The offset is added above and below the line, so zero acceleration still shows some bar
        // and the maximum fills it. With an offset of 5 and a maximum of 15, a value of 5 gives 10
        // / 20 = 0.5.
        return (value + float(GameConfig::AcceleraLerp)) / float(GameConfig::AcceleraLerp + GameConfig::MaxAccelera);
    case CarProperties::MaxSpeed:
        return value / float(GameConfig::MaxSpeed);
    case CarProperties::Nitrogen:
        return value / float(GameConfig::MaxNitrogen);
    case CarProperties::Shield:
        return value / float(GameConfig::MaxShield);
    }
    return 0;
}

// The plus is fixed text, so `next` is expected to be no lower than `value`. The rise itself is
// rounded, not the two shown values: a converted top speed rise of 1.2 reads "+2".
std::string CarPropertyDisplay::IncrementText(CarProperties property, float value, float next)
{
    const float rise = next - value;
    switch (property) {
    case CarProperties::Acceleration:
        return "+" + Fixed2(rise * GameConfig::SpeedTransferCoefficient);
    case CarProperties::MaxSpeed:
        return "+" + Whole(rise * GameConfig::SpeedTransferCoefficient);
    default:
        return "+" + Fixed2(rise);
    }
}

// Returns a reference into `row`, which must outlive its use. Shield is the default case here and
// in the lookups below.
const std::vector<float>& CarPropertyDisplay::Values(const CarPropertyContent& row, CarProperties property)
{
    switch (property) {
    case CarProperties::Acceleration:
        return row.carAccelerationNumInts;
    case CarProperties::MaxSpeed:
        return row.carHighSpeedNumInts;
    case CarProperties::Nitrogen:
        return row.carNitrogenNumInts;
    default:
        return row.carShelidNumInts;
    }
}

const std::vector<int>& CarPropertyDisplay::Prices(const CarPropertyContent& row, CarProperties property)
{
    switch (property) {
    case CarProperties::Acceleration:
        return row.carAccelerationNumPrices;
    case CarProperties::MaxSpeed:
        return row.carHighSpeedPriceInts;
    case CarProperties::Nitrogen:
        return row.carNitrogenNumPrices;
    default:
        return row.carShelidPriceInts;
    }
}

float CarPropertyDisplay::ValueAt(const CarPropertyContent& row, CarProperties property, int level)
{
    const std::vector<float>& values = Values(row, property);
    // This has to come before the clamp, whose upper bound would be -1 for an empty list.
    if (values.empty())
        return 0;
    // With five entries, level 3 reads index 2, level 0 reads index 0 and level 9 reads index 4.
    const int index = std::clamp(level - 1, 0, int(values.size()) - 1);
    return values[std::size_t(index)];
}

int CarPropertyDisplay::Level(const CarStat& stat, CarProperties property)
{
    switch (property) {
    case CarProperties::Acceleration:
        return stat.curAccelerationLevel;
    case CarProperties::MaxSpeed:
        return stat.curMaxSpeedLevel;
    case CarProperties::Nitrogen:
        return stat.curNitrogenTimeLevel;
    default:
        return stat.curShieldTimeLevel;
    }
}

int CarPropertyDisplay::Cap(const CarCeiling& caps, CarProperties property)
{
    switch (property) {
    case CarProperties::Acceleration:
        return caps.accelerationLevel;
    case CarProperties::MaxSpeed:
        return caps.hignSpeedLevel;
    case CarProperties::Nitrogen:
        return caps.nitrogenLevel;
    default:
        return caps.shieldTimeLevel;
    }
}

const char* CarPropertyDisplay::Name(CarProperties property)
{
    static const char* names[] = {"Acceleration", "MaxSpeed", "Nitrogen", "Shield"};
    // Indexed by the enum's number, so the names must stay in the enum's order.
    return names[int(property)];
}

/*
 * Draws a random kind from a traffic group, lists the kinds' names and serialises the group,
 * refusing on reading an empty kind list or negative numbers.
 */
#include "race/spawn/CarSpawnGroup.h"

#include "core/foundation/RandomHelper.h"
#include "engine/assets/Archive.h"

// Needs a non-empty carTypes, which Fields enforces on reading; a kind listed twice is twice as
// likely.
CarType CarSpawnGroup::GetRandomSpawnCar() const
{
    return carTypes[std::size_t(RandomHelper::NextInt(int(carTypes.size())))];
}

std::vector<std::string> CarSpawnGroup::carTypeStrings() const
{
    std::vector<std::string> names;
    for (CarType type : carTypes)
        names.emplace_back(engine::EnumName(type));
    return names;
}

void CarSpawnGroup::Fields(engine::Archive& a)
{
    a("carTypes", carTypes);
    a("speed", speed);
    a("prob", prob);
    if (a.isReading()) {
        if (carTypes.empty())
            a.Fail("carTypes is empty: a draw from this group would give no car");
        if (speed < 0)
            a.Fail("speed must not be negative, found " + std::to_string(speed));
        if (prob < 0)
            a.Fail("prob must not be negative, found " + std::to_string(prob));
    }
}

/*
 * Names the catalogue's fields to an engine archive and validates a catalogue, turning each broken
 * rule into a line of text instead of throwing. Check tests the rules that span cars, then hands
 * each car, and last the tutorial car, to CheckCar for the rules within one record. Both append to
 * the same list, so an empty result means that no tested rule was broken. The upgrade-table rows
 * are optional; without them the comparisons with that table are skipped.
 */
#include "core/progress/CarConfigSum.h"

#include "core/config/CarPropertyContent.h"
#include "engine/assets/Archive.h"

#include <algorithm>
#include <set>
#include <type_traits>

// The quoted keys are separate from the member names, so renaming a member does not rename its
// key.
void CarConfigSum::Fields(engine::Archive& a)
{
    a("carConfigs", carConfigs);
    a("tutorialCarConfig", tutorialCarConfig);
    a("NewCarConfig", NewCarConfig);
}

// Goes on after a fault, so one call can report several for the same car. carCount is passed in
// because the tutorial car's id must also fall within the catalogue.
static void CheckCar(const CarConfig& car, const std::string& where, int carCount,
                     const std::map<int, CarPropertyContent>* rows, std::vector<std::string>& out)
{
    auto fault = [&](const std::string& what) { out.push_back(where + ": " + what); };
    if (car.carId < 1 || car.carId > carCount)
        fault("carId " + std::to_string(car.carId) + " is not a car of the catalogue");
    if (car.CompoundDebrisNum < 1)
        fault("CompoundDebrisNum must be at least 1");
    // Prices and caps are offset by one: EveryStarLevelDebris[s] pays for going from star s to s +
    // 1, while carCeilings[s] holds the caps of star s + 1. Five price entries therefore lead up
    // to star 5 and need five caps.
    if (car.carCeilings.empty())
        fault("carCeilings is empty: a car needs the caps of star 1");
    else if (car.carCeilings.size() < car.EveryStarLevelDebris.size())
        fault("carCeilings has " + std::to_string(car.carCeilings.size()) + " stars, EveryStarLevelDebris reaches " +
              std::to_string(car.EveryStarLevelDebris.size()));
    // Starts at 1 because the price is looked up by the current star, which is at least 1; entry 0
    // is not a price.
    for (std::size_t s = 1; s < car.EveryStarLevelDebris.size(); ++s)
        if (car.EveryStarLevelDebris[s] < 1)
            fault("EveryStarLevelDebris[" + std::to_string(s) + "] must be at least 1");
    if (car.baseStat.carLevel < 1 || car.baseStat.carLevel > int(car.carCeilings.size()))
        fault("baseStat.carLevel " + std::to_string(car.baseStat.carLevel) + " has no caps");

    // Stays null both without a table and for a car that has no row, so a missing row gives one
    // fault and the table comparisons below are skipped.
    const CarPropertyContent* row = nullptr;
    if (rows) {
        auto it = rows->find(car.carId);
        if (it == rows->end())
            fault("no row " + std::to_string(car.carId) + " in the upgrade table");
        else
            row = &it->second;
    }
    // Ties a cap to its value and price lists through member pointers, so that one loop checks all
    // four properties.
    struct Property
    {
        const char* name;
        int CarCeiling::*cap;
        const std::vector<float> CarPropertyContent::*values;
        const std::vector<int> CarPropertyContent::*prices;
    };
    static const Property properties[] = {
        {"accelerationLevel", &CarCeiling::accelerationLevel, &CarPropertyContent::carAccelerationNumInts,
         &CarPropertyContent::carAccelerationNumPrices},
        {"hignSpeedLevel", &CarCeiling::hignSpeedLevel, &CarPropertyContent::carHighSpeedNumInts,
         &CarPropertyContent::carHighSpeedPriceInts},
        {"nitrogenLevel", &CarCeiling::nitrogenLevel, &CarPropertyContent::carNitrogenNumInts,
         &CarPropertyContent::carNitrogenNumPrices},
        {"shieldTimeLevel", &CarCeiling::shieldTimeLevel, &CarPropertyContent::carShelidNumInts,
         &CarPropertyContent::carShelidPriceInts},
    };
    // An empty carProperties is accepted. Otherwise the length of the top-speed list stands for
    // the table's number of levels.
    if (row && !car.carProperties.empty()) {
        const std::size_t levels = row->carHighSpeedNumInts.size();
        if (car.carProperties.size() != levels)
            fault("carProperties lists " + std::to_string(car.carProperties.size()) + " levels, the upgrade table " +
                  std::to_string(levels));
        // Compares only the levels both sides have, as the difference in length was reported
        // above: with 8 against 10, entries 0 to 7 are compared.
        for (std::size_t l = 0; l < std::min(levels, car.carProperties.size()); ++l) {
            const CarProperty& p = car.carProperties[l];
            // decay_t strips the const reference from the element type, so V is a plain value type
            // that can hold -1. decltype does not evaluate list[0], so an empty list is fine here.
            const auto at = [l](const auto& list) {
                using V = std::decay_t<decltype(list[0])>;
                return l < list.size() ? list[l] : V(-1); // a shorter list never agrees
            };
            // The comparison is exact, without tolerance, and gives one fault per level however
            // many of the eight numbers differ.
            if (p.highSpeedNum != at(row->carHighSpeedNumInts) || p.highSpeedPrice != at(row->carHighSpeedPriceInts) ||
                p.accelerationNum != at(row->carAccelerationNumInts) ||
                p.accelerationPrice != at(row->carAccelerationNumPrices) ||
                p.nitrogenNum != at(row->carNitrogenNumInts) || p.nitrogenPrice != at(row->carNitrogenNumPrices) ||
                p.sheildNum != at(row->carShelidNumInts) || p.sheildPrice != at(row->carShelidPriceInts))
                fault("carProperties[" + std::to_string(l) + "] disagrees with the upgrade table");
        }
    }
    for (const Property& p : properties) {
        if (row && (row->*p.values).empty())
            fault("the upgrade table's values for " + std::string(p.name) + " are empty");
        if (row && (row->*p.prices).size() < (row->*p.values).size())
            fault("the upgrade table has fewer prices than values for " + std::string(p.name));
        // A cap is a level counted from 1, so it may equal the number of values: with 10 values a
        // cap of 10 passes and 11 is a fault.
        for (std::size_t s = 0; s < car.carCeilings.size(); ++s) {
            const int cap = car.carCeilings[s].*p.cap;
            const std::string field = "carCeilings[" + std::to_string(s) + "]." + p.name;
            if (cap < 1)
                fault(field + " must be at least 1");
            else if (row && cap > int((row->*p.values).size()))
                fault(field + " " + std::to_string(cap) + " is beyond the " + std::to_string((row->*p.values).size()) +
                      " levels of the upgrade table");
        }
    }
}

std::vector<std::string> CarConfigSum::Check(const std::map<int, CarPropertyContent>* rows) const
{
    std::vector<std::string> out;
    const int count = int(carConfigs.size());
    if (carConfigs.empty())
        out.push_back("carConfigs: the catalogue has no car");
    // Holds the kinds met so far; insert reports false for a repeat, so the fault falls on the
    // later car.
    std::set<CarDebrisType> kinds;
    for (int i = 0; i < count; ++i) {
        const CarConfig& car = carConfigs[std::size_t(i)];
        const std::string where = "carConfigs[" + std::to_string(i) + "]";
        // Lookups by id index the list with id - 1, so position and id must agree: entry 4 must
        // hold car 5.
        if (car.carId != i + 1)
            out.push_back(where + ": carId " + std::to_string(car.carId) + " must be " + std::to_string(i + 1));
        if (!kinds.insert(car.carDebristype).second)
            out.push_back(where + ": carDebristype " + std::string(engine::EnumName(car.carDebristype)) +
                          " belongs to an earlier car");
        CheckCar(car, where, count, rows, out);
    }
    // Checked outside the loop because this car may share its id and fragment kind with a
    // catalogue entry. With an empty catalogue the count is 0, so its id is reported too.
    CheckCar(tutorialCarConfig, "tutorialCarConfig", count, rows, out);
    return out;
}

#pragma once
// The car catalogue asset: every car by id (car n at entry n - 1) and the car of the tutorial race.

#include "core/progress/CarConfig.h"

#include <map>
#include <string>
#include <vector>

class CarPropertyContent;

class CarConfigSum
{
public:
    std::vector<CarConfig> carConfigs;
    CarConfig tutorialCarConfig;
    CarConfig NewCarConfig; // a record kept with the catalogue; no car is made from it

    void Fields(engine::Archive& a);

    // What the game relies on and the asset gets wrong, one line per fault naming the car and the
    // field. With the upgrade table's rows, also that every car has a row whose lists its caps fit.
    std::vector<std::string> Check(const std::map<int, CarPropertyContent>* rows = nullptr) const;
};

#pragma once
// A group of traffic kinds with a cruise speed and a weight: one draw gives one of its kinds, each
// equally likely.

#include "race/cars/CarType.h"

#include <string>
#include <vector>

namespace engine {
class Archive;
}

class CarSpawnGroup
{
public:
    std::vector<CarType> carTypes;
    int speed = 100;  // cruise speed when the mode does not take the lane speed
    int prob = 10000; // weight among the normal rule's groups

    CarType GetRandomSpawnCar() const;
    // The value names of carTypes, in list order: the template and pool keys.
    std::vector<std::string> carTypeStrings() const;

    void Fields(engine::Archive& a);
};

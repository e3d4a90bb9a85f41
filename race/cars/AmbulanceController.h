#pragma once
// The ambulance that comes from behind. Minimal for now: the class that contacts and the car-ahead
// query leave out.

#include "race/cars/CarController.h"

class AmbulanceController : public CarController
{};

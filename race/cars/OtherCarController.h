#pragma once
// The plain traffic car: the base car's driving, following, swerving, contacts and despawn.

#include "race/cars/CarController.h"

class OtherCarController : public CarController
{};

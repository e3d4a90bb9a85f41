#pragma once
// A scripted ghost racer. Minimal for now: the class that traffic contacts ignore.

#include "race/cars/CarController.h"

class GhostCarController : public CarController
{};

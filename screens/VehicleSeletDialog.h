#pragma once
// The vehicle selection before a race. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class VehicleSeletDialog : public UIDialog<VehicleSeletDialog>
{
public:
    bool isBackVehicleSelect = false; // a car assembled here: the new-car popup leads back here
};

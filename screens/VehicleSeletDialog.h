#pragma once
// The vehicle selection before a race. Minimal for now.

#include "screens/DialogStub.h"

class VehicleSeletDialog : public DialogStub<VehicleSeletDialog>
{};

#pragma once
// The trial-car offer. Minimal for now.

#include "screens/DialogStub.h"

class TrialVehicleDialog : public DialogStub<TrialVehicleDialog>
{};

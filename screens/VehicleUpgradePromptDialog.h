#pragma once
// The upgrade hint of the vehicle selection. Minimal for now.

#include "screens/DialogStub.h"

class VehicleUpgradePromptDialog : public DialogStub<VehicleUpgradePromptDialog>
{};

#pragma once
// The upgrade hint of the vehicle selection. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class VehicleUpgradePromptDialog : public UIDialog<VehicleUpgradePromptDialog>
{};

#pragma once
// The trial-car offer. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class TrialVehicleDialog : public UIDialog<TrialVehicleDialog>
{};

#pragma once
// The car show screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class VehicleShowDialog : public UIDialog<VehicleShowDialog>
{};

#pragma once
// The gift-car panel. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class GiveVehiclePanel : public UIDialog<GiveVehiclePanel>
{};

#pragma once
// The video cars. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class VidieoVehicleDialog : public UIDialog<VidieoVehicleDialog>
{
public:
    void ShowInfo() { Show(); }
};

#pragma once
// The car detail screen. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class VehicleInfoDialog : public UIDialog<VehicleInfoDialog>
{
public:
    // The shown car at the top of its star level, and back to its current values.
    void ShowCurStarMaxCarInfo() { isShowingStarMax = true; }
    void ShowCarInfo() { isShowingStarMax = false; }

    bool isShowingStarMax = false;
};

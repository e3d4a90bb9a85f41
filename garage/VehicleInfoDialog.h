#pragma once
// The car detail screen. A stand-in with an empty layout for now: it counts the car infos it is asked
// to show.

#include "ui/UIDialog.h"

class VehicleInfoDialog : public UIDialog<VehicleInfoDialog>
{
public:
    int showCurStarMaxCarInfoCount = 0;
    int showCarInfoCount = 0;

    // The car as it is at its current star level's maximum.
    void ShowCurStarMaxCarInfo() { ++showCurStarMaxCarInfoCount; }
    // The car as it is now.
    void ShowCarInfo() { ++showCarInfoCount; }
};

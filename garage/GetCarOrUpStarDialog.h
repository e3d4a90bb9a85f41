#pragma once
// The new car and risen star popup. A stand-in with an empty layout for now.

#include "ui/UIDialog.h"

class GetCarOrUpStarDialog : public UIDialog<GetCarOrUpStarDialog>
{
public:
    // Shows the new car (CarManager's displayed car) rather than a risen star.
    void ShowGetCar() { isShowGetCar = true; }

    bool isShowGetCar = false;
};

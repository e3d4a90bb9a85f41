#pragma once
// The new car and risen star popup. A stand-in with an empty layout for now: it shows itself and
// keeps the car it was opened for.

#include "ui/UIDialog.h"

#include "core/progress/CarManager.h"

class GetCarOrUpStarDialog : public UIDialog<GetCarOrUpStarDialog>
{
public:
    CarConfig* curShowCarConfig = nullptr;

    void ShowGetCar()
    {
        Show();
        curShowCarConfig = CarManager::Instance()->CurShowCarConfig;
    }
    void ShowVideoGetCar()
    {
        Show();
        curShowCarConfig = CarManager::Instance()->CurUnlockCarConfig;
    }
};

#pragma once
// The car detail screen. A stand-in for now: it counts the car infos it is asked to show, and its
// back button returns to the lobby's garage page with the car in use on the turntable.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

class VehicleInfoDialog : public UIDialog<VehicleInfoDialog>
{
public:
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";

    int showCurStarMaxCarInfoCount = 0;
    int showCarInfoCount = 0;

    // The car as it is at its current star level's maximum.
    void ShowCurStarMaxCarInfo() { ++showCurStarMaxCarInfoCount; }
    // The car as it is now.
    void ShowCarInfo() { ++showCarInfoCount; }

    void Init() override;
    void OnBtnClick(engine::Button* btn) override;

private:
    engine::Ref<engine::Button> _btnBack;
};

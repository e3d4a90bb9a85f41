#pragma once
// The showcase view of the car detail: nothing but a back button over the free-orbit camera, so the
// player can turn the car on the turntable by dragging.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Button;
}

class VehicleShowDialog : public UIDialog<VehicleShowDialog>
{
public:
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";

    void Init() override;
    void OnBtnClick(engine::Button* btn) override;

private:
    engine::Ref<engine::Button> _btnBack;
};

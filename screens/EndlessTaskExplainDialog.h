#pragma once
// The endless briefing of the garage: fixed title, target and reward texts and one tagged coin card;
// Next opens the vehicle selection for the endless run.

#include "screens/TaskExplainDialogBase.h"

#include "engine/core/Ref.h"

namespace engine {
class Text;
} // namespace engine

class EndlessTaskExplainDialog : public UIDialog<EndlessTaskExplainDialog, TaskExplainDialogBase>
{
public:
    static constexpr const char* ANIM_NAME_IN = "EndlessPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "EndlessPopup_Out";

    EndlessTaskExplainDialog() : UIDialog(ANIM_NAME_IN, ANIM_NAME_OUT) {}

    void Init() override;
    void AfterShow() override;

    void SetCarCardReward();

private:
    void OpenVehicleSelection() override;

    engine::Ref<engine::Text> _textTitle, _textTaskTarget;
};

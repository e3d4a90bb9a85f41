#pragma once
// The confirmation of the free coins a watched video gave; its button leads back to the upgrade
// screen with the new coin total.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CoiTipGetDialog : public UIDialog<CoiTipGetDialog>
{
public:
    static constexpr const char* PATH_TIPS = "MiddlePart/ExplainPart/RewardPart/TextReward";
    static constexpr const char* PATH_NEXT = "MiddlePart/ButtonNext";
    static constexpr const char* PATH_REWARD_NUM =
        "MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content/GoldCardItem/StateNumber/"
        "Textvalue";

    void ShowTips() { Show(); }

    void Init() override;
    void AfterShow() override;
    void OnBtnClick(engine::Button* btn) override;

private:
    engine::Ref<engine::Text> _tips;
    engine::Ref<engine::Button> _btnBack;
    engine::Ref<engine::Text> _txtBtnBack, _txtRewardNum;
};

#pragma once
// The endless briefing of the garage: fixed title, target and reward texts and one tagged coin card;
// Next opens the vehicle selection for the endless run.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace engine

class EndlessTaskExplainDialog : public UIDialog<EndlessTaskExplainDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "EndlessPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "EndlessPopup_Out";
    static constexpr const char* Coin_ITEM = "GoldCardItem";

    static constexpr const char* PATH_NEXT = "MiddlePart/ButtonNext";
    static constexpr const char* PATH_CLOSE = "MiddlePart/ExplainPart/ButtonShut";
    static constexpr const char* PATH_CARDS =
        "MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void SetCarCardReward();
    void Destroy();

    const std::vector<engine::Ref<engine::SceneObject>>& caritems() const { return _caritems; }

private:
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textTitle, _textTaskMsg, _textRewardMsg, _textBtnNext, _textTaskTarget;
    engine::Ref<engine::Transform> _vehicleCardReward;
    engine::Ref<engine::Button> _btnNext, _btnBack;
    std::vector<engine::Ref<engine::SceneObject>> _caritems;
    std::uint32_t _cardGeneration = 0;
};

#pragma once
// The warning over the vehicle selection that the car in use is well below the level's recommended
// power: race anyway (one unit of oil), go to the upgrade screen, close, or tick "don't show this
// again", which the vehicle selection's warning start reads before opening the prompt.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine

class VehicleUpgradePromptDialog : public UIDialog<VehicleUpgradePromptDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "PromptPanel_In";
    // 1: the prompt is switched off; 0 or absent: it is shown. Written without a flush.
    static constexpr const char* NOT_SHOW_KEY = "NotShowVehicleUpgradePromptDialog";

    static constexpr const char* PATH_TITLE1 = "MiddlePart/VehicleInfoPart/TextTItle";
    static constexpr const char* PATH_TITLE2 = "MiddlePart/VehicleInfoPart/TextTItle/Text";
    static constexpr const char* PATH_MSG = "MiddlePart/VehicleInfoPart/TextPrompt";
    static constexpr const char* PATH_CURRENT_MSG = "MiddlePart/VehicleInfoPart/PerformsPart/TextTitle";
    static constexpr const char* PATH_CURRENT_VALUE = "MiddlePart/VehicleInfoPart/PerformsPart/TextValue";
    static constexpr const char* PATH_RECOMMEND_MSG = "MiddlePart/VehicleInfoPart/PerformsPart/AdvisePart/Text";
    static constexpr const char* PATH_RECOMMEND_VALUE =
        "MiddlePart/VehicleInfoPart/PerformsPart/AdvisePart/Text/TextValue";
    static constexpr const char* PATH_CONTINUE = "BottomPart/ButtonPart/ButtonUp";
    static constexpr const char* PATH_BACK = "TopPart/ButtonOptions";
    static constexpr const char* PATH_UPGRADE = "BottomPart/ButtonPart/ButtonStart";
    static constexpr const char* PATH_NO_PROMPT = "BottomPart/ChoosePart/ButtonNoTip";
    static constexpr const char* PATH_TICK = "BottomPart/ChoosePart/Image";
    static constexpr const char* PATH_NO_PROMPT_TEXT = "BottomPart/ChoosePart/TextPrompt";
    static constexpr const char* PATH_PROP = "MiddlePart/VehicleInfoPart/ImageProp";

    // True once the player has ticked the prompt off.
    static bool IsSwitchedOff();

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void OnBtnClick(engine::Button* btn) override;

private:
    void RaceAnyway();
    void OpenUpgrade();
    void TogglePrompt();

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textMsgTitle1, _textMsgTitle2, _textMsg;
    engine::Ref<engine::Text> _textCurrentPerformancePointsMsg, _textCurrentPerformancePointsValue;
    engine::Ref<engine::Text> _textRecommendPerformancePointsMsg, _textRecommendPerformancePointsValue;
    engine::Ref<engine::Button> _btnContinuePlay, _btnBack, _btnUpgrade, _btnNoPrompt;
    engine::Ref<engine::SceneObject> _showPrompt;
    engine::Ref<engine::Text> _textBtnContinuePlay, _textBtnUpgrade, _textBtnNoPrompt;
    engine::Ref<engine::Image> _imageProp;
    bool _leaving = false; // a race start or the upgrade screen is under way: later taps are stale
};

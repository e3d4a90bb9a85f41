#pragma once
// The tip that coins or fragments are short. For coins it offers free coins for a rewarded video
// (a daily number of times) and, far enough into the game, the endless mode; for fragments it leads
// to the lobby's shop page.

#include "ui/UIDialog.h"

#include "garage/RewardedVideoRequest.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Text;
} // namespace engine

enum class ResourcesNotEnoughTipType
{
    coinsNotEnough = 0,
    vehiclePieceNotEnugh = 1
};

class ResourcesNotEnoughTipdialog : public UIDialog<ResourcesNotEnoughTipdialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "ResourcesTipsPanel_In";
    static constexpr const char* VIDEO_PAGE = "gift";
    // From this frontier level index on the coins tip leads to the endless mode.
    static constexpr int ENDLESS_FROM_LEVEL_INDEX = 11;
    static constexpr int SHOP_PAGE = 0;

    static constexpr const char* PATH_GO = "BottomPart/ButtonPart/ButtonGo";
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";
    static constexpr const char* PATH_VIDEO = "BottomPart/ButtonPart/ButtonVideo";
    static constexpr const char* PATH_TITLE = "MiddlePart/TextTItle";
    static constexpr const char* PATH_MSG = "MiddlePart/TextExplain";
    static constexpr const char* PATH_VIDEO_VALUE = "BottomPart/ButtonPart/ButtonVideo/Text/TextValue";

    // Fills the tip for the kind and shows it topmost on its layer.
    void ShowTip(ResourcesNotEnoughTipType notEnoughTipType);
    // A watched free-coin video: the coins, then one free video fewer today, then the confirmation.
    void GetReward();

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    ResourcesNotEnoughTipType notEnoughTipType() const { return _notEnoughTipType; }

private:
    void FillTip();
    void GoOn();
    void GoBack();

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Button> _btnOnclick, _btnBack, _btnVideo;
    engine::Ref<engine::Text> _txtTitle, _txtMsg, _txtBtnOnclick, _txtBtnTextValue;
    ResourcesNotEnoughTipType _notEnoughTipType = ResourcesNotEnoughTipType::coinsNotEnough;
    RewardedVideoRequest _video;
};

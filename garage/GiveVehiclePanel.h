#pragma once
// The gift car offer: the car's caption, the time left until it is given, a video that takes 6
// hours off the wait (three at most) and Back to the lobby. The countdown and the grant are the
// progress service's; this panel shows them and hands the service the screens the grant closes.

#include "ui/UIDialog.h"

#include "garage/RewardedVideoRequest.h"

#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class GiveVehiclePanel : public UIDialog<GiveVehiclePanel>
{
public:
    static constexpr const char* VIDEO_PAGE = "gift";
    static constexpr float LOADING_TIME = 1.0f;
    static constexpr int GIFT_TUTORIAL = 29;
    static constexpr int CUT_HOURS = 6;

    static constexpr const char* PATH_TIPS = "MiddlePart/GiveVehicleInfoPart/TextTips";
    static constexpr const char* PATH_CAR_NAME = "MiddlePart/GiveVehicleInfoPart/TextName";
    static constexpr const char* PATH_REMAIN = "MiddlePart/RemainTimePart/TextTips";
    static constexpr const char* PATH_VIDEO = "MiddlePart/ButtonAD";
    static constexpr const char* PATH_BTN_TEXT = "MiddlePart/ButtonAD/Text";
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;

    // Turns the videos left into the cut step and hides the video button once none is left.
    void ShowInfo();
    // A watched video: one video fewer, one cut more.
    void GetReward();

private:
    void LoadingTime();

    engine::Ref<engine::Text> _textVehicleTips, _textCarName, _textRemainTimeTips, _textBtnAdTips;
    engine::Ref<engine::Button> _btnWatchAd, _btnBack;
    RewardedVideoRequest _video;
};

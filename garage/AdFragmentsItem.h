#pragma once
// A shop card of the lobby, one a car: on an owned car's card a tap plays a rewarded video for 2 to
// 5 fragments of that car, presented (and granted) by the fragment reward popup.

#include "garage/RewardedVideoRequest.h"

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;

class AdFragmentsItem : public engine::Component
{
public:
    static constexpr const char* VIDEO_PAGE = "gift";
    static constexpr const char* PATH_NAME = "ContentPart/StateName/Text";
    static constexpr const char* PATH_LOCKED = "ButtonUnlocked/Text";
    static constexpr const char* PATH_AD_MSG = "ButtonAD/Text";
    static constexpr const char* PATH_TAP = "ClickRange";
    static constexpr const char* PATH_VEHICLE = "Vehicle";
    static constexpr const char* PATH_IMAGE_BG = "ContentPart/BottomPart/BottomPartHighlight";
    static constexpr const char* PATH_BG = "ContentPart/UIPart/UIPartHighlight";

    // Set by the lobby before it calls ShowCardInfo.
    CarConfig* carConfig = nullptr;

    void ShowCardInfo();
    void OnBtnClick();
    // A watched video: the fragments for the car the video was asked for.
    void GetReward(int carId);
    // The fragments for a draw of 0 to 9: 5 for 0, 4 for 1-2, 2 for 3-5, 3 for 6-9; 0 from 10 on.
    static int GetRandomVehicleCardNum(int index);

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    // The card is on a screen that shows it: active and under no faded-out canvas group.
    bool OnShownScreen() const;

    engine::Ref<engine::Text> _textVehicleName, _textLocked, _textAdMsg;
    engine::Ref<engine::Button> _btnWatchVideo;
    engine::Ref<engine::Image> _imageVehicle, _imageBg, _bg;
    RewardedVideoRequest _video;
};

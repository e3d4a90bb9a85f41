#pragma once
// The teaser of the video car on the lobby's match page and on the level map: the car on offer with
// the videos watched toward it, refreshed every frame; its Go button opens the video car panel.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Image;
class Text;
} // namespace engine

class UIAdVehicleItem : public engine::Component
{
public:
    static constexpr const char* PATH_CAR_IMAGE = "ImageVehiclePart";
    static constexpr const char* PATH_BAR = "FragmentsItem/ProgressPart/ProgressBar/StateUp";
    static constexpr const char* PATH_COUNT = "FragmentsItem/ProgressPart/TextValue";
    static constexpr const char* PATH_TITLE = "TextTitle";
    static constexpr const char* PATH_GO = "BtnGo";

    // With a car on offer: its picture, "watched/needed" and the bar filled by that share.
    void ShowInfo();
    void OnClick();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Image> _carImage, _imgStateUp;
    engine::Ref<engine::Text> _textVideoTime, _textTitle;
    engine::Ref<engine::Button> _btnGo;
    const void* _shownCar = nullptr; // the car whose picture is up
};

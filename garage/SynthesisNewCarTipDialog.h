#pragma once
// The tip over the chest screen that a car the player does not own can now be assembled: Go leaves
// the race for that car's detail in the garage, Back closes the tip and lets the chest screen's next
// tap go back to the garage.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Image;
class Text;
} // namespace engine
class CarConfig;

class SynthesisNewCarTipDialog : public UIDialog<SynthesisNewCarTipDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "ResourcesTipsPanel_In";
    static constexpr const char* PATH_GO = "BottomPart/ButtonPart/ButtonGo";
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";
    static constexpr const char* PATH_IMAGE = "MiddlePart/ImageCar";
    static constexpr const char* PATH_TITLE = "MiddlePart/TextTItle";
    static constexpr const char* PATH_MSG = "MiddlePart/TextExplain";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void OnBtnClick(engine::Button* btn) override;

    // Shows the tip on top of its layer for the car, which the garage's car detail opens after Go.
    void OnShow(CarConfig* carConfig);

    CarConfig* carConfig() const { return _carConfig; }

private:
    void ShowPicture();

    CarConfig* _carConfig = nullptr;
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Button> _btnOnclick, _btnBack;
    engine::Ref<engine::Image> _imageVehicle;
    engine::Ref<engine::Text> _txtTitle, _txtMsg, _txtBtnOnclick;
};

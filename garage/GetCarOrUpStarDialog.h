#pragma once
// The full-screen popup of the garage that celebrates a car just obtained (assembled, won with videos
// or given) or a star just raised: a headline, the car's star slots with the newest star animated,
// for a risen star the new power and property limits, and one button on to the vehicle selection
// or the car detail. The caller has already changed the profile and framed the car.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;

class GetCarOrUpStarDialog : public UIDialog<GetCarOrUpStarDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "GetCar&RisingStarPanel_In";
    static constexpr const char* ANIM_NAME_StarUp = "VehicleStar_Up";
    static constexpr const char* STAR_ITEM = "ImageStar";
    static constexpr const char* STAR_LIT = "ImageStar1";
    static constexpr float STAR_UP_DELAY = 2.7f;

    static constexpr const char* PATH_RISING_STAR = "TopPart/RisingStarPart/RisingStarPart/TextTiele";
    static constexpr const char* PATH_TIP = "TopPart/RisingStarPart/TextTiele";
    static constexpr const char* PATH_TITLE = "TopPart/RisingStarPart/TextTiele/Text";
    static constexpr const char* PATH_STARS = "TopPart/StarPart";
    static constexpr const char* PATH_TARGET_INFO = "MiddlePart/ResultPart/TargetInfoPart";
    static constexpr const char* PATH_FORCE_LIMIT = "MiddlePart/ResultPart/TargetInfoPart/Prompt1/Text";
    static constexpr const char* PATH_UP_LEVEL = "MiddlePart/ResultPart/TargetInfoPart/Prompt2/Text";
    static constexpr const char* PATH_GO = "BottonPart/ButtonNext";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // A car assembled or given: the car on display. Shows the popup when it is not shown yet.
    void ShowGetCar();
    // A car won with videos: the car offered for videos at this call, or the car the caller captured
    // when it asked for the video; the button then opens the car detail.
    void ShowVideoGetCar();
    void ShowVideoGetCar(CarConfig& wonCar);
    // A star raised on the car on display, with its new limits.
    void ShowUpStar();

    // The star row of the popup's car, rebuilt from nothing.
    void CreatStar();
    void ShowStar();
    void DsetroyStar();

    enum class Route
    {
        GetCar,
        UpStar
    };
    // Which of the two the popup shows now.
    Route route() const { return _route; }

    CarConfig* curShowCarConfig = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> StarList;

    // Read by tests: the star whose clip plays after the delay, and how many have played.
    engine::Animation* tempAnim() const { return _tempAnim.get(); }
    int starUpPlays() const { return _starUpPlays; }

private:
    void Fill(CarConfig* car, Route route);
    void ShowTexts();
    void CreateSlot(int showing, CarConfig* car);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textRisingStar, _textTip, _textTitle;
    engine::Ref<engine::Transform> _starPart, _targetInfoPart;
    engine::Ref<engine::Text> _textForceLimit, _textUpLevel;
    engine::Ref<engine::Button> _btnGo;
    engine::Ref<engine::Text> _textBtnGo;
    engine::Ref<engine::Animation> _tempAnim;
    float _timeCount = 0.0f;

    CarConfig* _askedCar = nullptr; // the car of the fill, kept across a show still waiting for its panel
    Route _route = Route::GetCar;
    CarConfig* _rowCar = nullptr; // the car the star row is being built for
    int _showing = 0;             // one per star row; slots and timers of an older row do nothing
    int _starUpPlays = 0;
};

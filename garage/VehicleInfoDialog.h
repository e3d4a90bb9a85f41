#pragma once
// The car detail screen: one car of the catalogue while its model stands on the garage turntable,
// with its name, grade, power rating and four properties, its stars and fragments, and the one action
// its state allows: raise its star, upgrade it, assemble it from fragments or earn it by videos.
// Arrows browse the catalogue; the showcase button frees the camera; back returns to the lobby.

#include "ui/UIDialog.h"

#include "garage/RewardedVideoRequest.h"

#include "core/config/GameConfig.h"
#include "core/progress/CarDebrisType.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;
class CarPropertyContent;

class VehicleInfoDialog : public UIDialog<VehicleInfoDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "VehicleInfoPanel_In";
    static constexpr const char* ANIM_NAME_StarReady = "VehicleStar_Ready";
    static constexpr const char* STAR_TEMPLATE = "ImageStar";
    static constexpr const char* STAR_LIT = "ImageStar1";
    static constexpr const char* VIDEO_PAGE = "gift";
    static constexpr float HIDE_LOADING_DELAY = 1.0f;

    static constexpr const char* PATH_COIN = "TopPart/CoinPart/TextValue";
    static constexpr const char* PATH_BACK = "TopPart/ButtonBack";
    static constexpr const char* PATH_INFO = "MiddlePart/VehicleInfoPart";
    static constexpr const char* PATH_ATTRIBUTES = "MiddlePart/AttributePart";
    static constexpr const char* PATH_BUTTONS = "MiddlePart/AttributePart/ButtonPart";
    static constexpr const char* PATH_LEFT = "MiddlePart/VehicleInfoPart/ButtonLeft";
    static constexpr const char* PATH_RIGHT = "MiddlePart/VehicleInfoPart/ButtonRight";
    static constexpr const char* PATH_SHOW_CAR = "MiddlePart/VehicleInfoPart/CarButton";
    static constexpr const char* PATH_VIEW_MAX = "MiddlePart/AttributePart/ButtonViewMax";
    static constexpr const char* PATH_UP = "MiddlePart/AttributePart/ButtonPart/ButtonUp";
    static constexpr const char* PATH_RISING = "MiddlePart/AttributePart/ButtonPart/ButtonRisingStar";
    static constexpr const char* PATH_UN_RISING = "MiddlePart/AttributePart/ButtonPart/ButtonUnRisingStar";
    static constexpr const char* PATH_GET = "MiddlePart/AttributePart/ButtonPart/UnLockVehicle/ButtonGet";
    static constexpr const char* PATH_UN_GET = "MiddlePart/AttributePart/ButtonPart/ButtonUnGet";
    static constexpr const char* PATH_AD = "MiddlePart/AttributePart/ButtonPart/ButtonAD";
    static constexpr const char* PATH_FRAGMENTS = "MiddlePart/VehicleInfoPart/FragmentsItem";
    static constexpr const char* PATH_STARS = "MiddlePart/VehicleInfoPart/StarPart";
    // The four property rows under PATH_ATTRIBUTES, in CarProperties order.
    static constexpr std::array<const char*, 4> ROWS = {"Accelera", "MaxSpeed", "Nitrogen", "Shield"};

    // Which of its seven situations the car on display is in; it picks the action offered.
    enum class State
    {
        ReadyForStar = 1,
        CollectingForStar = 2,
        TopStar = 3,
        VideoCarOpen = 4,
        VideoCarLocked = 5,
        ReadyToAssemble = 6,
        CollectingToAssemble = 7
    };

    CarConfig* curShowCarConfig = nullptr;
    CarDebrisType carDebrisType = CarDebrisType::CarDebris1;
    const CarPropertyContent* carPropertyContent = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> StarList;
    engine::Event<> onResetOilState;

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // Rebuilds the star row and shows the car's state, its power and its action.
    void ShowInfo();
    // The statistics panel as the car is now.
    void ShowCarInfo();
    // The statistics panel beside the caps of the best star within reach: this star at the top star,
    // else the next one.
    void ShowCurStarMaxCarInfo();
    // Lights the stars the car has, and marks the next one when its fragments are ready.
    void ShowStar();
    // The tutorial's way out: while the first-race tutorial flag is set, hides the overlay and
    // leaves as the back button does.
    void TutorialMotoBack();
    void OnUpgradeCurLevelMax();
    void Instance_OnChangeCoin();

    State state() const { return _state; }
    // The state a car is in, by the rules of the screen.
    static State StateOf(const CarConfig& car);
    // Whether the level that unlocks a video car has been passed.
    static bool IsVideoUnlockPassed(const CarConfig& car);

private:
    struct Row
    {
        engine::Ref<engine::SceneObject> state, maxState, marker;
        engine::Ref<engine::Text> curValue, previewCur, previewCap, name;
        engine::Ref<engine::Image> curBar, capBar;
    };

    void BindStatistics();
    void WriteStaticTexts();
    void WriteCoins();
    void WriteGrade();
    void ShowState();
    void ShowFragments(int count, int goal, bool rising, bool compound, bool normal);
    void ShowVideoTip();
    void BuildStars(std::uint32_t generation);
    void SetCamera(GarageCameraState state);
    void Browse(bool right);
    void OnVideoWatched(int carId);
    void PlayClick();

    State _state = State::TopStar;
    std::uint32_t _starGeneration = 0;
    RewardedVideoRequest _video; // the one video answer that may still grant, while this screen shows
    std::optional<engine::EventHandle> _levelMaxSubscription, _coinSubscription;

    engine::Ref<engine::Animation> _anim, _tempAnim;
    engine::Ref<engine::Text> _textCoin, _textCarName, _textCurDebirValue, _textBtnUplevel, _textBtnRisingStar,
        _textUnRising, _textUnRisingStarTips, _textUnRisingStar, _textBtnGet, _textBtnUnGet, _textGetCarTips,
        _textGetCar, _textBtnAd, _textBtnAdTips, _textViemMax, _textTitle, _textCarLevel, _textForcetitle,
        _textCurCarValue, _textMaxCarValue;
    engine::Ref<engine::Image> _progressCompound, _progressRising, _progressNormal, _imgBtnMax;
    engine::Ref<engine::SceneObject> _stateRising, _stateNormal, _UnGet, _getGroup;
    engine::Ref<engine::Transform> _starPart;
    engine::Ref<engine::Button> _btnBack, _btnLeft, _btnRight, _btnShowCar, _btnViewMax, _btnUpLevel, _btnRisingStar,
        _btnUnRisingStar, _btnGet, _btnAd;
    std::array<Row, 4> _rows;
};

#pragma once
// The vehicle selection, the last garage screen before a race: the player's cars (and those ready to
// assemble) as cards, the car in use with its grade, power and four property bars against the level's
// recommended power, the oil count with the time to the next unit, and the ways into the race: a
// start that spends one oil (taking the count below 0 when there is none), a warning start for a car
// clearly too weak, a start by rewarded video when the oil is used up, and now and then the trial
// car offer. On an endless level the car's top speed picks which endless level is raced.
//
// A race start is one-shot: the first accepted start (button or video answer) locks the screen until
// the race scene replaces it.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {
class Animation;
class Button;
class HorizontalLayoutGroup;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;
class CarPropertyContent;

class VehicleSeletDialog : public UIDialog<VehicleSeletDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "VehicleSeletPane_In";
    static constexpr const char* ANIM_NAME_USEOIL = "MinusPart_In";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem_S";
    static constexpr const char* VIDEO_PAGE = "StarGame";
    static constexpr const char* TRIAL_PAGE = "try";
    static constexpr float USE_OIL_SECONDS = 1.3f;
    static constexpr float BAR_SECONDS = 1.0f;
    static constexpr float LOADING_SECONDS = 1.0f;
    static constexpr float SCROLL_SECONDS = 0.5f;
    // The endless level by top speed: below the first, below the second, from the second on.
    static constexpr float ENDLESS_SPEED_TWO = 100.0f;
    static constexpr float ENDLESS_SPEED_THREE = 130.0f;

    static constexpr const char* PATH_CARDS =
        "MiddlePart/AttributePart/VehicleCardPart/VehicleCardList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_BACK = "TopPart/ButtonOptions";
    static constexpr const char* PATH_START = "MiddlePart/ButtonPart/ButtonStart";
    static constexpr const char* PATH_UPGRADE = "MiddlePart/ButtonPart/ButtonUp";
    static constexpr const char* PATH_START_WARN = "MiddlePart/ButtonPart/ButtonStartWarn";
    static constexpr const char* PATH_START_AD = "MiddlePart/ButtonPart/ButtonAD";
    static constexpr const char* PATH_ENERGY = "TopPart/OilPart/TextValue";
    static constexpr const char* PATH_COUNTDOWN = "TopPart/OilPart/TimePart";
    static constexpr const char* PATH_USE_OIL = "TopPart/MinusPart";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;

    // Fills the car panel for the car in use and chooses the start buttons.
    void ShowInfo();
    // The car-in-use mark on exactly the card of the car in use.
    void ShowPitchState();
    // Shows the screen on top of its layer, for the endless run.
    void SetEndlessMode();
    // The tutorial's press of Start; only while the first start is being taught.
    void TutorialClickBtnStart();
    void StarGame();
    // Makes the endless level for that top speed the chosen level.
    void SetEndlessModeLevel(float vehicleSpeed);
    void SyncEnergyInfo();
    void SyncEnergyCountDown();
    void PlayUseOilAnim(std::function<void()> action);
    void Destroy();

    // The race start steps every start of the garage ends with (here, the upgrade prompt and the trial
    // offer): every layout down, the race's screens bound, the loading overlay up and the chosen
    // level's scene loaded.
    static void StartRaceScene();

    // Whether this press of a start button offers the trial car; counts the press when it may.
    static bool IsOfferTrial();

    bool isBackVehicleSelect = false;

    bool isEndlessMode() const { return _isEndlessMode; }
    bool isStarting() const { return _isStarting; }
    const std::vector<engine::Ref<engine::SceneObject>>& caritems() const { return _caritems; }
    // The target x the card list scrolls to, for the car in use at 1-based position `selected`.
    static float ScrollTarget(int selected, float cardWidth, float spacing);

private:
    engine::Routine CreatCarCard(std::uint32_t generation);
    void ScrollToSelected(int selected);
    void ShowCar(const CarConfig& carConfig);
    void ChooseStartButtons(float power, float recommended);
    void FillBars(float factor);
    void ShowBarValues();
    void StartByVideo();
    void OnStartVideo(std::uint32_t request);
    void LockForStart();
    void OnBack();
    void OnUpgrade();
    std::string LevelLabel() const;

    engine::Ref<engine::Animation> _anim, _animUseOil;
    engine::Ref<engine::Text> _textEnergy, _textCountDownPart;
    engine::Ref<engine::SceneObject> _countDownPart;
    engine::Ref<engine::Button> _btnBack;
    engine::Ref<engine::HorizontalLayoutGroup> _goVehicleCardlist;
    engine::Ref<engine::RectTransform> _scrollView;
    engine::Ref<engine::Text> _textGrade, _textGradeEndless, _textCarName, _textPerformancePointsMsg,
        _textPerformancePointsMsgEndless, _textCurrentPerformancePoints, _textHighestPerformancePoints,
        _textCurrentPerformancePointsEndless, _textHighestPerformancePointsEndless, _textRecommendPerformancePointsMsg,
        _textRecommendPerformancePoints;
    engine::Ref<engine::Image> _imageRecommendPerformancePoints;
    engine::Ref<engine::Text> _textMaxSpeedTitle, _textMaxSpeedValue, _textNitrogenTitle, _textNitrogenTitleValue,
        _textAcceleratedSpeedTitle, _textAcceleratedSpeedValue, _textShieldTitle, _textShieldValue;
    engine::Ref<engine::Image> _imageMaxSpeedValue, _imageNitrogenTitleValue, _imageAcceleratedSpeedValue,
        _imageShieldValue;
    engine::Ref<engine::Button> _btnStart, _btnUpdata, _btnStartWarn, _btnStartAd;
    engine::Ref<engine::Text> _textBtnStart, _textBtnUpdata, _textBtnStartWarn, _textBtnStartAd;
    engine::Ref<engine::Image> _imageUpdata, _imagUIBack;

    const CarPropertyContent* carPropertyContent = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _caritems;
    CarConfig* _carConfig = nullptr;
    float _timeCount = 0.0f;
    bool _isEndlessMode = false;

    // The final values of the four bars (top speed, nitrogen, acceleration, shield).
    struct Bars
    {
        float speed = 0, nitrogen = 0, acceleration = 0, shield = 0;
        std::string speedText, nitrogenText, accelerationText, shieldText;
    };
    Bars _bars;
    engine::Tween _barTween;
    bool _isStarting = false;
    std::uint32_t _cardGeneration = 0;
    std::uint32_t _videoRequest = 0; // the start video asked for last; an answer for any other is void
    std::optional<engine::EventHandle> _energySubscription;
};

#pragma once
// The level map: the levels of the viewed chapter on a vertically scrolled picture, one item each,
// with the oil and its recovery countdown, the coins, the chapter's stars and name picture and the
// video-car teaser. Each opening decides whether to start a tutorial step, reopen the briefing of
// the level just unlocked, or play the chapter-completion and chapter-opening sequences.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>

namespace engine {
class Animation;
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace engine

class LevelPanelUIContentSetHeight;

class LevelDailog : public UIDialog<LevelDailog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "LevelPanel_In";
    static constexpr int ENERGY_SHOWN_MAX = 10;
    static constexpr float HIDE_LOADING_DELAY = 0.5f;
    static constexpr float BACK_TO_TOP_TIME = 0.5f;

    static constexpr const char* PATH_VIEWPORT = "MiddlePart/Scroll View/Viewport";
    static constexpr const char* PATH_CONTENT = "MiddlePart/Scroll View/Viewport/Content";
    static constexpr const char* PATH_AREA_NAME = "MiddlePart/ButtonRegion/TextTitle";
    static constexpr const char* PATH_REGION_TEXT = "MiddlePart/ButtonRegion/TextValue";
    static constexpr const char* PATH_REGION_IMAGE = "MiddlePart/ButtonRegion/TextValue/Image";
    static constexpr const char* PATH_ENERGY = "TopPart/OilPart/TextValue";
    static constexpr const char* PATH_COUNTDOWN_TEXT = "TopPart/OilPart/TimePart/TextValue";
    static constexpr const char* PATH_COUNTDOWN = "TopPart/OilPart/TimePart";
    static constexpr const char* PATH_MEDAL_MSG = "BottomPart/FlagPart/Text";
    static constexpr const char* PATH_MEDAL_NUM = "BottomPart/FlagPart/TextValue";
    static constexpr const char* PATH_MEDAL_TOTAL = "BottomPart/FlagPart/TextValue/Text";
    static constexpr const char* PATH_COINS = "TopPart/CoinPart/TextValue";
    static constexpr const char* PATH_SET_HEIGHT = "MiddlePart/Scroll View/Viewport/Content/MiddlePart";
    static constexpr const char* PATH_AD_TEXT = "TopPart/ADVehiclePanel/TextTitle";
    static constexpr const char* PATH_AD_PART = "TopPart/ADVehiclePanel";
    static constexpr const char* PATH_BACK = "TopPart/ButtonOptions";
    static constexpr const char* PATH_CHANGE_REGIONS = "MiddlePart/ButtonRegion/BottomPart";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void Hide() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;

    void SyncEnergyInfo();
    void SyncEnergyCountDown();
    void SetCoinsUI();
    void SetBgRaycast(bool isTrue);
    // After `time` s: the briefing of the chosen level, or with isNewRegion the chapter tutorial.
    void LoadingTask(float time, bool isNewRegion, bool isFinalRegion);
    void LoadingTime();
    void DestroyObj() {}

    bool IsBlocking() const;
    // "IsPlayLevelUnlockAnim" as it stood when the map last opened; the items and the arrival
    // decision of one opening all go by it.
    int unlockAnimAtOpening() const { return _unlockAnim; }
    LevelPanelUIContentSetHeight* contentSetHeight() const { return _UIContentSetHeight.get(); }

private:
    void ArrivalDecision();
    void ShowRegions();
    // Runs `step` after `seconds` of game time while the panel exists.
    void After(float seconds, std::function<void()> step);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::RectTransform> _viewport, _content;
    engine::Ref<engine::Text> _textAreaName, _textRegion, _textEnergy, _textCountDownPart, _textMedalMsg;
    engine::Ref<engine::Text> _textCurrentMedalNum, _textTotalMedalNum, _textCoins, _textAdVehicle;
    engine::Ref<engine::Image> _imgTextRegion, _imagUIBack;
    engine::Ref<engine::SceneObject> _countDownPart, _AdVehiclePart;
    engine::Ref<LevelPanelUIContentSetHeight> _UIContentSetHeight;
    engine::Ref<engine::Button> _btnback, _btnChangeRegions;
    std::optional<engine::EventHandle> _energySubscription;
    // Bumped by every LoadingTask: an earlier one still waiting is dropped, so the briefing opens
    // once however often the map was opened and hidden meanwhile.
    unsigned _loadingTask = 0;
    int _unlockAnim = -1;
};

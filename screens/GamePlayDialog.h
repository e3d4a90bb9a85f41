#pragma once
// The race HUD: the level's goal with its live count (by the level's mode), the remaining time with a
// ten-second countdown, the overtake tip with its combo bar, the time-bonus tip, coins and distance of
// endless levels, the shield charge bar, the pause button and, in the middle, the progress strip with
// the markers of the player, the rivals and the checkpoints (GamePlayDialogStrip.cpp). It owns the two
// flags that allow a continue after a time-out or a crash, and in endless levels each overtake adds
// time to the race clock.

#include "core/config/LevelData.h"
#include "race/cars/HitFlyTaskTrack.h"
#include "ui/UIDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class RectTransform;
class SceneObject;
class Text;
class Transform;
} // namespace engine

class CarSpawner;
class GameManager;
class ItemSpawner;
class PlayerCarController;
class RaceCarController;

class GamePlayDialog : public UIDialog<GamePlayDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "GamePanel_In";
    static constexpr const char* ANIM_NAME_COUNTDOWN_IN = "CountDown_In";
    static constexpr const char* ANIM_NAME_COUNTDOWN_STANDY = "CountDown_Standby";
    static constexpr const char* OVERTAKE_ANIM_NAME_IN = "ShowTipsOvertake_In";
    static constexpr const char* OVERTAKE_ANIM_NAME_OUT = "ShowTipsOvertake_Out";
    static constexpr const char* SEGMENTTIME_ANIM_NAME = "ShowTipsSegmentTime";
    static constexpr const char* RIVAL_ITEM = "RivalItem";
    static constexpr const char* CHECK_POINT_ITEM = "CheckPointItem";
    static constexpr const char* PLAYER_MARKER = "PlayerMarker";
    static constexpr const char* COMBO_TWEEN_ID = "OvertakeCombo";
    static constexpr float COMBO_TIME = 4.0f;
    static constexpr float COUNTDOWN_FROM = 10.0f;
    static constexpr float PAUSE_BUTTON_DELAY = 3.0f;
    // Strip heights: markers sit this far in from the ends of the strip.
    static constexpr float STRIP_MARGIN = 36.0f;
    static constexpr float STRIP_BOTTOM = 10.0f;

    // Children of the layout by path.
    static constexpr const char* PATH_TARGET = "TopPart/TargetPart";
    static constexpr const char* PATH_MODE1 = "TopPart/TargetPart/TextTarget1";
    static constexpr const char* PATH_VALUE1 = "TopPart/TargetPart/TextTarget1/TextValue";
    static constexpr const char* PATH_SUM1 = "TopPart/TargetPart/TextTarget1/TextValue/Text";
    static constexpr const char* PATH_MODE2 = "TopPart/TargetPart/TextTarget2";
    static constexpr const char* PATH_VALUE2 = "TopPart/TargetPart/TextTarget2/TextValue";
    static constexpr const char* PATH_SUM2 = "TopPart/TargetPart/TextTarget2/TextValue/Text";
    static constexpr const char* PATH_ENDLESS = "TopPart/TargetPart/TextTargetEndless";
    static constexpr const char* PATH_ENDLESS_VALUE = "TopPart/TargetPart/TextTargetEndless/TextValue";
    static constexpr const char* PATH_COINS = "TopPart/CoinPart";
    static constexpr const char* PATH_COINS_VALUE = "TopPart/CoinPart/TextValue";
    static constexpr const char* PATH_TIME = "TopPart/TimePart";
    static constexpr const char* PATH_COUNTDOWN = "TopPart/TimePart/TextTarget";
    static constexpr const char* PATH_TIME_BACK = "TopPart/TimePart/UIPart";
    static constexpr const char* PATH_PAUSE = "TopPart/ButtonPause";
    static constexpr const char* PATH_MIDDLE = "MiddlePart";
    static constexpr const char* PATH_STRIP = "MiddlePart/ProgressPart/UIBottom";
    static constexpr const char* PATH_CHECKPOINTS = "MiddlePart/ProgressPart/UIBottom/CheckPointPart";
    static constexpr const char* PATH_RIVALS = "MiddlePart/ProgressPart/UIBottom/RivalPart";
    static constexpr const char* PATH_PLAYER = "MiddlePart/ProgressPart/UIBottom/Player";
    static constexpr const char* PATH_END_POINT = "MiddlePart/ProgressPart/UIBottom/AnimationPart/ImageFlag";
    static constexpr const char* PATH_CHECK_POINT = "MiddlePart/ProgressPart/UIBottom/AnimationPart/ImageCheckPoint";
    static constexpr const char* PATH_OVERTAKE = "ShowTipOvertake";
    static constexpr const char* PATH_OVERTAKE_TEXT = "ShowTipOvertake/Content/Text";
    static constexpr const char* PATH_COMBO_NUM = "ShowTipOvertake/Content/Text/TextCombo";
    static constexpr const char* PATH_COMBO_BAR = "ShowTipOvertake/Content/ProgressPart/ProgressBar/StateOvertake";
    static constexpr const char* PATH_SEGMENT_TIP = "ShowTipSegmentTime";
    static constexpr const char* PATH_SEGMENT_TEXT = "ShowTipSegmentTime/Content/Icon/BottomPart/TextValue";
    static constexpr const char* PATH_MARKERS = "MarkerPart";

    // Which lines and layers the goal area shows for a mode; ids 0 leave a line hidden.
    struct GoalArea
    {
        bool target = true;      // the goal panel
        bool middle = false;     // the progress strip
        bool time = true;        // the clock
        bool checkPoint = false; // the checkpoint sign instead of the finish flag
        bool checkpointLayer = true;
        bool rivalLayer = true;
        bool coins = false;
        int line1 = 0;
        int line2 = 0;
        int endless = 0;
    };

    bool isCheckCanWatchTimeToRebirth = true;
    bool isCheckCanWatchCashToRebirth = true;
    bool isOnce = false;
    int carnum = 0;

    // The strip's state.
    std::vector<float> checkPointDistance;
    std::vector<engine::Ref<engine::SceneObject>> gameObjects;

    static GoalArea GoalAreaOf(LevelModel model);
    // "MM:SS.hh" for `t` remaining seconds (hundredths truncated, never below zero).
    static void FormatClock(float t, char (&out)[16]);
    static std::string ClockText(float t);

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void Update() override;
    void OnBtnClick(engine::Button* btn) override;

    void RegistedEvents();
    void DestryEvents();
    void ShowLevelInfo();
    void RefreshInfo();
    // Writes the clock for `inputTime` remaining seconds (and with a list, the HitFlyAway count).
    void UpdateTime(float inputTime, const std::vector<HitFlyTaskTrack>* hitFlyTaskTracks);
    void Instance_onOvertake(bool isperfect, int combo);
    void Instance_onDamage();
    void Instance_onPassSegment(int passIndex);
    void SetComboBar();

    // The progress strip.
    void PropSpawner_onSpawnCheckPoint(float dis);
    void CarSpawner_onCarplace(RaceCarController* obj);
    void CreatRivalItem(RaceCarController* carController);
    void CreateSegment();
    void CreateCheckPoint(float dis);
    void PlayerFollowRealtime(float percent);
    float CheckPointGetPercent(float carPosZ);
    void ShowCheckNum();
    void DestroyObj();

    bool isCombo() const { return _isCombo; }
    float tempDistance() const { return _tempDistance; }
    int tempIndex() const { return _tempIndex; }
    bool countdownRunning() const;
    engine::Button* pauseButton() const { return _btnPause.get(); }
    std::size_t placeLabelCount() const { return _placeLabels.size(); }

private:
    engine::Routine WaitAnimTime();
    engine::Routine CreateSegmentMarkers(std::uint32_t generation);
    void SetLine(const engine::Ref<engine::Text>& title, int textId);
    void SetComboFill(float fill);
    void ResetCountdownClip();
    void PlaceOnStrip(engine::SceneObject& marker, engine::Transform* layer);
    float StripHeight() const;
    const Level& RaceLevel() const;
    // Keeps a marker that arrives for the current strip; one that arrives after the strip was cleared
    // (the HUD hidden meanwhile) is destroyed at once.
    bool Adopt(engine::SceneObject* marker, std::uint32_t generation);
    void WriteInt(const engine::Ref<engine::Text>& label, int value);
    void WriteTotal(const engine::Ref<engine::Text>& label, int value, const char* suffix);

    // The layout's children, bound by Init.
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::SceneObject> _targePart;
    engine::Ref<engine::Image> _targetBack;
    engine::Ref<engine::Text> _txtLevelMode1, _txtLevelCulValue1, _txtLevelSumValue1;
    engine::Ref<engine::Text> _txtLevelMode2, _txtLevelCulValue2, _txtLevelSumValue2;
    engine::Ref<engine::Text> _txtEndlessLevelMode, _txtLevelValue;
    engine::Ref<engine::SceneObject> _targeCoinsPart;
    engine::Ref<engine::Text> _txtEndlessCoinsValue;
    engine::Ref<engine::SceneObject> _timePart;
    engine::Ref<engine::Animation> _anim_TimePart;
    engine::Ref<engine::Text> _textCountDown;
    engine::Ref<engine::Image> _uiPart;
    engine::Ref<engine::Button> _btnPause;
    engine::Ref<engine::SceneObject> _middlePart;
    engine::Ref<engine::SceneObject> _showTipOvertake;
    engine::Ref<engine::Animation> _overtakeAnim;
    engine::Ref<engine::Text> _textOvertake, _textComboNum;
    engine::Ref<engine::Image> _imageCombo;
    engine::Ref<engine::SceneObject> _showTipSegmentTime;
    engine::Ref<engine::Animation> _segmentTimeAnim;
    engine::Ref<engine::Text> _textSegmentTime;
    engine::Ref<engine::Transform> _checkPointPart;
    engine::Ref<engine::Transform> _rivalPart;
    engine::Ref<engine::RectTransform> _player;
    engine::Ref<engine::RectTransform> _strip;
    engine::Ref<engine::SceneObject> _imgEndPoint;
    engine::Ref<engine::SceneObject> _imgCheckPoint;
    engine::Ref<engine::Transform> _markerPart;

    bool _isCombo = false;
    float _timeCount = 0.0f;
    float _comboFill = 0.0f;
    engine::Sequence _goldSequence;
    int _oldgold = 0;
    int _newgold = 0;
    engine::RoutineHandle _countdownRoutine;
    engine::Ref<GameManager> _countdownHost;

    float _tempDistance = 0.0f;
    int _tempIndex = 0;
    float _newTempDistance = 0.0f;
    // Bumped by every clearing of the strip, so that markers still being made for the last one are
    // not kept.
    std::uint32_t _stripGeneration = 0;
    std::vector<engine::Ref<engine::SceneObject>> _placeLabels;

    // The race the HUD follows (RegistedEvents), for unsubscribing.
    engine::Ref<ItemSpawner> _propSpawner;
    engine::Ref<CarSpawner> _carSpawner;
    engine::Ref<PlayerCarController> _car;
    engine::Ref<GameManager> _race;
    engine::EventHandle _checkPointHandle, _carPlaceHandle, _overtakeHandle, _damageHandle, _segmentHandle;

    // Scratch for the per-frame texts.
    char _clock[16] = {};
    char _number[32] = {};
};

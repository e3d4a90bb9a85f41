#pragma once
// The tutorial and story overlay: the one screen through which the tutorial speaks. It shows story
// lines, swipe hints, button fingers, explain pop-ups, the chapter reward and the overtake combo tip,
// pauses the race for its lessons, and runs the guided part of the first race (the lessons are in
// TutorialPlayDialogLessons.cpp, the story dialogues in TutorialPlayDialogStory.cpp).
// Its layout "TutorialPanel" shows it all; the click catcher and the continue button are its buttons.

#include "tutorial/TutorialExplainPopupType.h"
#include "tutorial/TutorialPersonType.h"
#include "tutorial/TutorialState.h"
#include "ui/UIDialog.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Image;
class MultiImageButton;
class Text;
} // namespace engine

class LevelData;
class CarController;
class PlayerCarController;

class TutorialPlayDialog : public UIDialog<TutorialPlayDialog>
{
public:
    using Action = std::function<void()>;

    // Lines accept a tap this long after they have been shown (real time).
    static constexpr float ANIM_TIME_DISCOURSE_IN = 0.5f;
    // "Tap to continue", shown while a line waits for its tap.
    static constexpr int TEXT_TAP_TO_CONTINUE = 5900001;
    // Length of the out clips of the dialogue and explain pop-ups (real time).
    static constexpr float ANIM_TIME_POPUP_OUT = 0.25f;
    // A swipe prompt accepts its swipe this long after it has been shown (real time).
    static constexpr float PROMPT_ARM_TIME = 0.5f;
    // The overtake combo tip drains over this many seconds of game time.
    static constexpr float COMBO_TIME = 4.0f;
    static constexpr const char* COMBO_TWEEN_ID = "OvertakeCombo";

    // Children of the layout by path.
    static constexpr const char* PATH_DIALOGUE = "Dialogue/DialoguePopup";
    static constexpr const char* PATH_DISCOURSE = "Dialogue/DialoguePopup/DialoguePart/BottomPart/ContentPart/Text";
    static constexpr const char* PATH_NAME = "Dialogue/DialoguePopup/DialoguePart/BottomPart/NamePart/Text";
    static constexpr const char* PATH_PORTRAIT = "Dialogue/DialoguePopup/DialoguePart/PortraitPart";
    static constexpr const char* PATH_CLICK_BTN = "Btn";
    static constexpr const char* PATH_CLICK_HINT = "Btn/Hint";
    static constexpr const char* PATH_TURN_LEFT = "LeftArea";
    static constexpr const char* PATH_TURN_RIGHT = "RightArea";
    static constexpr const char* PATH_JUMP = "OnArea";
    static constexpr const char* PATH_GUIDE_HINT = "GuideItem/UIBottom";
    static constexpr const char* PATH_HINT = "GuideItem/UIBottom/TextContent";
    static constexpr const char* PATH_EXPLAIN = "ExplainPopup";
    static constexpr const char* PATH_CONTINUE_BTN = "ExplainPopup/ButtonNext";
    static constexpr const char* PATH_CONTINUE_TEXT = "ExplainPopup/ButtonNext/Text";
    static constexpr const char* PATH_EXPLAIN_CONTENT = "ExplainPopup/BottomPart/TextContent";
    static constexpr const char* PATH_EXPLAIN_TITLE = "ExplainPopup/BottomPart/TextTitle";
    static constexpr const char* PATH_EXPLAIN_GROUP = "ExplainPopup/BottomPart/ExplainGroup";
    static constexpr const char* PATH_OVERTAKE = "ShowTipOvertake";
    static constexpr const char* PATH_COMBO_BAR = "ShowTipOvertake/Content/ProgressPart/ProgressBar/StateOvertake";
    static constexpr const char* PATH_OVERTAKE_TEXT = "ShowTipOvertake/Content/Text";
    static constexpr const char* PATH_COMBO_NUM = "ShowTipOvertake/Content/Text/TextCombo";
    static constexpr const char* PATH_MASK = "Mask";

    TutorialState tutorialState = TutorialState::normal;
    bool isCanClickDiscourse = false;
    bool isCanFreeTurn = false;
    float turnDirection = 0.0f; // the swipe the hint asks for: -1 left, +1 right (or jump), 0 none
    bool isCompleteOvertake = false;

    // ---- the trigger table: the entry points the screens and the race call ----
    // Runs entry `num` (1 to 29) when the flag or stage that guards it is armed; other numbers,
    // and entry 19, do nothing.
    void ShowTutorial(int num);
    // The level-start entry, run as the race HUD opens: true when it started a pop-up or a story
    // (the HUD then holds its pause button back), false for every race that has none.
    bool ShowTutorial();
    // The boss-result entry, 2 s after a won race's popup: true when a story runs, whose last step
    // shows the settlement; false when the result flow shows it itself.
    bool ShowBossCompleteTutorial();
    // The level map arrived in a newly unlocked chapter: `num` is the chapter just completed, `temp`
    // whether a new region opens (false after the last chapter). Its lines end in the chapter reward.
    void ShowUnlockRegionsTutorial(int num, bool temp);
    // Logs an error for each level-start row whose global level index the level data does not
    // give its chapter and level; such a row never fires. True when every row agrees.
    static bool CheckLevelStartTable(const LevelData& data, const std::string& address);
    // Whether the flag or stage that guards entry `num` is armed now.
    bool IsEntryArmed(int num) const;
    // A pause of the tutorial's own ends with the panel too.
    void IsDestroy() override;

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void Update() override;
    // The click catcher and the continue button.
    void OnBtnClick(engine::Button* btn) override;

    // The explain pop-up's continue button.
    void OnPressContinueBtn();

    void ShowDialogueLayer(const std::string& msg, const std::string& name, TutorialPersonType personType, bool isIn,
                           bool canClick, Action complete);
    void HideDialogueLayer(Action complete);
    // The swipe hint: the left area (isLeftRight and isPositive), the right area or the jump area.
    void ShowGuideFinger(const std::string& msg, bool isLeftRight, bool isPositive);
    // Freezes or resumes the race with its sound.
    void PauseGame(bool isPause);
    // Runs `complete` once after `time` seconds of game time.
    void DelayAfter(float time, Action complete);

    void SetExplainPopup(TutorialExplainPopupType popupType, Action complete);
    // After 1 s of game time: the race freezes with the other cars silent and the pop-up is shown;
    // closing it hides the overlay, resumes the race and runs `complete`.
    void SetExplainPopupTutorial(TutorialExplainPopupType explainPopupType, Action complete);

    // The overtake combo tip.
    void Instance_onOvertake(bool isPerfect, int combo);
    void Instance_onDamage();
    void SetComboBar();

    // The first-race lessons.
    void CheckTutorialTurn(float distance);
    void TurnLeftOprate();
    void TurnRightOprate();
    void JumpOprate();
    void PlayerCarControllerOnNitroComplted();
    void StartSpawnCar(float spawnDistance);
    CarController* SpawnCar(int laneIndex, float spawnPosZ);

    int lastShownTutorial() const { return _lastShownTutorial; }

    // ---- story dialogues, button fingers and the chapter reward ----
    static constexpr const char* ANIM_GUIDE_ShortPress = "GuideItem__ShortPress";
    static constexpr const char* ANIM_GUIDE_LongPress = "GuideItem__LongPress";
    static constexpr const char* ANIM_Discourse_IN = "DialoguePopup_In";
    static constexpr const char* ANIM_Discourse_Out = "DialoguePopup_Out";
    static constexpr const char* EXPLAINPOPUP_IN = "ExplainPopup_In";
    static constexpr const char* EXPLAINPOPUP_Out = "ExplainPopup_Out";
    static constexpr const char* PATH_GUIDE_ITEM = "GuideItem";
    static constexpr const char* PATH_REWARD = "GetRewardPopup";
    static constexpr const char* PATH_RECEIVE_BTN = "GetRewardPopup/MiddlePart/ButtonNext";
    static constexpr const char* PATH_RECEIVE_TEXT = "GetRewardPopup/MiddlePart/ButtonNext/Text";
    static constexpr const char* PATH_REWARD_TIP = "GetRewardPopup/MiddlePart/ExplainPart/RewardPart/TextReward";
    static constexpr const char* PATH_COIN_CARD =
        "GetRewardPopup/MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content/GoldCardItem";
    static constexpr const char* PATH_COIN_NAME =
        "GetRewardPopup/MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content/GoldCardItem/"
        "StateName/Text";
    static constexpr const char* PATH_COIN_NUM =
        "GetRewardPopup/MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content/GoldCardItem/"
        "StateNumber/Textvalue";
    // The first chapter's reward; later chapters pay the reward of the chapter before the frontier.
    static constexpr int FIRST_CHAPTER_REWARD_COINS = 5000;

    // The eight button fingers, by the state that names each: the finger's path and its group's.
    struct GuideFinger
    {
        TutorialState state;
        const char* finger;
        const char* group;
    };
    static constexpr std::array<GuideFinger, 8> GUIDE_FINGERS = {{
        {TutorialState::onClickGarageBtn, "GuideItem/SelectGarage/parent", "GuideItem/SelectGarage"},
        {TutorialState::onClickVehicleItemBtn, "GuideItem/SelectVehicleItem/parent", "GuideItem/SelectVehicleItem"},
        {TutorialState::onClickSynthesisVehicleBtn, "GuideItem/SelectSynthesisVehicle/part/parent",
         "GuideItem/SelectSynthesisVehicle"},
        {TutorialState::onClickPlayGameBtn, "GuideItem/SelectPlayGame/parent", "GuideItem/SelectPlayGame"},
        {TutorialState::onClickPlayLevelOneBtn, "GuideItem/SelectLevelOne/parent", "GuideItem/SelectLevelOne"},
        {TutorialState::onClickPlayCompleteTaskExplainBtn, "GuideItem/SelectTaskExplain/parent",
         "GuideItem/SelectTaskExplain"},
        {TutorialState::onClickPlayCompleteVehicleSelectBtn, "GuideItem/SelectVehicleSelect/part/parent",
         "GuideItem/SelectVehicleSelect"},
        {TutorialState::onClickEndlessBtn, "GuideItem/SelectEndlessBtn/parent", "GuideItem/SelectEndlessBtn"},
    }};

    // Opens the overlay on top of its layer with the click catcher on and the step at normal.
    void Open();
    void SetClickCatcher(bool on);
    // The action of a story step on a tap (the entries start the sequences through it as well).
    void RunStateAction(TutorialState state);
    // One line of a sequence: it replaces the line on show (or slides in), and once it has appeared
    // the step moves to `next`.
    void Say(int textId, TutorialPersonType speaker, bool isIn, TutorialState next);
    // The finger of a button step (22 to 29); any other state only runs `complete`.
    void ShowGuideFinger(TutorialState state, Action complete, bool isShort);
    // Takes the finger of a button step away (its group off, its clip stopped).
    void HideGuideFinger(TutorialState state);
    void ShowTutorialCoinsRewardDialog();
    void OnPressReceiveTutorialCoinsRewardBtn();
    int passLevelChapterRewardCoins() const { return _passLevelChapterRewardCoins; }
    bool isNewRegion() const { return _isNewRegion; }

private:
    // ---- the trigger table ----
    // Opens the overlay (click catcher on, state normal) and runs `action` after `delay` s of game time.
    void OpenThen(float delay, Action action);
    // An entry whose first line slides in after its delay, the race first frozen when `pause`.
    void StartLine(float delay, bool pause, int textId, TutorialPersonType speaker, TutorialState next);
    // An entry whose finger comes after its delay: then either the player must press the button
    // (click catcher off) or a tap anywhere runs `tapState`.
    void StartFinger(float delay, TutorialState finger, std::optional<TutorialState> tapState);
    // Resumes the race when the tutorial froze it itself.
    void EndTutorialPause();
    // An explain item that could not be loaded: a race frozen for it goes on.
    void OnExplainItemMissing();
    bool _isTutorialPause = false;
    // Each frame of the lessons: a prompt whose car was passed, a nitro lesson without nitro.
    void WatchLesson();
    std::vector<engine::Ref<CarController>> _promptCars;     // the cars the armed prompt is about
    std::vector<engine::Ref<CarController>> _nextPromptCars; // those of the right-turn prompt
    float _nitroRowZ = 0.0f;
    bool _isNitroLesson = false;
    engine::EventHandle _lessonFrameHandle;

    // The click catcher was tapped: the current step's action runs when a line waits for it.
    void OnClickCatcher();
    void SetComboFill(float fill);
    void ShowPortrait(TutorialPersonType personType);
    // A line of the first race by Corra: replacing the current one, or sliding in.
    void SayCorra(int textId, bool isIn, TutorialState next);
    // The line slides out; a second later the click catcher goes and the explain pop-up comes.
    void CloseLineThenExplain(TutorialExplainPopupType popupType, Action complete);
    void EndSwipePrompt();
    void SubscribeCombo();
    void UnsubscribeCombo();

    void StartFirstRace();
    void StartOvertakeLesson();
    void StartJumpLesson();
    void StartNitroLesson();
    void EndGuidedPart();
    void SpawnBigNitro(float spawnPosZ);
    float PlayerZ() const;

    static std::string Text(int id);

    // The layout's children, bound by Init.
    engine::Ref<engine::SceneObject> _animShowDiscourse;
    engine::Ref<engine::Text> _discourse;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Image> _imgPerson;
    engine::Ref<engine::Button> _clickBtn;
    engine::Ref<engine::Text> _clickHint;
    engine::Ref<engine::SceneObject> _animTurnLeft;
    engine::Ref<engine::SceneObject> _animTurnRight;
    engine::Ref<engine::SceneObject> _animJump;
    engine::Ref<engine::SceneObject> _objGuideHint;
    engine::Ref<engine::Text> _hint;
    engine::Ref<engine::SceneObject> _explainPopupAnim;
    engine::Ref<engine::MultiImageButton> _continueBtn;
    engine::Ref<engine::Text> _continueBtnText;
    engine::Ref<engine::Text> _textExplainPopupContent;
    engine::Ref<engine::Text> _textExplainPopupTitle;
    engine::Ref<engine::Transform> _explainGroupTransParent;
    engine::Ref<engine::SceneObject> _overtakeAnim;
    engine::Ref<engine::Image> _imageCombo;
    engine::Ref<engine::Text> _textOvertake;
    engine::Ref<engine::Text> _textComboNum;
    engine::Ref<engine::Image> _mask;

    float _comboFill = 0.0f;
    // The portrait on show, so that a line by the same speaker loads nothing.
    int _shownPerson = -1;
    int _lastShownTutorial = 0;
    bool _isCheckTutorialTurn = false;
    int _checkTutorialTurnNum = 0;
    bool _isCombo = false;
    engine::Ref<engine::SceneObject> _cloneExplainItem;
    Action _explainComplete;
    bool _canPressContinueBtn = false;

    engine::Ref<PlayerCarController> _comboCar;
    engine::EventHandle _overtakeHandle;
    engine::EventHandle _damageHandle;
    engine::Ref<PlayerCarController> _lessonCar;
    engine::EventHandle _frontCarHandle;
    engine::EventHandle _nitroHandle;

    // ---- story dialogues, button fingers and the chapter reward ----
    // The line slides out and the click catcher goes.
    void CloseLine();
    // The dialogue slides out; a moment later the finger of `finger` comes, the click catcher going.
    void CloseLineThenFinger(float delay, TutorialState finger);
    // Resumes the race the sequence paused at its entry.
    void Resume();
    void PlayClip(const engine::Ref<engine::Animation>& player, const char* clip, bool realTime);
    void BindStory();
    void ResetStory();
    int ChapterRewardCoins() const;

    engine::Ref<engine::Animation> _animDiscourse;
    engine::Ref<engine::Animation> _animExplain;
    std::array<engine::Ref<engine::Animation>, GUIDE_FINGERS.size()> _guideFingers;
    std::array<engine::Ref<engine::SceneObject>, GUIDE_FINGERS.size()> _guideGroups;
    engine::Ref<engine::SceneObject> _tutGetRewardDialogAnim;
    engine::Ref<engine::MultiImageButton> _receiveBtn;
    engine::Ref<engine::Text> _textReceiveBtn;
    engine::Ref<engine::Text> _textRewardTip;
    engine::Ref<engine::Text> _textCoin;
    engine::Ref<engine::Text> _textUnlockNewRegionRewardCoinsNum;
    int _passLevelChapterRewardCoins = 0;
    bool _isNewRegion = false;
    // The shown reward has been received: a second press of the receive button pays nothing.
    bool _rewardReceived = true;
};

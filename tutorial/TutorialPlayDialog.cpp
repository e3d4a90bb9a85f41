/*
 * Drives the tutorial overlay: it shows dialogue lines, swipe areas, explain pop-ups and the combo
 * tip, and turns taps into story steps. A line goes up through ShowDialogueLayer, whose timer sets
 * isCanClickDiscourse half a second later; the next tap clears that flag and runs the action of
 * tutorialState. An explain pop-up loads its item asynchronously and keeps its continuation in
 * _explainComplete until the continue button has closed it. Delays come in two kinds: real-time
 * timers for what must run while PauseGame holds the time scale at 0, and DelayAfter, which counts
 * game time and stands still then.
 */
#include "tutorial/TutorialPlayDialog.h"

#include "race/cars/PlayerCarController.h"
#include "services/StatManager.h"

#include "core/config/LevelData.h"
#include "core/progress/GameManagerEX.h"

#include "core/audio/AudioUtility.h"
#include "core/config/LanguageManager.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/MultiImageButton.h"
#include "engine/ui/SpriteAsset.h"
#include "engine/ui/Text.h"

#include <cstdio>

namespace {

// A reference whose object is null is skipped, so callers need no check of their own.
void SetShown(const engine::Ref<engine::SceneObject>& object, bool on)
{
    if (engine::SceneObject* o = object.get())
        o->SetActive(on);
}

// An unchanged string is left alone, so that its mesh is kept.
void SetText(const engine::Ref<engine::Text>& label, const std::string& value)
{
    if (engine::Text* t = label.get(); t && t->text != value)
        t->text = value;
}

} // namespace

void TutorialPlayDialog::Open()
{
    Show(true, 0);
    // AfterShow switches the catcher off, so it is switched on only after the Show call.
    SetClickCatcher(true);
    tutorialState = TutorialState::normal;
}

// ---- the layout ----

void TutorialPlayDialog::Init()
{
    UIDialog::Init();
    _animShowDiscourse = &FindTran(PATH_DIALOGUE).gameObject();
    _discourse = &Find<engine::Text>(PATH_DISCOURSE);
    _name = &Find<engine::Text>(PATH_NAME);
    _imgPerson = &Find<engine::Image>(PATH_PORTRAIT);
    _clickBtn = &BindButton(PATH_CLICK_BTN);
    _clickHint = &Find<engine::Text>(PATH_CLICK_HINT);
    _animTurnLeft = &FindTran(PATH_TURN_LEFT).gameObject();
    _animTurnRight = &FindTran(PATH_TURN_RIGHT).gameObject();
    _animJump = &FindTran(PATH_JUMP).gameObject();
    _objGuideHint = &FindTran(PATH_GUIDE_HINT).gameObject();
    _hint = &Find<engine::Text>(PATH_HINT);
    _explainPopupAnim = &FindTran(PATH_EXPLAIN).gameObject();
    BindButton(PATH_CONTINUE_BTN);
    // The same path is looked up again as a MultiImageButton, because the pop-up sets interactable
    // through this reference and OnBtnClick compares the pressed button with it.
    _continueBtn = &Find<engine::MultiImageButton>(PATH_CONTINUE_BTN);
    _continueBtnText = &Find<engine::Text>(PATH_CONTINUE_TEXT);
    _textExplainPopupContent = &Find<engine::Text>(PATH_EXPLAIN_CONTENT);
    _textExplainPopupTitle = &Find<engine::Text>(PATH_EXPLAIN_TITLE);
    _explainGroupTransParent = &FindTran(PATH_EXPLAIN_GROUP);
    _overtakeAnim = &FindTran(PATH_OVERTAKE).gameObject();
    _imageCombo = &Find<engine::Image>(PATH_COMBO_BAR);
    _textOvertake = &Find<engine::Text>(PATH_OVERTAKE_TEXT);
    _textComboNum = &Find<engine::Text>(PATH_COMBO_NUM);
    _mask = &Find<engine::Image>(PATH_MASK);
    BindStory();
    // -1 matches no speaker, so the first line loads its portrait whoever speaks it.
    _shownPerson = -1;
}

void TutorialPlayDialog::SetClickCatcher(bool on)
{
    if (engine::Button* button = _clickBtn.get())
        button->gameObject().SetActive(on);
}

// ---- showing and hiding ----

void TutorialPlayDialog::AfterShow()
{
    UIDialog::AfterShow();
    SetClickCatcher(false);
    SetText(_continueBtnText, Text(2020001));
    SetText(_textCoin, Text(1003006));
    SetText(_textRewardTip, Text(2027001));
    SetText(_clickHint, Text(TEXT_TAP_TO_CONTINUE));
    SetShown(_tutGetRewardDialogAnim, false);
}

void TutorialPlayDialog::AfterHide()
{
    UIDialog::AfterHide();
    if (PlayerPrefsTools::IsFirstTutorial())
        UnsubscribeCombo();
    ResetStory();
    SetShown(_animShowDiscourse, false);
    SetShown(_overtakeAnim, false);
    // A line may still be waiting when the overlay hides; without this reset a tap after the next
    // opening would run the old step.
    isCanClickDiscourse = false;
    EndTutorialPause();
}

// The hint follows the flag by polling, so code that changes isCanClickDiscourse need not touch
// the hint. SetActive is called only when the two differ.
void TutorialPlayDialog::Update()
{
    // "Tap to continue" while a line waits for its tap.
    if (engine::Text* hint = _clickHint.get(); hint && hint->gameObject().activeSelf() != isCanClickDiscourse)
        hint->gameObject().SetActive(isCanClickDiscourse);
}

// ---- taps ----

void TutorialPlayDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn == _clickBtn.get())
        OnClickCatcher();
    else if (btn == _continueBtn.get())
        OnPressContinueBtn();
    else if (btn == _receiveBtn.get())
        OnPressReceiveTutorialCoinsRewardBtn();
}

void TutorialPlayDialog::OnClickCatcher()
{
    if (!isCanClickDiscourse)
        return;
    // Cleared before the action runs, so one line gives one step: a second quick tap finds the
    // flag down. The next line raises it again through its own timer.
    isCanClickDiscourse = false;
    RunStateAction(tutorialState);
}

// The line is gone after 0.25 s of real time, while the pop-up waits 1 s of game time, so this
// must not be started with the race frozen: the delay would not elapse.
void TutorialPlayDialog::CloseLineThenExplain(TutorialExplainPopupType popupType, Action complete)
{
    HideDialogueLayer({});
    DelayAfter(1.0f, [this, popupType, complete = std::move(complete)]() mutable {
        SetClickCatcher(false);
        SetExplainPopup(popupType, std::move(complete));
    });
}

// ---- dialogue layer ----

void TutorialPlayDialog::ShowDialogueLayer(const std::string& msg, const std::string& name,
                                           TutorialPersonType personType, bool isIn, bool canClick, Action complete)
{
    SetText(_discourse, msg);
    SetText(_name, name);
    ShowPortrait(personType);
    // With isIn the panel is switched on and slides in; without it the new text just replaces the
    // old on the panel already showing. A line that slides in with canClick false starts no timer,
    // so it never accepts a tap by itself and complete is not run.
    if (isIn) {
        SetShown(_animShowDiscourse, true);
        PlayClip(_animDiscourse, ANIM_Discourse_IN, true);
        if (!canClick)
            return;
    }
    // Lines appear and advance in real time, so they work while the race is frozen.
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_DISCOURSE_IN, [this, complete = std::move(complete)] {
        // The flag and the caller's step change happen in the same callback, so a tap that is
        // accepted already finds the new tutorialState.
        isCanClickDiscourse = true;
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::HideDialogueLayer(Action complete)
{
    PlayClip(_animDiscourse, ANIM_Discourse_Out, true);
    // The panel is switched off only after the out clip has had its 0.25 s; doing it at once would
    // cut the slide short.
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_POPUP_OUT, [this, complete = std::move(complete)] {
        SetShown(_animShowDiscourse, false);
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::ShowPortrait(TutorialPersonType personType)
{
    engine::Image* portrait = _imgPerson.get();
    const int person = int(personType);
    const LevelData* data = GameManagerEX::Instance()->curLevelData.get();
    // Without level data the layout's own portrait stays.
    if (!portrait || !data || person == _shownPerson)
        return;
    // The enum value is the index into the level's sprite list: with three sprites, Brenn (3) is
    // out of range, so the error is logged and the portrait on show stays.
    if (person < 0 || person >= int(data->tutorialPersonSprite.size())) {
        engine::Log::Error("level data: tutorialPersonSprite has no portrait for speaker " + std::to_string(person));
        return;
    }
    if (std::shared_ptr<engine::Sprite> sprite =
            engine::Assets::Load<engine::Sprite>(data->tutorialPersonSprite[person])) {
        portrait->sprite = std::move(sprite);
        // Recorded only after a successful load, so a failed one is tried again at that speaker's
        // next line.
        _shownPerson = person;
    }
}

// The step moves to next only once the line has appeared, not at the call; until then
// tutorialState still names the previous step.
void TutorialPlayDialog::SayCorra(int textId, bool isIn, TutorialState next)
{
    const TutorialPersonType speaker = TutorialPersonType::Corra;
    ShowDialogueLayer(Text(textId), Text(TutorialPersonNameId(speaker)), speaker, isIn, true,
                      [this, next] { tutorialState = next; });
}

// ---- swipe hints, pause and delays ----

void TutorialPlayDialog::ShowGuideFinger(const std::string& msg, bool isLeftRight, bool isPositive)
{
    SetText(_hint, msg);
    SetShown(_objGuideHint, true);
    // Exactly one area is lit: true/true gives left, true/false gives right, and isLeftRight false
    // gives jump whatever isPositive is.
    SetShown(_animTurnLeft, isLeftRight && isPositive);
    SetShown(_animTurnRight, isLeftRight && !isPositive);
    SetShown(_animJump, !isLeftRight);
}

void TutorialPlayDialog::EndSwipePrompt()
{
    SetShown(_animTurnLeft, false);
    SetShown(_animTurnRight, false);
    SetShown(_animJump, false);
    SetShown(_objGuideHint, false);
}

void TutorialPlayDialog::PauseGame(bool isPause)
{
    // Remembered so that EndTutorialPause can tell a freeze made here from one made elsewhere.
    _isTutorialPause = isPause;
    AudioUtility::SpecialStopOrRecoverMusic(isPause, 0.0f);
    // Resuming sets the scale to 1, not to the value it had before the pause.
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
}

void TutorialPlayDialog::DelayAfter(float time, Action complete)
{
    TimerManager::Instance()->AddDelayInvoke(time, std::move(complete));
}

// ---- explain pop-up ----

void TutorialPlayDialog::SetExplainPopup(TutorialExplainPopupType popupType, Action complete)
{
    // The enumerator's name is the asset key, and below also the clip name, so renaming an
    // enumerator means renaming both assets.
    const std::string key(engine::EnumName(popupType));
    engine::Assets::InstantiateAsync(
        key, nullptr, [this, popupType, complete = std::move(complete)](engine::SceneObject* item) mutable {
            // A missing item has been reported by the loader; the pop-up stays closed.
            if (!item) {
                // The continuation is dropped on this path, so whatever it would have resumed has
                // to be handled by OnExplainItemMissing.
                OnExplainItemMissing();
                return;
            }
            _cloneExplainItem = item;
            if (engine::Transform* group = _explainGroupTransParent.get()) {
                // Parented first, because the local position and scale that follow are relative to
                // the group.
                item->transform().SetParent(group, false);
                item->transform().localPosition = engine::Vector3::Zero();
                item->transform().localScale = engine::Vector3::One();
            }
            const ExplainPopupTexts texts = ExplainTexts(popupType);
            // A title id of 0 means the type has no texts; title and content then both keep what
            // they last held.
            if (texts.title) {
                SetText(_textExplainPopupTitle, Text(texts.title));
                SetText(_textExplainPopupContent, Text(texts.text));
            }
            if (texts.playsClip)
                if (engine::Animation* clip = item->GetComponent<engine::Animation>())
                    PlayClip(clip, std::string(engine::EnumName(popupType)).c_str(), true);
            _canPressContinueBtn = true;
            if (engine::MultiImageButton* button = _continueBtn.get())
                button->interactable = true;
            _explainComplete = std::move(complete);
            SetShown(_explainPopupAnim, true);
            PlayClip(_animExplain, EXPLAINPOPUP_IN, true);
        });
}

void TutorialPlayDialog::OnPressContinueBtn()
{
    engine::Log::Info("OnPressContinueBtn");
    if (!_canPressContinueBtn)
        return;
    // Lowered at once, since the closing takes 0.25 s and a second press in that time would start
    // a second close.
    _canPressContinueBtn = false;
    // Closing: the button takes no press until the next pop-up.
    if (engine::MultiImageButton* button = _continueBtn.get())
        button->interactable = false;
    PlayClip(_animExplain, EXPLAINPOPUP_Out, true);
    // Real time is needed here: the race is often frozen behind the pop-up, and a game-time timer
    // would never fire.
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_POPUP_OUT, [this] {
        if (engine::SceneObject* item = _cloneExplainItem.get())
            engine::Destroy(item);
        _cloneExplainItem = nullptr;
        SetShown(_explainPopupAnim, false);
        // Moved out and cleared before the call, because the continuation may open another pop-up
        // that stores its own; clearing afterwards could wipe that one.
        Action complete = std::move(_explainComplete);
        _explainComplete = nullptr;
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::SetExplainPopupTutorial(TutorialExplainPopupType explainPopupType, Action complete)
{
    // The wait counts game time, so it has to come before the freeze. Closing then undoes the
    // steps: overlay hidden, race resumed, other cars' pitch restored, and only then the caller's
    // continuation.
    DelayAfter(1.0f, [this, explainPopupType, complete = std::move(complete)]() mutable {
        AudioUtility::SetAuidoMixerPitch(AudioUtility::OTHER_CAR, AudioUtility::OTHER_CAR_OFF);
        PauseGame(true);
        Show(true, 0);
        SetExplainPopup(explainPopupType, [this, complete = std::move(complete)] {
            Hide();
            PauseGame(false);
            AudioUtility::SetAuidoMixerPitch(AudioUtility::OTHER_CAR, AudioUtility::OTHER_CAR_ON);
            if (complete)
                complete();
        });
    });
}

// ---- overtake combo tip ----

void TutorialPlayDialog::Instance_onOvertake(bool, int combo)
{
    _isCombo = true;
    SetText(_textOvertake, Text(2008001));
    // Room for any 32-bit combo: X, up to 11 characters of number and the terminator make 13.
    char comboNum[16];
    std::snprintf(comboNum, sizeof comboNum, "X%d", combo);
    SetText(_textComboNum, comboNum);
    SetShown(_overtakeAnim, true);
    // A further overtake restarts the bar. With overtakes at 0 s and 3 s the tip must last until 7
    // s; if the first tween lived on, its completion would hide the tip at 4 s.
    engine::Tween::KillById(COMBO_TWEEN_ID);
    SetComboBar();
}

void TutorialPlayDialog::SetComboBar()
{
    SetComboFill(1.0f);
    engine::Tween::To([this] { return _comboFill; }, [this](float v) { SetComboFill(v); }, 0.0f, COMBO_TIME)
        .SetId(COMBO_TWEEN_ID)
        .OnComplete([this] {
            _isCombo = false;
            SetShown(_overtakeAnim, false);
        });
}

void TutorialPlayDialog::SetComboFill(float fill)
{
    // The tween reads its current value back from _comboFill, so the field is kept even when the
    // bar image is missing.
    _comboFill = fill;
    if (engine::Image* bar = _imageCombo.get())
        bar->fillAmount = fill;
}

void TutorialPlayDialog::Instance_onDamage()
{
    // Damage matters only while the tip is up; it then ends the combo early, and the tween is
    // killed so that it does not go on draining a hidden bar.
    if (!_isCombo)
        return;
    _isCombo = false;
    engine::Tween::KillById(COMBO_TWEEN_ID);
    SetShown(_overtakeAnim, false);
}

void TutorialPlayDialog::SubscribeCombo()
{
    // Dropping the old subscription first keeps it to one per event; subscribing twice would
    // handle every overtake twice. Without a player car the panel simply stays unsubscribed.
    UnsubscribeCombo();
    PlayerCarController* car = PlayerCarController::instance.get();
    if (!car)
        return;
    _comboCar = car;
    _overtakeHandle =
        car->onOvertake.Subscribe([this](bool isPerfect, int combo) { Instance_onOvertake(isPerfect, combo); });
    _damageHandle = car->onDamage.Subscribe([this] { Instance_onDamage(); });
}

void TutorialPlayDialog::UnsubscribeCombo()
{
    // The handles belong to the car they came from, which may no longer be the current instance,
    // so that car is remembered. If it is gone, only the reference is cleared.
    if (PlayerCarController* car = _comboCar.get()) {
        car->onOvertake.Unsubscribe(_overtakeHandle);
        car->onDamage.Unsubscribe(_damageHandle);
    }
    _comboCar = nullptr;
}

// Shorthand for the language table lookup; the string is fetched on each call, so a label shows
// the text as it was when it was last set.
std::string TutorialPlayDialog::Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

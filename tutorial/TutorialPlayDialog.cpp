#include "tutorial/TutorialPlayDialog.h"

#include "race/cars/PlayerCarController.h"
#include "services/StatManager.h"

#include "core/audio/AudioUtility.h"
#include "core/config/LanguageManager.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/PlayerPrefsTools.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"

#include <cstdio>

// ---- entries ----

void TutorialPlayDialog::ShowTutorial(int num)
{
    switch (num) {
    case 1:
        StartFirstRace();
        break;
    case 11:
        // The first ambulance of the player's career: no opening, the explain pop-up over a frozen race.
        SetExplainPopupTutorial(TutorialExplainPopupType::ExplainItem_Ambulance, [this] {
            Hide();
            StatManager::instance()->Event(StatEvent::BeginGuideExplainItem_Ambulance);
        });
        break;
    default:
        return;
    }
    _lastShownTutorial = num;
}

void TutorialPlayDialog::Open()
{
    Show();
    _panel.clickCatcher = true;
    tutorialState = TutorialState::normal;
}

// ---- showing and hiding ----

void TutorialPlayDialog::AfterShow()
{
    UIDialog::AfterShow();
    _panel.clickCatcher = false;
    _panel.continueText = Text(2020001);
}

void TutorialPlayDialog::AfterHide()
{
    UIDialog::AfterHide();
    if (PlayerPrefsTools::IsFirstTutorial())
        UnsubscribeCombo();
    _panel.dialogue = false;
    _panel.overtakeTip = false;
    isCanClickDiscourse = false;
}

// ---- taps ----

void TutorialPlayDialog::OnClickCatcher()
{
    if (!IsVisble() || !_panel.clickCatcher || !isCanClickDiscourse)
        return;
    isCanClickDiscourse = false;
    RunStateAction(tutorialState);
}

void TutorialPlayDialog::RunStateAction(TutorialState state)
{
    using S = TutorialState;
    switch (state) {
    case S::stageOneSpeakOneAfter:
        SayCorra(3002002, false, S::stageOneSpeakTwoAfter);
        StatManager::instance()->Event(StatEvent::BeginGuideWelcome);
        break;
    case S::stageOneSpeakTwoAfter:
        SayCorra(3002003, false, S::stageOneSpeakThreeAfter);
        break;
    case S::stageOneSpeakThreeAfter:
        CloseLineThenExplain(TutorialExplainPopupType::ExplainItem_Overtake, [this] { StartOvertakeLesson(); });
        break;
    case S::stageCompleteSpeakOneAfter:
        SayCorra(3002005, false, S::stageCompleteSpeakTwoAfter);
        break;
    case S::stageCompleteSpeakTwoAfter:
        CloseLineThenExplain(TutorialExplainPopupType::ExplainItem_Notice, [this] { EndGuidedPart(); });
        break;
    default:
        break; // the tap is consumed
    }
}

void TutorialPlayDialog::CloseLineThenExplain(TutorialExplainPopupType popupType, Action complete)
{
    HideDialogueLayer({});
    DelayAfter(1.0f, [this, popupType, complete = std::move(complete)]() mutable {
        _panel.clickCatcher = false;
        SetExplainPopup(popupType, std::move(complete));
    });
}

// ---- dialogue layer ----

void TutorialPlayDialog::ShowDialogueLayer(const std::string& msg, const std::string& name,
                                           TutorialPersonType personType, bool isIn, bool canClick, Action complete)
{
    _panel.discourse = msg;
    _panel.name = name;
    _panel.person = personType;
    if (isIn) {
        _panel.dialogue = true;
        if (!canClick)
            return;
    }
    // Lines appear and advance in real time, so they work while the race is frozen.
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_DISCOURSE_IN, [this, complete = std::move(complete)] {
        isCanClickDiscourse = true;
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::HideDialogueLayer(Action complete)
{
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_POPUP_OUT, [this, complete = std::move(complete)] {
        _panel.dialogue = false;
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::SayCorra(int textId, bool isIn, TutorialState next)
{
    const TutorialPersonType speaker = TutorialPersonType::Corra;
    ShowDialogueLayer(Text(textId), Text(TutorialPersonNameId(speaker)), speaker, isIn, true,
                      [this, next] { tutorialState = next; });
}

// ---- swipe hints, pause and delays ----

void TutorialPlayDialog::ShowGuideFinger(const std::string& msg, bool isLeftRight, bool isPositive)
{
    _panel.hint = msg;
    _panel.guideHint = true;
    if (!isLeftRight)
        _panel.swipeArea = TutorialSwipeArea::Jump;
    else
        _panel.swipeArea = isPositive ? TutorialSwipeArea::Left : TutorialSwipeArea::Right;
}

void TutorialPlayDialog::EndSwipePrompt()
{
    _panel.swipeArea = TutorialSwipeArea::None;
    _panel.guideHint = false;
}

void TutorialPlayDialog::PauseGame(bool isPause)
{
    AudioUtility::SpecialStopOrRecoverMusic(isPause, 0.0f);
    engine::Time::SetTimeScale(isPause ? 0.0f : 1.0f);
}

void TutorialPlayDialog::DelayAfter(float time, Action complete)
{
    TimerManager::Instance()->AddDelayInvoke(time, std::move(complete));
}

// ---- explain pop-up ----

void TutorialPlayDialog::SetExplainPopup(TutorialExplainPopupType popupType, Action complete)
{
    const std::string key(engine::EnumName(popupType));
    engine::Assets::InstantiateAsync(
        key, nullptr, [this, popupType, complete = std::move(complete)](engine::SceneObject* item) mutable {
            // A missing item has been reported by the loader; the pop-up stays closed.
            if (!item)
                return;
            _cloneExplainItem = item;
            const ExplainPopupTexts texts = ExplainTexts(popupType);
            if (texts.title) {
                _panel.explainTitle = Text(texts.title);
                _panel.explainContent = Text(texts.text);
            }
            _panel.explainType = popupType;
            _canPressContinueBtn = true;
            _explainComplete = std::move(complete);
            _panel.explainPopup = true;
        });
}

void TutorialPlayDialog::OnPressContinueBtn()
{
    engine::Log::Info("OnPressContinueBtn");
    if (!_canPressContinueBtn)
        return;
    _canPressContinueBtn = false;
    TimerManager::Instance()->AddUnScaleDelayInvoke(ANIM_TIME_POPUP_OUT, [this] {
        if (engine::SceneObject* item = _cloneExplainItem.get())
            engine::Destroy(item);
        _cloneExplainItem = nullptr;
        _panel.explainPopup = false;
        Action complete = std::move(_explainComplete);
        _explainComplete = nullptr;
        if (complete)
            complete();
    });
}

void TutorialPlayDialog::SetExplainPopupTutorial(TutorialExplainPopupType explainPopupType, Action complete)
{
    DelayAfter(1.0f, [this, explainPopupType, complete = std::move(complete)]() mutable {
        AudioUtility::SetAuidoMixerPitch(AudioUtility::OTHER_CAR, AudioUtility::OTHER_CAR_OFF);
        PauseGame(true);
        Show();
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
    _panel.overtakeText = Text(2008001);
    char comboNum[16];
    std::snprintf(comboNum, sizeof comboNum, "X%d", combo);
    _panel.comboNum = comboNum;
    _panel.overtakeTip = true;
    engine::Tween::KillById(COMBO_TWEEN_ID);
    SetComboBar();
}

void TutorialPlayDialog::SetComboBar()
{
    _panel.comboFill = 1.0f;
    engine::Tween::To([this] { return _panel.comboFill; }, [this](float v) { _panel.comboFill = v; }, 0.0f, COMBO_TIME)
        .SetId(COMBO_TWEEN_ID)
        .OnComplete([this] {
            _isCombo = false;
            _panel.overtakeTip = false;
        });
}

void TutorialPlayDialog::Instance_onDamage()
{
    if (!_isCombo)
        return;
    _isCombo = false;
    engine::Tween::KillById(COMBO_TWEEN_ID);
    _panel.overtakeTip = false;
}

void TutorialPlayDialog::SubscribeCombo()
{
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
    if (PlayerCarController* car = _comboCar.get()) {
        car->onOvertake.Unsubscribe(_overtakeHandle);
        car->onDamage.Unsubscribe(_damageHandle);
    }
    _comboCar = nullptr;
}

std::string TutorialPlayDialog::Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

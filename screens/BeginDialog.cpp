/*
 * Presents the level's main target before the race, with a delayed voice line and a skip button
 * that goes away some time after it. Init looks up the widgets, showing plays the entry animation,
 * and AfterShow fills the texts and starts the timed routine that a press on skip cuts short.
 */
#include "screens/BeginDialog.h"

#include "screens/ScreenTexts.h"
#include "screens/UILevelInfoCon.h"

#include "race/flow/GameManager.h"
#include "ui/widgets/UISound.h"

#include "core/config/LanguageManager.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/TimerManager.h"

#include "engine/anim/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

void BeginDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _textMainTarget = &Find<engine::Text>(PATH_TARGET);
    _textBtnSkip = &Find<engine::Text>(PATH_SKIP_TEXT);
    _skipBtn = &BindButton(PATH_SKIP);
}

void BeginDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void BeginDialog::AfterShow()
{
    UIDialog::AfterShow();
    screens::SetText(_textBtnSkip, LanguageManager::Instance()->GetValue(2007001));
    // Cleared before the routine starts, so a new showing does not hold the voice source of an
    // earlier one.
    _voicePlayed = false;
    _sourceTimePlay = nullptr;
    _voiceRoutine = TimerManager::Instance()->StartRoutine(waittimePlay(), "waittimePlay");
    UILevelInfoCon::instance()->ShowMainTargetUI(LevelPassData::Instance()->curLevel(), _textMainTarget.get());
}

engine::Routine BeginDialog::waittimePlay()
{
    co_await engine::Seconds(VOICE_AFTER);
    _voicePlayed = true;
    // Without a sound object the source stays null, but the wait and the hiding of the button go
    // on.
    if (UISound* sound = UISound::_instance.get())
        _sourceTimePlay = sound->PlayVoice();
    co_await engine::Seconds(SKIP_GONE_AFTER_VOICE);
    screens::SetShown(_skipBtn, false);
}

void BeginDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _skipBtn.get())
        return;
    screens::SetShown(_skipBtn, false);
    // Stopped before the voice: a press during the first wait would otherwise be followed by the
    // voice line. In that case the source below is still null.
    TimerManager::Instance()->StopRoutine(_voiceRoutine);
    if (engine::AudioSource* source = _sourceTimePlay.get())
        source->Stop();
    if (GameManager* race = GameManager::instance.get())
        race->SkipBeginAnim();
}

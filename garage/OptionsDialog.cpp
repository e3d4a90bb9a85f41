/*
 * Runs the options pop-up, where sound effects and music each have a switch made of two buttons,
 * one for the on state and one for off, with just one of them showing. Each showing sets the
 * buttons from the stored audio settings and fills in the texts. A press on the visible button
 * goes through OnBtnClick to SetSfx or SetMusic, which swaps the pair, applies the setting and
 * flushes the progress store.
 */
#include "garage/OptionsDialog.h"

#include "screens/ScreenTexts.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioUtility.h"
#include "core/audio/UIAudio.h"
#include "core/foundation/TimerManager.h"
#include "core/foundation/UtilsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr int TEXT_TITLE = 2002001;
constexpr int TEXT_ON = 2002002;
constexpr int TEXT_OFF = 2002003;
constexpr int TEXT_SFX = 2002004;
constexpr int TEXT_MUSIC = 2002005;

} // namespace

void OptionsDialog::Init()
{
    UIDialog::Init();
    const std::string explain = "MiddlePart/ExplainPart/";
    _textTitle = &Find<engine::Text>(explain + "TextLevel");
    // The layout keeps the sound effects under MusicPart and the music under SoundPart.
    _textVoice = &Find<engine::Text>(explain + "MusicPart/TextMusic");
    _textMusic = &Find<engine::Text>(explain + "SoundPart/TextMusic");
    _btnVoiceOpen = &BindButton(PATH_VOICE_ON);
    _btnVoiceClose = &BindButton(PATH_VOICE_OFF);
    _btnMusicOpen = &BindButton(PATH_MUSIC_ON);
    _btnMusicClose = &BindButton(PATH_MUSIC_OFF);
    _btnSure = &BindButton(PATH_CLOSE);
    // These are std::string because the path constants are joined to them with +, which two plain
    // C strings do not allow.
    const std::string on = "/TextOn", off = "/TextOff";
    _textVoiceOnStateOn = &Find<engine::Text>(PATH_VOICE_ON + on);
    _textVoiceOnStateOff = &Find<engine::Text>(PATH_VOICE_ON + off);
    _textVoiceOffStateOn = &Find<engine::Text>(PATH_VOICE_OFF + on);
    _textVoiceOffStateOff = &Find<engine::Text>(PATH_VOICE_OFF + off);
    _textMusicOnStateOn = &Find<engine::Text>(PATH_MUSIC_ON + on);
    _textMusicOnStateOff = &Find<engine::Text>(PATH_MUSIC_ON + off);
    _textMusicOffStateOn = &Find<engine::Text>(PATH_MUSIC_OFF + on);
    _textMusicOffStateOff = &Find<engine::Text>(PATH_MUSIC_OFF + off);
    // May be null when the panel has no Animation; CanvasShowLogic then skips the opening clip.
    _anim = _panelTran->gameObject().GetComponent<engine::Animation>();
}

void OptionsDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    // On real time, so that the pop-up opens over a paused game too.
    if (engine::Animation* anim = _anim.get())
        TimerManager::Instance()->StartRoutine(UtilsTools::Play(anim, ANIM_NAME_IN, false), "OptionsPanelIn");
}

void OptionsDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Read again at every showing, so a setting changed elsewhere while the pop-up was hidden is
    // picked up.
    ShowSwitches();
    SetText(_textTitle, LanguageText(TEXT_TITLE));
    SetText(_textVoice, LanguageText(TEXT_SFX));
    SetText(_textMusic, LanguageText(TEXT_MUSIC));
    // Both buttons of a switch carry an on and an off label, so two switches make eight texts:
    // four filled here and four in the next loop.
    for (const auto& label : {_textVoiceOnStateOn, _textVoiceOffStateOn, _textMusicOnStateOn, _textMusicOffStateOn})
        SetText(label, LanguageText(TEXT_ON));
    for (const auto& label : {_textVoiceOnStateOff, _textVoiceOffStateOff, _textMusicOnStateOff, _textMusicOffStateOff})
        SetText(label, LanguageText(TEXT_OFF));
}

// Sets both halves of each pair from one flag, which keeps them opposite: with music on,
// _btnMusicOpen shows and _btnMusicClose is hidden.
void OptionsDialog::ShowSwitches()
{
    const bool music = AudioUtility::enableMusic();
    SetShown(_btnMusicOpen, music);
    SetShown(_btnMusicClose, !music);
    const bool sfx = AudioUtility::enableSfx();
    SetShown(_btnVoiceOpen, sfx);
    SetShown(_btnVoiceClose, !sfx);
}

void OptionsDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // Presses that arrive while the pop-up is not visible change no setting.
    if (!IsVisble() || !btn)
        return;
    if (btn == _btnSure.get()) {
        if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
            audio->uiAudio->PlayUIVoice(audio->uiAudio->advance);
        Hide();
    } else if (btn == _btnVoiceOpen.get()) {
        // The Open button stands for the on state, so pressing it turns the effects off; the Close
        // button does the reverse. Music follows the same pattern.
        SetSfx(false);
    } else if (btn == _btnVoiceClose.get()) {
        SetSfx(true);
    } else if (btn == _btnMusicOpen.get()) {
        SetMusic(false);
    } else if (btn == _btnMusicClose.get()) {
        SetMusic(true);
    }
}

// Swaps the buttons itself rather than calling ShowSwitches, so the music pair is left alone. The
// button just pressed disappears and its partner takes over, ready for the opposite press.
void OptionsDialog::SetSfx(bool on)
{
    SetShown(_btnVoiceOpen, on);
    SetShown(_btnVoiceClose, !on);
    AudioUtility::SetEnableSfx(on);
    // Flushed after the setting is changed, so that the new value is part of what gets written,
    // without waiting for the pop-up to close.
    ProgressStore::Flush();
}

// The music counterpart of SetSfx, with the same order: buttons, setting, flush.
void OptionsDialog::SetMusic(bool on)
{
    SetShown(_btnMusicOpen, on);
    SetShown(_btnMusicClose, !on);
    AudioUtility::SetEnableMusic(on);
    ProgressStore::Flush();
}

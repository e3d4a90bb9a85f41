#pragma once
// The options pop-up: an on/off switch for the sound effects and one for the music, each shown as
// two buttons at one place (the on look while on, the off look while off), and a close button. The
// switches are kept in the store at once and flushed, so they hold over a restart.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class Text;
} // namespace engine

class OptionsDialog : public UIDialog<OptionsDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "OptionsPanel_In";
    static constexpr const char* PATH_VOICE_ON = "MiddlePart/ExplainPart/MusicPart/ButtonMusic/StateOn";
    static constexpr const char* PATH_VOICE_OFF = "MiddlePart/ExplainPart/MusicPart/ButtonMusic/StateOff";
    static constexpr const char* PATH_MUSIC_ON = "MiddlePart/ExplainPart/SoundPart/ButtonMusic/StateOn";
    static constexpr const char* PATH_MUSIC_OFF = "MiddlePart/ExplainPart/SoundPart/ButtonMusic/StateOff";
    static constexpr const char* PATH_CLOSE = "ButtonShut";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void OnBtnClick(engine::Button* btn) override;

private:
    void ShowSwitches();
    void SetSfx(bool on);
    void SetMusic(bool on);

    engine::Ref<engine::Text> _textTitle, _textVoice, _textMusic;
    engine::Ref<engine::Button> _btnVoiceOpen, _btnVoiceClose, _btnMusicOpen, _btnMusicClose, _btnSure;
    engine::Ref<engine::Text> _textVoiceOnStateOn, _textVoiceOnStateOff, _textVoiceOffStateOn, _textVoiceOffStateOff;
    engine::Ref<engine::Text> _textMusicOnStateOn, _textMusicOnStateOff, _textMusicOffStateOn, _textMusicOffStateOff;
    engine::Ref<engine::Animation> _anim;
};

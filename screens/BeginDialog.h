#pragma once
// The pre-race popup over the race intro: the level's main goal, the start voice 4 seconds in, and a
// skip button that ends the intro at once (gone 8.5 seconds after the popup opened). The race manager
// shows it after the car set-up and hides it when the intro ends.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
class AudioSource;
class Text;
} // namespace engine

class BeginDialog : public UIDialog<BeginDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "BeginPopup_InOut";
    static constexpr float VOICE_AFTER = 4.0f;
    static constexpr float SKIP_GONE_AFTER_VOICE = 4.5f;

    static constexpr const char* PATH_TARGET = "LevelInfoPart/TargetPart/Text";
    static constexpr const char* PATH_SKIP = "ButtonSkip";
    static constexpr const char* PATH_SKIP_TEXT = "ButtonSkip/Skip/Text";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void OnBtnClick(engine::Button* btn) override;

    engine::Routine waittimePlay();
    bool voicePlayed() const { return _voicePlayed; }
    engine::AudioSource* sourceTimePlay() const { return _sourceTimePlay.get(); }

private:
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textMainTarget;
    engine::Ref<engine::Text> _textBtnSkip;
    engine::Ref<engine::Button> _skipBtn;
    engine::RoutineHandle _voiceRoutine;
    engine::Ref<engine::AudioSource> _sourceTimePlay;
    bool _voicePlayed = false;
};

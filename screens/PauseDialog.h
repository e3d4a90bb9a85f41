#pragma once
// The pause screen of a race: the level's goals with the marks of those reached in earlier runs, and
// two buttons: resume (the race goes on at the time scale it had when paused) or quit to the garage.
// The HUD's pause button opens it over a frozen race.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Image;
class SceneObject;
class Text;
} // namespace engine

class LevalData;

class PauseDialog : public UIDialog<PauseDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "PausePopup_In";
    static constexpr const char* ANIM_NAME_OUT = "PausePopup_Out";

    static constexpr const char* PATH_TITLE = "MiddlePart/GameInfoPart/TextTitle";
    static constexpr const char* PATH_TARGET1 = "MiddlePart/GameInfoPart/TargetInfoPart/Target1";
    static constexpr const char* PATH_TARGET2 = "MiddlePart/GameInfoPart/TargetInfoPart/Target2";
    static constexpr const char* PATH_TARGET3 = "MiddlePart/GameInfoPart/TargetInfoPart/Target3";
    static constexpr const char* PATH_RECOVER = "BottomPart/ButtonPart/ButtonNext";
    static constexpr const char* PATH_QUIT = "BottomPart/ButtonPart/ButtonNO";

    // The time scale the race had when the pause button froze it; resuming restores it.
    float timeScaleBeforePause = 1.0f;

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void ShowLevelTargetInfo();
    // The goal rows, coloured and marked by the saved record of the level (none: never won).
    void ShowOnTarget(const LevalData* levaldata);

    engine::Button* recoverButton() const { return _btnRecover.get(); }
    engine::Button* quitButton() const { return _btnQuit.get(); }

private:
    void Resume();
    void Quit();

    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textMainTarget, _textMinorTargetOne, _textMinorTargetTwo;
    engine::Ref<engine::Text> _textRecover, _textQuit;
    engine::Ref<engine::SceneObject> _mainTarget, _minorTargetOne, _minorTargetTwo;
    engine::Ref<engine::SceneObject> _partTarget, _partTargetOne, _partTargetTwo;
    engine::Ref<engine::Button> _btnRecover, _btnQuit;
    engine::Ref<engine::Image> _UIBlack;
};

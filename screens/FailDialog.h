#pragma once
// The screen after a lost race of a normal level: the level's goals, greyed as not met, a hint with a
// button to the upgrade screen for the car in use, and a button to try again, which goes back to the
// garage's vehicle selection.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
} // namespace engine

class FailDialog : public UIDialog<FailDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "FailPanel_In";
    static constexpr float TARGET_DELAY = 1.3f;
    static constexpr const char* PATH_TARGET1 = "MiddlePart/TargetInfoPart/TargetList/Target1";
    static constexpr const char* PATH_TARGET2 = "MiddlePart/TargetInfoPart/TargetList/Target2";
    static constexpr const char* PATH_TARGET3 = "MiddlePart/TargetInfoPart/TargetList/Target3";
    static constexpr const char* PATH_TITLE = "TopPart/SummaryPart/InfoPart2/TextTiele";
    static constexpr const char* PATH_HELP = "MiddlePart/HelpPart/TextHelp";
    static constexpr const char* PATH_HELP_MSG = "MiddlePart/HelpPart/TextSpecific";
    static constexpr const char* PATH_UPGRADE = "MiddlePart/HelpPart/ButtonUp";
    static constexpr const char* PATH_AGAIN = "BottonPart/ButtonNext";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    // Hides the goal rows and shows those the level has after TARGET_DELAY of game time, greyed.
    void ShowOnTarget();

private:
    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::SceneObject> _igFinshCurLevelMissionOne, _igFinshCurLevelMissionTwo,
        _igFinshCurLevelMissionThree;
    engine::Ref<engine::Text> _txtCurLevelMissionOne, _txtCurLevelMissionTwo, _txtCurLevelMissionThree;
    engine::Ref<engine::Text> _txtFailTitle, _txtUpgradeTitle, _txtUpgradeMsg, _textUpgrade, _textAgain;
    engine::Ref<engine::Button> _btnUpgrade, _btnAgain;
    float _timeCount = 0.0f;
    bool _leaving = false; // Again has been pressed: the race scene is being left
};

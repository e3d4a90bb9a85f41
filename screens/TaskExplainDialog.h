#pragma once
// The level briefing of the garage: the chosen level's number, title, main target and up to two extra
// tasks (each flagged once achieved), the recommended power, and the rewards: a coin card and, until
// the level is first cleared, its fragment cards. Next leads to the vehicle selection.

#include "screens/TaskExplainDialogBase.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>

namespace engine {
class SceneObject;
class Text;
} // namespace engine
class Level;
class LevalData;
class LevelCarDebrisContent;

class TaskExplainDialog : public UIDialog<TaskExplainDialog, TaskExplainDialogBase>
{
public:
    static constexpr const char* ANIM_NAME_IN = "TaskPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "TaskPopup_Out";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem_S";

    static constexpr const char* PATH_TARGETS = "MiddlePart/ExplainPart/TargetInfoPart/TargetList";

    TaskExplainDialog() : UIDialog(ANIM_NAME_IN, ANIM_NAME_OUT) {}

    void Init() override;
    void AfterShow() override;

    void ShowTaskExplain();
    void ShowOnTarget(const LevalData* levaldata, bool isOnlyMainTask);
    void SetCarCardReward();

    // Chapter 1 level 6, chapter 2 levels 6 and 10, chapter 3 levels 4 and 10.
    static bool IsTaggedLevel(int chapter, int levelId);

private:
    void OpenVehicleSelection() override;
    engine::Routine CreateCards(std::uint32_t generation);

    engine::Ref<engine::Text> _textTitle, _textLevel, _textSuggestScoresNum, _textSuggestScoresMsg, _textMain;
    engine::Ref<engine::SceneObject> onlyOneTarget, moreThanOneTarget, threeTaskTarget;
    engine::Ref<engine::Text> _textTaskTarget, _textTaskTarget1, _textTaskTarget2, _textTaskTarget3;
    engine::Ref<engine::SceneObject> flagHight, flagHight1, flagHight2, flagHight3;

    const LevelCarDebrisContent* debrisContent = nullptr;
};

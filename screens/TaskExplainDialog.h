#pragma once
// The level briefing of the garage: the chosen level's number, title, main target and up to two extra
// tasks (each flagged once achieved), the recommended power, and the rewards: a coin card and, until
// the level is first cleared, its fragment cards. Next leads to the vehicle selection.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace engine
class Level;
class LevalData;
class LevelCarDebrisContent;

class TaskExplainDialog : public UIDialog<TaskExplainDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "TaskPopup_In";
    static constexpr const char* ANIM_NAME_OUT = "TaskPopup_Out";
    static constexpr const char* Coin_ITEM = "GoldCardItem";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem_S";

    static constexpr const char* PATH_TARGETS = "MiddlePart/ExplainPart/TargetInfoPart/TargetList";
    static constexpr const char* PATH_CARDS =
        "MiddlePart/ExplainPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_NEXT = "MiddlePart/ButtonNext";
    static constexpr const char* PATH_CLOSE = "MiddlePart/ExplainPart/ButtonShut";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void CanvasHideLogic() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void ShowTaskExplain();
    void ShowOnTarget(const LevalData* levaldata, bool isOnlyMainTask);
    void SetCarCardReward();
    void Destroy();

    // Chapter 1 level 6, chapter 2 levels 6 and 10, chapter 3 levels 4 and 10.
    static bool IsTaggedLevel(int chapter, int levelId);

    const std::vector<engine::Ref<engine::SceneObject>>& caritems() const { return _caritems; }

private:
    engine::Routine CreateCards(std::uint32_t generation);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _textTitle, _textLevel, _textTaskMsg, _textRewardMsg, _textSuggestScoresNum,
        _textSuggestScoresMsg, _textBtnNext, _textMain;
    engine::Ref<engine::Transform> _vehicleCardReward;
    engine::Ref<engine::SceneObject> onlyOneTarget, moreThanOneTarget, threeTaskTarget;
    engine::Ref<engine::Text> _textTaskTarget, _textTaskTarget1, _textTaskTarget2, _textTaskTarget3;
    engine::Ref<engine::SceneObject> flagHight, flagHight1, flagHight2, flagHight3;
    engine::Ref<engine::Button> _btnNext, _btnBack;

    const LevelCarDebrisContent* debrisContent = nullptr;
    std::vector<engine::Ref<engine::SceneObject>> _caritems;
    std::uint32_t _cardGeneration = 0; // a card arriving after its showing has ended is dropped
};

#pragma once
// The win screen of a normal level: the goals with the flags earned in this race, the score, the
// reward cards (the coins picked up and, on a first clear, the fragment rewards) and, on a first clear,
// the chest bar. Next goes back to the garage, or, when this first clear completes the chest cycle, to
// the chest screen, whose chest room the screen loads while it is shown.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
class Transform;
} // namespace engine

class LevelCarDebrisContent;
class SetBoxState;

class SettlementDialog : public UIDialog<SettlementDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "SettlementPanel_In";
    static constexpr const char* Coin_ITEM = "GoldCardItem";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem_S";
    static constexpr const char* BoxRoom = "BoxRoom";
    static constexpr float TARGET_DELAY = 1.2f;
    static constexpr float TWO_TARGET_AT = 0.58f;   // of the in clip's length
    static constexpr float THREE_TARGET_AT = 0.83f; // of the in clip's length
    static constexpr float BOX_BAR_DELAY = 2.5f;
    static constexpr float BOX_BAR_TIME = 1.0f;
    static constexpr float NEXT_DEBRIS_DELAY = 1.5f;

    static constexpr const char* PATH_TARGET1 = "MiddlePart/ResultPart/TargetInfoPart/TargetList/Target1";
    static constexpr const char* PATH_TARGET2 = "MiddlePart/ResultPart/TargetInfoPart/TargetList/Target2";
    static constexpr const char* PATH_TARGET3 = "MiddlePart/ResultPart/TargetInfoPart/TargetList/Target3";
    static constexpr const char* PATH_FLAG = "/Text/ImageFlag/ImageFlagHight";
    static constexpr const char* PATH_TITLE = "TopPart/ResultInfoPart/ResultPart2/TextTiele";
    static constexpr const char* PATH_SCORE_TITLE = "TopPart/ResultInfoPart/ScorePart/TextStatistics";
    static constexpr const char* PATH_SCORE = "TopPart/ResultInfoPart/ScorePart/TextStatistics/Textvalue";
    static constexpr const char* PATH_GET_TITLE = "MiddlePart/ResultPart/RewardPart/TextTitle";
    static constexpr const char* PATH_CARDS =
        "MiddlePart/ResultPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_BOX = "MiddlePart/ResultPart/ChestProgressPart";
    static constexpr const char* PATH_BOX_TIP = "MiddlePart/ResultPart/ChestProgressPart/BottomPart/TextTip";
    static constexpr const char* PATH_BOX_VALUE =
        "MiddlePart/ResultPart/ChestProgressPart/BottomPart/StateValue/TextValue";
    static constexpr const char* PATH_BOX_BAR =
        "MiddlePart/ResultPart/ChestProgressPart/BottomPart/ProgressBar/StateLoad";
    static constexpr const char* PATH_BOX_FULL =
        "MiddlePart/ResultPart/ChestProgressPart/BottomPart/ProgressBar/StateMAX";
    static constexpr const char* PATH_NEXT = "BottonPart/ButtonNext";

    // Per reward entry index, the player's fragment count of that car after the reward; written by
    // the result flow, read by the fragment reward popup.
    std::map<int, int> uiShowDebrisRewardNum;
    engine::Ref<engine::SceneObject> boxRoom; // the chest room, handed to the chest screen
    engine::Ref<SetBoxState> boxState;        // its chest, whose clips the chest screen plays

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void RegistedEvents() {}
    void ShowTip();
    void SetCarCardReward();
    void ShowOnTarget();
    void ShowOnTwoTarget();
    void ShowOnThreeTarget();
    void SetBoxRoom();
    // The fragment popup chain: after a pause, the popup for the next recorded reward, or Next.
    void GetDebris();
    void Destroy();

    // State read by the tests and the chest screen.
    bool chestDue() const { return _chestDue; }
    bool cardsDone() const { return _cardsDone; }
    bool boxRoomLoading() const { return _boxRoomLoading; }
    int debrisNum() const { return _debrisNum; }
    const std::vector<engine::Ref<engine::SceneObject>>& cards() const { return caritems; }

private:
    // Creates the card at `address` under the card row and hands it on; a failed load ends the chain.
    void LoadCard(const char* address, std::function<void(engine::SceneObject&)> next);
    void AddDebrisCards(std::size_t entry);
    void CardsDone();
    void FillBoxBar();
    void ShowTarget(int task, int star);
    void RefreshContinue();
    void Leave();

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtWinTitle, _txtCurLevelScoreTitle, _txtCurLevelScore, _txtGetTitle;
    engine::Ref<engine::SceneObject> _curLevelMission[3], _curLevelMissionBottomPart[3];
    engine::Ref<engine::Text> _txtCurLevelMission[3];
    engine::Ref<engine::Image> _igFinshCurLevelMission[3];
    engine::Ref<engine::Transform> _spoilsPart;
    engine::Ref<engine::SceneObject> _boxPart;
    engine::Ref<engine::Text> _boxTip, _boxProgress;
    engine::Ref<engine::Image> _boxProgressBar, _boxFullBar;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::Text> _textBtnContinue;

    const LevelCarDebrisContent* debrisContent = nullptr;
    int _boxResidueDegree = 0;
    int _boxTotalDegree = 0;
    std::vector<engine::Ref<engine::SceneObject>> caritems;
    std::map<int, int> _debrisRewardNum;
    std::map<int, int> _debrisCarConfigIndex;
    int _debrisNum = 0;
    float _timeCount = 0.0f;
    unsigned _showing = 0; // bumped at every show: loads and delays of an earlier showing are dropped
    bool _chestDue = false;
    bool _boxBarValid = false;
    bool _cardsDone = false;
    bool _boxRoomLoading = false;
    bool _debrisPending = false; // a step of the popup chain is under way
    bool _leaving = false;
};

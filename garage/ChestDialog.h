#pragma once
// The chest screen of the race scene, after a first clear that fills the chest bar: the race camera
// stops and the main camera looks into the chest room the settlement screen placed, the chest drops
// and opens, its cards are revealed one per tap (the last fragment card first, the coin card last),
// a summary of all of them follows, then the new-car tip when a car can now be assembled, and a last
// tap goes back to the garage. The result flow has paid the chest already: this screen only shows it.
// With the bar short of full the screen leaves at once, as after an ordinary win.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Animation;
class Button;
class Image;
class SceneObject;
class Text;
} // namespace engine
class CarConfig;
class ChestTreasureContent;
class LevelCarDebrisContent;
class SetBoxState;
class UIDebrisItem;

class ChestDialog : public UIDialog<ChestDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "ChestPanel_In";
    static constexpr const char* ANIM_NAME_OUT = "ChestPanel_Out";
    static constexpr const char* ANIM_NAME_PPIN = "PopReward_In";
    static constexpr const char* ANIM_NAME_PPOUT = "PopReward_Out";
    static constexpr const char* ANIM_NAME_SHOWIN = "ShowReward_In";
    static constexpr const char* Vehiclel_ITEM = "VehicleCardItem_S";
    static constexpr const char* Coin_ITEM = "GoldCardItem";
    static constexpr const char* Vehicle_ITEM = "VehicleCardItem_Debris";
    static constexpr const char* HIDDEN_CARD = "HideGameObject";

    static constexpr const char* PATH_BAR_TEXT = "MiddlePart/ProgressPart/TextValue";
    static constexpr const char* PATH_BAR_RISING = "MiddlePart/ProgressPart/ProgressBar/StateRising";
    static constexpr const char* PATH_BAR_NORMAL = "MiddlePart/ProgressPart/ProgressBar/StateNormal";
    static constexpr const char* PATH_PREVIEW =
        "MiddlePart/RewardPreviewPart/RewardPreviewList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_TIPS = "MiddlePart/TextTips";
    static constexpr const char* PATH_PREVIEW_TITLE = "MiddlePart/RewardPreviewPart/TextTiele";
    static constexpr const char* PATH_SUMMARY_TITLE = "MiddlePart/SummaryPart/TielePart/TextTiele";
    static constexpr const char* PATH_REVEAL_CARDS = "MiddlePart/GroupRewardPart/part";
    static constexpr const char* PATH_SUMMARY_CARDS = "MiddlePart/SummaryPart/Scroll View/Viewport/Content";
    static constexpr const char* PATH_REVEAL = "MiddlePart/GroupRewardPart";
    static constexpr const char* PATH_CONTINUE = "MiddlePart/btnTips";
    static constexpr const char* PATH_SUMMARY = "MiddlePart/SummaryPart";

    // The step machine of the continue button.
    static constexpr int STEP_START = 0;
    static constexpr int STEP_REVEAL = 2;
    static constexpr int STEP_LEAVE = 3;
    static constexpr int STEP_BUSY = -10000;

    void Init() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;
    void LoadStaticInfo() override;

    // One step of the continue button; also run once when the screen is shown.
    void OnBtnContinue();
    // Adds the level's chest points to the shown bar and takes the first step.
    void ShowInfo();
    // Reveals the next card.
    void OpenBox();
    void ShowChestCard();
    void SetAllCardReward();
    void SetCarCardReward();
    void SetBoxRoom();
    void SetCamInitial();
    void SetCamInPlace();
    void SetCamOpenAward();
    void SetCamAllAward();
    // Whether a car the player does not own can be assembled from the fragments held; remembers it.
    // Needs no layout: the lobby asks it too.
    bool IsSynthesisNewCarTipShow();
    // The next tap of the continue button leaves (the new-car tip's back button).
    void SetBtnClickNum() { _btnClickNum = STEP_LEAVE; }
    void ShowBtn();
    void Instance_OnChangeCoin() {}
    // Destroys the screen's cards and the chest room.
    void Destroy();

    // Read by tests and tools.
    int btnClickNum() const { return _btnClickNum; }
    int btnClickOpenBoxNum() const { return _btnClickOpenBoxNum; }
    const std::vector<engine::Ref<engine::SceneObject>>& revealCards() const { return debrisitem; }
    const std::vector<engine::Ref<engine::SceneObject>>& summaryCards() const { return caritemAll; }
    CarConfig* synthesisTipCarConfig() const { return _synthesisTipCarConfig; }
    bool waitingForRoom() const { return _waitingForRoom; }

    const LevelCarDebrisContent* debrisContent = nullptr;
    const ChestTreasureContent* chestTreasure = nullptr;

protected:
    void Update() override;

private:
    void OpenChest();
    void DropChest();
    void Leave();
    bool RevealPlaying() const;
    // Runs `then` after `seconds` of game time, unless the panel has gone by then.
    void Delay(float seconds, std::function<void()> then);
    // Instantiates `key` under `parent`; `then` gets the card, unless the cards were destroyed since.
    void CreateCard(const std::string& key, engine::Transform* parent, std::function<void(engine::SceneObject&)> then);
    void CreateRevealCards(std::size_t item);
    void CreateSummaryCards(std::size_t item);
    void LogClick(const char* what) const;

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _boxBar;
    engine::Ref<engine::Image> _imageStateRising, _imageStateNormal;
    engine::Ref<engine::Transform> _rewardPreviewPart;
    engine::Ref<engine::Animation> _textTipAnim;
    engine::Ref<engine::Text> _textTips;
    engine::Ref<engine::Text> _textPossibleGetRewardTitle, _textGetRewardTitle;
    engine::Ref<engine::Transform> _debrisRewardPart, _summaryPart;
    engine::Ref<engine::Animation> _groupRewardAnim;
    engine::Ref<engine::Transform> _groupRewardPart;
    engine::Ref<engine::Button> _btnContinue;
    engine::Ref<engine::Transform> _summaryAPart;

    int _btnClickNum = STEP_START;
    int _btnClickOpenBoxNum = 0;
    float _timeCount = 0.0f;
    engine::Ref<SetBoxState> _boxState;
    CarConfig* _synthesisTipCarConfig = nullptr;
    engine::Ref<UIDebrisItem> _curDebrisItem;
    bool _waitingForRoom = false; // the chest drops once the settlement's room has arrived
    int _cardsGeneration = 0;     // cards still loading when the screen is torn down are dropped
    bool _backPending = false;    // the hide leads back to the garage

    std::vector<engine::Ref<engine::SceneObject>> debrisitem;
    std::vector<engine::Ref<engine::SceneObject>> caritemAll;
    std::vector<engine::Ref<engine::SceneObject>> caritems;
};

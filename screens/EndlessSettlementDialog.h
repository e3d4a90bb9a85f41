#pragma once
// The result screen of an endless race: the distance driven, the score, a coin card for the coins the
// distance earned and one for the coins picked up; two seconds after the cards a Continue button goes
// back to the garage's lobby with its endless game. It reports the completion of the endless level.

#include "ui/UIDialog.h"

#include "engine/core/Ref.h"

#include <functional>
#include <vector>

namespace engine {
class Animation;
class Button;
class SceneObject;
class Text;
class Transform;
} // namespace engine

class EndlessSettlementDialog : public UIDialog<EndlessSettlementDialog>
{
public:
    static constexpr const char* ANIM_NAME_IN = "EndlessSettlementPanel_In";
    static constexpr const char* Coin_ITEM = "GoldCardItem";
    static constexpr float CONTINUE_DELAY = 2.0f;
    static constexpr int DISTANCE_COINS_CAPTION = 2029006;
    static constexpr int PICKED_COINS_CAPTION = 2029007;

    static constexpr const char* PATH_TITLE = "TopPart/ResultInfoPart/ResultPart2/TextTiele";
    static constexpr const char* PATH_SCORE_TITLE = "TopPart/ResultInfoPart/ScorePart/TextStatistics";
    static constexpr const char* PATH_SCORE = "TopPart/ResultInfoPart/ScorePart/TextStatistics/Textvalue";
    static constexpr const char* PATH_DISTANCE_TITLE = "MiddlePart/ResultPart/ReportPart/TextTitle";
    static constexpr const char* PATH_DISTANCE = "MiddlePart/ResultPart/ReportPart/TextReport";
    static constexpr const char* PATH_GET_TITLE = "MiddlePart/ResultPart/RewardPart/TextTitle";
    static constexpr const char* PATH_CARDS =
        "MiddlePart/ResultPart/RewardPart/VehicleCardList/Scroll View/Viewport/Content";
    static constexpr const char* PATH_CONTINUE = "BottonPart/ButtonNext";

    void Init() override;
    void CanvasShowLogic() override;
    void AfterShow() override;
    void AfterHide() override;
    void OnBtnClick(engine::Button* btn) override;

    void SetCarCardReward();
    void ClickPoint();
    void Destroy();

    const std::vector<engine::Ref<engine::SceneObject>>& cards() const { return caritems; }

private:
    void LoadCard(std::function<void(engine::SceneObject&)> next);

    engine::Ref<engine::Animation> _anim;
    engine::Ref<engine::Text> _txtWinTitle, _txtCurLevelScoreTitle, _txtCurLevelScore, _txtDistanceTitle,
        _txtDistanceValue, _txtGetTitle, _textBtnContinue;
    engine::Ref<engine::Transform> _spoilsPart;
    engine::Ref<engine::Button> _btnContinue;
    std::vector<engine::Ref<engine::SceneObject>> caritems;
    float _timeCount = 0.0f;
    unsigned _showing = 0; // bumped at every show: loads of an earlier showing are dropped
    bool _leaving = false;
};

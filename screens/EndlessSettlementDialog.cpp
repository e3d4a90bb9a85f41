/*
 * Fills the endless result screen from the race's progress and the player's car, then loads the
 * coin cards and reports the finished level. AfterShow starts everything; the cards arrive through
 * callbacks, one after the other, and the last of them starts the delay that reveals Continue.
 * Continue hides the screen and goes back to the garage, and AfterHide destroys the cards of that
 * showing.
 */
#include "screens/EndlessSettlementDialog.h"

#include "screens/ResultScreens.h"
#include "screens/ScreenTexts.h"

#include "garage/UiCoinItem.h"
#include "race/cars/PlayerCarController.h"

#include "core/config/LevelData.h"

#include "engine/anim/Animation.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

using results::Text;
using screens::SetShown;
using screens::SetText;

void EndlessSettlementDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _txtWinTitle = &Find<engine::Text>(PATH_TITLE);
    _txtCurLevelScoreTitle = &Find<engine::Text>(PATH_SCORE_TITLE);
    _txtCurLevelScore = &Find<engine::Text>(PATH_SCORE);
    _txtDistanceTitle = &Find<engine::Text>(PATH_DISTANCE_TITLE);
    _txtDistanceValue = &Find<engine::Text>(PATH_DISTANCE);
    _txtGetTitle = &Find<engine::Text>(PATH_GET_TITLE);
    _spoilsPart = &FindTran(PATH_CARDS);
    _btnContinue = &BindButton(PATH_CONTINUE);
    _textBtnContinue = &Find<engine::Text>(std::string(PATH_CONTINUE) + "/Text");
}

void EndlessSettlementDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void EndlessSettlementDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Must come before SetCarCardReward, because LoadCard captures the new number to tell this
    // showing's cards from those of an earlier one.
    ++_showing;
    _leaving = false;
    SetShown(_btnContinue, false);
    SetText(_txtWinTitle, Text(2029001));
    SetText(_txtCurLevelScoreTitle, Text(2029002));
    SetText(_txtDistanceTitle, Text(2029003));
    SetText(_txtGetTitle, Text(2029004));
    SetText(_textBtnContinue, Text(2029005));
    GameManagerEX* progress = GameManagerEX::Instance();
    // Cut to whole metres, not rounded: 1234.9 is shown as "1234m".
    SetText(_txtDistanceValue, std::to_string(long(std::trunc(progress->endlessModeDistanceValue))) + "m");
    const PlayerCarController* car = PlayerCarController::instance.get();
    SetText(_txtCurLevelScore, results::FloatText(std::floor(car ? car->point : 0.0f)));
    SetCarCardReward();
    ClickPoint();
}

void EndlessSettlementDialog::LoadCard(std::function<void(engine::SceneObject&)> next)
{
    // The check passed along holds while the showing that asked for the card is the current one
    // and the dialog is visible. A hide and a new show during a load therefore makes the old
    // request stale.
    const unsigned showing = _showing;
    results::LoadCard(
        "EndlessSettlementDialog", Coin_ITEM, _spoilsPart.get(),
        [this, showing] { return showing == _showing && IsVisble(); }, caritems, std::move(next));
}

void EndlessSettlementDialog::SetCarCardReward()
{
    const PlayerCarController* car = PlayerCarController::instance.get();
    // Read before the first load starts, so both callbacks work with the count the race ended with
    // and do not need the car any more.
    const int picked = car ? car->coin : 0;
    auto showContinue = [this] {
        // The tween moves a plain number from 0 to 1 and serves purely as a timer; its completion
        // shows the button.
        _timeCount = 0.0f;
        engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, CONTINUE_DELAY)
            .SetTarget(*PanelGo())
            .OnComplete([this] { SetShown(_btnContinue, true); });
    };
    // The second card is requested from inside the first one's callback. This fixes their order
    // and lets the Continue delay start after the last card, whichever that is.
    LoadCard([this, picked, showContinue](engine::SceneObject& card) {
        if (UiCoinItem* item = card.GetComponent<UiCoinItem>())
            item->ShowEndlessCardInfo(GameManagerEX::Instance()->endlessModeDistanceCoins, DISTANCE_COINS_CAPTION);
        // Without picked-up coins there is no second card, so the delay starts here.
        if (picked <= 0) {
            showContinue();
            return;
        }
        LoadCard([picked, showContinue](engine::SceneObject& second) {
            if (UiCoinItem* item = second.GetComponent<UiCoinItem>())
                item->ShowEndlessCardInfo(picked, PICKED_COINS_CAPTION);
            showContinue();
        });
    });
}

void EndlessSettlementDialog::ClickPoint()
{
    struct Events
    {
        StatEvent distance, coins;
    };
    // The rows follow the order of endlessModeLevel: row 0 reports its first entry. A level added
    // beyond the third needs its own row, or it goes unreported.
    static constexpr Events BY_LEVEL[] = {
        {StatEvent::CompleteEndlessGameLevelOneDistance, StatEvent::CompleteEndlessGameLevelOneCoins},
        {StatEvent::CompleteEndlessGameLevelTwoDistance, StatEvent::CompleteEndlessGameLevelTwoCoins},
        {StatEvent::CompleteEndlessGameLevelThreeDistance, StatEvent::CompleteEndlessGameLevelThreeCoins},
    };
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->curLevelData)
        return;
    const std::vector<Level>& endless = progress->curLevelData->endlessModeLevel;
    const Level& chosen = LevelPassData::Instance()->curLevel();
    const PlayerCarController* car = PlayerCarController::instance.get();
    for (std::size_t i = 0; i < std::size(BY_LEVEL) && i < endless.size(); ++i) {
        // Index and id must both match before a row is taken as the level just played.
        if (endless[i].levelIndex != chosen.levelIndex || endless[i].levelId != chosen.levelId)
            continue;
        StatManager::instance()->Event(BY_LEVEL[i].distance, results::FloatText(progress->endlessModeDistanceValue));
        // Both coin sources go into one number: 120 for the distance and 30 picked up are reported
        // as 150.
        StatManager::instance()->Event(BY_LEVEL[i].coins,
                                       std::to_string(progress->endlessModeDistanceCoins + (car ? car->coin : 0)));
        return;
    }
}

void EndlessSettlementDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _btnContinue.get() || !IsVisble() || _leaving)
        return;
    // Taps after the first land on a scene being left: the way back is taken once.
    _leaving = true;
    results::PlayVoice([](UIAudio& a) -> const AudioClipRef& { return a.advance; });
    Hide();
    GameManagerEX::Instance()->BackMain(BackMainType::BackFromGameEndlessModeComplete);
}

void EndlessSettlementDialog::AfterHide()
{
    UIDialog::AfterHide();
    Destroy();
}

void EndlessSettlementDialog::Destroy()
{
    // The cards belong to a single showing. The list is emptied along with them, so the next
    // showing starts without old entries.
    for (const engine::Ref<engine::SceneObject>& card : caritems)
        if (engine::SceneObject* c = card.get())
            engine::Destroy(c);
    caritems.clear();
}

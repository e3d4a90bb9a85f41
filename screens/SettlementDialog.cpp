/*
 * Runs the screen shown after a won level: score, goals, reward cards, chest bar and the way on.
 * AfterShow resets the state of the showing, works out the chest cycle and starts two independent
 * strands, the cards and the goals. Cards load one after another, coins first and then, on a first
 * clear, the car fragments; when they are done Next appears and the chest bar moves. Callbacks of
 * an earlier showing are recognised by the _showing counter and dropped. Next is taken once and
 * leads to the chest screen or back to the main screen.
 */
#include "screens/SettlementDialog.h"

#include "screens/ResultScreens.h"
#include "screens/ScreenTexts.h"
#include "screens/UILevelInfoCon.h"

#include "garage/ChestDialog.h"
#include "garage/GetDebrisDialog.h"
#include "garage/SetBoxState.h"
#include "garage/UiCoinItem.h"
#include "garage/UiOwnVehicleItem.h"
#include "race/cars/PlayerCarController.h"

#include "core/config/ConfigError.h"
#include "core/config/GameConfig.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/foundation/AnimationEventLoader.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <string>

using results::Text;
using screens::SetShown;
using screens::SetText;

namespace {

std::string Fraction(int count, int total)
{
    return std::to_string(count) + "/" + std::to_string(total);
}

float Fill(int count, int total)
{
    // `total` must not be 0; callers ensure this by testing _boxBarValid first. 3 of 5 gives 0.6.
    return std::clamp(float(count) / float(total), 0.0f, 1.0f);
}

// Takes a zero-based index, while the reward rows number cars from 1, so callers subtract 1. The
// pointer leads into the catalogue's own array and holds only as long as that array is not
// rebuilt. Null means no catalogue or no such car.
CarConfig* CatalogueEntry(int index)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    if (!cars || index < 0 || index >= int(cars->carConfigs.size()))
        return nullptr;
    return &cars->carConfigs[std::size_t(index)];
}

// Row 0 is the main goal, rows 1 and 2 the extra tasks; the arrays of goal widgets use the same
// index.
const char* PATHS[3] = {SettlementDialog::PATH_TARGET1, SettlementDialog::PATH_TARGET2, SettlementDialog::PATH_TARGET3};

} // namespace

void SettlementDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _txtWinTitle = &Find<engine::Text>(PATH_TITLE);
    _txtCurLevelScoreTitle = &Find<engine::Text>(PATH_SCORE_TITLE);
    _txtCurLevelScore = &Find<engine::Text>(PATH_SCORE);
    for (int i = 0; i < 3; ++i) {
        const std::string row = PATHS[i];
        _curLevelMission[i] = &FindTran(row).gameObject();
        _curLevelMissionBottomPart[i] = &FindTran(row + "/BottomPart").gameObject();
        _txtCurLevelMission[i] = &Find<engine::Text>(row + "/Text");
        _igFinshCurLevelMission[i] = &Find<engine::Image>(row + PATH_FLAG);
    }
    _txtGetTitle = &Find<engine::Text>(PATH_GET_TITLE);
    _spoilsPart = &FindTran(PATH_CARDS);
    _boxPart = &FindTran(PATH_BOX).gameObject();
    _boxTip = &Find<engine::Text>(PATH_BOX_TIP);
    _boxProgress = &Find<engine::Text>(PATH_BOX_VALUE);
    _boxProgressBar = &Find<engine::Image>(PATH_BOX_BAR);
    _boxFullBar = &Find<engine::Image>(PATH_BOX_FULL);
    _btnContinue = &BindButton(PATH_NEXT);
    _textBtnContinue = &Find<engine::Text>(std::string(PATH_NEXT) + "/Text");
    engine::Animation& anim = *_anim;
    AnimationEventLoader* loader = AnimationEventLoader::BuildBind(anim, true);
    // The two extra goals are revealed by events in the entry clip, so they keep time with its
    // animation. The main goal has a timer of its own in ShowOnTarget.
    loader->AddEvent(anim.GetClip(ANIM_NAME_IN), TWO_TARGET_AT, [this] { ShowOnTwoTarget(); });
    loader->AddEvent(anim.GetClip(ANIM_NAME_IN), THREE_TARGET_AT, [this] { ShowOnThreeTarget(); });
}

void SettlementDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void SettlementDialog::AfterShow()
{
    UIDialog::AfterShow();
    // Raised before any card is requested, so that loads and delays started by an earlier showing
    // no longer match.
    ++_showing;
    _leaving = false;
    _cardsDone = false;
    _debrisPending = false;
    _debrisNum = 0;
    GameManagerEX* progress = GameManagerEX::Instance();
    const Level& level = LevelPassData::Instance()->curLevel();
    // A level without a usable reward row must not block the screen. With a null row
    // AddDebrisCards goes straight to CardsDone and the bar counts as invalid, so Next still
    // appears.
    try {
        debrisContent = &CarDebrisManage::Instance()->GetDebrisConfig(level.levelIndex);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("SettlementDialog: ") + e.what() + "; no fragments or chest bar shown");
        debrisContent = nullptr;
    }

    const int chapter = progress->CurLevelChapter();
    const int second = PlayerPrefsTools::IsUnlockChapter() ? progress->GetSumLevel(chapter) : level.levelId;
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstEnterSettltNum,
                                        StatManager::LevelLabel(chapter, second));

    SetShown(_btnContinue, false);
    SetText(_txtWinTitle, Text(2011002));
    SetText(_txtCurLevelScoreTitle, Text(2011003));
    SetText(_txtGetTitle, Text(2011004));

    // The chest cycle: R first clears still missing after this one, out of T per chest. Rows whose
    // counts make no cycle show no bar and open no chest.
    const bool firstClear = progress->isFirstPassCurrentLevel;
    _boxResidueDegree = debrisContent ? debrisContent->ResidueDegree : 0;
    _boxTotalDegree = debrisContent ? debrisContent->TotalDegree : 0;
    // T of at least 1 keeps Fill from dividing by zero, and R below T keeps T - R - 1 from going
    // negative. With T = 5, R may be 0 to 4.
    _boxBarValid = _boxTotalDegree >= 1 && _boxResidueDegree >= 0 && _boxResidueDegree < _boxTotalDegree;
    if (debrisContent && !_boxBarValid)
        engine::Log::Error("SettlementDialog: fragment reward row " + std::to_string(debrisContent->Id) +
                           " has residue " + std::to_string(_boxResidueDegree) + " of total " +
                           std::to_string(_boxTotalDegree) + "; the chest bar is not shown");
    const int r = _boxResidueDegree, t = _boxTotalDegree;
    // No clears missing after this one means that this clear completes the cycle. A replay earns
    // no chest, whatever the row says.
    _chestDue = firstClear && _boxBarValid && r == 0;
    SetShown(_boxPart, firstClear && _boxBarValid);
    SetText(_textBtnContinue, Text(_chestDue ? 2011007 : 2011005));
    SetText(_boxTip, r != 0 ? results::TextFormat(2011006, std::to_string(r)) : Text(2011008));
    if (_boxBarValid) {
        // The bar starts one clear back, and FillBoxBar later moves it on. With T = 5 and R = 2 it
        // opens at 2/5 and ends at 3/5; with R = 0 it goes from 4/5 to 5/5.
        SetText(_boxProgress, Fraction(t - r - 1, t));
        if (engine::Image* bar = _boxProgressBar.get())
            bar->fillAmount = Fill(t - r - 1, t);
    }
    SetShown(_boxFullBar, false);

    const PlayerCarController* car = PlayerCarController::instance.get();
    StatManager::instance()->Event(StatEvent::EveryLevelSuccessForce, results::FloatText(car ? car->point : 0.0f));
    UILevelInfoCon* info = UILevelInfoCon::instance();
    info->ShowSettleLevelScore(level, _txtCurLevelScore.get());
    info->ShowMainTargetUI(level, _txtCurLevelMission[0].get());
    info->ShowExtraTaskUI(level, _txtCurLevelMission[1].get(), _txtCurLevelMission[2].get());
    ShowTip();
    // Requested now so that the room can load while the player looks at the rewards.
    if (_chestDue)
        SetBoxRoom();
}

void SettlementDialog::ShowTip()
{
    SetCarCardReward();
    ShowOnTarget();
}

// ---- the reward cards ----

void SettlementDialog::LoadCard(const char* address, std::function<void(engine::SceneObject&)> next)
{
    // Copied into the check, so a card that arrives after the screen was hidden or shown again is
    // destroyed and does not join the new showing's cards.
    const unsigned showing = _showing;
    results::LoadCard(
        "SettlementDialog", address, _spoilsPart.get(), [this, showing] { return showing == _showing && IsVisble(); },
        caritems, std::move(next));
}

void SettlementDialog::SetCarCardReward()
{
    const PlayerCarController* car = PlayerCarController::instance.get();
    const int coins = car ? car->coin : 0;
    // What follows the coins, run at once when there are none and otherwise from the coin card's
    // callback, so that the coin card stays first in the row.
    auto afterCoins = [this] {
        // A replay gives no fragments and shows no chest bar. It finishes here and not through
        // CardsDone, which would also set the bar moving.
        if (!GameManagerEX::Instance()->isFirstPassCurrentLevel) {
            _cardsDone = true;
            RefreshContinue();
            return;
        }
        AddDebrisCards(0);
    };
    if (coins <= 0) {
        afterCoins();
        return;
    }
    LoadCard(Coin_ITEM, [this, coins, afterCoins](engine::SceneObject& card) {
        if (UiCoinItem* item = card.GetComponent<UiCoinItem>())
            item->ShowCardInfo(coins);
        GameManagerEX* progress = GameManagerEX::Instance();
        StatManager::instance()->Event(
            StatEvent::EveryLevelPickupCoinsNum,
            StatAttributes{
                {StatManager::LevelLabel(progress->CurLevelChapter(), progress->CurLevel()), std::to_string(coins)}});
        afterCoins();
    });
}

// Works through the reward row by calling itself, from the card's callback or directly after an
// unknown car, so the cards keep the row's order. Running past the last entry, or having no row,
// ends the chain in CardsDone.
void SettlementDialog::AddDebrisCards(std::size_t entry)
{
    if (!debrisContent || entry >= debrisContent->carDebrisInts.size()) {
        CardsDone();
        return;
    }
    const CarDebrisInt reward = debrisContent->carDebrisInts[entry];
    CarConfig* config = CatalogueEntry(reward.CarDebrisId - 1);
    if (!config) {
        engine::Log::Error("SettlementDialog: car " + std::to_string(reward.CarDebrisId) + " of fragment reward row " +
                           std::to_string(debrisContent->Id) + " is not in the catalogue");
        AddDebrisCards(entry + 1);
        return;
    }
    LoadCard(Vehicle_ITEM, [this, entry, reward, config](engine::SceneObject& card) {
        GameManagerEX* progress = GameManagerEX::Instance();
        if (UiOwnVehicleItem* item = card.GetComponent<UiOwnVehicleItem>()) {
            item->SetCarConfig(config);
            // The full look is for a car not yet owned whose fragments suffice; exactly
            // CompoundDebrisNum is enough.
            const bool canAssemble = !progress->GetBoughtCar(config->carId) &&
                                     progress->GetCarDebrisNum(config->carDebristype) >= config->CompoundDebrisNum;
            item->ShowCardInfo(canAssemble ? UiOwnVehicleItemType::VehicleFullSettle
                                           : UiOwnVehicleItemType::TaskExplain,
                               reward.CarDebrisNum);
        }
        // Kept under the entry's number for GetDebris, which later passes amount and catalogue
        // index to the fragment dialog.
        _debrisRewardNum[int(entry)] = reward.CarDebrisNum;
        _debrisCarConfigIndex[int(entry)] = reward.CarDebrisId - 1;
        AddDebrisCards(entry + 1);
    });
}

void SettlementDialog::CardsDone()
{
    _debrisNum = 0;
    _cardsDone = true;
    // Next is offered before the bar moves, so the player need not wait for the chest animation.
    RefreshContinue();
    if (!_boxBarValid)
        return;
    _timeCount = 0.0f;
    // Serves as a delay: the value runs from 0 to 1 over BOX_BAR_DELAY and the real work is in
    // OnComplete. The panel is the tween's target because the step writes to the panel's widgets.
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, BOX_BAR_DELAY)
        .SetTarget(*PanelGo())
        .OnComplete([this] { FillBoxBar(); });
}

void SettlementDialog::FillBoxBar()
{
    engine::Image* bar = _boxProgressBar.get();
    if (!bar)
        return;
    results::PlayVoice([](UIAudio& a) -> const AudioClipRef& { return a.progressBarAdd; });
    const int r = _boxResidueDegree, t = _boxTotalDegree;
    // Starts from the fill that AfterShow set and adds one clear. The figures and the full bar
    // wait for the end of the movement, so they do not run ahead of it.
    GameManagerEX::Instance()->DoProgress(*bar, bar->fillAmount, Fill(t - r, t), BOX_BAR_TIME).OnComplete([this, r, t] {
        SetText(_boxProgress, Fraction(t - r, t));
        if (r == 0)
            SetShown(_boxFullBar, true);
    });
}

// ---- the goals ----

void SettlementDialog::ShowOnTarget()
{
    // Hidden first and revealed by the timer below. The main goal is then drawn as met without
    // looking at a star, because this screen follows a win.
    SetShown(_curLevelMission[0], false);
    SetShown(_txtCurLevelMission[0], false);
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, TARGET_DELAY)
        .SetTarget(*PanelGo())
        .OnComplete([this] {
            SetShown(_txtCurLevelMission[0], true);
            SetShown(_curLevelMission[0], true);
            SetShown(_curLevelMissionBottomPart[0], true);
            SetShown(_igFinshCurLevelMission[0], true);
            if (engine::Text* text = _txtCurLevelMission[0].get())
                text->color = GameConfig::ColorWhite;
        });
    // Decides which extra rows exist: none with no extra tasks, the second row with one, both with
    // two or more. Their flags and colours follow from ShowTarget when the clip's events fire.
    const std::size_t n = LevelPassData::Instance()->curLevel().extraTasks.size();
    SetShown(_curLevelMission[1], n != 0);
    if (n == 0)
        SetShown(_curLevelMissionBottomPart[1], false);
    SetShown(_curLevelMission[2], n > 1);
    if (n <= 1)
        SetShown(_curLevelMissionBottomPart[2], false);
}

// `task` is both the row's index and the one-based number of the extra task. With one extra task,
// ShowTarget(2) finds 1 < 2 and hides the third row. A star of 1 shows the flag and white text;
// another value gives grey text and no flag.
void SettlementDialog::ShowTarget(int task, int star)
{
    const std::size_t n = LevelPassData::Instance()->curLevel().extraTasks.size();
    if (n < std::size_t(task)) {
        SetShown(_curLevelMission[task], false);
        SetShown(_curLevelMissionBottomPart[task], false);
        return;
    }
    SetShown(_curLevelMissionBottomPart[task], true);
    SetShown(_igFinshCurLevelMission[task], star == 1);
    if (engine::Text* text = _txtCurLevelMission[task].get())
        text->color = star == 1 ? GameConfig::ColorWhite : GameConfig::ColorGrey;
}

void SettlementDialog::ShowOnTwoTarget()
{
    ShowTarget(1, GameManagerEX::Instance()->task1Star);
}

void SettlementDialog::ShowOnThreeTarget()
{
    ShowTarget(2, GameManagerEX::Instance()->task2Star);
}

// ---- the chest room and the way on ----

void SettlementDialog::SetBoxRoom()
{
    // One room at a time: Destroy leaves it alone, so a later call finds it still there or still
    // loading and asks for no second one.
    if (boxRoom || _boxRoomLoading)
        return;
    if (!engine::Assets::Manager().HasAddress(BoxRoom)) {
        engine::Log::Warning("SettlementDialog: no chest room 'BoxRoom' among the assets; Next goes to the garage");
        return;
    }
    _boxRoomLoading = true;
    engine::Assets::InstantiateAsync(BoxRoom, nullptr, [this](engine::SceneObject* room) {
        // Cleared on failure too, otherwise Next would stay unpressable. Leave then finds no room
        // and takes the other way.
        _boxRoomLoading = false;
        if (!room)
            engine::Log::Error("SettlementDialog: the chest room could not be made; Next goes to the garage");
        boxRoom = room;
        boxState = room ? room->GetComponentInChildren<SetBoxState>(true) : nullptr;
        RefreshContinue();
    });
}

// Next shows once the cards are in place; while the chest room is still loading it cannot be
// pressed, so the chest screen always finds its room.
void SettlementDialog::RefreshContinue()
{
    // Works from the flags alone, so callers set their flag and call this without minding whether
    // the cards or the chest room finish first.
    if (!_cardsDone || !HasPanel())
        return;
    SetShown(_btnContinue, !_debrisPending);
    if (engine::Button* next = _btnContinue.get())
        next->interactable = !_boxRoomLoading && !_leaving;
}

// Hands one recorded fragment reward to its dialog after a short delay, with _debrisNum as the
// next entry. Once the count reaches the number recorded, Next is refreshed instead. Calls made
// while a delay is running are ignored.
void SettlementDialog::GetDebris()
{
    if (_debrisPending)
        return;
    _debrisPending = true;
    const unsigned showing = _showing;
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, NEXT_DEBRIS_DELAY)
        .SetTarget(*PanelGo())
        .OnComplete([this, showing] {
            // The screen was shown again during the delay, and AfterShow has already reset the
            // flag and the counter for the new showing.
            if (showing != _showing)
                return;
            _debrisPending = false;
            if (_debrisNum >= int(_debrisRewardNum.size())) {
                RefreshContinue();
                return;
            }
            const int entry = _debrisNum++;
            GetDebrisDialog::Instance()->ShowCarCardReward(_debrisRewardNum[entry], _debrisCarConfigIndex[entry],
                                                           entry);
        });
}

void SettlementDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _btnContinue.get() || !IsVisble() || _leaving || _boxRoomLoading || !_cardsDone)
        return;
    // Taps after the first land on a screen being left: the way on is taken once.
    _leaving = true;
    RefreshContinue();
    results::PlayVoice([](UIAudio& a) -> const AudioClipRef& { return a.advance; });
    Leave();
}

void SettlementDialog::Leave()
{
    // Settled before Hide, so that nothing done while hiding can change the way on. A chest that
    // is due without a room to show it in leads to the main screen.
    const bool toChest = _chestDue && boxRoom;
    Hide();
    if (toChest)
        ChestDialog::Instance()->Show();
    else
        GameManagerEX::Instance()->BackMain(BackMainType::BackFromGameWin);
}

void SettlementDialog::AfterHide()
{
    UIDialog::AfterHide();
    Destroy();
}

void SettlementDialog::Destroy()
{
    // The references turn empty when a card has already been destroyed elsewhere, and those are
    // skipped.
    for (const engine::Ref<engine::SceneObject>& card : caritems)
        if (engine::SceneObject* c = card.get())
            engine::Destroy(c);
    caritems.clear();
    // Cleared with the cards, since GetDebris takes the size as the number of rewards still to
    // hand out in this showing.
    _debrisRewardNum.clear();
    _debrisCarConfigIndex.clear();
}

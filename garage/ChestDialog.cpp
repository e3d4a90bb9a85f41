/*
 * Runs the chest screen from the level's chest points to the way back to the garage. AfterShow
 * resets the state, and ShowInfo adds the points and takes the first step itself, which either
 * leaves or opens a full chest. Opening loads the reveal cards one after another; OpenBox then
 * shows them singly from the last to the first, and the next tap replaces them with the summary.
 * _btnClickNum holds the step, while _btnClickOpenBoxNum counts the cards still to reveal and goes
 * before it. AfterHide clears everything up before the garage is asked for.
 */
#include "garage/ChestDialog.h"

#include "garage/CheskCardAnimationCallback.h"
#include "garage/SetBoxState.h"
#include "garage/SynthesisNewCarTipDialog.h"
#include "garage/UIDebrisItem.h"
#include "garage/UiCoinItem.h"
#include "garage/UiOwnVehicleItem.h"

#include "race/camera/CameraController.h"
#include "race/cars/PlayerCarController.h"
#include "screens/ScreenTexts.h"
#include "screens/SettlementDialog.h"
#include "services/StatManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/ChestTreasureContent.h"
#include "core/config/ConfigError.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelCarDebrisContent.h"
#include "core/config/LevelPassData.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsTools.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdio>

using screens::SetShown;
using screens::SetText;

namespace {

constexpr int TEXT_PREVIEW_TITLE = 2014001;
constexpr int TEXT_TIP = 2014003;
constexpr int TEXT_SUMMARY_TITLE = 2014004;

// The two open delays both count from OpenChest: the cards start at 1.0 s and the opening sound
// follows at 1.4 s. The drop sound counts from the moment the chest drops, and the first reveal
// from the last card's arrival.
constexpr float DROP_SOUND_DELAY = 0.5f;
constexpr float OPEN_SOUND_DELAY = 1.4f;
constexpr float OPEN_DELAY = 1.0f;
constexpr float FIRST_REVEAL_DELAY = 0.8f;
constexpr float TIP_DELAY = 0.5f;

// A pose relative to the camera's parent, with the rotation as Euler angles in degrees.
struct CameraPose
{
    engine::Vector3 position;
    engine::Vector3 rotation;
};
constexpr CameraPose CAM_INITIAL{{13.386f, 1.374f, 39.187f}, {3.677f, 119.663f, 0.501f}};
constexpr engine::Vector3 CAM_IN_PLACE{14.857f, 1.265f, 38.349f};
constexpr CameraPose CAM_OPEN_AWARD{{14.8779f, 1.459f, 38.339f}, {3.677f, 119.603f, 0.5f}};
constexpr CameraPose CAM_ALL_AWARD{{15.0111f, 1.9893f, 38.4674f}, {42.628f, 126.234f, -0.001f}};
constexpr float CAM_FIELD_OF_VIEW = 60.0f;
constexpr float CAM_IN_PLACE_TIME = 0.8f;
constexpr float CAM_TURN_TIME = 0.6f;

std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Takes a member pointer, so the clip is read only once the audio objects are known to exist. A
// delayed call can thus name its clip early and stays silent when there is no audio.
void PlayUiSound(AudioClipRef UIAudio::*clip)
{
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio.get()->*clip, false);
}

// Pads to at least two digits: 3 gives "03" and 12 gives "12", while 100 keeps all three.
std::string TwoDigits(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// A chest row's car by its 1-based id; none, logged, for an id outside the catalogue.
CarConfig* CatalogueCar(int carId)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    if (cars && carId >= 1 && carId <= int(cars->carConfigs.size()))
        return &cars->carConfigs[std::size_t(carId - 1)];
    engine::Log::Error("chest: no car " + std::to_string(carId) + " in the catalogue; its card shows no car");
    return nullptr;
}

// Does nothing without a main camera; TurnCamera is the same for the rotation.
void MoveCamera(const engine::Vector3& position, float time)
{
    if (engine::Camera* camera = engine::Camera::main())
        engine::TweenLocalPosition(camera->transform(), position, time);
}

void TurnCamera(const engine::Vector3& rotation, float time)
{
    if (engine::Camera* camera = engine::Camera::main())
        engine::TweenLocalRotation(camera->transform(), engine::Quaternion::Euler(rotation), time);
}

} // namespace

void ChestDialog::Init()
{
    UIDialog::Init();
    _anim = &Find<engine::Animation>("");
    _boxBar = &Find<engine::Text>(PATH_BAR_TEXT);
    _imageStateRising = &Find<engine::Image>(PATH_BAR_RISING);
    _imageStateNormal = &Find<engine::Image>(PATH_BAR_NORMAL);
    _rewardPreviewPart = &FindTran(PATH_PREVIEW);
    _textTipAnim = &Find<engine::Animation>(PATH_TIPS);
    _textTips = &Find<engine::Text>(PATH_TIPS);
    _textPossibleGetRewardTitle = &Find<engine::Text>(PATH_PREVIEW_TITLE);
    _textGetRewardTitle = &Find<engine::Text>(PATH_SUMMARY_TITLE);
    _debrisRewardPart = &FindTran(PATH_REVEAL_CARDS);
    _summaryPart = &FindTran(PATH_SUMMARY_CARDS);
    _groupRewardAnim = &Find<engine::Animation>(PATH_REVEAL);
    _groupRewardPart = &FindTran(PATH_REVEAL);
    _summaryAPart = &FindTran(PATH_SUMMARY);
    // The card is looked up when the clip's event arrives, not here, so the event reaches
    // whichever card is up by then. The reference is empty when that card has no UIDebrisItem.
    Find<CheskCardAnimationCallback>(PATH_REVEAL).onShowProgressBar = [this] {
        if (UIDebrisItem* card = _curDebrisItem.get())
            card->ShowProgress();
    };
    engine::Button& next = Find<engine::Button>(PATH_CONTINUE);
    // The subscription is tied to the button's lifetime, so it needs no handle of its own.
    next.onClick.Subscribe(next.GetLifetime(), [this] { OnBtnContinue(); });
    _btnContinue = &next;
}

void ChestDialog::LoadStaticInfo()
{
    // The tap area's own caption: the whole screen continues.
    if (engine::Transform* caption = _btnContinue ? _btnContinue->transform().Find("Text") : nullptr)
        if (engine::Text* label = caption->gameObject().GetComponent<engine::Text>())
            label->text = Text(TEXT_TIP);
}

// Everything a former showing may have changed is reset before ShowInfo, because ShowInfo already
// runs the first step and may open the chest or leave.
void ChestDialog::AfterShow()
{
    UIDialog::AfterShow();
    CarDebrisManage* debris = CarDebrisManage::Instance();
    try {
        debrisContent = &debris->GetDebrisConfig(LevelPassData::Instance()->curLevel().levelIndex);
    } catch (const ConfigError& e) {
        // Nothing to show without the level's row: the way back is all that is left.
        engine::Log::Error(std::string("chest: ") + e.what() + "; back to the garage");
        // A null row makes ShowInfo add no points and the first step count the chest as not full,
        // which leads to Leave.
        debrisContent = nullptr;
    }
    _btnClickNum = STEP_START;
    _btnClickOpenBoxNum = 0;
    _waitingForRoom = false;
    _backPending = false;
    // The reveal group and the summary start hidden; ShowChestCard and SetAllCardReward turn them
    // on.
    SetShown(_groupRewardPart, false);
    SetShown(_summaryAPart, false);
    SetCamInitial();
    ShowInfo();
    SetText(_textPossibleGetRewardTitle, Text(TEXT_PREVIEW_TITLE));
    SetText(_textGetRewardTitle, Text(TEXT_SUMMARY_TITLE));
    SetShown(_textTips, false);
    GameManagerEX* progress = GameManagerEX::Instance();
    const int chapter = progress->CurLevelChapter();
    // The second half of the event's key is the summed level number when chapters are unlocked,
    // else the level's own id. Chapter 2 with number 7 gives "0207".
    const int second = PlayerPrefsTools::IsUnlockChapter() ? progress->GetSumLevel(chapter)
                                                           : LevelPassData::Instance()->curLevel().levelId;
    StatManager::instance()->FirstEvent(StatEvent::EveryLevelFirstEnterChestNum,
                                        TwoDigits(chapter) + TwoDigits(second));
}

// The points are added before the total is read, so the bar and the check for a full chest both
// include this level.
void ChestDialog::ShowInfo()
{
    if (debrisContent)
        PlayerPrefsTools::AddChestLevel(debrisContent->CarDebrisLevel);
    const int bar = PlayerPrefsTools::GetChestLevel();
    // Text and fill are both capped at the maximum; a higher total shows as a full bar.
    SetText(_boxBar, std::to_string(std::min(bar, int(GameConfig::MaxChestDialogValue))) + "/" +
                         std::to_string(int(GameConfig::MaxChestDialogValue)));
    if (engine::Image* fill = _imageStateNormal.get())
        fill->fillAmount = std::min(1.0f, float(bar) / GameConfig::MaxChestDialogValue);
    // Takes STEP_START without waiting for a tap.
    OnBtnContinue();
}

// Looks at the pop-in clip only, and is false when the animation is gone.
bool ChestDialog::RevealPlaying() const
{
    engine::Animation* reveal = _groupRewardAnim.get();
    return reveal && reveal->IsPlaying(ANIM_NAME_PPIN);
}

void ChestDialog::LogClick(const char* what) const
{
    engine::Log::Info(std::string(what) + (RevealPlaying() ? "True" : "False") + " " +
                      std::to_string(engine::Time::realtimeSinceStartup()));
}

// Handles the tap and also the automatic first step. Cards left to reveal come first; the step
// decides only once their count is down to zero.
void ChestDialog::OnBtnContinue()
{
    LogClick("OnBtnContinue Isplaying");
    if (_btnClickOpenBoxNum > 0) {
        OpenBox();
        return;
    }
    // A tap while the last card pops in would open the summary over it: the card is seen first.
    if (RevealPlaying())
        return;
    switch (_btnClickNum) {
    case STEP_START: {
        _btnClickNum = STEP_BUSY;
        // The row is checked too, since ShowChestCard reads it without a check of its own.
        const bool full = debrisContent && float(PlayerPrefsTools::GetChestLevel()) >= GameConfig::MaxChestDialogValue;
        if (full)
            OpenChest();
        else
            Leave();
        break;
    }
    case STEP_REVEAL:
        SetAllCardReward();
        break;
    case STEP_LEAVE:
        Leave();
        break;
    default:
        break;
    }
    ++_btnClickNum;
}

// Marks the hide as one that goes back to the garage; AfterHide does nothing of that kind for a
// hide that did not come through here.
void ChestDialog::Leave()
{
    // The way back goes from the hide hook: a hide asked for while the screen is still being shown
    // runs once the show is complete, and the garage must not be loaded under a half-shown screen.
    _backPending = true;
    Hide();
}

// Starts the opening on a timer, with the continue button locked. ShowBtn frees it when the first
// card is due, or ShowChestCard does when there is no treasure row.
void ChestDialog::OpenChest()
{
    SetText(_textTips, Text(TEXT_TIP));
    SetShown(_textTips, false);
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
    SetBoxRoom();
    if (engine::Button* next = _btnContinue.get())
        next->interactable = false;
    // The bar's text and fill were set earlier in ShowInfo, so they keep showing the full chest.
    PlayerPrefsTools::CutChestLevel(int(GameConfig::MaxChestDialogValue));
    Delay(OPEN_SOUND_DELAY, [] { PlayUiSound(&UIAudio::treasureChestOpen); });
    Delay(OPEN_DELAY, [this] {
        // Set before ShowChestCard, which overwrites it with STEP_LEAVE when the treasure row is
        // missing. The other order would lose that.
        _btnClickNum = STEP_REVEAL;
        if (SetBoxState* box = _boxState.get())
            box->PlayBoxAnim(false);
        ShowChestCard();
        SetCamOpenAward();
    });
}

// Uses the chest that SettlementDialog holds. When there is none yet, Update takes over the wait.
void ChestDialog::SetBoxRoom()
{
    _boxState = SettlementDialog::Instance()->boxState;
    if (!_boxState) {
        // The room is still loading: the chest drops when it arrives; the cards do not wait for it.
        engine::Log::Warning("chest: the chest room has not arrived yet; the chest drops when it does");
        _waitingForRoom = true;
        return;
    }
    DropChest();
}

// Reached from SetBoxRoom when the room is there, or from Update when it comes later. Clearing the
// flag first ends the polling, so the chest drops once.
void ChestDialog::DropChest()
{
    _waitingForRoom = false;
    if (SetBoxState* box = _boxState.get())
        box->PlayBoxAnim(true);
    Delay(DROP_SOUND_DELAY, [] { PlayUiSound(&UIAudio::treasureChestDrop); });
    SetCamInPlace();
}

// Polls for the chest room only while SetBoxRoom has left the wait open.
void ChestDialog::Update()
{
    UIDialog::Update();
    if (!_waitingForRoom)
        return;
    _boxState = SettlementDialog::Instance()->boxState;
    if (_boxState)
        DropChest();
}

// Waits by running a tween whose only use is its length and its completion call. Without a panel
// the callback is dropped, not run at once.
void ChestDialog::Delay(float seconds, std::function<void()> then)
{
    engine::SceneObject* panel = PanelGo();
    if (!panel)
        return;
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, seconds)
        .SetTarget(*panel)
        .OnComplete(std::move(then));
}

// Loads a card and hands it to `then` only if the dialog still wants it. `then` may run after this
// call has returned, so what it captures must still be valid at that time.
void ChestDialog::CreateCard(const std::string& key, engine::Transform* parent,
                             std::function<void(engine::SceneObject&)> then)
{
    // The number at the time of the request. Destroy raises the member, so a card asked for before
    // it no longer matches on arrival.
    const int generation = _cardsGeneration;
    engine::Assets::InstantiateAsync(key, parent,
                                     [this, generation, then = std::move(then)](engine::SceneObject* card) {
                                         if (!card)
                                             return; // the loader has said why
                                         if (generation != _cardsGeneration || !HasPanel()) {
                                             // A late card is in none of the lists that Destroy
                                             // empties, so it has to be removed here.
                                             engine::Destroy(card);
                                             return;
                                         }
                                         then(*card);
                                     });
}

// Looks up the chest's contents and starts the chain of reveal cards with the coin card. It needs
// debrisContent, which the check for a full chest has made sure of.
void ChestDialog::ShowChestCard()
{
    SetShown(_groupRewardPart, true);
    try {
        // Kept in a member because the card callbacks and the summary read it later.
        chestTreasure = &CarDebrisManage::Instance()->GetChestTreasureConfig(debrisContent->OpenChestNum);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("chest: ") + e.what() + "; nothing to reveal");
        // With no cards to reveal, the next tap leaves, so the button locked by OpenChest is freed
        // here.
        _btnClickNum = STEP_LEAVE;
        if (engine::Button* next = _btnContinue.get())
            next->interactable = true;
        return;
    }
    // The cars are requested from inside this callback, which fixes the coin card at index 0 and
    // so makes it the last one revealed.
    CreateCard(Coin_ITEM, _debrisRewardPart.get(), [this](engine::SceneObject& card) {
        card.SetActive(false);
        debrisitem.push_back(&card);
        UiCoinItem* coin = card.GetComponent<UiCoinItem>();
        if (!coin)
            coin = card.AddComponent<UiCoinItem>();
        coin->ShowCardInfo(chestTreasure->CoinNum);
        CreateRevealCards(0);
    });
}

// Each card asks for the next one when it arrives, so debrisitem keeps the table's order however
// long a load takes. Past the last entry the reveal is armed.
void ChestDialog::CreateRevealCards(std::size_t item)
{
    if (item == chestTreasure->carDebrisInts.size()) {
        // With three cars and the coin card this is 4, and OpenBox then shows indices 3, 2, 1 and
        // 0.
        _btnClickOpenBoxNum = int(debrisitem.size());
        Delay(FIRST_REVEAL_DELAY, [this] {
            ShowBtn();
            OpenBox();
        });
        return;
    }
    CreateCard(Vehicle_ITEM, _debrisRewardPart.get(), [this, item](engine::SceneObject& card) {
        const ChestTreasureInt& entry = chestTreasure->carDebrisInts[item];
        card.name = Vehicle_ITEM;
        card.SetActive(false);
        debrisitem.push_back(&card);
        UIDebrisItem* debris = card.GetComponent<UIDebrisItem>();
        if (!debris)
            debris = card.AddComponent<UIDebrisItem>();
        // The table counts cars from 1 and this call gets the number less one: id 3 is passed as
        // 2.
        debris->ShowCardInfo(entry.CarDebrisId - 1, entry.CarDebrisNum);
        if (engine::CanvasGroup* group = card.GetComponent<engine::CanvasGroup>())
            group->alpha = 1.0f;
        CreateRevealCards(item + 1);
    });
}

// Shows the next card and hides the others. It needs a count above zero, because the count is
// lowered first and then used as the index.
void ChestDialog::OpenBox()
{
    // A tap during the pop-in leaves the count alone, so no card is skipped.
    if (RevealPlaying()) {
        LogClick("OpenBox");
        return;
    }
    --_btnClickOpenBoxNum;
    engine::Animation* reveal = _groupRewardAnim.get();
    if (reveal)
        reveal->Play(ANIM_NAME_PPOUT);
    // Emptied first, so that the bar event cannot reach the former card if the new one has no
    // UIDebrisItem.
    _curDebrisItem.reset();
    for (std::size_t k = 0; k < debrisitem.size(); ++k) {
        engine::SceneObject* card = debrisitem[k].get();
        if (!card)
            continue;
        if (int(k) == _btnClickOpenBoxNum) {
            // Of these cards only the shown one carries this name, so a search by it among them
            // cannot match a hidden card.
            card->name = Vehicle_ITEM;
            card->SetActive(true);
            _curDebrisItem = card->GetComponent<UIDebrisItem>();
            // Index 0 is the coin card, hence the coin sound.
            if (k == 0)
                PlayUiSound(&UIAudio::GetCoins);
        } else {
            card->name = HIDDEN_CARD;
            card->SetActive(false);
        }
    }
    if (engine::Transform* group = _groupRewardPart.get()) {
        group->gameObject().SetActive(false);
        group->gameObject().SetActive(true);
    }
    if (reveal)
        reveal->Play(ANIM_NAME_PPIN);
    LogClick("Isplaying");
    StatManager::instance()->FirstEvent(StatEvent::EveryChestOpenPlayerNum);
}

// Swaps the reveal for the summary. The reveal cards can be destroyed at once because the summary
// builds its own from chestTreasure.
void ChestDialog::SetAllCardReward()
{
    _btnClickNum = STEP_BUSY;
    SetCamAllAward();
    if (engine::Animation* reveal = _groupRewardAnim.get())
        reveal->Play(ANIM_NAME_PPOUT);
    SetShown(_summaryAPart, true);
    SetShown(_groupRewardPart, false);
    CreateSummaryCards(0);
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_SHOWIN);
    for (engine::Ref<engine::SceneObject>& card : debrisitem)
        if (engine::SceneObject* c = card.get())
            engine::Destroy(c);
    debrisitem.clear();
    _curDebrisItem.reset();
    // Worked out now and captured for the delayed call; it also stores the car that the tip will
    // show.
    const bool tip = IsSynthesisNewCarTipShow();
    Delay(TIP_DELAY, [this, tip] {
        if (PlayerPrefsTools::IsAgainSynthesisVehicleTutorial()) {
            // The tutorial's dialogue ends in the new-car tip, whose buttons leave or free the step.
            TutorialPlayDialog::Instance()->ShowTutorial(17);
        } else if (tip) {
            SynthesisNewCarTipDialog::Instance()->OnShow(_synthesisTipCarConfig);
            // A second wait after the tip opens, so leaving becomes possible about 1.0 s after the
            // summary started, against 0.5 s without a tip.
            Delay(TIP_DELAY, [this] { _btnClickNum = STEP_LEAVE; });
        } else {
            _btnClickNum = STEP_LEAVE;
        }
    });
}

// A chain like CreateRevealCards, but with the coin card requested last, so it stands behind the
// cars.
void ChestDialog::CreateSummaryCards(std::size_t item)
{
    if (!chestTreasure)
        return;
    if (item == chestTreasure->carDebrisInts.size()) {
        CreateCard(Coin_ITEM, _summaryPart.get(), [this](engine::SceneObject& card) {
            caritemAll.push_back(&card);
            UiCoinItem* coin = card.GetComponent<UiCoinItem>();
            if (!coin)
                coin = card.AddComponent<UiCoinItem>();
            coin->ShowCardInfo(chestTreasure->CoinNum);
        });
        return;
    }
    CreateCard(Vehiclel_ITEM, _summaryPart.get(), [this, item](engine::SceneObject& card) {
        const ChestTreasureInt& entry = chestTreasure->carDebrisInts[item];
        // The card is loaded under one key and renamed to the name the reveal cards use.
        card.name = Vehicle_ITEM;
        caritemAll.push_back(&card);
        UiOwnVehicleItem* car = card.GetComponent<UiOwnVehicleItem>();
        if (!car)
            car = card.AddComponent<UiOwnVehicleItem>();
        // Gets null for an id outside the catalogue.
        car->SetCarConfig(CatalogueCar(entry.CarDebrisId));
        car->ShowCardInfo(UiOwnVehicleItemType::TaskExplain, entry.CarDebrisNum);
        CreateSummaryCards(item + 1);
    });
}

// Fills the preview with the cars of the row named by ShowRewardId, which is a different key from
// the OpenChestNum that the opened chest uses. Without a level row or a preview row it adds
// nothing.
void ChestDialog::SetCarCardReward()
{
    if (!debrisContent)
        return;
    const ChestTreasureContent* preview = nullptr;
    try {
        preview = &CarDebrisManage::Instance()->GetChestTreasureConfig(debrisContent->ShowRewardId);
    } catch (const ConfigError& e) {
        engine::Log::Error(std::string("chest preview: ") + e.what());
        return;
    }
    CreateCard(Coin_ITEM, _rewardPreviewPart.get(), [this](engine::SceneObject& card) {
        caritems.push_back(&card);
        UiCoinItem* coin = card.GetComponent<UiCoinItem>();
        if (!coin)
            coin = card.AddComponent<UiCoinItem>();
        // Called without a number, unlike the coin cards of the reveal and the summary.
        coin->ShowCardInfo();
    });
    for (const ChestTreasureInt& entry : preview->carDebrisInts) {
        // The car is looked up before the load, so the callback needs only this pointer into the
        // catalogue and not the preview row.
        CarConfig* car = CatalogueCar(entry.CarDebrisId);
        CreateCard(Vehiclel_ITEM, _rewardPreviewPart.get(), [this, car](engine::SceneObject& card) {
            card.name = Vehicle_ITEM;
            caritems.push_back(&card);
            UiOwnVehicleItem* item = card.GetComponent<UiOwnVehicleItem>();
            if (!item)
                item = card.AddComponent<UiOwnVehicleItem>();
            item->SetCarConfig(car);
            item->ShowCard();
        });
    }
}

void ChestDialog::ShowBtn()
{
    if (engine::Button* next = _btnContinue.get())
        next->interactable = true;
}

// Finds a car that is not bought and has enough fragments, and keeps it in _synthesisTipCarConfig
// for the tip. That member is left as it was when the result is false.
bool ChestDialog::IsSynthesisNewCarTipShow()
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    if (!cars)
        return false;
    GameManagerEX* progress = GameManagerEX::Instance();
    // Goes from the last car down to index 1, so the latest match in the catalogue wins and the
    // first car is never offered. With five cars it checks 4, 3, 2 and 1; an empty catalogue ends
    // the loop at once.
    for (std::size_t i = cars->carConfigs.size(); i-- > 1;) {
        CarConfig& car = cars->carConfigs[i];
        if (!progress->GetBoughtCar(car.carId) &&
            progress->GetCarDebrisNum(car.carDebristype) >= car.CompoundDebrisNum) {
            _synthesisTipCarConfig = &car;
            return true;
        }
    }
    return false;
}

// Puts the camera at its start in one step, without a tween, so each showing begins from the same
// view. The race camera is disabled first, as this dialog now poses the main camera itself.
void ChestDialog::SetCamInitial()
{
    if (PlayerCarController* car = PlayerCarController::instance.get())
        if (CameraController* raceCamera = car->cameraController.get())
            raceCamera->DisableCamera();
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    camera->transform().localPosition = CAM_INITIAL.position;
    camera->transform().SetLocalEulerAngles(CAM_INITIAL.rotation);
    camera->fieldOfView = CAM_FIELD_OF_VIEW;
}

// Moves only the position; the starting rotation stays until SetCamOpenAward turns the camera.
void ChestDialog::SetCamInPlace()
{
    MoveCamera(CAM_IN_PLACE, CAM_IN_PLACE_TIME);
}

void ChestDialog::SetCamOpenAward()
{
    MoveCamera(CAM_OPEN_AWARD.position, CAM_TURN_TIME);
    TurnCamera(CAM_OPEN_AWARD.rotation, CAM_TURN_TIME);
}

void ChestDialog::SetCamAllAward()
{
    MoveCamera(CAM_ALL_AWARD.position, CAM_TURN_TIME);
    TurnCamera(CAM_ALL_AWARD.rotation, CAM_TURN_TIME);
}

void ChestDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (btn != _btnContinue.get())
        return;
    PlayUiSound(&UIAudio::advance);
    Leave();
}

// Cleans up first and asks for the garage last, so the cards and the chest room are given up
// before the change begins.
void ChestDialog::AfterHide()
{
    UIDialog::AfterHide();
    Destroy();
    if (_backPending) {
        // Cleared before the call, so one Leave leads back once.
        _backPending = false;
        GameManagerEX::Instance()->BackMain(BackMainType::BackFromGameWin);
    }
}

// Gives up all the cards and the chest room, and voids the card loads still under way.
void ChestDialog::Destroy()
{
    ++_cardsGeneration;
    for (auto* list : {&caritems, &debrisitem, &caritemAll}) {
        for (engine::Ref<engine::SceneObject>& card : *list)
            if (engine::SceneObject* c = card.get())
                engine::Destroy(c);
        list->clear();
    }
    _curDebrisItem.reset();
    _waitingForRoom = false;
    SettlementDialog* settlement = SettlementDialog::Instance();
    if (engine::SceneObject* room = settlement->boxRoom.get())
        engine::Destroy(room);
    // SettlementDialog's references are cleared along with the room, so the next opening waits for
    // a new chest instead of finding this one.
    settlement->boxRoom.reset();
    settlement->boxState.reset();
    _boxState.reset();
}

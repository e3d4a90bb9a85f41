/*
 * Runs the garage lobby: a strip of shop, match and garage pages, the top bar with coins and
 * energy, and the ways on to the game modes and the gift offer. AfterShow rebuilds the state of a
 * show in a fixed order, then a delayed step builds the card lists and hides the loading screen.
 * Cards are instantiated one after another, and generation counters void chains that a hide or a
 * rebuild has overtaken. Update refreshes the countdowns, and a gift granted inside it delays the
 * hide to the end of the frame. AfterHide undoes the subscriptions and destroys the cards.
 */
#include "garage/MainDialog.h"

#include "garage/AdFragmentsItem.h"
#include "garage/ChestDialog.h"
#include "garage/GarageCameraManager.h"
#include "garage/GiveVehiclePanel.h"
#include "garage/OptionsDialog.h"
#include "garage/UIVehicleCarditem.h"
#include "screens/EndlessTaskExplainDialog.h"
#include "screens/LevelDailog.h"
#include "screens/ScreenTexts.h"
#include "tutorial/TutorialPlayDialog.h"
#include "ui/PopupDailog.h"

#include "services/StatManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/boot/Loading.h"
#include "core/config/GameConfig.h"
#include "core/config/LanguageManager.h"
#include "core/config/LevelData.h"
#include "core/config/LevelPassData.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/runtime/Runtime.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <algorithm>

using screens::SetShown;
using screens::SetText;

namespace {

constexpr int TEXT_START = 2001001;
constexpr int TEXT_ENDLESS = 2001002;
constexpr int TEXT_MATCH = 2001004;
constexpr int TEXT_GARAGE = 2001005;
constexpr int TEXT_SHOP = 2001006;
constexpr int TEXT_ENDLESS_LOCKED = 2001007;
constexpr int TEXT_GIFT = 2001008;
constexpr int TEXT_VIDEO_CAR = 2001009;
constexpr int TEXT_SHOP_CAPTION = 2026006;
constexpr int ENDLESS_CHAPTER = 2;
constexpr int ENDLESS_LEVEL = 5;
constexpr int GIFT_CHAPTER = 1;
constexpr int GIFT_LEVEL = 5;
constexpr float SHOP_CARD_SCALE = 0.95f;
constexpr const char* POST_PROCESS = "Post-process Volume";
constexpr std::int64_t TICKS_PER_SECOND = 10000000LL;

std::string Text(int id)
{
    return LanguageManager::Instance()->GetValue(id);
}

// Takes a pointer to member, so the clip is looked up only after the audio manager and its UI part
// are known to exist. Without them the call is silent.
void PlayUiSound(AudioClipRef UIAudio::*clip)
{
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio.get()->*clip);
}

// Null means either that the part is gone or that it has no CanvasGroup; callers treat both alike.
engine::CanvasGroup* Group(const engine::Ref<engine::SceneObject>& part)
{
    engine::SceneObject* o = part.get();
    return o ? o->GetComponent<engine::CanvasGroup>() : nullptr;
}

// The position is copied, changed in one axis and written back whole, which leaves the other two
// axes alone.
void SetLocalX(engine::Transform& t, float x)
{
    engine::Vector3 p = t.localPosition;
    p.x = x;
    t.localPosition = p;
}

void SetLocalY(engine::Transform& t, float y)
{
    engine::Vector3 p = t.localPosition;
    p.y = y;
    t.localPosition = p;
}

engine::KeyValueStore& Store()
{
    return engine::Runtime::Current().store();
}

} // namespace

// ---- hooks ----

void MainDialog::Init()
{
    UIDialog::Init();
    _page = &Find<engine::RectTransform>(PATH_PAGE);
    _shopPart = &FindTran(PATH_SHOP).gameObject();
    _matchPart = &FindTran(PATH_MATCH).gameObject();
    _garagePart = &FindTran(PATH_GARAGE).gameObject();
    // Checked while binding, because SetPageAlpha skips a missing group without a word and the
    // page would then just fail to fade.
    for (const auto& part : {_shopPart, _matchPart, _garagePart})
        if (!Group(part))
            throw UIDialogBindError("no CanvasGroup on page '" + part->name + "'");

    const std::string image = "/Image", label = "/TextValue";
    _btnShop = &BindButton(PATH_BTN_SHOP);
    _btnMain = &BindButton(PATH_BTN_MATCH);
    _btnGarage = &BindButton(PATH_BTN_GARAGE);
    _imgShop = &Find<engine::Image>(std::string(PATH_BTN_SHOP) + image);
    _imgMain = &Find<engine::Image>(std::string(PATH_BTN_MATCH) + image);
    _imgGarage = &Find<engine::Image>(std::string(PATH_BTN_GARAGE) + image);
    _textBtnShop = &Find<engine::Text>(std::string(PATH_BTN_SHOP) + label);
    _textBtnMain = &Find<engine::Text>(std::string(PATH_BTN_MATCH) + label);
    _textBtnGarage = &Find<engine::Text>(std::string(PATH_BTN_GARAGE) + label);
    _btnShopHint = &FindTran(std::string(PATH_BTN_SHOP) + "/Image/HintPart").gameObject();
    _btnGarageHint = &FindTran(std::string(PATH_BTN_GARAGE) + "/Image/HintPart").gameObject();
    _imgHighLight = &Find<engine::RectTransform>(PATH_HIGHLIGHT);

    _btnOptions = &BindButton(PATH_OPTIONS);
    _textCoins = &Find<engine::Text>(PATH_COINS);
    _textEnergy = &Find<engine::Text>(PATH_OIL);
    _countDownPart = &FindTran(PATH_OIL_TIME).gameObject();
    _textCountDownPart = &Find<engine::Text>(std::string(PATH_OIL_TIME) + "/TextValue");

    _btnNormalGameStart = &BindButton(PATH_START);
    _textNormalGameStart = &Find<engine::Text>(std::string(PATH_START) + "/Text");
    _btnEndlessGameStart = &BindButton(PATH_ENDLESS);
    _textEndlessGameStart = &Find<engine::Text>(std::string(PATH_ENDLESS) + "/Text");
    _endlessGameLock = &FindTran(std::string(PATH_ENDLESS) + "/StateLock").gameObject();
    _giveVehiclePart = &FindTran(PATH_GIFT).gameObject();
    _textGiveVehicle = &Find<engine::Text>(std::string(PATH_GIFT) + "/TextTitle");
    _textGiftCountDown = &Find<engine::Text>(std::string(PATH_GIFT) + "/TimePart/TextValue");
    _btnOpenGiftVehicle = &BindButton(PATH_GIFT_GO);
    _AdVehiclePart = &FindTran(PATH_AD_VEHICLE).gameObject();
    _textAdVehicle = &Find<engine::Text>(std::string(PATH_AD_VEHICLE) + "/TextTitle");

    _textShop = &Find<engine::Text>(std::string(PATH_SHOP) + "/DrawingsPart/Text");
    _shopVehicleCardParent = &FindTran(PATH_SHOP_CONTENT);
    _CarCardParent = &FindTran(PATH_GARAGE_CONTENT);
    // The ScrollRect is expected exactly two levels above the card content, with the viewport
    // between them. Changing that nesting in the layout makes Init throw.
    engine::Transform* viewport = _CarCardParent->parent();
    engine::Transform* scroll = viewport ? viewport->parent() : nullptr;
    _garageScrollRect = scroll ? scroll->gameObject().GetComponent<engine::ScrollRect>() : nullptr;
    if (!_garageScrollRect)
        throw UIDialogBindError("no ScrollRect above '" + std::string(PATH_GARAGE_CONTENT) + "'");
    // Scrolling drives the fade of the garage cards; SetGarageItemCanvasGroup itself filters out
    // the events that change nothing.
    _garageScrollRect->onValueChanged.Subscribe(PanelLifetime(),
                                                [this](engine::Vector2) { SetGarageItemCanvasGroup(); });
    // May stay null: the animation is optional, and CanvasShowLogic tests it before playing.
    _anim = _panelTran->gameObject().GetComponent<engine::Animation>();

    // Replaces just the hiding half of the gift screens and leaves the half that opens the new-car
    // popup as it was set.
    GameManagerEX::Instance()->giftCarScreens.hidePanels = [] { MainDialog::Instance()->HidePanelsForGift(); };
}

void MainDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void MainDialog::AfterShow()
{
    UIDialog::AfterShow();
    _isCreatCarCard = true;
    _hideAfterUpdate = false;
    // No real second equals -1, so the first Update after a show writes the gift countdown at
    // once.
    _giftSecondShown = -1;
    _giftEnded = PlayerPrefsTools::IsVehicleGiftEnd();
    _postProcess = engine::SceneObject::Find(POST_PROCESS);
    CarManager* cars = CarManager::Instance();
    GameManagerEX* progress = GameManagerEX::Instance();
    if (cars->CarConfigSum && !cars->CarConfigSum->carConfigs.empty()) {
        // If the lookup throws for the car in use, the assignment does not happen: the earlier
        // CurUseCarConfig stays and the lobby still opens.
        try {
            cars->CurUseCarConfig = &cars->GetCarInfo(progress->CurUseVehicle());
        } catch (const std::out_of_range& e) {
            engine::Log::Error(std::string("MainDialog: ") + e.what());
        }
    }

    _pagePosList.clear();
    // The integer half of the child count is the page at position 0. With 3 pages the positions
    // are +PAGE_WIDTH, 0 and -PAGE_WIDTH, since the strip moves opposite to the page it brings in.
    const int n = _page->transform().childCount();
    for (int i = 0; i < n; ++i)
        _pagePosList.push_back(float((n / 2 - i) * PAGE_WIDTH));

    SetShown(_endlessGameLock, endlessLocked());
    SetText(_textNormalGameStart, Text(TEXT_START));
    SetText(_textShop, Text(TEXT_SHOP_CAPTION));
    SetText(_textEndlessGameStart, Text(TEXT_ENDLESS));
    SetText(_textBtnShop, Text(TEXT_SHOP));
    SetText(_textBtnGarage, Text(TEXT_GARAGE));
    SetText(_textBtnMain, Text(TEXT_MATCH));
    SetText(_textAdVehicle, Text(TEXT_VIDEO_CAR));
    SetText(_textGiveVehicle, Text(TEXT_GIFT));
    _coinsShown = std::to_string(progress->playerData.gold);
    SetText(_textCoins, _coinsShown);

    // Recovery is settled before the first sync, so the bar opens with the energy earned in the
    // meantime.
    progress->CheckEnergyRecovery();
    SyncEnergyInfo();
    // The old handle is dropped before subscribing again. A second show without a hide between
    // would otherwise leave two handlers, and for fragments two rebuilds for one event.
    progress->OnChangeEnergy.Unsubscribe(_energyHandle);
    _energyHandle = progress->OnChangeEnergy.Subscribe(PanelLifetime(), [this] { SyncEnergyInfo(); });
    CarDebrisManage::Instance()->onAddCarDebris.Unsubscribe(_debrisHandle);
    _debrisHandle =
        CarDebrisManage::Instance()->onAddCarDebris.Subscribe(PanelLifetime(), [this] { Instance_onAddCarDebris(); });

    // Must come after the positions and before pageTo, whose PageChange reads the lists filled
    // here. It also paints the buttons for the kept page when pageTo is skipped below.
    ListAdd();
    // The kept page survives only if the return flag is set and this is not the first load; in the
    // other cases the lobby opens on the match page.
    if (Store().GetInt(PlayerPrefsName::IsBackByGarage, 0) == 0 || PlayerPrefsTools::IsFirstLoadingToGarage())
        pageTo(PAGE_MATCH);

    SetShown(_btnGarageHint, ChestDialog::Instance()->IsSynthesisNewCarTipShow() || IsRisingCarTipShow());
    LoadingTime();

    // The order is a priority, and at most one branch runs. An endless game asked for through
    // ShowEndlessGame therefore waits behind a tutorial that is due.
    if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(2);
    else if (PlayerPrefsTools::IsFirstStartGameTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(4);
    else if (PlayerPrefsTools::IsFirstUnlockEndlessMode())
        TutorialPlayDialog::Instance()->ShowTutorial(28);
    else if (isShowEndlessGame)
        PressEndless();

    const PlayerData& player = progress->playerData;
    // The chapter test comes first because levels start over with each chapter: chapter 1 level 4
    // is too early, chapter 1 level 5 is enough, and so is chapter 2 level 1.
    const bool giftReached = player.lastUnlockChapter >= GIFT_CHAPTER + 1 ||
                             (player.lastUnlockChapter >= GIFT_CHAPTER && player.lastUnlockLevel >= GIFT_LEVEL);
    SetShown(_giveVehiclePart, !PlayerPrefsTools::IsVehicleGiftEnd() && giftReached);
    if (_textGiftCountDown)
        SetShown(&_textGiftCountDown->gameObject(), true);

    CarConfig* offered = cars->CurUnlockCarConfig;
    // The teaser needs a car on offer that the player does not own; the statistics count it only
    // when it is shown.
    const bool teaser = offered && !progress->GetBoughtCar(offered->carId);
    SetShown(_AdVehiclePart, teaser);
    if (teaser) {
        StatManager::instance()->Event(StatEvent::VehiclePushShowImageNum);
        StatManager::instance()->FirstEvent(StatEvent::VehiclePushShowImagePlayer);
    }
}

void MainDialog::Update()
{
    // Marks the span in which the countdown may grant the gift, so that HidePanelsForGift can tell
    // a call from inside this frame from one outside it.
    _inUpdate = true;
    SyncEnergyCountDown();
    // The countdown reads in whole seconds: it is written (and the grant checked) once a second,
    // which keeps the other frames free of its string work.
    const std::int64_t second = engine::Runtime::Current().clock().UtcFileTime() / TICKS_PER_SECOND;
    if (!_giftEnded && _textGiftCountDown && second != _giftSecondShown) {
        _giftSecondShown = second;
        GameManagerEX::Instance()->GtrGiftTimeCountDown(*_textGiftCountDown, true);
        // Read again after the call, because the grant may just have happened in it; from then on
        // the countdown is left alone.
        _giftEnded = PlayerPrefsTools::IsVehicleGiftEnd();
    }
    if (engine::SceneObject* post = _postProcess.get())
        SetShown(post, _currentPageIndex == PAGE_MATCH);
    _inUpdate = false;
    if (_hideAfterUpdate) {
        // Cleared before Hide, so the request is used up once and can't hide a later show.
        _hideAfterUpdate = false;
        Hide();
    }
}

void MainDialog::AfterHide()
{
    UIDialog::AfterHide();
    // Update may have left this object hidden on the shop or garage page. It is not part of the
    // panel, so it has to be shown again for the screens that follow.
    if (engine::SceneObject* post = _postProcess.get())
        SetShown(post, true);
    isShowEndlessGame = false;
    // Flushed: a lobby that hides before the game is closed must not open on a stale page next run.
    Store().SetInt(PlayerPrefsName::IsBackByGarage, 0);
    ProgressStore::Flush();
    GameManagerEX::Instance()->OnChangeEnergy.Unsubscribe(_energyHandle);
    CarDebrisManage::Instance()->onAddCarDebris.Unsubscribe(_debrisHandle);
    // The completion step of a running page change would otherwise still set page alphas for a
    // lobby that is already hidden.
    engine::Tween::KillById(PAGE_CHANGE_TWEEN);
    // Comes last: it empties the position, text and image lists that the page functions work on.
    Destroy();
}

// Clicks arriving while the panel is not visible are dropped after the base class has seen them.
// Each branch compares against a bound button, so an unknown button does nothing here.
void MainDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!IsVisble() || !btn)
        return;
    if (btn == _btnOptions.get()) {
        PlayUiSound(&UIAudio::pageTurning);
        OptionsDialog::Instance()->Show();
    } else if (btn == _btnNormalGameStart.get()) {
        Hide();
        if (PlayerPrefsTools::IsFirstStartGameTutorial())
            TutorialPlayDialog::Instance()->Hide();
        PlayUiSound(&UIAudio::advance);
        LevelDailog::Instance()->Show();
    } else if (btn == _btnEndlessGameStart.get()) {
        PressEndless();
    } else if (btn == _btnGarage.get()) {
        PlayUiSound(&UIAudio::pageTurning);
        pageTo(PAGE_GARAGE);
        if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
            TutorialPlayDialog::Instance()->ShowTutorial(6);
    } else if (btn == _btnMain.get()) {
        PlayUiSound(&UIAudio::pageTurning);
        pageTo(PAGE_MATCH);
    } else if (btn == _btnShop.get()) {
        SetShown(_btnShopHint, false);
        // The flag is cleared along with the hint object, since it belongs to the progress service
        // and outlives this panel.
        GameManagerEX::Instance()->isShowShopTipHint = false;
        PlayUiSound(&UIAudio::pageTurning);
        StatManager::instance()->Event(StatEvent::ShopShowNum);
        StatManager::instance()->FirstEvent(StatEvent::ShopShowPlayer);
        pageTo(PAGE_SHOP);
    } else if (btn == _btnOpenGiftVehicle.get()) {
        OpenGiftPanel();
    }
}

// ---- pages ----

void MainDialog::pageTo(int index)
{
    // The previous change must not complete: its last step sets every page but its own target to
    // alpha 0, which would blank the page chosen now.
    engine::Tween::KillById(PAGE_CHANGE_TWEEN);
    if (index >= 0 && index < int(_pagePosList.size())) {
        // Buttons and highlight are repainted only for a different page, while the slide is
        // started in either case and so also corrects a strip that stands elsewhere.
        if (index != _currentPageIndex) {
            _currentPageIndex = index;
            PageChange(index);
        }
        engine::Transform& strip = _page->transform();
        engine::Vector3 target = strip.localPosition;
        target.x = _pagePosList[std::size_t(index)];
        engine::TweenLocalPosition(strip, target, PAGE_TIME).SetTarget(strip);
    }
    // Keeps the index within the three entries that SetPageAlpha looks up without a check of its
    // own.
    if (index < PAGE_SHOP || index > PAGE_GARAGE)
        return;
    // The new page becomes visible at once and the others are cleared after PAGE_TIME. During the
    // slide both the leaving and the arriving page can thus be seen.
    SetPageAlpha(index, 1.0f);
    _timeCount = 0;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, PAGE_TIME)
        .SetId(PAGE_CHANGE_TWEEN)
        .SetTarget(_page->transform())
        .OnComplete([this, index] {
            for (int page = PAGE_SHOP; page <= PAGE_GARAGE; ++page)
                if (page != index)
                    SetPageAlpha(page, 0.0f);
        });
}

// The jump without a slide: it sets position, buttons and alphas in one go. Before AfterShow has
// filled the positions, or after Destroy has emptied them, it does nothing.
void MainDialog::PageToGarage()
{
    if (int(_pagePosList.size()) <= PAGE_GARAGE)
        return;
    // A change still under way toward another page would set the garage's alpha to 0 when it
    // completes.
    engine::Tween::KillById(PAGE_CHANGE_TWEEN);
    _currentPageIndex = PAGE_GARAGE;
    PageChange(PAGE_GARAGE);
    engine::Transform& strip = _page->transform();
    SetLocalX(strip, _pagePosList[PAGE_GARAGE]);
    SetPageAlpha(PAGE_GARAGE, 1.0f);
    SetPageAlpha(PAGE_SHOP, 0.0f);
    SetPageAlpha(PAGE_MATCH, 0.0f);
}

// Updates the navigation bar alone: highlight, icon colours and captions. The strip and the alphas
// are left to pageTo and PageToGarage.
void MainDialog::PageChange(int page)
{
    if (page < PAGE_SHOP || page > PAGE_GARAGE)
        return;
    // The order must match the page constants, because the page number is used directly as the
    // index.
    const engine::Button* buttons[] = {_btnShop.get(), _btnMain.get(), _btnGarage.get()};
    if (engine::RectTransform* highlight = _imgHighLight.get(); highlight && buttons[page])
        SetLocalX(highlight->transform(), buttons[page]->transform().localPosition.x);
    ShowColorChoose(page);
    ShowChooseText(page);
}

// Relies on btnimages being in page order. The chosen icon is tinted white and moved to its own
// height, and the others go back to grey and the common height.
void MainDialog::ShowColorChoose(int page)
{
    for (std::size_t i = 0; i < btnimages.size(); ++i) {
        engine::Image* image = btnimages[i].get();
        if (!image)
            continue;
        const bool chosen = int(i) == page;
        image->color = chosen ? GameConfig::ColorWhite : GameConfig::colorNewGrey;
        SetLocalY(image->transform(), chosen ? BUTTON_Y_CHOSEN : BUTTON_Y_OTHER);
    }
}

void MainDialog::ShowChooseText(int page)
{
    for (std::size_t i = 0; i < texts.size(); ++i)
        SetShown(texts[i], int(i) == page);
}

// Both lists follow the order shop, match, garage, which is what lets the two functions above
// compare a position with a page number.
void MainDialog::ListAdd()
{
    texts = {_textBtnShop, _textBtnMain, _textBtnGarage};
    btnimages = {_imgShop, _imgMain, _imgGarage};
    PageChange(_currentPageIndex);
}

// The page must already be checked against the range, as it indexes the array directly.
void MainDialog::SetPageAlpha(int page, float alpha)
{
    const engine::Ref<engine::SceneObject>* parts[] = {&_shopPart, &_matchPart, &_garagePart};
    if (engine::CanvasGroup* group = Group(*parts[page]))
        group->alpha = alpha;
}

// The value -1 tells a missing group apart from a page faded to 0; the two getters below follow
// the same rule.
float MainDialog::shopAlpha() const
{
    const engine::CanvasGroup* g = Group(_shopPart);
    return g ? g->alpha : -1.0f;
}

float MainDialog::matchAlpha() const
{
    const engine::CanvasGroup* g = Group(_matchPart);
    return g ? g->alpha : -1.0f;
}

float MainDialog::garageAlpha() const
{
    const engine::CanvasGroup* g = Group(_garagePart);
    return g ? g->alpha : -1.0f;
}

// Looks the path up from the panel at each call instead of using the bound fields. It gives null
// for no panel, an unknown path or an object without a button.
engine::Button* MainDialog::button(const char* path) const
{
    if (!_panelTran)
        return nullptr;
    engine::Transform* t = _panelTran->Find(path);
    return t ? t->gameObject().GetComponent<engine::Button>() : nullptr;
}

// ---- the top bar ----

void MainDialog::SyncEnergyInfo()
{
    const int energy = GameManagerEX::Instance()->playerData.energy;
    // Skips the text work when nothing changed. Destroy resets _energyShown to an impossible
    // value, so the first sync of the next show does write.
    if (energy == _energyShown)
        return;
    _energyShown = energy;
    // The recovery countdown makes sense below the maximum only, so it disappears when the energy
    // is full.
    SetShown(_countDownPart, energy < GameConfig::MAX_ENERGY_COUNT);
    SetText(_textEnergy, std::to_string(energy) + "/" + std::to_string(GameConfig::MAX_ENERGY_COUNT));
}

void MainDialog::SyncEnergyCountDown()
{
    // Starts at 0, the value shown when the call leaves it untouched. The stored -1 after Destroy
    // differs from that, so 0 is written once too.
    int seconds = 0;
    GameManagerEX::Instance()->TryGetNextRecoveryEnergyCutDownTime(seconds);
    if (seconds == _countDownShown)
        return;
    _countDownShown = seconds;
    SetText(_textCountDownPart, GameManagerEX::UpdateTime(seconds, true));
}

// ---- the match page ----

bool MainDialog::endlessLocked() const
{
    const PlayerData& player = GameManagerEX::Instance()->playerData;
    // Chapter 2 level 4 is still locked, chapter 2 level 5 is open, and from chapter 3 on the
    // level no longer matters.
    return player.lastUnlockChapter < ENDLESS_CHAPTER ||
           (player.lastUnlockChapter == ENDLESS_CHAPTER && player.lastUnlockLevel < ENDLESS_LEVEL);
}

void MainDialog::ShowEndlessGame()
{
    // Set before Show, because AfterShow reads the flag to decide whether to press the endless
    // button itself.
    isShowEndlessGame = true;
    Show();
}

void MainDialog::PressEndless()
{
    // The request counts as answered even when the mode turns out to be locked; otherwise the next
    // show would repeat it.
    isShowEndlessGame = false;
    PlayUiSound(&UIAudio::advance);
    // Goes by the lock the player sees, which AfterShow set, rather than by asking endlessLocked
    // again.
    if (_endlessGameLock && _endlessGameLock->activeSelf()) {
        PopupDailog::Instance()->ShowMessage(Text(TEXT_ENDLESS_LOCKED));
        return;
    }
    // The first successful press ends the unlock tutorial. A press on the locked button returns
    // earlier and leaves the tutorial flag as it was.
    if (PlayerPrefsTools::IsFirstUnlockEndlessMode()) {
        PlayerPrefsTools::SetIsFirstUnlockEndlessMode(false);
        TutorialPlayDialog::Instance()->Hide();
    }
    GameManagerEX* progress = GameManagerEX::Instance();
    if (!progress->curLevelData || progress->curLevelData->endlessModeLevel.empty()) {
        engine::Log::Error("MainDialog: the level data has no endless level");
        return;
    }
    // The level has to be chosen before the dialog opens; the first endless level of the data is
    // the one used.
    LevelPassData::Instance()->SetCurLevel(progress->curLevelData->endlessModeLevel.front());
    EndlessTaskExplainDialog::Instance()->Show();
}

void MainDialog::OpenGiftPanel()
{
    Hide();
    GameConfig::CameraState = GarageCameraState::GiftCarShowCamera;
    GarageCameraManager::ShowCameraIfPresent();
    GiveVehiclePanel::Instance()->Show();
}

// Called back when the gift is granted. The gift panel goes at once, while the lobby's own hide
// depends on whether its Update is running.
void MainDialog::HidePanelsForGift()
{
    GiveVehiclePanel::Instance()->Hide();
    // The grant runs inside the countdown of this lobby's own frame: the lobby goes once that frame's
    // work is done, not under it.
    if (_inUpdate)
        _hideAfterUpdate = true;
    else
        Hide();
}

// ---- the garage page ----

bool MainDialog::IsRisingCarTipShow()
{
    CarManager* cars = CarManager::Instance();
    if (!cars->CarConfigSum)
        return false;
    GameManagerEX* progress = GameManagerEX::Instance();
    const std::vector<CarConfig>& list = cars->CarConfigSum->carConfigs;
    // Counts down with an unsigned index: the test comes before the decrement takes effect in the
    // body, so an empty list is left at once without wrapping into it.
    for (std::size_t i = list.size(); i-- > 0;) {
        const CarConfig& car = list[i];
        if (!progress->GetBoughtCar(car.carId))
            continue;
        // The level is the index of the next star's cost. A car at the top level has no entry
        // there and is passed over, however many fragments it has.
        const int s = car.baseStat.carLevel;
        if (s < 0 || s >= int(car.EveryStarLevelDebris.size()))
            continue;
        if (progress->GetCarDebrisNum(car.carDebristype) >= car.EveryStarLevelDebris[std::size_t(s)])
            return true;
    }
    return false;
}

void MainDialog::LoadingTime()
{
    // The number is taken now and compared when the delay ends. After a hide and a new show the
    // older callback sees a different number and leaves the build to the newer one.
    const int shown = ++_showGeneration;
    TimerManager::Instance()->AddDelayInvoke(HIDE_LOADING_DELAY, [this, shown, panel = PanelLifetime()] {
        // A build that falls due after the lobby hid (or showed again) is not made.
        if (!panel.expired() && shown == _showGeneration && IsVisble() && _isCreatCarCard) {
            // Cleared before building, so that the lists are made once per show.
            _isCreatCarCard = false;
            CreatCarCard();
            CreatVideoCarCard();
        }
        // Outside the test above, so the loading screen also goes away when no cards are built.
        Loading::Hide();
        if (PlayerPrefsTools::IsFirstLoadingToGarage())
            PlayerPrefsTools::SetIsFirstLoadingToGarage(false);
    });
}

void MainDialog::CreatCarCard()
{
    CarManager* cars = CarManager::Instance();
    // Must be set before CreatVideoCarCard runs, which reads the same member and makes no shop
    // cards without it.
    carConfigSum = cars->CarConfigSum;
    if (!carConfigSum)
        return;
    // The raised number voids a chain that is still running, so two builds can't both add cards to
    // caritems.
    CreateCarCardAt(0, ++_buildGeneration);
}

// Makes one card and asks for the next from its callback, which keeps caritems in catalogue order
// however long a single load takes. Running past the end, or an empty catalogue, leads to the
// ordering step.
void MainDialog::CreateCarCardAt(std::size_t index, int generation)
{
    if (!carConfigSum || index >= carConfigSum->carConfigs.size()) {
        OrderCarCards();
        return;
    }
    engine::Assets::InstantiateAsync(Vehicle_ITEM, _CarCardParent.get(),
                                     [this, index, generation, panel = PanelLifetime()](engine::SceneObject* made) {
                                         if (!made)
                                             return;
                                         // The lifetime test must stand first, because the
                                         // generation is a member and can't be read once the panel
                                         // is gone. A card made too late is destroyed here, since
                                         // no list holds it.
                                         if (panel.expired() || generation != _buildGeneration) {
                                             engine::Destroy(made);
                                             return;
                                         }
                                         UIVehicleCarditem* card = made->GetComponent<UIVehicleCarditem>();
                                         if (!card) {
                                             engine::Log::Error(std::string("MainDialog: the template ") +
                                                                Vehicle_ITEM + " has no UIVehicleCarditem");
                                             engine::Destroy(made);
                                             return;
                                         }
                                         caritems.push_back(card);
                                         CarConfig& car = carConfigSum->carConfigs[index];
                                         // Named by the car, so that a card is found by its path.
                                         made->name = std::string(Vehicle_ITEM) + std::to_string(car.carId);
                                         card->SetCarConfig(&car);
                                         made->transform().localScale = engine::Vector3::One();
                                         GameManagerEX* progress = GameManagerEX::Instance();
                                         // Ownership comes before fragments: an owned car is Owned
                                         // even with 0 fragments left, one not owned with at least
                                         // 1 is UnLock, and the rest are Lock. OrderCarCards sorts
                                         // by this value.
                                         card->cardState = progress->GetBoughtCar(car.carId) ? CarCardState::Owned
                                                           : progress->GetCarDebrisNum(car.carDebristype) > 0
                                                               ? CarCardState::UnLock
                                                               : CarCardState::Lock;
                                         // A place counted from 1 in catalogue order;
                                         // OrderCarCards later gives the card its place in the
                                         // shown list.
                                         card->ShowCardInfo(int(index) + 1);
                                         CreateCarCardAt(index + 1, generation);
                                     });
}

// Goes through the cards once per state and keeps the creation order within a state. Lock, Owned,
// UnLock, Owned thus become second, fourth, third, first. Only the scene order changes; caritems
// keeps the catalogue order.
void MainDialog::OrderCarCards()
{
    // The fade window counts cards as the list shows them, owned ones first, not by catalogue place.
    int sibling = 0;
    for (CarCardState state : {CarCardState::Owned, CarCardState::UnLock, CarCardState::Lock})
        for (const auto& ref : caritems)
            if (UIVehicleCarditem* card = ref.get(); card && card->cardState == state) {
                // The sibling index counts from 0 and the child index from 1, so the increment
                // between the two calls matters: the first card gets 0 and then 1.
                card->transform().SetSiblingIndex(sibling++);
                card->SetChildIndex(sibling);
                // A list too short to fade shows every card.
                card->SetCanvasGroup(1,
                                     caritems.size() < std::size_t(CARD_FADE_MIN_CARDS) ? sibling : CARD_WINDOW_ROWS);
            }
    // The window just set is the one for the top of the list. If the list is already scrolled, the
    // call below finds another row and moves the window there.
    _garageItemMoveBeforeNum = 0;
    SetGarageItemCanvasGroup();
}

void MainDialog::CreatVideoCarCard()
{
    // The shop cards come with their own template; a build without it leaves the list empty.
    if (!carConfigSum || !engine::Assets::Manager().HasAddress(VehicleCard_ITEM))
        return;
    // The shop has its own counter, so rebuilding the garage list after new fragments does not
    // stop shop cards still being made.
    CreateShopCardAt(0, ++_shopGeneration);
}

// The same chain as for the garage cards, but without an ordering step: the shop keeps the
// catalogue order.
void MainDialog::CreateShopCardAt(std::size_t index, int generation)
{
    if (!carConfigSum || index >= carConfigSum->carConfigs.size())
        return;
    engine::Assets::InstantiateAsync(VehicleCard_ITEM, _shopVehicleCardParent.get(),
                                     [this, index, generation, panel = PanelLifetime()](engine::SceneObject* made) {
                                         if (!made)
                                             return;
                                         // As with the garage cards, the lifetime is tested before
                                         // any member is read, and an overtaken card is destroyed.
                                         if (panel.expired() || generation != _shopGeneration) {
                                             engine::Destroy(made);
                                             return;
                                         }
                                         AddShopCard(*made, carConfigSum->carConfigs[index]);
                                         CreateShopCardAt(index + 1, generation);
                                     });
}

// An object without the expected component is logged and destroyed. The caller goes on to the next
// car, so one such card does not end the list.
void MainDialog::AddShopCard(engine::SceneObject& made, CarConfig& car)
{
    AdFragmentsItem* item = made.GetComponent<AdFragmentsItem>();
    if (!item) {
        engine::Log::Error(std::string("MainDialog: the template ") + VehicleCard_ITEM + " has no AdFragmentsItem");
        engine::Destroy(&made);
        return;
    }
    // Registered as soon as it is accepted, because Destroy reaches shop cards through this list
    // alone.
    vehicleCardItems.push_back(&made);
    // Named by the car, so that a card is found by its path.
    made.name = std::string(VehicleCard_ITEM) + std::to_string(car.carId);
    made.transform().localScale = engine::Vector3::One() * SHOP_CARD_SCALE;
    // The car has to be set before ShowCardInfo is called to fill the card from it.
    item->carConfig = &car;
    item->ShowCardInfo();
}

// Builds the whole garage list anew, because added fragments can turn a Lock card into UnLock and
// so change its place as well as its text.
void MainDialog::Instance_onAddCarDebris()
{
    if (!IsVisble())
        return;
    _garageItemMoveBeforeNum = 0;
    _garageItemMoveAfterNum = 0;
    // The old cards must go before the new chain starts, or both sets would stand in the list
    // together.
    DestroyCarCards();
    CreatCarCard();
}

// Finds the row at the top of the scrolled list and gives each card the window of rows to show.
// Short lists are left out, as OrderCarCards has already opened their window fully.
void MainDialog::SetGarageItemCanvasGroup()
{
    if (caritems.size() < std::size_t(CARD_FADE_MIN_CARDS) || _currentPageIndex != PAGE_GARAGE)
        return;
    const int y = int(_CarCardParent->localPosition.y);
    // The division cuts off the part row: scrolled by two and a half rows gives row 2. Pulled down
    // past the top, y is negative and the result is 0, by truncation within one row and by the
    // test beyond it.
    const int row = y > -CARD_ROW_HEIGHT ? y / CARD_ROW_HEIGHT : 0;
    _garageItemMoveAfterNum = row;
    // Scroll events come far more often than the row changes, so the cards are touched only when a
    // new row is reached.
    if (row == _garageItemMoveBeforeNum)
        return;
    _garageItemMoveBeforeNum = row;
    for (const auto& ref : caritems)
        if (UIVehicleCarditem* card = ref.get())
            card->SetCanvasGroup(row, row + CARD_WINDOW_ROWS);
}

// The first entry is the first car of the catalogue, which need not be the card at the top of the
// shown list.
void MainDialog::TutorialClickVehicleItem()
{
    if (!PlayerPrefsTools::IsCanSynthesisVehicleTutorial() || caritems.empty())
        return;
    if (UIVehicleCarditem* first = caritems.front().get())
        first->TutorialClickBtn();
}

void MainDialog::DestroyCarCards()
{
    // Raised first, so that a card still being made is destroyed on arrival instead of joining the
    // emptied list.
    ++_buildGeneration;
    // A reference can be empty when its card has already been destroyed elsewhere, so each is
    // tested.
    for (const auto& ref : caritems)
        if (UIVehicleCarditem* card = ref.get())
            engine::Destroy(&card->gameObject());
    caritems.clear();
}

// Clears what one show has built, so that the next AfterShow starts from nothing. The bound
// controls from Init stay.
void MainDialog::Destroy()
{
    _garageItemMoveBeforeNum = 0;
    _garageItemMoveAfterNum = 0;
    DestroyCarCards();
    // Shop cards have no clearing function of their own, so their running chain is voided here.
    ++_shopGeneration;
    for (const auto& ref : vehicleCardItems)
        if (engine::SceneObject* item = ref.get())
            engine::Destroy(item);
    vehicleCardItems.clear();
    _pagePosList.clear();
    texts.clear();
    btnimages.clear();
    // Values that no sync can match, which forces both labels to be written on the next show.
    _energyShown = -1000000;
    _countDownShown = -1;
}

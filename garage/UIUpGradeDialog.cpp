/*
 * Runs the upgrade screen, where one of four property rows is selected and its next level is
 * bought with coins. AfterShow takes the car on display from CarManager, subscribes to the coin
 * and upgrade events and selects MaxSpeed; ShowBtn, ShowLayout and ShowCarInfo then paint from
 * that car and from the selection kept in GameConfig::CarPropertiesUp. Purchase raises a level
 * through CarManager but repaints nothing itself: the upgrade events do that through Refresh.
 * AfterHide drops the subscriptions, and Init has to bind the parts before any of this.
 */
#include "garage/UIUpGradeDialog.h"

#include "garage/CarPropertyDisplay.h"
#include "garage/GarageCameraManager.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/VehicleInfoDialog.h"
#include "screens/ScreenTexts.h"
#include "screens/VehicleSeletDialog.h"
#include "services/StatManager.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/config/CarPropertyContent.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/anim/Animation.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

// Height and y of each row (CarProperties order) for each selected property.
struct RowPlace
{
    float height;
    float y;
};
constexpr float OPEN = UIUpGradeDialog::OPEN_HEIGHT;
constexpr float FOLD = UIUpGradeDialog::FOLDED_HEIGHT;
// The first index is the selected property, the second the row being placed, so the diagonal holds
// the open rows. With property 1 selected, row 0 is folded at y -39 and row 1 is open at y 373.
constexpr RowPlace PLACES[4][4] = {
    {{OPEN, 154}, {FOLD, 558}, {FOLD, -258.4f}, {FOLD, -480}},
    {{FOLD, -39}, {OPEN, 373}, {FOLD, -258.4f}, {FOLD, -480}},
    {{FOLD, 333.4f}, {FOLD, 550}, {OPEN, -73}, {FOLD, -480}},
    {{FOLD, 333.4f}, {FOLD, 550}, {FOLD, 112}, {OPEN, -306}},
};

// The two events sent for one upgrade: `every` goes through StatManager::Event, `first` through
// FirstEvent.
struct UpgradeEvents
{
    StatEvent every;
    StatEvent first;
};
// Indexed by int(property), so the entries must stay in CarProperties order.
constexpr UpgradeEvents EVENTS[4] = {
    {StatEvent::EveryCarAcceUpLevelNum, StatEvent::EveryCarAcceUpLevelPlayer},
    {StatEvent::EveryCarMaxSpeedUpLevelNum, StatEvent::EveryCarMaxSpeedUpLevelPlayer},
    {StatEvent::EveryCarNitrogenUpLevelNum, StatEvent::EveryCarNitrogenUpLevelPlayer},
    {StatEvent::EveryCarShieldUpLevelNum, StatEvent::EveryCarShieldUpLevelPlayer},
};

void SetFill(const engine::Ref<engine::Image>& image, float fill)
{
    if (engine::Image* i = image.get())
        i->fillAmount = fill;
}

// ShowCameraIfPresent takes no argument, so the wanted state has to be in GameConfig before the
// call.
void SetCamera(GarageCameraState state)
{
    GameConfig::CameraState = state;
    GarageCameraManager::ShowCameraIfPresent();
}

} // namespace

// ---- binding ----

void UIUpGradeDialog::Init()
{
    UIDialog::Init();
    const std::string grade = std::string(PATH_GRADE) + "/";
    _anim = &Find<engine::Animation>("");
    _textCoin = &Find<engine::Text>(PATH_COIN);
    _btnBack = &BindButton(PATH_BACK);
    _textRankTitle = &Find<engine::Text>(grade + "TextTitle");
    _textUp = &Find<engine::Text>(grade + "TextUP");
    _textCarLevel = &Find<engine::Text>(grade + "TextGrade");
    _textCurCarValue = &Find<engine::Text>(grade + "TextValue/Text");
    _textMaxCarValue = &Find<engine::Text>(grade + "TextValue");
    _btnUp = &BindButton(PATH_UP);
    _textBtnTitle = &Find<engine::Text>(std::string(PATH_UP) + "/Text");
    _textBtnUpValue = &Find<engine::Text>(std::string(PATH_UP) + "/Text/TextValue");
    _btnNoCoinUp = &BindButton(PATH_NO_COIN_UP);
    _textBtnNoCoinTitle = &Find<engine::Text>(std::string(PATH_NO_COIN_UP) + "/Text");
    _textBtnNoCoinTitleValue = &Find<engine::Text>(std::string(PATH_NO_COIN_UP) + "/TextValue");
    _maxUp = &FindTran(PATH_MAX_UP).gameObject();
    _textMaxUp = &Find<engine::Text>(std::string(PATH_MAX_UP) + "/Text");
    // ROWS must name the rows in CarProperties order, because the rest of the class indexes _rows
    // by property.
    for (std::size_t p = 0; p < _rows.size(); ++p) {
        const std::string path = std::string("MiddlePart/") + ROWS[p];
        const std::string row = path + "/";
        Row& r = _rows[p];
        r.rect = &Find<engine::RectTransform>(path);
        r.anim = &Find<engine::Animation>(path);
        r.light = &FindTran(row + "ImageLight").gameObject();
        r.open = &FindTran(row + "StateOpen").gameObject();
        r.advise = &FindTran(row + "AdvisePart").gameObject();
        r.adviseRect = &Find<engine::RectTransform>(row + "AdvisePart");
        r.adviseText = &Find<engine::Text>(row + "AdvisePart/Text");
        r.tab = &BindButton(row + "button");
        r.name = &Find<engine::Text>(row + "TextAttribute");
        r.level = &Find<engine::Text>(row + "Textvalue");
        r.levelLabel = &Find<engine::Text>(row + "Textvalue/TextGrade");
        // valueState and upState are two views of the same value: ShowBtn shows upState on the
        // selected row and valueState on the others.
        r.valueState = &FindTran(row + "StateValue/TextValue").gameObject();
        r.valueText = &Find<engine::Text>(row + "StateValue/TextValue");
        r.marker = &FindTran(row + "StateValue/TextValue/Image").gameObject();
        r.upState = &FindTran(row + "StateValue/TextUP").gameObject();
        r.upText = &Find<engine::Text>(row + "StateValue/TextUP");
        r.increment = &FindTran(row + "StateValue/TextUP/TextValue").gameObject();
        r.incrementText = &Find<engine::Text>(row + "StateValue/TextUP/TextValue");
        r.loadBar = &Find<engine::Image>(row + "ProgressBar/StateLoad");
        r.upBar = &Find<engine::Image>(row + "ProgressBar/StateUP");
    }
}

// ---- showing ----

void UIUpGradeDialog::DialogJudgeShow(UIUpGradeDialogBackType dialogBackType)
{
    // Kept until the back button is pressed, when OnBtnClick reads it to choose the next screen.
    _dialogBackType = dialogBackType;
    Show();
}

void UIUpGradeDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void UIUpGradeDialog::AfterShow()
{
    UIDialog::AfterShow();
    WriteStaticTexts();
    // All three are hidden before the car is checked, so a screen without a car offers no
    // purchase; ShowBtn brings back the one that applies.
    SetShown(_btnNoCoinUp, false);
    SetShown(_btnUp, false);
    SetShown(_maxUp, false);
    CarManager* cars = CarManager::Instance();
    curShowCarConfig = cars->CurShowCarConfig;
    // With no car nothing is subscribed or painted, and the null pointer also makes later calls to
    // ShowBtn and ShowCarInfo return at once.
    if (!curShowCarConfig) {
        engine::Log::Error("UIUpGradeDialog: no car is on display (CarManager::CurShowCarConfig is null)");
        return;
    }
    GameManagerEX* progress = GameManagerEX::Instance();
    const engine::Lifetime panel = PanelLifetime();
    // Each slot in _subscriptions belongs to a fixed event: coins first, then the four upgrades.
    // AfterHide relies on the same order to unsubscribe.
    _subscriptions[0] = progress->OnChangeCoin.Subscribe(panel, [this] { Instance_OnChangeCoin(); });
    WriteCoins();
    // Starts the old rating at the present one, so the first ShowCarInfo has no earlier car's
    // rating to animate from.
    _oldForce = int(cars->CurForceNum());
    _subscriptions[1] = cars->onAceeleraUp.Subscribe(panel, [this] { OnAceeleraUp(); });
    _subscriptions[2] = cars->onHighSpeedUp.Subscribe(panel, [this] { OnHighSpeedUp(); });
    _subscriptions[3] = cars->onNitrogenUp.Subscribe(panel, [this] { OnNitrogenUp(); });
    _subscriptions[4] = cars->onShieldUp.Subscribe(panel, [this] { OnShieldUp(); });
    // A tab lock left from the last visit would keep a row out of reach: every opening starts open.
    for (Row& r : _rows)
        if (engine::Button* tab = r.tab.get())
            tab->interactable = true;
    // The selection is global and outlives the panel, so it is reset here; otherwise the screen
    // would open on the row chosen last time.
    GameConfig::CarPropertiesUp = CarProperties::MaxSpeed;
    // Must be set before the painting calls below, since ShowBtn and ShowCarInfo do nothing while
    // it is null.
    carPropertyContent = &cars->GetPropertyContentConfig(curShowCarConfig->carId);
    ShowBtn();
    ShowLayout();
    ShowCarInfo();
}

void UIUpGradeDialog::AfterHide()
{
    UIDialog::AfterHide();
    CarManager* cars = CarManager::Instance();
    // Must list the events in the order AfterShow filled _subscriptions, or a handle would be
    // given to the wrong event.
    engine::Event<>* events[] = {&GameManagerEX::Instance()->OnChangeCoin, &cars->onAceeleraUp, &cars->onHighSpeedUp,
                                 &cars->onNitrogenUp, &cars->onShieldUp};
    // Slots are empty when AfterShow stopped for lack of a car. Resetting each used slot makes a
    // second hide harmless.
    for (std::size_t i = 0; i < _subscriptions.size(); ++i)
        if (_subscriptions[i]) {
            events[i]->Unsubscribe(*_subscriptions[i]);
            _subscriptions[i].reset();
        }
}

void UIUpGradeDialog::WriteStaticTexts()
{
    for (std::size_t p = 0; p < _rows.size(); ++p) {
        // The property names have consecutive text ids in row order: row 0 takes 1004001 and row 2
        // takes 1004003.
        SetText(_rows[p].name, LanguageText(1004001 + int(p)));
        SetText(_rows[p].adviseText, LanguageText(2016002));
        SetText(_rows[p].levelLabel, LanguageText(2016001));
    }
    SetText(_textBtnUpValue, LanguageText(2016004));
    SetText(_textRankTitle, LanguageText(1005001));
}

void UIUpGradeDialog::WriteCoins()
{
    SetText(_textCoin, std::to_string(GameManagerEX::Instance()->playerData.gold));
}

void UIUpGradeDialog::Instance_OnChangeCoin()
{
    WriteCoins();
}

// Full repaint for callers outside the upgrade events. Through ShowLayout it also replays the fold
// and open clips of the rows.
void UIUpGradeDialog::RefresshInfo()
{
    ShowBtn();
    ShowLayout();
    ShowCarInfo();
}

// Repaint after an upgrade. It leaves ShowLayout out because the selection has not changed, and
// replaying the row clips would disturb the one Purchase starts.
void UIUpGradeDialog::Refresh()
{
    ShowBtn();
    ShowCarInfo();
}

void UIUpGradeDialog::OnAceeleraUp()
{
    Refresh();
}
void UIUpGradeDialog::OnHighSpeedUp()
{
    Refresh();
}
void UIUpGradeDialog::OnNitrogenUp()
{
    Refresh();
}
void UIUpGradeDialog::OnShieldUp()
{
    Refresh();
}

// Tells whether the property can rise no further at all, unlike CapOf, which gives the limit at
// the current star. Any value other than the first three is taken as the shield.
bool UIUpGradeDialog::IsFull(CarProperties property)
{
    CarManager* cars = CarManager::Instance();
    switch (property) {
    case CarProperties::Acceleration:
        return cars->IsAceeleraFull();
    case CarProperties::MaxSpeed:
        return cars->IsMaxSpeedFull();
    case CarProperties::Nitrogen:
        return cars->IsNitorgenFull();
    default:
        return cars->IsShieldFull();
    }
}

// The level limit at the car's current star. A property that has reached it without being full
// makes ShowBtn show the notice instead of the buy button.
int UIUpGradeDialog::CapOf(CarProperties property) const
{
    const CarManager* cars = CarManager::Instance();
    switch (property) {
    case CarProperties::Acceleration:
        return cars->CurStarMaxAceelerLevel();
    case CarProperties::MaxSpeed:
        return cars->CurMaxHighSpeedLevel();
    case CarProperties::Nitrogen:
        return cars->CurMaxNitrogenLevel();
    default:
        return cars->CurMaxShieldLevel();
    }
}

// The price of the next level, -1 when the table lists none.
int UIUpGradeDialog::PriceOf(CarProperties property) const
{
    // The current level is the index of the next level's price: with five prices, level 0 reads
    // the first, level 4 the last, and level 5 gives -1. Both pointers are dereferenced unchecked,
    // so callers must test them first.
    const std::vector<int>& prices = CarPropertyDisplay::Prices(*carPropertyContent, property);
    const int level = CarPropertyDisplay::Level(curShowCarConfig->baseStat, property);
    return level >= 0 && level < int(prices.size()) ? prices[std::size_t(level)] : -1;
}

// Chooses between three states for the selected property: full, with nothing to buy; below the
// star's cap, with the buy button; or at the cap, with the notice and the delayed advice.
void UIUpGradeDialog::ShowBtn()
{
    if (!curShowCarConfig || !carPropertyContent)
        return;
    const CarProperties selected = GameConfig::CarPropertiesUp;
    for (CarProperties p : CarPropertyDisplay::ALL) {
        Row& r = _rows[std::size_t(p)];
        const bool isSelected = p == selected;
        // Only unselected rows are cleared here; the advice on the selected row is settled by the
        // branches below.
        if (!isSelected)
            SetShown(r.advise, false);
        SetShown(r.upState, isSelected);
        SetShown(r.valueState, !isSelected);
    }
    Row& row = _rows[std::size_t(selected)];
    const int level = CarPropertyDisplay::Level(curShowCarConfig->baseStat, selected);
    const int price = PriceOf(selected);
    if (IsFull(selected)) {
        SetShown(_textUp, false);
        SetShown(_btnUp, false);
        SetShown(_maxUp, false);
    } else {
        CarManager* cars = CarManager::Instance();
        // Listed in CarProperties order because the selected property is used as the index.
        const float gains[] = {cars->AceeleraUpvalue(), cars->MaxSpeedUpvalue(), cars->NitrogenUpvalue(),
                               cars->ShieldUpvalue()};
        SetShown(_textUp, true);
        // Rounded up, so a gain of 2.3 is shown as 3 and a small positive gain does not appear as
        // zero.
        SetText(_textUp, "+" + CarPropertyDisplay::General(std::ceil(gains[std::size_t(selected)])));
        if (level < CapOf(selected)) {
            SetShown(_btnUp, true);
            SetShown(_btnNoCoinUp, false);
            SetShown(_maxUp, false);
            SetShown(row.advise, false);
            // Too few coins change only the title: the button stays in place, and pressing it
            // leads to the tip in Purchase. Coins equal to the price are enough.
            const bool affordable = GameManagerEX::Instance()->playerData.gold >= price;
            SetText(_textBtnTitle, LanguageText(affordable ? 2016004 : 2016005));
        } else {
            // The star's cap is reached but the property is not full, for example level 10 with a
            // cap of 10, so the notice takes the place of the buy button.
            SetShown(_btnUp, false);
            SetShown(_btnNoCoinUp, false);
            SetShown(_maxUp, true);
            SetText(_textMaxUp, LanguageText(2016003));
            if (engine::RectTransform* advise = row.adviseRect.get())
                advise->SetAnchoredPosition(NOTICE_POSITION);
            // The advice appears after NOTICE_DELAY. The callback holds the row's reference and
            // the panel's lifetime instead of `this`, and does nothing once that lifetime has
            // expired.
            TimerManager::Instance()->AddDelayInvoke(NOTICE_DELAY, [advise = row.advise, panel = PanelLifetime()] {
                if (!panel.expired())
                    SetShown(advise, true);
            });
        }
    }
    SetText(row.level, std::to_string(level));
    // PriceOf returns -1 when there is no next price; this test keeps that value off the buttons,
    // which then keep their earlier text.
    if (level < int(CarPropertyDisplay::Values(*carPropertyContent, selected).size()) && price >= 0) {
        SetText(_textBtnUpValue, std::to_string(price));
        SetText(_textBtnNoCoinTitleValue, std::to_string(price));
    }
}

// Places all four rows for the current selection and plays the fold and open clips. It reads no
// car data, so it can run whether or not a car is set.
void UIUpGradeDialog::ShowLayout()
{
    const CarProperties selected = GameConfig::CarPropertiesUp;
    for (CarProperties p : CarPropertyDisplay::ALL) {
        Row& r = _rows[std::size_t(p)];
        const RowPlace place = PLACES[int(selected)][int(p)];
        if (engine::RectTransform* rect = r.rect.get()) {
            rect->sizeDelta.y = place.height;
            rect->SetAnchoredPosition({0.0f, place.y});
            // Folded rows are put back to normal scale; the selected row is left out, as it gets
            // the ANIM_UP clip below.
            if (p != selected)
                rect->transform().localScale = {1.0f, 1.0f, 1.0f};
        }
    }
    // Must run while lastCarPropertie still names the row that was open. After the assignment
    // below it would fold the newly selected row instead.
    ShowCloseAnim();
    if (engine::Animation* anim = _rows[std::size_t(selected)].anim.get())
        anim->Play(ANIM_UP);
    lastCarPropertie = CarPropertyDisplay::Name(selected);
    for (CarProperties p : CarPropertyDisplay::ALL) {
        SetShown(_rows[std::size_t(p)].open, p == selected);
        SetShown(_rows[std::size_t(p)].light, p == selected);
    }
}

// Folds the row whose property name equals lastCarPropertie; if no name matches, no clip is
// played.
void UIUpGradeDialog::ShowCloseAnim()
{
    for (CarProperties p : CarPropertyDisplay::ALL) {
        if (lastCarPropertie != CarPropertyDisplay::Name(p))
            continue;
        if (engine::Animation* anim = _rows[std::size_t(p)].anim.get()) {
            // Playing, sampling at time 0 and stopping puts the row in the first pose of
            // ANIM_UPIMAGE. An upgrade clip cut short would otherwise leave its half-finished pose
            // under the fold-out clip.
            anim->Play(ANIM_UPIMAGE);
            anim->Sample(ANIM_UPIMAGE, 0.0f);
            anim->Stop();
            anim->Play(ANIM_UPOUT);
        }
    }
}

// Writes the car's grade and ratings, then the value, increment and bars of each row. The choice
// of which value view is visible is left to ShowBtn.
void UIUpGradeDialog::ShowCarInfo()
{
    if (!curShowCarConfig || !carPropertyContent)
        return;
    CarManager* cars = CarManager::Instance();
    const CarConfig& car = *curShowCarConfig;
    SetText(_textCarLevel, std::string(engine::EnumName(car.carLevel)));
    SetText(_textMaxCarValue, CarPropertyDisplay::General(cars->MaxForce(car)));
    // The fraction is cut off, not rounded: 512.9 becomes 512. AfterShow converts the same way, so
    // the old and new ratings compare as whole numbers.
    const int rating = int(cars->CurForceNum());
    if (engine::Text* text = _textCurCarValue.get())
        GameManagerEX::Instance()->DigitalAnimation(rating, _oldForce, *text);
    // Updated only after the animation call, which needs the previous rating; done earlier, it
    // would receive the same number twice.
    _oldForce = rating;
    // A star level beyond the list of ceilings, such as 6 with five entries, ends the painting
    // here: the buy button and notice are hidden and the rows keep what they showed. A level equal
    // to the count still goes on.
    if (car.baseStat.carLevel > int(car.carCeilings.size())) {
        SetShown(_btnUp, false);
        SetShown(_maxUp, false);
        return;
    }
    for (CarProperties p : CarPropertyDisplay::ALL) {
        Row& r = _rows[std::size_t(p)];
        const int level = CarPropertyDisplay::Level(car.baseStat, p);
        const float v = CarPropertyDisplay::ValueAt(*carPropertyContent, p, level);
        // Both views get the same value, whichever is visible, so SelectTab can switch rows
        // without calling ShowCarInfo.
        SetText(r.valueText, CarPropertyDisplay::ValueText(p, v));
        SetText(r.upText, CarPropertyDisplay::ValueText(p, v));
        SetFill(r.loadBar, CarPropertyDisplay::BarFill(p, v));
        const bool full = IsFull(p);
        SetShown(r.increment, !full);
        // A full property has no next level to look up, so its preview bar is emptied and its
        // increment stays hidden.
        if (full) {
            SetFill(r.upBar, 0.0f);
        } else {
            const float next = CarPropertyDisplay::ValueAt(*carPropertyContent, p, level + 1);
            SetText(r.incrementText, CarPropertyDisplay::IncrementText(p, v, next));
            // This bar reaches to the next level's value and loadBar to the present one, so the
            // difference between them is what an upgrade adds.
            SetFill(r.upBar, CarPropertyDisplay::BarFill(p, next));
        }
        // Marks a row that can still be raised at the current star. It goes out at the star's cap,
        // even if the property is not yet full.
        SetShown(r.marker, level < CapOf(p));
    }
}

// ---- buttons ----

void UIUpGradeDialog::PlayVoice(bool propertyUp)
{
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(propertyUp ? audio->uiAudio->carPropertyUp : audio->uiAudio->advance);
}

void UIUpGradeDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    if (!btn || !curShowCarConfig || !carPropertyContent)
        return;
    // Compared by address with the bound buttons. Purchase and back return at once, so only other
    // buttons reach the tab search at the end.
    if (btn == _btnUp.get()) {
        Purchase();
        return;
    }
    if (btn == _btnBack.get()) {
        Hide();
        PlayVoice(false);
        switch (_dialogBackType) {
        case UIUpGradeDialogBackType::backVehicleInfo:
            VehicleInfoDialog::Instance()->Show();
            SetCamera(GarageCameraState::CarInfoCamera);
            break;
        case UIUpGradeDialogBackType::backVehicleSelect:
            VehicleSeletDialog::Instance()->Show();
            SetCamera(GarageCameraState::CarSelectCamera);
            break;
        // Ends on the same selection screen and camera as backVehicleSelect, with the camera
        // switched before the dialog is shown.
        case UIUpGradeDialogBackType::backVehicleUpgradePrompt:
            SetCamera(GarageCameraState::CarSelectCamera);
            VehicleSeletDialog::Instance()->Show();
            break;
        // Opens no other dialog and leaves the camera alone; the panel just closes.
        case UIUpGradeDialogBackType::backFailDialog:
            break;
        }
        return;
    }
    for (CarProperties p : CarPropertyDisplay::ALL)
        if (btn == _rows[std::size_t(p)].tab.get())
            SelectTab(p);
}

// Tries to buy one level of the selected property. The click sounds in every case, while the
// upgrade sound, clip and events follow only a successful raise.
void UIUpGradeDialog::Purchase()
{
    PlayVoice(false);
    const CarProperties p = GameConfig::CarPropertiesUp;
    GameManagerEX* progress = GameManagerEX::Instance();
    // The coins are checked before anything changes: short of the price, only the tip opens.
    if (progress->playerData.gold < PriceOf(p)) {
        StatManager::instance()->Event(StatEvent::FirstCoinNoToUpLevelNum,
                                       StatManager::LevelLabel(progress->CurLevelChapter(), progress->CurLevel()));
        ResourcesNotEnoughTipdialog::Instance()->ShowTip(ResourcesNotEnoughTipType::coinsNotEnough);
        return;
    }
    CarManager* cars = CarManager::Instance();
    // No coins are taken in this method itself. A false result ends it without the upgrade sound,
    // clip or events.
    const bool raised = p == CarProperties::Acceleration ? cars->AceeleraUp()
                        : p == CarProperties::MaxSpeed   ? cars->HighSpeedUp()
                        : p == CarProperties::Nitrogen   ? cars->NitrogenUp()
                                                         : cars->ShieldUp();
    if (!raised)
        return;
    PlayVoice(true);
    RestartRowClip(_rows[std::size_t(p)].anim.get());
    // The level is read after the raise, so going from 3 to 4 reports 4.
    SendUpgradeEvents(p, CarPropertyDisplay::Level(curShowCarConfig->baseStat, p));
}

// Handles three cases: a running upgrade clip is rewound, an idle row starts it, and a row busy
// with another clip, such as its opening one, is left to finish.
void UIUpGradeDialog::RestartRowClip(engine::Animation* anim)
{
    if (!anim)
        return;
    if (anim->IsPlaying(ANIM_UPIMAGE)) {
        // Buying again while the clip runs takes it back to time 0, so each purchase is seen from
        // its start.
        anim->Play(ANIM_UPIMAGE);
        anim->Sample(ANIM_UPIMAGE, 0.0f);
    } else if (!anim->isPlaying()) {
        anim->Play(ANIM_UPIMAGE);
    }
}

void UIUpGradeDialog::SendUpgradeEvents(CarProperties property, int level)
{
    // Both events carry the car id and level as text: car 12 at level 4 sends "12" and "4".
    const StatAttributes attributes{{std::to_string(curShowCarConfig->carId), std::to_string(level)}};
    StatManager::instance()->Event(EVENTS[int(property)].every, attributes);
    StatManager::instance()->FirstEvent(EVENTS[int(property)].first, attributes);
}

void UIUpGradeDialog::SelectTab(CarProperties property)
{
    PlayVoice(false);
    // Set before the two calls below, as both read the selection from GameConfig and would
    // otherwise paint the old row.
    GameConfig::CarPropertiesUp = property;
    ShowLayout();
    ShowBtn();
    LockTabs();
}

// Blocks all tabs for TAB_LOCK_TIME after a choice, so a second tap cannot start another row
// change while the clips are getting under way.
void UIUpGradeDialog::LockTabs()
{
    for (Row& r : _rows)
        if (engine::Button* tab = r.tab.get())
            tab->interactable = false;
    // The callback uses `this`, so the panel's lifetime is captured as well and checked before any
    // member is touched.
    TimerManager::Instance()->AddDelayInvoke(TAB_LOCK_TIME, [this, panel = PanelLifetime()] {
        if (panel.expired())
            return;
        // The selection is read when the timer fires, not when it was set. The selected row's tab
        // stays locked, since choosing it again would change nothing.
        for (CarProperties p : CarPropertyDisplay::ALL)
            if (engine::Button* tab = _rows[std::size_t(p)].tab.get())
                tab->interactable = p != GameConfig::CarPropertiesUp;
    });
}

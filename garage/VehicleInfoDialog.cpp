/*
 * Shows one car with its fragments, stars and properties, and offers the actions its progress
 * allows. AfterShow takes the car on display from CarManager, then ShowInfo draws the stars and
 * the state while ShowCarInfo draws the property rows; a browse step repeats both. StateOf reduces
 * the player's progress to one state, from which ShowState picks the visible buttons. Stars and
 * video answers arrive later, so they carry a generation number or a car id to be matched against.
 */
#include "garage/VehicleInfoDialog.h"

#include "garage/CarPropertyDisplay.h"
#include "garage/GarageCameraManager.h"
#include "garage/GetCarOrUpStarDialog.h"
#include "garage/MainDialog.h"
#include "garage/ResourcesNotEnoughTipdialog.h"
#include "garage/UIUpGradeDialog.h"
#include "garage/VehicleShowDialog.h"
#include "screens/ScreenTexts.h"
#include "services/StatManager.h"
#include "tutorial/TutorialPlayDialog.h"

#include "core/audio/AudioManager.h"
#include "core/audio/UIAudio.h"
#include "core/boot/Loading.h"
#include "core/config/CarPropertyContent.h"
#include "core/config/LanguageManager.h"
#include "core/foundation/TimerManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"
#include "core/progress/PlayerPrefsName.h"
#include "core/progress/PlayerPrefsTools.h"
#include "core/progress/ProgressStore.h"

#include "engine/anim/Animation.h"
#include "engine/assets/Assets.h"
#include "engine/assets/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <stdexcept>
#include <string>

using screens::LanguageText;
using screens::SetShown;
using screens::SetText;

namespace {

std::string Format(int id, int value)
{
    return LanguageManager::Instance()->GetValueToFormat(id, {std::to_string(value)});
}

// The fragments the next star costs: entry s of the list, its last entry past its end.
int StarCost(const CarConfig& car)
{
    const std::vector<int>& costs = car.EveryStarLevelDebris;
    // With no costs listed the next star costs nothing, so any fragment count is enough for it.
    if (costs.empty())
        return 0;
    // With costs 10, 20, 40, level 1 gives 20, and level 3 or higher gives 40. A negative level
    // counts as 0.
    const std::size_t s = std::size_t(std::max(0, car.baseStat.carLevel));
    return costs[std::min(s, costs.size() - 1)];
}

bool Owned(const CarConfig& car)
{
    // Ownership is a matter of the player's progress, looked up by car id; the config itself is
    // not asked.
    return GameManagerEX::Instance()->GetBoughtCar(car.carId) != nullptr;
}

int Fragments(const CarConfig& car)
{
    // Fragments are counted by fragment type, not by car id.
    return GameManagerEX::Instance()->GetCarDebrisNum(car.carDebristype);
}

float Ratio(int count, int goal)
{
    // 5 of 20 gives 0.25 and 30 of 20 gives 1. A goal of zero or less counts as reached, which
    // also avoids the division.
    return goal > 0 ? std::clamp(float(count) / float(goal), 0.0f, 1.0f) : 1.0f;
}

void SetFill(const engine::Ref<engine::Image>& image, float fill)
{
    if (engine::Image* i = image.get())
        i->fillAmount = fill;
}

} // namespace

// ---- binding ----

void VehicleInfoDialog::Init()
{
    UIDialog::Init();
    const std::string info = std::string(PATH_INFO) + "/";
    const std::string buttons = std::string(PATH_BUTTONS) + "/";
    const std::string fragments = std::string(PATH_FRAGMENTS) + "/";
    _anim = &Find<engine::Animation>("");
    _textCoin = &Find<engine::Text>(PATH_COIN);
    _btnBack = &BindButton(PATH_BACK);
    _textCarName = &Find<engine::Text>(info + "TextName");
    _textCurDebirValue = &Find<engine::Text>(fragments + "ProgressPart/TextValue");
    _progressCompound = &Find<engine::Image>(fragments + "ProgressPart/ProgressBar/StateCompound");
    _progressRising = &Find<engine::Image>(fragments + "ProgressPart/ProgressBar/StateRising");
    _progressNormal = &Find<engine::Image>(fragments + "ProgressPart/ProgressBar/StateNormal");
    _stateRising = &FindTran(fragments + "StateRising").gameObject();
    _stateNormal = &FindTran(fragments + "StateNormal").gameObject();
    _starPart = &FindTran(PATH_STARS);
    _btnLeft = &BindButton(PATH_LEFT);
    _btnRight = &BindButton(PATH_RIGHT);
    _btnShowCar = &BindButton(PATH_SHOW_CAR);
    _btnViewMax = &BindButton(PATH_VIEW_MAX);
    _btnUpLevel = &BindButton(PATH_UP);
    _textBtnUplevel = &Find<engine::Text>(std::string(PATH_UP) + "/Text");
    _btnRisingStar = &BindButton(PATH_RISING);
    _textBtnRisingStar = &Find<engine::Text>(std::string(PATH_RISING) + "/Text");
    _btnUnRisingStar = &BindButton(PATH_UN_RISING);
    _textUnRising = &Find<engine::Text>(std::string(PATH_UN_RISING) + "/Text");
    _textUnRisingStarTips = &Find<engine::Text>(std::string(PATH_UN_RISING) + "/AdvisePart/TextTips");
    _textUnRisingStar = &Find<engine::Text>(std::string(PATH_UN_RISING) + "/AdvisePart/TextTips/Image/Text");
    _btnGet = &BindButton(PATH_GET);
    _getGroup = &FindTran(buttons + "UnLockVehicle").gameObject();
    _textBtnGet = &Find<engine::Text>(std::string(PATH_GET) + "/Text");
    _UnGet = &FindTran(PATH_UN_GET).gameObject();
    _textBtnUnGet = &Find<engine::Text>(std::string(PATH_UN_GET) + "/Text");
    _textGetCarTips = &Find<engine::Text>(std::string(PATH_UN_GET) + "/AdvisePart/TextTips");
    _textGetCar = &Find<engine::Text>(std::string(PATH_UN_GET) + "/AdvisePart/TextTips/Image/Text");
    _btnAd = &BindButton(PATH_AD);
    _textBtnAd = &Find<engine::Text>(std::string(PATH_AD) + "/Text");
    _textBtnAdTips = &Find<engine::Text>(std::string(PATH_AD) + "/AdvisePart/TextTips");
    BindStatistics();
}

void VehicleInfoDialog::BindStatistics()
{
    const std::string attributes = std::string(PATH_ATTRIBUTES) + "/";
    const std::string grade = std::string(PATH_INFO) + "/Grade&PerformsPart/";
    _textTitle = &Find<engine::Text>(attributes + "TextTitle");
    _textViemMax = &Find<engine::Text>(std::string(PATH_VIEW_MAX) + "/Text");
    _imgBtnMax = &Find<engine::Image>(std::string(PATH_VIEW_MAX) + "/Image");
    _textCarLevel = &Find<engine::Text>(grade + "TextGrade");
    _textForcetitle = &Find<engine::Text>(grade + "TextTitle");
    _textCurCarValue = &Find<engine::Text>(grade + "TextValue/Text");
    _textMaxCarValue = &Find<engine::Text>(grade + "TextValue");
    // Rows are bound by position, but the drawing code indexes them by CarProperties value, so
    // ROWS has to follow the order of that enum.
    for (std::size_t p = 0; p < _rows.size(); ++p) {
        const std::string row = attributes + ROWS[p] + "/";
        Row& r = _rows[p];
        // A row has two faces: StateValue for the present value and StateMaxValue for the preview.
        // ShowCarInfo and ShowCurStarMaxCarInfo switch between them.
        r.state = &FindTran(row + "StateValue").gameObject();
        r.curValue = &Find<engine::Text>(row + "StateValue/TextValue");
        r.marker = &FindTran(row + "StateValue/TextValue/Image").gameObject();
        r.maxState = &FindTran(row + "StateMaxValue").gameObject();
        r.previewCur = &Find<engine::Text>(row + "StateMaxValue/TextMaxValue/TextValue");
        r.previewCap = &Find<engine::Text>(row + "StateMaxValue/TextMaxValue");
        r.name = &Find<engine::Text>(row + "TextAttribute");
        r.curBar = &Find<engine::Image>(row + "ProgressBar/StateLoad");
        r.capBar = &Find<engine::Image>(row + "ProgressBar/StateMaxLevel");
    }
}

// ---- showing ----

void VehicleInfoDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void VehicleInfoDialog::AfterShow()
{
    UIDialog::AfterShow();
    // The fixed labels come first, because ShowInfo and ShowCarInfo then overwrite some of them,
    // such as the title and the missing-fragment texts.
    WriteStaticTexts();
    CarManager* cars = CarManager::Instance();
    curShowCarConfig = cars->CurShowCarConfig;
    // Without a car nothing is subscribed or drawn. AfterHide copes with that, as it checks each
    // subscription before using it.
    if (!curShowCarConfig) {
        engine::Log::Error("VehicleInfoDialog: no car is on display (CarManager::CurShowCarConfig is null)");
        return;
    }
    carDebrisType = curShowCarConfig->carDebristype;
    // Both handles are kept so that AfterHide can unsubscribe; otherwise a second showing of the
    // same panel would add a second handler.
    _levelMaxSubscription = cars->onUpgradeCurLevelMax.Subscribe(PanelLifetime(), [this] { OnUpgradeCurLevelMax(); });
    _coinSubscription =
        GameManagerEX::Instance()->OnChangeCoin.Subscribe(PanelLifetime(), [this] { Instance_OnChangeCoin(); });
    WriteCoins();
    ShowInfo();
    ShowCarInfo();
    if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial())
        TutorialPlayDialog::Instance()->ShowTutorial(3);
    // The timer may fire after the panel is gone, so the call holds the panel's lifetime handle
    // instead of this and does nothing once it has expired.
    TimerManager::Instance()->AddDelayInvoke(HIDE_LOADING_DELAY, [panel = PanelLifetime()] {
        if (!panel.expired())
            Loading::Hide();
    });
}

void VehicleInfoDialog::AfterHide()
{
    UIDialog::AfterHide();
    _video.Cancel();
    if (_levelMaxSubscription)
        CarManager::Instance()->onUpgradeCurLevelMax.Unsubscribe(*_levelMaxSubscription);
    if (_coinSubscription)
        GameManagerEX::Instance()->OnChangeCoin.Unsubscribe(*_coinSubscription);
    // Cleared after use, so a later hide without a new subscription does not unsubscribe an old
    // handle.
    _levelMaxSubscription.reset();
    _coinSubscription.reset();
    // The stars are only stopped here, not destroyed; the next ShowInfo clears the row.
    for (const auto& star : StarList)
        if (engine::SceneObject* s = star.get())
            if (engine::Transform* lit = s->transform().Find(STAR_LIT))
                if (engine::Animation* anim = lit->gameObject().GetComponent<engine::Animation>())
                    anim->Stop();
}

void VehicleInfoDialog::WriteStaticTexts()
{
    SetText(_textViemMax, LanguageText(2015003));
    SetText(_textForcetitle, LanguageText(1005001));
    SetText(_textTitle, LanguageText(2015002));
    // The property names have consecutive text ids in row order: row 0 takes 1004001, row 2 takes
    // 1004003.
    for (std::size_t p = 0; p < _rows.size(); ++p)
        SetText(_rows[p].name, LanguageText(1004001 + int(p)));
    SetText(_textUnRisingStarTips, LanguageText(2015006));
    SetText(_textUnRisingStar, LanguageText(2015009));
    SetText(_textBtnRisingStar, LanguageText(2015009));
    SetText(_textUnRising, LanguageText(2015009));
    SetText(_textBtnGet, LanguageText(2015007));
    SetText(_textBtnUnGet, LanguageText(2015007));
    SetText(_textBtnUplevel, LanguageText(2015008));
    SetText(_textBtnAd, LanguageText(2015011));
}

void VehicleInfoDialog::WriteCoins()
{
    SetText(_textCoin, std::to_string(GameManagerEX::Instance()->playerData.gold));
}

void VehicleInfoDialog::Instance_OnChangeCoin()
{
    WriteCoins();
}

void VehicleInfoDialog::WriteGrade()
{
    // The config's own carLevel is the grade, an enum shown by its name. The star count is a
    // different field, baseStat.carLevel.
    if (curShowCarConfig)
        SetText(_textCarLevel, std::string(engine::EnumName(curShowCarConfig->carLevel)));
}

void VehicleInfoDialog::OnUpgradeCurLevelMax()
{
    // The grade and the lit stars are redrawn on the existing row; no star is destroyed or loaded
    // for this.
    WriteGrade();
    ShowStar();
}

VehicleInfoDialog::State VehicleInfoDialog::StateOf(const CarConfig& car)
{
    const int d = Fragments(car);
    // Ownership is tested first, so a video car that has been granted is treated like any other
    // owned car.
    if (Owned(car)) {
        // There is one ceiling entry per star, so with 5 entries level 5 is the top. This has to
        // precede the cost test, because StarCost still returns its last entry past the end.
        if (car.baseStat.carLevel >= int(car.carCeilings.size()))
            return State::TopStar;
        return d >= StarCost(car) ? State::ReadyForStar : State::CollectingForStar;
    }
    // A video car not yet owned is judged by chapter and level, and its fragments play no part.
    if (car.isVideoGive)
        return IsVideoUnlockPassed(car) ? State::VideoCarOpen : State::VideoCarLocked;
    return d >= car.CompoundDebrisNum ? State::ReadyToAssemble : State::CollectingToAssemble;
}

bool VehicleInfoDialog::IsVideoUnlockPassed(const CarConfig& car)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const PlayerData& data = progress->playerData;
    // The chapter decides before the level does. For a car set to chapter 3, level 5, chapter 4
    // passes and chapter 2 fails whatever the level.
    if (data.lastUnlockChapter > car.UnLockChapter)
        return true;
    if (data.lastUnlockChapter < car.UnLockChapter)
        return false;
    // Within the same chapter the level before the last unlocked one counts: for level 5, the last
    // unlocked level must be at least 6.
    if (data.lastUnlockLevel - 1 >= car.UnLockLevel)
        return true;
    try {
        // At the end of a chapter no further level can be unlocked, so standing on its last level
        // passes too. With 5 levels and level 5 required, the test above would give 4 and fail.
        return data.lastUnlockLevel == progress->GetSumLevel(data.lastUnlockChapter);
    } catch (const std::out_of_range&) {
        // A chapter for which GetSumLevel has no answer counts as not passed, instead of breaking
        // the screen.
        return false;
    }
}

void VehicleInfoDialog::ShowInfo()
{
    if (!curShowCarConfig)
        return;
    for (auto& star : StarList)
        if (engine::SceneObject* s = star.get())
            engine::Destroy(s);
    StarList.clear();
    // The number is raised before the first request, so a star still loading for the previous row
    // no longer matches and is not added to this one.
    BuildStars(++_starGeneration);
    CarManager* cars = CarManager::Instance();
    SetText(_textCurCarValue, CarPropertyDisplay::General(cars->CurForceNum()));
    SetText(_textMaxCarValue, CarPropertyDisplay::General(cars->MaxForce(*curShowCarConfig)));
    SetText(_textTitle, LanguageText(2015001));
    ShowState();
}

void VehicleInfoDialog::ShowState()
{
    // The caller must have made sure that a car is set; ShowInfo does so.
    const CarConfig& car = *curShowCarConfig;
    _state = StateOf(car);
    const int d = Fragments(car);
    // This relies on the order of the State values: the owned states have to be declared first,
    // ending with TopStar.
    const bool owned = _state <= State::TopStar;
    const bool video = _state == State::VideoCarOpen || _state == State::VideoCarLocked;
    // Each button is set for whatever the state is, so none stays visible from the car shown
    // before.
    SetShown(_btnUpLevel, owned);
    SetShown(_btnRisingStar, _state == State::ReadyForStar);
    SetShown(_btnUnRisingStar, _state == State::CollectingForStar);
    SetShown(_getGroup, _state == State::ReadyToAssemble);
    SetShown(_UnGet, _state == State::CollectingToAssemble);
    SetShown(_btnAd, video);
    switch (_state) {
    case State::ReadyForStar:
        ShowFragments(d, StarCost(car), true, false, false);
        break;
    case State::CollectingForStar:
        ShowFragments(d, StarCost(car), false, false, true);
        // Replaces the fixed text with the number still missing: a cost of 20 with 14 in hand
        // gives 6.
        SetText(_textUnRisingStar, Format(2015004, StarCost(car) - d));
        SetText(_textUnRisingStarTips, LanguageText(2015006));
        break;
    case State::TopStar:
        ShowFragments(0, 0, false, false, false);
        // Has to follow ShowFragments, which has just written "0/0" into the same text.
        SetText(_textCurDebirValue, "MAX");
        break;
    case State::VideoCarOpen:
        if (engine::Button* ad = _btnAd.get())
            ad->interactable = true;
        ShowVideoTip();
        // Counted whenever this state is drawn, so also on each browse step that lands on such a
        // car. A mere text refresh should call ShowVideoTip, not ShowState.
        StatManager::instance()->Event(StatEvent::VehiclePushGarageShowNum);
        StatManager::instance()->FirstEvent(StatEvent::VehiclePushGarageShowPlayer);
        break;
    case State::VideoCarLocked:
        // The button stays visible but cannot be pressed, so its tip can still tell the player
        // about the lock.
        if (engine::Button* ad = _btnAd.get())
            ad->interactable = false;
        SetText(_textBtnAdTips, LanguageText(2015012));
        break;
    case State::ReadyToAssemble:
    case State::CollectingToAssemble: {
        const bool ready = _state == State::ReadyToAssemble;
        // One count and goal serve both states; ready chooses the assembly bar, otherwise the
        // normal bar shows the progress.
        ShowFragments(d, car.CompoundDebrisNum, false, ready, !ready);
        SetText(_textGetCarTips, LanguageText(2015005));
        // The missing number makes sense only while fragments are lacking: 30 of 50 gives 20. Once
        // ready, the difference would be zero or negative.
        SetShown(_textGetCar, !ready);
        if (!ready)
            SetText(_textGetCar, Format(2015004, car.CompoundDebrisNum - d));
        break;
    }
    }
}

void VehicleInfoDialog::ShowFragments(int count, int goal, bool rising, bool compound, bool normal)
{
    // The rising flag switches both the label and the bar, while the compound and normal flags
    // switch their bars alone. With all three false, as at the top star, no bar is shown.
    SetShown(_stateRising, rising);
    SetShown(_stateNormal, !rising);
    SetShown(_progressRising, rising);
    SetShown(_progressCompound, compound);
    SetShown(_progressNormal, normal);
    // Only the normal bar gets a partial fill: 14 of 20 fills 0.7 and reads "14/20". The fill is
    // limited to 1, but the text shows the true count.
    if (normal)
        SetFill(_progressNormal, Ratio(count, goal));
    SetText(_textCurDebirValue, std::to_string(count) + "/" + std::to_string(goal));
}

void VehicleInfoDialog::ShowVideoTip()
{
    const CarConfig& car = *curShowCarConfig;
    // The videos still to watch: 5 required and 2 watched leaves 3.
    SetText(_textBtnAdTips, Format(2015010, car.VideoTimeGet - PlayerPrefsTools::GetVideoCarTime(car)));
}

// ---- the star row ----

void VehicleInfoDialog::BuildStars(std::uint32_t generation)
{
    // A rebuild started since (a browse step, a new show) drops this one's remaining stars.
    if (generation != _starGeneration || !curShowCarConfig || !_starPart)
        return;
    // The row gets as many stars as the car has ceiling entries. They are lit only when the row is
    // complete, since ShowStar needs the final count to know whether a next star exists.
    if (StarList.size() >= curShowCarConfig->carCeilings.size()) {
        ShowStar();
        return;
    }
    engine::Assets::InstantiateAsync(STAR_TEMPLATE, _starPart.get(),
                                     [this, generation, panel = PanelLifetime()](engine::SceneObject* star) {
                                         // A failed load ends the chain, as the next star is
                                         // requested only from the bottom of this callback.
                                         if (!star)
                                             return;
                                         // The panel is tested before the generation is read. A
                                         // star that is no longer wanted is destroyed here because
                                         // no list holds it yet.
                                         if (panel.expired() || generation != _starGeneration) {
                                             engine::Destroy(star);
                                             return;
                                         }
                                         StarList.emplace_back(star);
                                         // New stars start unlit; ShowStar lights the earned ones
                                         // afterwards.
                                         if (engine::Transform* lit = star->transform().Find(STAR_LIT))
                                             SetShown(&lit->gameObject(), false);
                                         BuildStars(generation);
                                     });
}

void VehicleInfoDialog::ShowStar()
{
    if (!curShowCarConfig)
        return;
    const CarConfig& car = *curShowCarConfig;
    // With level 2 in a row of 5, stars 0 and 1 are lit, and index 2 is the next one to earn. The
    // loop is also held to the stars actually present.
    const int s = car.baseStat.carLevel;
    const int count = int(StarList.size());
    for (int i = 0; i < s && i < count; ++i) {
        engine::SceneObject* star = StarList[std::size_t(i)].get();
        engine::Transform* lit = star ? star->transform().Find(STAR_LIT) : nullptr;
        if (!lit)
            continue;
        _tempAnim = lit->gameObject().GetComponent<engine::Animation>();
        // An earned star may still be playing the ready animation from when it was the next one,
        // so that is stopped before it is shown as lit.
        if (engine::Animation* anim = _tempAnim.get(); anim && anim->isPlaying())
            anim->Stop();
        SetShown(&lit->gameObject(), true);
        const bool lastLit = i == s - 1;
        // The next star is animated just once, from the last lit one, and only for an owned car
        // with enough fragments. At level 2 with a third cost of 40, holding 45 plays star 2. A
        // cost missing from the list leaves it dark, where StarCost would fall back on the last
        // entry. At level 0 the loop does not run, so no star is announced.
        if (lastLit && i < count - 1 && Owned(car) && std::size_t(s) < car.EveryStarLevelDebris.size() &&
            Fragments(car) >= car.EveryStarLevelDebris[std::size_t(s)]) {
            engine::SceneObject* next = StarList[std::size_t(s)].get();
            engine::Transform* nextLit = next ? next->transform().Find(STAR_LIT) : nullptr;
            if (!nextLit)
                continue;
            _tempAnim = nextLit->gameObject().GetComponent<engine::Animation>();
            if (engine::Animation* anim = _tempAnim.get())
                anim->Play(ANIM_NAME_StarReady);
            SetShown(&nextLit->gameObject(), true);
        }
    }
}

// ---- the statistics panel ----

void VehicleInfoDialog::ShowCarInfo()
{
    if (!curShowCarConfig)
        return;
    CarManager* cars = CarManager::Instance();
    const CarConfig& car = *curShowCarConfig;
    carPropertyContent = &cars->GetPropertyContentConfig(car.carId);
    SetText(_textTitle, LanguageText(2015001));
    // Grey means the preview is off; ShowCurStarMaxCarInfo gives the same image its highlight
    // colour.
    if (engine::Image* img = _imgBtnMax.get())
        img->color = GameConfig::colorNewGrey;
    SetText(_textCarName, LanguageText(car.CarNameId));
    WriteGrade();
    SetText(_textCurCarValue, CarPropertyDisplay::General(cars->CurForceNum()));
    SetText(_textMaxCarValue, CarPropertyDisplay::General(cars->MaxForce(car)));
    const bool owned = Owned(car);
    for (CarProperties p : CarPropertyDisplay::ALL) {
        Row& r = _rows[std::size_t(p)];
        // The car stores a level per property; the content table turns it into the value from
        // which both the text and the bar are made.
        const float v = CarPropertyDisplay::ValueAt(*carPropertyContent, p, CarPropertyDisplay::Level(car.baseStat, p));
        SetText(r.curValue, CarPropertyDisplay::ValueText(p, v));
        SetFill(r.curBar, CarPropertyDisplay::BarFill(p, v));
        // Takes the row back from the preview, whose face and cap bar may still be showing.
        SetShown(r.state, true);
        SetShown(r.maxState, false);
        SetShown(r.capBar, false);
    }
    // The entries are indexed by CarProperties value and must keep that order. A car that is not
    // owned gets zeros, and the manager is not asked about it.
    const int caps[] = {owned ? cars->CurStarMaxAceelerLevel() : 0, owned ? cars->CurMaxHighSpeedLevel() : 0,
                        owned ? cars->CurMaxNitrogenLevel() : 0, owned ? cars->CurMaxShieldLevel() : 0};
    for (CarProperties p : CarPropertyDisplay::ALL)
        SetShown(_rows[std::size_t(p)].marker,
                 owned && CarPropertyDisplay::Level(car.baseStat, p) < caps[std::size_t(p)]);
}

void VehicleInfoDialog::ShowCurStarMaxCarInfo()
{
    // Also needs a live panel, since this may be called from outside a show.
    if (!curShowCarConfig || !HasPanel())
        return;
    const CarConfig& car = *curShowCarConfig;
    const CarPropertyContent& row = CarManager::Instance()->GetPropertyContentConfig(car.carId);
    SetText(_textTitle, LanguageText(2015002));
    // The colour channels run from 0 to 1, hence the division of the usual 0 to 255 values.
    if (engine::Image* img = _imgBtnMax.get())
        img->color = engine::Color{231 / 255.0f, 164 / 255.0f, 2 / 255.0f, 1.0f};
    const int s = car.baseStat.carLevel;
    const int S = int(car.carCeilings.size());
    for (CarProperties p : CarPropertyDisplay::ALL) {
        Row& r = _rows[std::size_t(p)];
        const float v = CarPropertyDisplay::ValueAt(row, p, CarPropertyDisplay::Level(car.baseStat, p));
        SetText(r.previewCur, CarPropertyDisplay::ValueText(p, v));
        // Past the top star there is no star whose caps could be shown: the preview keeps what it had.
        if (s >= 1 && s <= S) {
            // Index s holds the caps of the star after the present one: with 5 stars, level 2
            // reads entry 2. At level 5 there is no next star, so the last entry, 4, is used.
            const CarCeiling& caps = car.carCeilings[std::size_t(s == S ? s - 1 : s)];
            const float cap = CarPropertyDisplay::ValueAt(row, p, CarPropertyDisplay::Cap(caps, p));
            SetText(r.previewCap, CarPropertyDisplay::ValueText(p, cap));
            SetFill(r.capBar, CarPropertyDisplay::BarFill(p, cap));
        }
        // The reverse of what ShowCarInfo sets, so calling that method ends the preview.
        SetShown(r.state, false);
        SetShown(r.maxState, true);
        SetShown(r.capBar, true);
    }
}

// ---- buttons ----

void VehicleInfoDialog::PlayClick()
{
    // Audio may not be set up, in which case the click stays silent.
    if (AudioManager* audio = AudioManager::instance.get(); audio && audio->uiAudio)
        audio->uiAudio->PlayUIVoice(audio->uiAudio->advance);
}

void VehicleInfoDialog::SetCamera(GarageCameraState state)
{
    // The state is stored first, so it is kept even when no camera manager is present to show it.
    GameConfig::CameraState = state;
    GarageCameraManager::ShowCameraIfPresent();
}

void VehicleInfoDialog::TutorialMotoBack()
{
    if (!PlayerPrefsTools::IsFirstStartGameTutorial())
        return;
    TutorialPlayDialog::Instance()->Hide();
    // Leaves through the same path as a tap on the back button, so the tutorial and the player's
    // own tap have the same effects.
    OnBtnClick(_btnBack.get());
}

void VehicleInfoDialog::Browse(bool right)
{
    PlayClick();
    CarManager* cars = CarManager::Instance();
    if (right)
        cars->ShowCarByRight(*curShowCarConfig);
    else
        cars->ShowCarByLeft(*curShowCarConfig);
    // The manager decides which car comes next and puts it on display, so the result is read back
    // from there. The fragment type has to follow, because the assembly button uses it.
    curShowCarConfig = cars->CurShowCarConfig;
    carDebrisType = curShowCarConfig->carDebristype;
    ShowInfo();
    ShowCarInfo();
}

void VehicleInfoDialog::OnBtnClick(engine::Button* btn)
{
    UIDialog::OnBtnClick(btn);
    // Past this point the branches, Browse included, may use the car without checking it again.
    if (!btn || !curShowCarConfig)
        return;
    CarManager* cars = CarManager::Instance();
    if (btn == _btnBack.get()) {
        Hide();
        PlayClick();
        SetCamera(GarageCameraState::AnimationCamera);
        // Stored before the lobby is shown, so the lobby can already read it while opening.
        ProgressStore::Store().SetInt(PlayerPrefsName::IsBackByGarage, 1);
        MainDialog* lobby = MainDialog::Instance();
        lobby->Show();
        if (PlayerPrefsTools::IsFirstStartGameTutorial())
            lobby->pageTo(1);
        else
            lobby->PageToGarage();
        // Browsing may have left another car on display, so the model goes back to the one in use.
        cars->DestroyCar();
        cars->Loadcar(cars->CurUseCarConfig);
        curShowCarConfig = cars->CurUseCarConfig;
    } else if (btn == _btnLeft.get() || btn == _btnRight.get()) {
        Browse(btn == _btnRight.get());
    } else if (btn == _btnGet.get()) {
        Hide();
        PlayClick();
        // This button is visible only in the ReadyToAssemble state, and carDebrisType is kept in
        // step with the car on display.
        CarDebrisManage::Instance()->CompoundCar(carDebrisType);
        SetCamera(GarageCameraState::GetNewCarCamera);
        GetCarOrUpStarDialog::Instance()->Show();
        GetCarOrUpStarDialog::Instance()->ShowGetCar();
        if (PlayerPrefsTools::IsCanSynthesisVehicleTutorial()) {
            // AfterShow tests the same flag before opening tutorial step 3; clearing it keeps that
            // step from returning at the next visit.
            PlayerPrefsTools::SetIsCanSynthesisVehicleTutorial(false);
            StatManager::instance()->Event(StatEvent::BeginGuideCompleteSynthesisVehicle);
            PlayerPrefsTools::SetIsFirstStartGameTutorial(true);
            TutorialPlayDialog::Instance()->ShowTutorial(9);
        }
    } else if (btn == _btnRisingStar.get()) {
        Hide();
        PlayClick();
        // The star is raised before the popup opens, so the popup finds the new level.
        cars->UpgradeCarLevel();
        SetCamera(GarageCameraState::GetNewCarCamera);
        GetCarOrUpStarDialog::Instance()->Show();
        GetCarOrUpStarDialog::Instance()->ShowUpStar();
    } else if (btn == _btnUpLevel.get()) {
        PlayClick();
        SetCamera(GarageCameraState::AnimationCamera);
        UIUpGradeDialog::Instance()->DialogJudgeShow(UIUpGradeDialogBackType::backVehicleInfo);
        Hide();
    } else if (btn == _btnShowCar.get()) {
        PlayClick();
        Hide();
        SetCamera(GarageCameraState::DragCamera);
        VehicleShowDialog::Instance()->Show();
    } else if (btn == _btnUnRisingStar.get()) {
        Hide();
        PlayClick();
        // A star that cannot be afforded yet leads to a hint about missing fragments, and no
        // progress is changed.
        ResourcesNotEnoughTipdialog::Instance()->ShowTip(ResourcesNotEnoughTipType::vehiclePieceNotEnugh);
    } else if (btn == _btnAd.get()) {
        StatManager::instance()->Event(StatEvent::VehiclePushGarageClickNum);
        StatManager::instance()->FirstEvent(StatEvent::VehiclePushGarageClickPlayer);
        // The answer is tied to this request, to the car on display now and to this screen being
        // shown: a later request, a repeated answer, a browse step or a hide in between grant nothing.
        const int carId = curShowCarConfig->carId;
        _video.Play(VIDEO_PAGE, *PanelGo(), [this, carId] { OnVideoWatched(carId); });
    }
}

void VehicleInfoDialog::OnVideoWatched(int carId)
{
    StatManager::instance()->Event(StatEvent::VehiclePushGarageFinishNum);
    StatManager::instance()->FirstEvent(StatEvent::VehiclePushGarageFinishPlayer);
    // Looked up by the id of the request, because the car on display need not be the one the video
    // was watched for.
    CarConfig& car = CarManager::Instance()->GetCarInfo(carId);
    // The video is counted before the test: with 3 required and 2 watched, this one makes it 3 and
    // grants the car. The ownership check keeps a further answer from buying it twice.
    PlayerPrefsTools::AddVideoCarTime(car);
    if (PlayerPrefsTools::GetVideoCarTime(car) >= car.VideoTimeGet && !Owned(car)) {
        Hide();
        GameManagerEX::Instance()->Buy(car);
        // The new-car popup shows the car on display: the granted one, also after a browse step.
        CarManager* cars = CarManager::Instance();
        // The model is reloaded only if another car was on display; otherwise the right one is
        // already standing there.
        if (cars->CurShowCarConfig != &car) {
            cars->CurShowCarConfig = &car;
            cars->DestroyCar();
            cars->Loadcar(&car);
        }
        curShowCarConfig = &car;
        carDebrisType = car.carDebristype;
        SetCamera(GarageCameraState::GetNewCarCamera);
        GetCarOrUpStarDialog::Instance()->Show();
        GetCarOrUpStarDialog::Instance()->ShowVideoGetCar();
    } else if (curShowCarConfig && curShowCarConfig->carId == carId) {
        // While videos are still missing only the remaining number changes. Redrawing the whole
        // state would count another showing of the offer.
        ShowVideoTip();
    }
}

/*
 * Presents a fragment reward for one catalogue car by counting the number up from its old to its
 * new value, filling the bar and changing the look once the goal is met. Both public entries check
 * the request with CanFill and go through Fill, which shows the panel, finds the old and new
 * counts and hands them to Reveal. Reveal starts a chain of timers that ends in RevealDone. The
 * flag _revealing spans that chain: while it is set, new rewards are refused and the continue
 * button does nothing. The settlement path displays counts, while the video path also adds the
 * fragments to the profile.
 */
#include "garage/GetDebrisDialog.h"

#include "garage/UiOwnVehicleItem.h"
#include "screens/ResultScreens.h"
#include "screens/ScreenTexts.h"
#include "screens/SettlementDialog.h"

#include "core/progress/CarConfig.h"
#include "core/progress/CarConfigSum.h"
#include "core/progress/CarDebrisManage.h"
#include "core/progress/CarManager.h"

#include "engine/anim/Animation.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

using results::Text;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr int CAN_ASSEMBLE = 2013001;
constexpr int CAN_RISE = 2013002;
constexpr int FRAGMENTS_MISSING = 2015004;
constexpr const char* MAX_TEXT = "MAX";

// Gives null for a missing catalogue or an index outside it. Otherwise the pointer leads into the
// catalogue's own vector, so it must not be deleted or kept past a change of that vector.
CarConfig* CatalogueEntry(int index)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    if (!cars || index < 0 || index >= int(cars->carConfigs.size()))
        return nullptr;
    return &cars->carConfigs[std::size_t(index)];
}

// A fraction of the goal; a goal of 0 counts as met.
float Part(int count, int goal)
{
    // The cast keeps this from being an integer division: 3 of 12 gives 0.25. The result is not
    // capped, so 15 of 12 gives 1.25.
    return goal > 0 ? float(count) / float(goal) : 1.0f;
}

} // namespace

void GetDebrisDialog::Init()
{
    UIDialog::Init();
    const std::string item = PATH_ITEM;
    _anim = &Find<engine::Animation>("");
    _btnContinue = &Find<engine::Button>(PATH_NEXT);
    _btnContinue->onClick.Subscribe(PanelLifetime(), [this] { Onclick(); });
    _barStateNormal = &Find<engine::Image>(item + "/ProgressPart/ProgressBar/StateNormal");
    _barStateRising = &Find<engine::Image>(item + "/ProgressPart/ProgressBar/StateRising");
    _barStateUp = &Find<engine::Image>(item + "/ProgressPart/ProgressBar/StateUp");
    _stateNormal = &FindTran(item + "/StateNormal").gameObject();
    _stateRising = &FindTran(item + "/StateRising").gameObject();
    _txtBar = &Find<engine::Text>(PATH_BAR_TEXT);
    _textStateTitle = &Find<engine::Text>(PATH_CAPTION);
    _card = &Find<UiOwnVehicleItem>(PATH_CARD);
}

void GetDebrisDialog::CanvasShowLogic()
{
    UIDialog::CanvasShowLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_IN);
}

void GetDebrisDialog::CanvasHideLogic()
{
    UIDialog::CanvasHideLogic();
    if (engine::Animation* anim = _anim.get())
        anim->Play(ANIM_NAME_OUT);
}

bool GetDebrisDialog::CanFill(int carConfigIndex, const char* entry) const
{
    // Reveals may not overlap, because their timers share _timeCount and the first chain to end
    // would release the button for both.
    if (_revealing) {
        engine::Log::Warning(std::string("GetDebrisDialog: ") + entry + " while a reward is being shown; ignored");
        return false;
    }
    if (!CatalogueEntry(carConfigIndex)) {
        engine::Log::Error(std::string("GetDebrisDialog: ") + entry + " for catalogue entry " +
                           std::to_string(carConfigIndex) + ", which is not in the catalogue");
        return false;
    }
    return true;
}

// Here index is the key into the settlement's table of shown counts, not a place in the catalogue;
// that is carConfigIndex.
void GetDebrisDialog::ShowCarCardReward(int rewardNum, int carConfigIndex, int index)
{
    if (CanFill(carConfigIndex, "ShowCarCardReward"))
        Fill(rewardNum, carConfigIndex, index, true);
}

void GetDebrisDialog::ShowVideoCarCardReward(int rewardNum, int carConfigIndex)
{
    if (rewardNum < 1 || !CanFill(carConfigIndex, "ShowVideoCarCardReward"))
        return;
    Fill(rewardNum, carConfigIndex, 0, false);
}

void GetDebrisDialog::Fill(int rewardNum, int carConfigIndex, int index, bool settlement)
{
    // The flag is raised only after the panel proved visible. Raised without the timers behind it,
    // it would block later rewards for good.
    Show();
    if (!IsVisble())
        return;
    CarConfig& car = *CatalogueEntry(carConfigIndex);
    GameManagerEX* progress = GameManagerEX::Instance();
    isSettlement = settlement;
    _revealing = true;
    if (engine::Button* next = _btnContinue.get())
        next->interactable = false;
    // Read before AddCarDebris below, so that the video path still knows the count without the
    // reward.
    const int before = progress->GetCarDebrisNum(car.carDebristype);
    if (UiOwnVehicleItem* card = _card.get()) {
        card->SetCarConfig(&car);
        card->ShowCardInfo(UiOwnVehicleItemType::TaskExplain, rewardNum);
    }
    int oldNum = 0, newNum = 0;
    if (settlement) {
        // The settlement's table holds the count with the reward included, so the old number is
        // worked out backwards: 12 shown with a reward of 5 counts from 7 to 12. Without an entry
        // the profile's present count is the end value.
        const auto& shown = SettlementDialog::Instance()->uiShowDebrisRewardNum;
        const auto it = shown.find(index);
        newNum = it != shown.end() ? it->second : before;
        oldNum = newNum - rewardNum;
    } else {
        CarDebrisManage::Instance()->AddCarDebris(car.carDebristype, rewardNum);
        oldNum = before;
        newNum = progress->GetCarDebrisNum(car.carDebristype);
    }
    Reveal(oldNum, newNum, car, settlement ? Timing{1.0f, 1.0f} : Timing{2.0f, 1.5f});
}

// Picks one of three courses: an owned car with no star left, a goal still missed, or a goal
// reached. The goal is the next star's cost for an owned car and CompoundDebrisNum for one not
// owned yet.
void GetDebrisDialog::Reveal(int oldNum, int newNum, CarConfig& car, Timing timing)
{
    GameManagerEX* progress = GameManagerEX::Instance();
    const CarBounghtItem* owned = progress->GetBoughtCar(car.carId);
    const int stars = int(car.EveryStarLevelDebris.size());
    const int carLevel = car.baseStat.carLevel;
    // The numbers are captured by value because this runs from a timer, after Reveal has returned.
    auto countUp = [this, oldNum, newNum](const std::string& goal) {
        if (engine::Text* bar = _txtBar.get())
            GameManagerEX::Instance()->TextAnimtion(oldNum, newNum, *bar, goal);
    };
    // The level doubles as the index of the next star's cost. With 5 entries, level 4 reads the
    // last one and level 5 has none left, so this branch also keeps the lookup below within the
    // table.
    if (owned && carLevel >= stars) {
        SetText(_txtBar, std::to_string(oldNum) + "/" + MAX_TEXT);
        SetText(_textStateTitle, MAX_TEXT);
        SetLook(Look::TopStar);
        AfterTimer(timing.first, [this, countUp, timing] {
            countUp(MAX_TEXT);
            AfterTimer(timing.second, [this] { RevealDone(); });
        });
        return;
    }
    const int goal = owned ? car.EveryStarLevelDebris[std::size_t(std::max(carLevel, 0))] : car.CompoundDebrisNum;
    const float from = Part(oldNum, goal), to = Part(newNum, goal);
    SetText(_txtBar, std::to_string(oldNum) + "/" + std::to_string(goal));
    if (engine::Image* bar = _barStateNormal.get())
        bar->fillAmount = from;
    auto fillBar = [this, from, to] {
        if (engine::Image* bar = _barStateNormal.get())
            GameManagerEX::Instance()->DoProgress(*bar, from, to, BAR_FILL_TIME);
    };
    // For 7 to 12 of 20, the caption gets 8 missing fragments and the bar runs from 0.35 to 0.6.
    // The look stays the same, so one timer is enough and the button is released as the count
    // starts.
    if (newNum < goal) {
        SetLook(Look::Normal);
        SetText(_textStateTitle, results::TextFormat(FRAGMENTS_MISSING, std::to_string(goal - newNum)));
        AfterTimer(timing.first, [this, countUp, fillBar, goal] {
            countUp(std::to_string(goal));
            fillBar();
            RevealDone();
        });
        return;
    }
    const Look reached = owned ? Look::Rising : Look::Assembly;
    SetText(_textStateTitle, Text(owned ? CAN_RISE : CAN_ASSEMBLE));
    // An owned car that could already rise before the reward starts in the Rising look. Otherwise
    // the change is held back for the second timer: 18 to 23 of 20 starts Normal and switches
    // after the count.
    SetLook(owned && from >= 1.0f ? Look::Rising : Look::Normal);
    AfterTimer(timing.first, [this, countUp, fillBar, goal, reached, timing] {
        countUp(std::to_string(goal));
        fillBar();
        AfterTimer(timing.second, [this, reached] {
            SetLook(reached);
            RevealDone();
        });
    });
}

// Assembly keeps the normal bar and adds the StateUp image to it, while TopStar shows none of the
// three bar images.
void GetDebrisDialog::SetLook(Look look)
{
    _look = look;
    SetShown(_stateNormal, look != Look::Rising);
    SetShown(_stateRising, look == Look::Rising);
    SetShown(_barStateNormal, look == Look::Normal || look == Look::Assembly);
    SetShown(_barStateRising, look == Look::Rising);
    SetShown(_barStateUp, look == Look::Assembly);
}

void GetDebrisDialog::RevealDone()
{
    _revealing = false;
    if (engine::Button* next = _btnContinue.get())
        next->interactable = true;
}

// A delay made from a tween: _timeCount runs from 0 to 1 over the given seconds and just the
// completion matters. Steps may call this again from their completion, which restarts the same
// field.
void GetDebrisDialog::AfterTimer(float seconds, std::function<void()> step)
{
    _timeCount = 0.0f;
    engine::Tween::To([this] { return _timeCount; }, [this](float v) { _timeCount = v; }, 1.0f, seconds)
        .SetTarget(*PanelGo())
        .OnComplete(std::move(step));
}

void GetDebrisDialog::Onclick()
{
    if (!IsVisble() || _revealing)
        return;
    Hide();
    if (isSettlement)
        SettlementDialog::Instance()->GetDebris();
}

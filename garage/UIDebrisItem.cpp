/*
 * Shows a fragment reward in two steps. ShowCardInfo picks the car and draws the card as it stood
 * before the reward, working the old count back from the stored one; ShowProgress then animates
 * the number and the bar up to the present count. Both read the goal afresh through ReadGoal and
 * choose one of four looks from it. ShowCardInfo has to come first, since it sets the car and the
 * old count that ShowProgress starts from.
 */
#include "garage/UIDebrisItem.h"

#include "garage/CardParts.h"
#include "garage/CardPictures.h"
#include "screens/ScreenTexts.h"

#include "core/config/LanguageManager.h"
#include "core/progress/CarConfig.h"
#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(UIDebrisItem);

using cards::Child;
using cards::ChildObject;
using screens::SetShown;
using screens::SetText;

namespace {

constexpr int CAPTION_RISE = 2013002;
constexpr int CAPTION_ASSEMBLE = 2013001;
constexpr int CAPTION_MISSING = 2015004;
constexpr const char* MAX = "MAX";

std::string BarText(int count, const std::string& goal)
{
    return std::to_string(count) + "/" + goal;
}

} // namespace

void UIDebrisItem::Awake()
{
    Bind();
}

void UIDebrisItem::Bind()
{
    // Called from Awake and from both public steps, so the card can be filled before its Awake has
    // run. The flag keeps the lookups to a single pass.
    if (_bound)
        return;
    _bound = true;
    engine::Transform& root = transform();
    _barStateNormal = Child<engine::Image>(root, "FragmentsItem/ProgressPart/ProgressBar/StateNormal");
    _barStateRising = Child<engine::Image>(root, "FragmentsItem/ProgressPart/ProgressBar/StateRising");
    _barStateUp = Child<engine::Image>(root, "FragmentsItem/ProgressPart/ProgressBar/StateUp");
    _stateNormal = ChildObject(root, "FragmentsItem/StateNormal");
    _stateRising = ChildObject(root, "FragmentsItem/StateRising");
    _txtBar = Child<engine::Text>(root, "FragmentsItem/ProgressPart/TextValue");
    _textStateTitle = Child<engine::Text>(root, "PromptPart/TextPrompt");
    _imgVehicle = Child<engine::Image>(root, "ContentPart/Vehicle");
    _imgVehicleType = Child<engine::Image>(root, "ContentPart");
    _textVehicleName = Child<engine::Text>(root, "StateName/Text");
    _textVehiclePieceRewardNum = Child<engine::Text>(root, "StateNumber/Textvalue");
}

// Needs _carConfig to be set. An unowned car counts towards its assembly, an owned one towards its
// next star.
UIDebrisItem::Goal UIDebrisItem::ReadGoal() const
{
    Goal g;
    GameManagerEX* progress = GameManagerEX::Instance();
    g.current = progress->GetCarDebrisNum(_carConfig->carDebristype);
    const CarBounghtItem* owned = progress->GetBoughtCar(_carConfig->carId);
    g.owned = owned != nullptr;
    if (!g.owned) {
        g.goal = _carConfig->CompoundDebrisNum;
        return g;
    }
    const int star = _carConfig->baseStat.carLevel;
    const auto& steps = _carConfig->EveryStarLevelDebris;
    // The star level is the index of the next step: with 5 steps, star 4 reads steps[4], and star
    // 5 is the top, with no step left to read.
    g.top = star >= int(steps.size());
    g.goal = g.top ? 0 : steps[std::size_t(star)];
    return g;
}

// Each of the four state methods sets the same five objects, so a look can follow any other
// without leftovers.
void UIDebrisItem::NormalState()
{
    SetShown(_stateNormal, true);
    SetShown(_barStateNormal, true);
    SetShown(_stateRising, false);
    SetShown(_barStateRising, false);
    SetShown(_barStateUp, false);
}

void UIDebrisItem::RisingState()
{
    SetShown(_stateNormal, false);
    SetShown(_barStateNormal, false);
    SetShown(_stateRising, true);
    SetShown(_barStateRising, true);
    SetShown(_barStateUp, false);
}

// Keeps the normal look and adds the StateUp bar to it; the rising look is for owned cars.
void UIDebrisItem::AssemblyState()
{
    SetShown(_stateNormal, true);
    SetShown(_barStateNormal, true);
    SetShown(_barStateUp, true);
    SetShown(_stateRising, false);
    SetShown(_barStateRising, false);
}

void UIDebrisItem::TopState()
{
    SetShown(_stateNormal, true);
    SetShown(_stateRising, false);
    SetShown(_barStateNormal, false);
    SetShown(_barStateRising, false);
    SetShown(_barStateUp, false);
}

// Called only while the count is below the goal, so the number is at least 1: 7 of 10 gives 3.
void UIDebrisItem::MissingCaption(const Goal& g)
{
    SetText(_textStateTitle,
            LanguageManager::Instance()->GetValueToFormat(CAPTION_MISSING, {std::to_string(g.goal - g.current)}));
}

void UIDebrisItem::ShowCardInfo(int carid, int rewardPieceNum)
{
    Bind();
    CarManager* cars = CarManager::Instance();
    // Entry 0 of the catalogue is looked up as 1.
    _carConfig = &cars->GetCarInfo(carid + 1);
    cards::ShowCar(_imgVehicle.get(), _imgVehicleType.get(), _textVehicleName.get(), *_carConfig);
    SetText(_textVehiclePieceRewardNum, "X" + std::to_string(rewardPieceNum));
    const Goal g = ReadGoal();
    // The reward is already in the stored count: 12 now after a reward of 5 means the card starts
    // from 7.
    oldCarDebrisNum = g.current - rewardPieceNum;
    if (g.top) {
        SetText(_txtBar, std::to_string(oldCarDebrisNum) + "/" + MAX);
        SetText(_textStateTitle, MAX);
        TopState();
        return;
    }
    SetText(_txtBar, BarText(oldCarDebrisNum, std::to_string(g.goal)));
    // The share before the reward, so 7 of 10 gives 0.7. ShowProgress later fills the bar from
    // this value.
    const float oldFill = g.goal > 0 ? float(oldCarDebrisNum) / float(g.goal) : 1.0f;
    if (engine::Image* bar = _barStateNormal.get())
        bar->fillAmount = oldFill;
    NormalState();
    // The caption follows the count after the reward while the bar still shows the one before it,
    // so the card may announce a rise over a bar at 0.7.
    if (g.current < g.goal) {
        MissingCaption(g);
        return;
    }
    if (!g.owned) {
        SetText(_textStateTitle, LanguageManager::Instance()->GetValue(CAPTION_ASSEMBLE));
        return;
    }
    SetText(_textStateTitle, LanguageManager::Instance()->GetValue(CAPTION_RISE));
    // The rising look appears at once only if the old count already reached the goal; otherwise it
    // waits until ShowProgress has filled the bar.
    if (oldFill >= 1.0f)
        RisingState();
}

// Runs the normal bar from its present fill to `amount` in FILL_SECONDS, then calls `then` if one
// is given. Without the bar it returns at once, and `then` is not called either.
void UIDebrisItem::FillTo(float amount, void (UIDebrisItem::*then)())
{
    engine::Image* bar = _barStateNormal.get();
    if (!bar)
        return;
    engine::Tween fill = GameManagerEX::Instance()->DoProgress(*bar, bar->fillAmount, amount, FILL_SECONDS);
    fill.SetTarget(gameObject());
    if (then)
        fill.OnComplete([this, then] { (this->*then)(); });
}

void UIDebrisItem::ShowProgress()
{
    engine::Log::Info("ShowProgressBar");
    if (!_carConfig)
        return;
    Bind();
    const Goal g = ReadGoal();
    GameManagerEX* progress = GameManagerEX::Instance();
    engine::Text* bar = _txtBar.get();
    // Counts the text from the old number to the present one; the goal text is passed in because
    // the top star shows MAX instead of a number.
    const auto countUp = [&](const std::string& goalText) {
        if (bar)
            progress->TextAnimtion(oldCarDebrisNum, g.current, *bar, goalText).SetTarget(gameObject());
    };
    if (g.top) {
        countUp(MAX);
        TopState();
        return;
    }
    const std::string goalText = std::to_string(g.goal);
    // Can exceed 1, as 12 of 10 gives 1.2; a goal of 0 counts as full.
    _fillAmount = g.goal > 0 ? float(g.current) / float(g.goal) : 1.0f;
    if (!g.owned)
        SetText(_txtBar, BarText(g.current, goalText));
    countUp(goalText);
    // The goal is still out of reach, so the bar stops partway and no change of look follows.
    if (g.current < g.goal) {
        NormalState();
        MissingCaption(g);
        FillTo(_fillAmount, nullptr);
        return;
    }
    // The look changes only once the bar has finished filling: to the rising state for an owned
    // car, to the assembly state below for one not yet owned.
    if (g.owned) {
        FillTo(_fillAmount, &UIDebrisItem::RisingState);
        return;
    }
    SetText(_textStateTitle, LanguageManager::Instance()->GetValue(CAPTION_ASSEMBLE));
    FillTo(_fillAmount, &UIDebrisItem::AssemblyState);
}

#include "garage/UIDebrisItem.h"

#include "garage/CardFill.h"

#include "core/progress/CarManager.h"
#include "core/progress/GameManagerEX.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

ENGINE_REGISTER_COMPONENT(UIDebrisItem);

namespace {

constexpr const char* BAR = "FragmentsItem/ProgressPart/ProgressBar/StateNormal";
constexpr const char* BAR_TEXT = "FragmentsItem/ProgressPart/TextValue";
constexpr float FILL_TIME = 1.0f;

} // namespace

int UIDebrisItem::CurrentCount() const
{
    return carConfig ? GameManagerEX::Instance()->GetCarDebrisNum(carConfig->carDebristype) : 0;
}

int UIDebrisItem::Goal() const
{
    if (!carConfig)
        return 0;
    if (!GameManagerEX::Instance()->GetBoughtCar(carConfig->carId))
        return carConfig->CompoundDebrisNum;
    const int star = carConfig->baseStat.carLevel;
    if (star < 0 || star >= int(carConfig->EveryStarLevelDebris.size()))
        return 0;
    return carConfig->EveryStarLevelDebris[std::size_t(star)];
}

void UIDebrisItem::ShowCardInfo(int carid, int rewardPieceNum)
{
    ::CarConfigSum* cars = CarManager::Instance()->CarConfigSum.get();
    if (!cars || carid < 0 || carid >= int(cars->carConfigs.size())) {
        engine::Log::Error("fragment card: no car at catalogue index " + std::to_string(carid));
        return;
    }
    carConfig = &cars->carConfigs[std::size_t(carid)];
    cards::SetCar(gameObject(), *carConfig, "ContentPart/Vehicle", "StateName/Text");
    cards::SetText(gameObject(), "StateNumber/Textvalue", "X" + std::to_string(rewardPieceNum));
    oldCarDebrisNum = CurrentCount() - rewardPieceNum;
    const int goal = Goal();
    cards::SetText(gameObject(), BAR_TEXT,
                   std::to_string(oldCarDebrisNum) + "/" + (goal > 0 ? std::to_string(goal) : "MAX"));
    cards::SetFill(gameObject(), BAR, goal > 0 ? float(oldCarDebrisNum) / float(goal) : 1.0f);
}

void UIDebrisItem::ShowProgress()
{
    engine::Log::Info("ShowProgressBar");
    if (!carConfig)
        return;
    const int goal = Goal();
    engine::Text* barText = cards::Child<engine::Text>(gameObject(), BAR_TEXT);
    if (barText)
        GameManagerEX::Instance()->TextAnimtion(oldCarDebrisNum, CurrentCount(), *barText,
                                                goal > 0 ? std::to_string(goal) : "MAX");
    engine::Image* bar = cards::Child<engine::Image>(gameObject(), BAR);
    if (!bar || goal <= 0)
        return;
    _fillAmount = float(CurrentCount()) / float(goal);
    GameManagerEX::Instance()->DoProgress(*bar, bar->fillAmount, _fillAmount > 1.0f ? 1.0f : _fillAmount, FILL_TIME);
}

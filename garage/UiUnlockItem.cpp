#include "garage/UiUnlockItem.h"

#include "garage/CardFill.h"

#include "engine/assets/ComponentRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(UiUnlockItem);

void UiUnlockItem::ShowCardInfo()
{
    if (!carConfig)
        return;
    cards::SetCar(gameObject(), *carConfig, "ContentPart/Vehicle", "ContentPart/TextName");
    cards::SetShown(gameObject(), "ContentPart/StateOwn", true);
    cards::SetText(gameObject(), "ContentPart/StateOwn/TextLevel", std::to_string(carConfig->baseStat.carLevel));
    for (const char* hidden :
         {"ContentPart/StateNoGasoline", "ContentPart/StateLocked", "ContentPart/StateAD", "StatePitch"})
        cards::SetShown(gameObject(), hidden, false);
}

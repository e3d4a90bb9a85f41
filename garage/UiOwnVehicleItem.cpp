#include "garage/UiOwnVehicleItem.h"

#include "garage/CardFill.h"

#include "engine/assets/ComponentRegistry.h"

#include <string>

ENGINE_REGISTER_COMPONENT(UiOwnVehicleItem);

void UiOwnVehicleItem::ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum)
{
    _ownVehicleItemType = itemType;
    if (carConfig)
        cards::SetCar(gameObject(), *carConfig, "ContentPart/Vehicle", "StateName/Text");
    const bool reward =
        itemType == UiOwnVehicleItemType::TaskExplain || itemType == UiOwnVehicleItemType::VehicleFullSettle;
    cards::SetShown(gameObject(), "StateNumber", reward);
    cards::SetText(gameObject(), "StateNumber/Textvalue", "X" + std::to_string(rewardPieceNum));
    cards::SetShown(gameObject(), "PromptPart", itemType == UiOwnVehicleItemType::VehicleFullSettle);
}

void UiOwnVehicleItem::ShowCard()
{
    if (carConfig)
        cards::SetCar(gameObject(), *carConfig, "ContentPart/Vehicle", "StateName/Text");
    cards::SetShown(gameObject(), "StateNumber", false);
    cards::SetShown(gameObject(), "PromptPart", false);
}

#pragma once
// The car card of the reward lists: a car with the fragments won. The smallest form the chest
// screen's summary and preview need.

#include "garage/UiOwnVehicleItemType.h"

#include "engine/core/Component.h"

class CarConfig;

class UiOwnVehicleItem : public engine::Component
{
public:
    CarConfig* carConfig = nullptr;

    // Picture, name and, in the reward modes, "X" and the fragments won.
    void ShowCardInfo(UiOwnVehicleItemType itemType, int rewardPieceNum);
    // A preview card: picture and name only.
    void ShowCard();

private:
    UiOwnVehicleItemType _ownVehicleItemType = UiOwnVehicleItemType::TaskExplain;
};

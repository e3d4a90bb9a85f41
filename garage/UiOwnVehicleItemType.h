#pragma once
// How a car card of the reward and car lists is filled.

enum class UiOwnVehicleItemType
{
    TaskExplain = 0,
    VehicleSelectOwned = 1,
    VehicleSelectPrepareSynthetic = 2,
    VehicleFullSettle = 3
};

#pragma once
// The modes a car card is filled in: a fragment reward, a card of the vehicle selection (owned, or
// ready to be assembled), or a settlement reward that lets the car be assembled.

enum class UiOwnVehicleItemType
{
    TaskExplain = 0,
    VehicleSelectOwned = 1,
    VehicleSelectPrepareSynthetic = 2,
    VehicleFullSettle = 3
};
